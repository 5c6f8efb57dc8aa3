// The finance module's number formatters (id-ID). No DOM.

import { money } from '../shared/format.js'
import { idNum, roundTo } from './kon-core.js'

export { dmy } from './kon-core.js'

const num = v => {
  const x = Number(v)
  return Number.isFinite(x) ? x : 0
}

// A negative amount carries an en dash right before "Rp". Whole rupiah first, as
// Math.round takes halves (–2,5 → –2): money would round the amount without its sign.
export const rp = v => money(Math.round(num(v)), { neg: '\u2013' })

export const nf = (v, d = 2) => idNum(roundTo(num(v), d), d)

export const pc = v => nf(v, 1) + '%'

const FIXED = new Map()

// Exactly d decimals ("0,00"), for an index read at a fixed precision.
export function fixed(v, d = 2) {
  let f = FIXED.get(d)
  if (!f)
    FIXED.set(d, (f = new Intl.NumberFormat('id-ID', { minimumFractionDigits: d, maximumFractionDigits: d })))
  return f.format(roundTo(num(v), d) || 0)
}
