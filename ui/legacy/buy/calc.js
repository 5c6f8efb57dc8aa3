// One purchase line worked out, and the reconciliation of the purchase total with the
// estimate's material cost.

import { S, hsdOf } from '../core/state.js'
import { num, fq } from '../../shared/format.js'
import { unz } from '../price/auto.js'
import { buyOpts, bulkOf, isRebar } from './options.js'
import { typ } from '../core/calc.js'
import { SMKK } from '../cost/smkk.js'
import { buyRows } from './rows.js'
import { BO } from './settings.js'

const DIVISIBLE = new Set(['m3', 'm³', 'm³ (kubik)', 'm2', 'm²', 'm', "m'", 'm’', 'kg', 'liter', 'ltr', 'l'])
const COUNT = new Set(['unit', 'set', 'buah', 'bh', 'pcs', 'daun', 'titik', 'bj', 'pasang', 'psg'])

export const choiceOf = (key, buy = S.buy) => (buy && Object.hasOwn(buy, key) && buy[key]) || {}

// The option in force: the stored one, a user-defined unit with content, else the first.
// → {ops, opt [id, label, content, note], sf}
export function resolve(key, row, bo = BO()) {
  const ch = choiceOf(key)
  const ops = buyOpts(row, num(ch.dm), bo)
  let opt = ops.find(o => o[0] === ch.o) || ops[0]
  if (ch.o === '_c') {
    const z = num(ch.z)
    opt =
      z > 0 ? ['_c', ch.u || 'satuan', z, 'isi ' + fq(z) + ' ' + ((row && row.s) || '')] : ops[ops.length - 1]
  }
  return { ops, opt, sf: num(ch.sf) > 0 ? num(ch.sf) : 0, ch }
}

// Number bought of r purchase units labelled `label` holding `z` each.
export function bought(r, label, z) {
  const l = String(label).toLowerCase()
  if (DIVISIBLE.has(l)) return Math.ceil(Math.round(r * 1e6) / 1e4) / 100
  if (COUNT.has(l) && z === 1) return r > 0 ? Math.max(1, Math.round(r)) : 0
  return Math.ceil(r - 1e-9)
}

export function buyCalc(key, row, q, bo = BO()) {
  const b = resolve(key, row, bo)
  const [id, label, z] = b.opt
  const h = num(row && row.h)
  const qs = q * (1 + b.sf / 100)
  const nob = id === 'nob'
  const nb = nob ? 0 : bought(qs / z, label, z)
  const hb = z * h,
    cost = nb * hb
  return {
    b,
    qs,
    nb,
    hb,
    cost,
    c0: q * h,
    cS: nob ? 0 : (qs - q) * h,
    cR: nob ? 0 : cost - qs * h,
    nob,
  }
}

// " ≈ 1 rit (7 m³/rit)" on a bulk line bought per m³.
export function tripHint(row, x, bo = BO()) {
  if (x.b.opt[0] !== 'm3' || !bulkOf(row && row.n)) return ''
  const m3 = x.qs / x.b.opt[2]
  return ' ≈ ' + Math.ceil(m3 / bo.rit - 1e-9) + ' rit (' + fq(bo.rit) + ' m³/rit)'
}

export const isRebarLine = row => !!row && isRebar(row.n) && unz(row.s) === 'kg'

// Lines with their worked figures, and the reconciliation sums.
export function buyList(c, bo = BO()) {
  return buyRows(c).map(([key, row, q]) => ({ key, row, q, x: buyCalc(key, row, q, bo) }))
}

export function buyRekon(c, list = buyList(c)) {
  let m = 0
  for (const k in c.need) if (typ(k) === 'B') m += c.need[k] * num(hsdOf(k)?.h)
  const smkk = (c.need[SMKK] || 0) * num(hsdOf(SMKK)?.h)
  let nob = 0,
    s = 0,
    r = 0,
    t = 0
  for (const { x } of list) {
    if (x.nob) nob += x.c0
    s += x.cS
    r += x.cR
    t += x.cost
  }
  return { m, smkk, nob, s, r, t, cek: m - smkk - nob + s + r }
}
