// The bill of quantities for bidders (no prices) and the contractor's offer.

import { esc, raw } from '../../../shared/text.js'
import { S } from '../../core/state.js'
import { base } from '../../core/calc.js'
import { fq, terbilang, money } from '../../../shared/format.js'
import { table, ppnRate, sgJoin, groupHead, subHead } from '../markup.js'
import { penCalc, ohP, dibulatkan } from '../../exec/offer.js'
import { tglNow, penyedia } from '../../exec/sign.js'
import { billRow, billSum } from './bill-row.js'

const HEADS = [
  ['No', false, '6%'],
  ['Uraian pekerjaan'],
  ['Sat.', false, '7%'],
  ['Volume', true, '10%'],
  ['Harga satuan (Rp)', true, '17%'],
  ['Jumlah harga (Rp)', true, '19%'],
]
const COLS = HEADS.length
const amount = x => money(x, { bare: true })

const sgHead = subHead(COLS)
const sumRow = (label, cell, cls = 'tot') => billSum(COLS, cls, label, cell)

function rows(list, price) {
  return sgJoin(
    list,
    x => billRow(x.o, { hs: price ? amount(x.hs) : '', j: price ? amount(x.j) : '' }),
    sgHead,
  )
}

const sgOf = list => list.map(o => ({ o, r: o.r }))

export function secBq(c) {
  const rate = ppnRate()
  const body =
    c.gs
      .map(
        g => groupHead(g.no, g.n, COLS) + rows(sgOf(g.rows), false) + sumRow('Subjumlah ' + g.n, '', 'sub'),
      )
      .join('') +
    sumRow('Jumlah', '') +
    sumRow('PPN ' + fq(rate) + '%', '') +
    sumRow('Total penawaran', '')
  return (
    '<p class="comp">Diisi oleh penyedia/peserta tender. Harga satuan sudah termasuk biaya umum dan keuntungan, belum termasuk PPN.</p>' +
    table(HEADS, body, 'bqt') +
    '<p>Terbilang: ..........................................................................................</p>' +
    '<div class="pensig"><p>.........................., ............................</p><p>Penyedia,</p><p>(nama perusahaan)</p><div class="sp"></div><p><b>(.................................)</b></p><p>Direktur</p></div>'
  )
}

export const penNow = c => penCalc(c, S.set || {}, base)

export function secPen(c) {
  const set = S.set || {}
  const T = penNow(c)
  const rate = ppnRate(set)
  const who = penyedia(set)
  const pf = Number(String(set.pf ?? '').replace(',', '.')) || 0
  const round = dibulatkan(T.total)
  const body =
    T.gs
      .map(
        ({ g, rows: list, sum }) =>
          groupHead(g.no, g.n, COLS) +
          rows(
            list.map(x => ({ ...x, r: x.o.r })),
            true,
          ) +
          sumRow('Subjumlah ' + g.n, amount(sum), 'sub'),
      )
      .join('') +
    sumRow('Jumlah', amount(T.sub)) +
    sumRow('PPN ' + fq(rate) + '%', amount(T.ppn)) +
    sumRow('Total penawaran', amount(T.total)) +
    sumRow('Dibulatkan', raw('<span data-ck="pbul">' + amount(round) + '</span>'))
  return (
    '<p>Penyedia: <b>' +
    esc(who.pt || '-') +
    '</b>' +
    esc(
      ' · BU&K penawaran ' + fq(ohP(set)) + '%' + (pf ? ' · penyesuaian harga dasar ' + fq(pf) + '%' : ''),
    ) +
    '</p>' +
    table(HEADS, body, 'bqt') +
    '<p>Terbilang: <i>' +
    esc(terbilang(round)) +
    '</i></p>' +
    '<div class="pensig"><p>' +
    esc(tglNow(set)) +
    '</p><p>Penyedia,</p><p>' +
    esc(who.pt) +
    '</p><div class="sp"></div><p><b>' +
    esc(who.dir || '(.................................)') +
    '</b></p><p>Direktur</p></div>'
  )
}
