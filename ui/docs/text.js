// The document centre's small text rules: its number reader and file names.
// No DOM here.

const GROUPED = /^[+-]?\d{1,3}(\.\d{3})+(,\d+)?$/

// "1.250.000" is 1250000 and "45,5" is 45.5; blank or unreadable gives null.
export function readNumber(text) {
  const s = String(text ?? '').trim()
  if (!s) return null
  const v = GROUPED.test(s) ? Number(s.replace(/\./g, '').replace(',', '.')) : Number(s.replace(',', '.'))
  return Number.isFinite(v) ? v : null
}

// A number as the editors show it: decimal comma, no grouping.
export const showNumber = v => (v == null || v === '' ? '' : String(v).replace('.', ','))

export function fileBase(title, project) {
  const s = (String(title ?? '') + ' - ' + (String(project ?? '').trim() || 'proyek'))
    .replace(/[\\/:*?"<>|]+/g, ' ')
    .replace(/\s+/g, ' ')
    .trim()
  return s.slice(0, 90)
}
