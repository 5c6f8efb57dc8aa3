// The bill: per section its rows with sub-group headings and the section sum, then the
// sum, VAT and total.

import { SEC } from '../registry.js'
import { money, ppnRate, sgJoin, table, groupHead, subHead } from '../markup.js'
import { billRow, billSum } from '../../exec/bill-row.js'

const HEADS = [
  ['No', false, '6%'],
  ['Uraian pekerjaan'],
  ['Kode AHSP', false, '11%'],
  ['Sat.', false, '7%'],
  ['Volume', true, '10%'],
  ['Harga satuan', true, '14%'],
  ['Jumlah', true, '16%'],
]
const COLS = HEADS.length

const row = x => billRow(x, { code: true, hs: money(x.hs), j: money(x.j), ck: 'j' + x.r.id })

const sgHead = subHead(COLS)

const sumLine = (cls, label, x, ck) => billSum(COLS, cls, label, money(x), ck)

export function secRab(c) {
  const body =
    c.gs
      .map(
        g =>
          groupHead(g.no, g.n, COLS) +
          sgJoin(g.rows, row, sgHead) +
          sumLine('sj', 'Subjumlah ' + g.n, g.sum, 's' + g.id),
      )
      .join('') +
    sumLine('tt', 'Jumlah', c.sub, 'rsub') +
    sumLine('', 'PPN ' + ppnRate().toLocaleString('id-ID') + '%', c.ppn) +
    sumLine('tt', 'Total', c.total, 'rtot')
  return table(HEADS, body, 'rabt')
}

SEC.rab = secRab
