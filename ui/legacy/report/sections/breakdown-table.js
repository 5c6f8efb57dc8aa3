// The printed table of a breakdown: a heading per group that has rows of positive volume,
// those rows numbered within their group, and the total.

import { esc } from '../../../text.js'
import { num } from '../../core/format.js'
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
  '<tr><td>' +
  (i + 1) +
  '</td><td>' +
  esc(r[1] ?? '') +
  '</td><td>' +
  esc(r[2] ?? '') +
  '</td><td class="n">' +
  qty(num(r[3])) +
  '</td><td class="n">' +
  money(num(r[4])) +
  '</td><td class="n">' +
  money(amount(r)) +
  '</td></tr>'

// groups: printed groups {g, n, rows}; mark(g) → the group's numeral.
export function breakdownTable(groups, { mark, uraian, totalLabel, rows }) {
  const body =
    groups.map(x => groupHead(mark(x.g), x.n, 6) + x.rows.map(line).join('')).join('') +
    '<tr class="tt"><td></td><td colspan="4">' +
    esc(totalLabel) +
    '</td><td class="n">' +
    money(sumRows(rows)) +
    '</td></tr>'
  return table(heads(uraian), body)
}
