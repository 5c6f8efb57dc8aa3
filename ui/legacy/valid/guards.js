// Input guards of the number fields: a negative sign or a value without a digit never
// reaches the estimate. The listeners sit on the document in the capture phase, so they act
// before the fields' own handlers.

import { toast } from '../kit/toast.js'

// Volume-line fields (count, length, width, height, direct volume) of the volume tab.
const LINE =
  'input[data-vr][data-vf="n"],input[data-vr][data-vf="p"],input[data-vr][data-vf="l"],input[data-vr][data-vf="t"],input[data-vr][data-vf="v"]'
// Direct volume, bill volume, basic-item price, coefficients of the AHSP tab and editor.
const OTHER =
  'input[data-vv],input[data-i][data-f="v"]:not([readonly]),input.hp[data-f="h"],input.cf[data-ai],input.aeq[data-cq]'

export const NEG_LINE = 'Angka negatif tidak diterima. Untuk volume pengurang, centang kolom (−) Kurangi.'
export const NEG = 'Angka negatif tidak diterima.'
export const notNumber = value => '“' + value + '” bukan angka. Nilai sebelumnya dipertahankan.'

const FLAG_MS = 3500

// → 'line' | 'other' | '' for a field.
export function guardKind(el) {
  if (!el || !el.matches || el.tagName !== 'INPUT') return ''
  if (el.matches(LINE)) return 'line'
  if (el.matches(OTHER)) return 'other'
  return ''
}

// What the guard does with a typed value: the value to keep, and the message or ''.
export function onTyped(value, kind) {
  if (!String(value).includes('-')) return { value, msg: '' }
  return { value: String(value).replace(/-/g, ''), msg: kind === 'line' ? NEG_LINE : NEG }
}

// What the guard does with a changed value: null to let it pass, else the value to restore.
export function onChanged(value, before) {
  const t = String(value).trim()
  if (!t || /\d/.test(t)) return null
  return { value: before ?? '', msg: notNumber(t) }
}

export function installGuards(doc = globalThis.document, say = toast) {
  if (!doc || doc.__guards) return
  doc.__guards = true
  const held = new WeakMap()
  const timers = new WeakMap()
  const flag = (el, msg) => {
    el.classList.add('vbad')
    el.title = msg
    say(msg)
    clearTimeout(timers.get(el))
    timers.set(
      el,
      setTimeout(() => el.classList.remove('vbad'), FLAG_MS),
    )
  }
  doc.addEventListener(
    'focusin',
    e => {
      if (guardKind(e.target)) held.set(e.target, e.target.value)
    },
    true,
  )
  doc.addEventListener(
    'input',
    e => {
      const el = e.target,
        kind = guardKind(el)
      if (!kind) return
      const r = onTyped(el.value, kind)
      if (!r.msg) return
      el.value = r.value
      flag(el, r.msg)
    },
    true,
  )
  doc.addEventListener(
    'change',
    e => {
      const el = e.target
      if (!guardKind(el)) return
      const r = onChanged(el.value, held.get(el))
      if (!r) {
        held.set(el, el.value)
        return
      }
      e.stopImmediatePropagation()
      el.value = r.value
      // Fields that follow every keystroke already hold the refused text: they take the
      // restored value the same way.
      el.dispatchEvent(new Event('input', { bubbles: true }))
      flag(el, r.msg)
    },
    true,
  )
}
