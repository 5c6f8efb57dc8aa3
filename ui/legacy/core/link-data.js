// Seven equalities that prove the bill, its needs and its schedule tell one story.
// Each pair is [title, value, comparison, tolerance?].

import { S, hsdOf } from './state.js'
import { base, needCost, typ } from './calc.js'
import { num } from '../../shared/format.js'

const ROUNDING_NOTE = ' (selisih karena pembulatan harga satuan)'

const resCost = (P, t) => {
  let sum = 0
  for (const r of Object.values(P?.res || {})) if (r.t === t) sum += r.q * r.h
  return sum
}

export function linkData(c, P) {
  const ohPct = S.set?.oh == null ? 10 : num(S.set.oh)
  const oh = (100 + ohPct) / 100
  const nc = needCost(c)
  let rowSum = 0,
    hsVol = 0,
    tol = 0
  for (const row of c.rows) {
    rowSum += row.j
    if (!row.a) continue
    const v = num(row.r.v)
    hsVol += row.hs * v
    tol += Math.abs(row.hs - base(row.a) * oh) * Math.abs(v)
  }
  const wk = (P?.wk || []).reduce((s, x) => s + x, 0)
  return [
    ['Jumlah semua item pekerjaan = jumlah RAB', rowSum, c.sub],
    ['HSP × volume semua item = jumlah RAB', hsVol, c.sub],
    [
      '(Upah + bahan + alat) × (1 + BU&K) = jumlah RAB' + (tol > 0.5 ? ROUNDING_NOTE : ''),
      (nc.A + nc.B + nc.C) * oh,
      c.sub,
      tol,
    ],
    ['Total biaya di tab Kebutuhan tenaga kerja = komponen upah', resCost(P, 'A'), nc.A],
    ['Total biaya di tab Kebutuhan material = komponen bahan', nc.B, materialTotal(c)],
    ['Total biaya di tab Kebutuhan alat = komponen alat', resCost(P, 'C'), nc.C],
    ['Nilai yang dibagi di Kurva S = jumlah RAB (bobot 100%)', wk, c.sub],
  ]
}

// The material tab's total, summed the way that tab sums it.
function materialTotal(c) {
  let sum = 0
  for (const k in c.need) if (typ(k) === 'B') sum += c.need[k] * num(hsdOf(k)?.h)
  return sum
}

// Within Rp 1, the pair's own tolerance, or a relative hair of the comparison. The limit
// gets a hair of its own: a tolerance that is exactly the gap differs from it in the last bits.
export const holds = ([, value, cmp, tol = 0]) =>
  Math.abs(value - cmp) <= Math.max(1, tol, 0.5, Math.abs(cmp) * 1e-9) * (1 + 1e-9)
