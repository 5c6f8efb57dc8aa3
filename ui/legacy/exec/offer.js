// The contractor's offer: unit prices with the offer's own overhead and a price adjustment,
// totals against the owner's estimate (HPS) and the procurement assessment.

import { num } from '../../shared/format.js'
import { pct } from './rev.js'

const has = v => v != null && String(v).trim() !== ''

export const ohP = set => (has(set.ohp) ? num(set.ohp) : set.oh == null ? 10 : num(set.oh))

// `base` is Σ coefficient × basic price of the analysis.
export const hsPen = (base, set) =>
  Math.round(base * (1 + (has(set.pf) ? num(set.pf) : 0) / 100) * (1 + ohP(set) / 100))

// An offer with the estimate's own overhead and no price adjustment is the estimate itself:
// its unit prices are the estimate's, so it equals the HPS to the rupiah.
const ohOf = set => (set.oh == null ? 10 : num(set.oh))
export const untouched = set => ohP(set) === ohOf(set) && !(has(set.pf) && num(set.pf) !== 0)

// c: the computed bill; baseOf(analysis) → its base price.
export function penCalc(c, set, baseOf) {
  const memo = new Map()
  const same = untouched(set)
  const hsOf = (a, o) => {
    if (!a) return 0
    if (same) return o.hs
    let h = memo.get(a)
    if (h === undefined) memo.set(a, (h = hsPen(baseOf(a), set)))
    return h
  }
  let sub = 0
  const gs = c.gs.map(g => {
    let sum = 0
    const rows = g.rows.map(o => {
      const hs = hsOf(o.a, o)
      const j = hs * num(o.r.v)
      sum += j
      return { o, hs, j }
    })
    sub += sum
    return { g, rows, sum }
  })
  const rate = set.ppn == null ? 11 : num(set.ppn)
  const ppn = (sub * rate) / 100
  const total = sub + ppn
  const hv = num(set.hpsv)
  const hps = hv > 0 ? hv : c.total
  return { gs, sub, ppn, total, hps, r: hps ? total / hps : 0 }
}

// [kind 'warn' | 'ok', text]
export function penWarn(t) {
  const p = pct(t.total, t.hps)
  if (t.total > t.hps + 0.5)
    return ['warn', 'Total penawaran melebihi HPS (' + p + '). Penawaran yang melebihi HPS dinyatakan gugur.']
  if (t.r < 0.8)
    return [
      'warn',
      'Total penawaran ' +
        p +
        ' dari HPS, di bawah 80%. Pokja akan melakukan klarifikasi kewajaran harga, dan jika menang, jaminan pelaksanaan menjadi 5% dari nilai total HPS (Perpres 16/2018 jo. Perpres 12/2021 Pasal 33).',
    ]
  return [
    'ok',
    'Total penawaran ' + p + ' dari HPS (wajar: 80–100%). Jaminan pelaksanaan 5% dari nilai kontrak.',
  ]
}

// Rounded down to whole thousands.
export const dibulatkan = total => Math.floor(total / 1000 + 1e-9) * 1000
