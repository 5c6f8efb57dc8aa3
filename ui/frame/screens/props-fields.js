// The identity fields of the properties pane and the check of a typed value.
// The percent fields use the estimator's own percentage reader, so the pane
// accepts exactly what the estimator stores. No DOM.

import { pctNum } from '../../shared/percent.js'

export const FIELDS = [
  { key: 'proyek', label: 'Nama proyek', numeric: false },
  { key: 'lok', label: 'Lokasi', numeric: false },
  { key: 'ta', label: 'Tahun anggaran', numeric: false },
  { key: 'client', label: 'Pemilik / client', numeric: false },
  { key: 'oh', label: 'BU & K (%)', numeric: true },
  { key: 'ppn', label: 'PPN (%)', numeric: true },
]

export const PERCENT_HINT = 'Isi angka 0–100'

// The value as the pane shows it: percent numbers with a decimal comma.
export function fieldText(field, value) {
  if (value == null) return ''
  if (field.numeric && typeof value === 'number')
    return Number.isFinite(value) ? String(value).replace('.', ',') : ''
  return String(value)
}

// Answers {ok: false} for an invalid value, {ok: true, change: false} when it
// equals the current one, else {ok: true, change: true, text} with the
// trimmed text to hand to setProject.
export function checkField(field, typed, current) {
  const text = String(typed ?? '').trim()
  if (!field.numeric) return { ok: true, change: text !== String(current ?? ''), text }
  const value = pctNum(text)
  if (value == null) return { ok: false }
  return { ok: true, change: value !== pctNum(current ?? ''), text }
}
