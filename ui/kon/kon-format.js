// The finance module's number formatters (id-ID). No DOM.

import { roundTo } from './kon-core.js'

const num = v => {
  const x = Number(v)
  return Number.isFinite(x) ? x : 0
}

// A negative amount carries an en dash right before "Rp".
export function rp(v) {
  const r = Math.round(num(v))
  const text = 'Rp ' + Math.abs(r).toLocaleString('id-ID')
  return r < 0 ? '\u2013' + text : text
}

export const nf = (v, d = 2) => roundTo(num(v), d).toLocaleString('id-ID', { maximumFractionDigits: d })

export const pc = v => nf(v, 1) + '%'
