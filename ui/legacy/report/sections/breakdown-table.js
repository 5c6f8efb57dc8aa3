// The printed table of a breakdown: a heading per group that has rows of positive volume,
// those rows numbered within their group, and the total.

import { NUM, row } from '../../../shared/text.js'
import { num } from '../../../shared/format.js'
import { money, qty, table, groupHead } from '../markup.js'
import { amount, sumRows } from '../../cost/basis.js'

const heads = uraian => [
  ['No', false, '6%'],
  [uraian],
  ['Satuan', false, '10%'],
  ['Volume', true, '10%'],
  ['Harga satuan', true, '15%'],
  ['Jumlah', true, '16%'],
]

const line = (r, i) =>
  row([
    i + 1,
    r[1] ?? '',
    r[2] ?? '',
    [qty(num(r[3])), NUM],
    [money(num(r[4])), NUM],
    [money(amount(r)), NUM],
  ])

// groups: printed groups {g, n, rows}; mark(g) → the group's numeral.
export function breakdownTable(groups, { mark, uraian, totalLabel, rows }) {
  const body =
    groups.map(x => groupHead(mark(x.g), x.n, 6) + x.rows.map(line).join('')).join('') +
    row(['', [totalLabel, { colspan: 4 }], [money(sumRows(rows)), NUM]], { class: 'tt' })
  return table(heads(uraian), body)
}
