// Figures of the recap: the cost composition and the unpriced components of the bill.

import { S, hsdOf } from './state.js'
import { needCost } from './calc.js'
import { num } from '../../shared/format.js'

const ohOf = () => (S.set?.oh == null ? 10 : num(S.set.oh))

const pct = (x, of) =>
  of ? (Math.round((x / of) * 1000) / 10).toLocaleString('id-ID', { maximumFractionDigits: 1 }) + '%' : '-'

// Rows [label, amount, share] and the gap between their total and the bill sum, which a
// unit-price rounding step opens.
export function composition(c) {
  const nc = needCost(c),
    oh = ohOf()
  const three = nc.A + nc.B + nc.C
  const bu = (three * oh) / 100
  const all = three + bu
  const rows = [
    ['Tenaga kerja (upah)', nc.A],
    ['Bahan / material', nc.B],
    ['Peralatan', nc.C],
    ['Biaya umum dan keuntungan ' + oh.toLocaleString('id-ID') + '%', bu],
  ].map(([label, x]) => [label, x, pct(x, c.sub)])
  rows.push(['Jumlah (sebelum PPN)', all, c.sub ? '100%' : '-'])
  const gap = all - c.sub
  return { rows, gap: Math.abs(gap) >= 0.5 ? gap : 0 }
}

// Codes of the bill's needs whose basic price is missing or not positive.
export const unpriced = c => Object.keys(c.need).filter(k => !(num(hsdOf(k)?.h) > 0))
