// The finance module's number formatters (id-ID). No DOM.

import { idNum, roundTo } from './kon-core.js'

export { dmy } from './kon-core.js'

const num = v => {
  const x = Number(v)
  return Number.isFinite(x) ? x : 0
}

// A negative amount carries an en dash right before "Rp".
export function rp(v) {
  const r = Math.round(num(v))
  const text = 'Rp ' + idNum(Math.abs(r), 0)
  return r < 0 ? '\u2013' + text : text
}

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
