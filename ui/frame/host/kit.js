// The frame's dialogs and notices, plus the text helpers every area shares.

import { logEvent } from '../../shared/log.js'
import { esc } from '../../shared/text.js'

export { baseName, clock, dirName, esc, msg, when } from '../../shared/text.js'
export { rp } from '../../shared/format.js'
export { icon } from './icons.js'
export { logEvent } from '../../shared/log.js'

const TOAST_ERR_MS = 6000
const TOAST_MS = 3200

const darkQuery = () => globalThis.matchMedia?.('(prefers-color-scheme: dark)')

export function isDark() {
  const theme = document.documentElement.getAttribute('data-theme')
  if (theme) return theme === 'dark'
  return !!darkQuery()?.matches
}

// Open modals, newest last: only the top one answers keys.
const stack = []

export const isModalOpen = () => stack.length > 0

// Enter takes the primary button; without one, the last button that is not a
// destructive one, so a stray Enter never confirms a deletion.
export function defaultButton(buttons) {
  const primary = buttons.findIndex(b => b.primary)
  if (primary >= 0) return primary
  for (let i = buttons.length - 1; i >= 0; i--) if (!buttons[i].danger) return i
  return 0
}

// buttons: [{label, value, primary, danger}]; answers the chosen value.
export function modal(title, body, buttons, wide = false) {
  return new Promise(resolve => {
    const root = document.getElementById('modalRoot') || document.body
    const back = document.createElement('div')
    back.className = 'modal-back'
    const titleId = 'mt' + Math.random().toString(36).slice(2, 9)
    back.innerHTML =
      `<div class="modal${wide ? ' wide' : ''}" role="alertdialog" aria-modal="true" aria-labelledby="${titleId}">` +
      `<div class="modal-head" id="${titleId}">${esc(title)}</div>` +
      `<div class="modal-body">${body ?? ''}</div>` +
      `<div class="modal-foot">` +
      buttons
        .map(
          (b, i) =>
            `<button type="button" class="btn${b.primary ? ' primary' : ''}${b.danger ? ' danger' : ''}" data-b="${i}">` +
            `${esc(b.label)}</button>`,
        )
        .join('') +
      `</div></div>`
    const target = defaultButton(buttons)
    const before = document.activeElement
    const self = { onKey }
    let open = true

    function answer(value) {
      if (!open) return
      open = false
      window.removeEventListener('keydown', onKey, true)
      stack.splice(stack.indexOf(self), 1)
      back.remove()
      if (before?.isConnected && typeof before.focus === 'function') before.focus()
      resolve(value)
    }

    function onKey(e) {
      if (stack[stack.length - 1] !== self) return
      if (e.key === 'Escape') {
        e.preventDefault()
        answer(buttons[0]?.value)
      } else if (e.key === 'Enter') {
        e.preventDefault()
        answer(buttons[target]?.value)
      }
    }

    back.addEventListener('click', e => {
      const btn = e.target.closest('.modal-foot button[data-b]')
      if (btn) return answer(buttons[Number(btn.dataset.b)].value)
      const pick = e.target.closest('.modal-body [data-v]')
      if (pick) answer(pick.getAttribute('data-v'))
    })
    stack.push(self)
    window.addEventListener('keydown', onKey, true)
    root.appendChild(back)
    back.querySelectorAll('.modal-foot button')[target]?.focus()
  })
}

export function alertBox(title, text) {
  logEvent('pesan', `${title}: ${text}`)
  return modal(title, `<p>${esc(text)}</p>`, [{ label: 'Tutup', value: true, primary: true }])
}

export function toast(text, kind) {
  if (kind === 'err') logEvent('galat', text)
  const box = document.getElementById('toasts')
  if (!box) return
  const el = document.createElement('div')
  el.className = 'toast' + (kind === 'err' ? ' err' : '')
  el.textContent = String(text ?? '')
  box.appendChild(el)
  setTimeout(() => el.remove(), kind === 'err' ? TOAST_ERR_MS : TOAST_MS)
}

export function onSystemDark(callback) {
  darkQuery()?.addEventListener('change', () => callback(isDark()))
}
