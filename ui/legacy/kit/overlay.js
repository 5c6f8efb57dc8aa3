// The one modal overlay of the estimator: a veil `.ov` holding a box `.pk` with head, body
// and foot. Open dialogs stack; Escape closes the topmost and keyboard focus stays inside it.

import { esc } from '../../shared/text.js'

const stack = []
let seq = 0

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])'

const focusables = box =>
  [...box.querySelectorAll(FOCUSABLE)].filter(el => el.offsetParent !== null || el === document.activeElement)

// Another layer (e.g. the find palette) may lie above our topmost dialog; then the key is not ours.
const isTop = d => {
  const all = document.querySelectorAll('.ov')
  return all.length > 0 && all[all.length - 1] === d.el
}

function onKey(e) {
  const top = stack[stack.length - 1]
  if (!top || !isTop(top)) return
  if (e.key === 'Escape') {
    if (top.escape === false) return
    e.preventDefault()
    e.stopPropagation()
    top.close()
  } else if (e.key === 'Tab') {
    const list = focusables(top.box)
    if (!list.length) {
      e.preventDefault()
      return
    }
    const i = list.indexOf(document.activeElement)
    const next = e.shiftKey ? (i <= 0 ? list.length - 1 : i - 1) : i < 0 || i === list.length - 1 ? 0 : i + 1
    e.preventDefault()
    list[next].focus()
  }
}

function onFocus(e) {
  const top = stack[stack.length - 1]
  if (!top || !isTop(top) || top.el.contains(e.target)) return
  const first = focusables(top.box)[0]
  if (first) first.focus()
}

function listen(on) {
  const fn = on ? 'addEventListener' : 'removeEventListener'
  document[fn]('keydown', onKey, true)
  document[fn]('focusin', onFocus, true)
}

// `top` (fixed, above the scrolling list), `body` and `foot` are markup the caller has
// escaped; `title` is text. A click on the veil closes unless `veil` is false; Escape
// closes unless `escape` is false. `onClose` runs once, whichever way the dialog ends.
export function openDialog({
  title = '',
  top = '',
  body = '',
  foot = '',
  wide = false,
  onClose,
  veil = true,
  escape = true,
  id,
} = {}) {
  const back = document.activeElement
  const el = document.createElement('div')
  el.className = 'ov'
  const hid = 'ovh' + ++seq
  el.innerHTML =
    '<div class="pk' +
    (wide ? ' wide' : '') +
    '" role="dialog" aria-modal="true"' +
    (title ? ' aria-labelledby="' + hid + '"' : '') +
    (id ? ' id="' + esc(id) + '"' : '') +
    '>' +
    (title ? '<div class="hd" id="' + hid + '">' + esc(title) + '</div>' : '') +
    (top ? '<div class="tp">' + top + '</div>' : '') +
    '<div class="ls">' +
    body +
    '</div>' +
    (foot ? '<div class="ft">' + foot + '</div>' : '') +
    '</div>'
  const box = el.firstElementChild
  let open = true
  const d = {
    el,
    box,
    escape,
    close() {
      if (!open) return
      open = false
      el.remove()
      const i = stack.indexOf(d)
      if (i >= 0) stack.splice(i, 1)
      if (!stack.length) listen(false)
      if (onClose) onClose()
      if (back && back.isConnected && typeof back.focus === 'function') back.focus()
    },
    get open() {
      return open
    },
  }
  if (veil)
    el.addEventListener('mousedown', e => {
      if (e.target === el) d.close()
    })
  if (!stack.length) listen(true)
  stack.push(d)
  document.body.appendChild(el)
  const first = box.querySelector('[autofocus]') || focusables(box)[0]
  if (first) first.focus()
  return d
}

// The number of open dialogs (the page's global keys stay off while one is open).
export const openDialogs = () => stack.length
