// The identity fields of the properties pane and the check of a typed value.
// The percent fields are read by the estimator's own number reader, so the
// pane accepts exactly what the estimator stores. No DOM.

import { num } from './legacy/format.js'

export const FIELDS = [
  { key: 'proyek', label: 'Nama proyek', numeric: false },
  { key: 'lok', label: 'Lokasi', numeric: false },
  { key: 'ta', label: 'Tahun anggaran', numeric: false },
  { key: 'client', label: 'Pemilik / client', numeric: false },
  { key: 'oh', label: 'BU & K (%)', numeric: true },
  { key: 'ppn', label: 'PPN (%)', numeric: true },
]

export const PERCENT_HINT = 'Isi angka 0–100'

// Digits with "." or "," marks only: anything else is not a number here,
// although the lenient reader would pick digits out of it.
const NUMBER_TEXT = /^\d[\d.,]*$/

// The value as the pane shows it: percent numbers with a decimal comma.
export function fieldText(field, value) {
  if (value == null) return ''
  if (field.numeric && typeof value === 'number') return Number.isFinite(value) ? String(value).replace('.', ',') : ''
  return String(value)
}

// Answers {ok: false} for an invalid value, {ok: true, change: false} when it
// equals the current one, else {ok: true, change: true, text} with the
// trimmed text to hand to setProject.
export function checkField(field, typed, current) {
  const text = String(typed ?? '').trim()
  if (!field.numeric) return { ok: true, change: text !== String(current ?? ''), text }
  if (!NUMBER_TEXT.test(text)) return { ok: false }
  const value = num(text)
  if (!Number.isFinite(value) || value < 0 || value > 100) return { ok: false }
  const now = typeof current === 'number' ? current : NUMBER_TEXT.test(String(current ?? '').trim()) ? num(current) : NaN
  return { ok: true, change: value !== now, text }
}
