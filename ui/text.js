// Text helpers shared by the frame and its modules. No DOM here, so node's
// test runner can load this file.

const ESC = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }

export function esc(value) {
  if (value == null) return ''
  return String(value).replace(/[&<>"']/g, ch => ESC[ch])
}

// At most `max` UTF-16 units of the text, never half of a surrogate pair: a
// lone half is no valid text for the host (nor for JSON or a file name).
export function cutText(value, max) {
  const s = String(value ?? '')
  if (s.length <= max) return s
  const last = s.charCodeAt(max - 1)
  return s.slice(0, last >= 0xd800 && last <= 0xdbff ? max - 1 : max)
}

export function rp(n) {
  const v = Number(n)
  return 'Rp ' + Math.round(Number.isFinite(v) ? v : 0).toLocaleString('id-ID')
}

export function msg(err) {
  if (err && typeof err === 'object' && err.message) return String(err.message)
  if (err != null) {
    const text = String(err)
    if (text) return text
  }
  return 'Kesalahan tidak diketahui'
}

function asDate(t) {
  if (t == null || t === '' || t === 0) return null
  const d = t instanceof Date ? t : new Date(t)
  return Number.isNaN(d.getTime()) ? null : d
}

export function when(t) {
  const d = asDate(t)
  if (!d) return '–'
  return d.toLocaleString('id-ID', {
    day: 'numeric',
    month: 'short',
    year: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
  })
}

export function clock(t) {
  const d = asDate(t)
  if (!d) return '–'
  return d.toLocaleTimeString('id-ID', { hour: '2-digit', minute: '2-digit' })
}

export function baseName(path) {
  const s = String(path ?? '')
  return s.slice(Math.max(s.lastIndexOf('/'), s.lastIndexOf('\\')) + 1)
}

export function dirName(path) {
  const s = String(path ?? '')
  const i = Math.max(s.lastIndexOf('/'), s.lastIndexOf('\\'))
  return i > 0 ? s.slice(0, i) : ''
}
