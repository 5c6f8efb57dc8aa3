// The bill: per section its rows with sub-group headings and the section sum, then the
// sum, VAT and total.

import { esc } from '../../../text.js'
import { SEC } from '../registry.js'
import { money, qty, ppnRate, sgJoin, table, groupHead, subHead } from '../markup.js'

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

const row = x =>
  '<tr><td>' +
  x.k +
  '</td><td>' +
  esc(x.u) +
  '</td><td>' +
  esc(x.r.a || '-') +
  '</td><td>' +
  esc(x.a?.s || '') +
  '</td><td class="n">' +
  qty(x.r.v) +
  '</td><td class="n">' +
  money(x.hs) +
  '</td><td class="n" data-ck="j' +
  esc(x.r.id) +
  '">' +
  money(x.j) +
  '</td></tr>'

const sgHead = subHead(COLS)

const sumLine = (cls, label, x, ck) =>
  '<tr class="' +
  cls +
  '"><td></td><td colspan="' +
  (COLS - 2) +
  '">' +
  esc(label) +
  '</td><td class="n"' +
  (ck ? ' data-ck="' + esc(ck) + '"' : '') +
  '>' +
  money(x) +
  '</td></tr>'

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
