// Numbers and texts of the BIM view in the Indonesian style.
import { KINDS } from '../model/kinds.js'

// One formatter per style: making them is what costs in a table of hundreds of rows.
const formats = new Map()
const format = (min, max) => {
  const key = min * 10 + max
  let f = formats.get(key)
  if (!f) {
    f = new Intl.NumberFormat('id-ID', { minimumFractionDigits: min, maximumFractionDigits: max })
    formats.set(key, f)
  }
  return f
}
export const num = (v, dp = 3) => format(0, dp).format(Number(v) || 0)
export const fixed = (v, dp) => format(dp, dp).format(Number(v) || 0)
export const pct = v => Math.round((Number(v) || 0) * 100) + '%'

// A factor as it was read: decimal comma, no grouping (2315 stays "2315").
export const factorText = f => String(Number(f) || 0).replace('.', ',')

export const SOURCES = {
  qto: 'base quantities',
  geo: 'geometri',
  attr: 'atribut',
  count: 'hitung',
  detail: 'tulangan detail',
}
export const sourcesText = src => (src || []).map(k => SOURCES[k] || k).join(' + ')

export const kindLabel = q => (Object.hasOwn(KINDS, q) ? KINDS[q].label : q)
export const kindUnit = q => (Object.hasOwn(KINDS, q) ? KINDS[q].unit : '')

// A part's name without the facility it belongs to ("Ruas · Segmen 1" → "Segmen 1").
export const partShort = name => String(name || '').replace(/^[^·]*·\s*/, '')
