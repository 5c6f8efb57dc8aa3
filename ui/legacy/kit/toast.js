// One status line at the bottom of the page; a new message replaces the shown one.

let hideT = null

export function toast(message, ms = 4500, doc = globalThis.document) {
  let el = doc.getElementById('toast')
  if (!el) {
    el = doc.createElement('div')
    el.id = 'toast'
    el.setAttribute('role', 'status')
    doc.body.appendChild(el)
  }
  el.textContent = String(message ?? '')
  el.classList.add('on')
  clearTimeout(hideT)
  hideT = setTimeout(() => el.classList.remove('on'), ms)
}
