// The progress report section: the chosen week's plan against realisation, per item and in
// the S-curve.

import { esc, row, cell, NUM } from '../../../shared/text.js'
import { S } from '../../core/state.js'
import { table } from '../markup.js'
import { monData, monStat, monWeek } from '../../exec/mon.js'
import { kurvaMon } from '../../exec/kurva-mon.js'
import { ev } from '../../exec/view.js'

export const c2 = x => x.toFixed(2).replace('.', ',')
export const signed = x => (x > 0 ? '+' : '') + c2(x)

const HEADS = [
  ['No', false, '6%'],
  ['Uraian pekerjaan'],
  ['Bobot (%)', true],
  ['Rencana s.d. minggu ini (%)', true],
  ['Realisasi s.d. minggu ini (%)', true],
  ['Bobot rencana (%)', true],
  ['Bobot realisasi (%)', true],
]

const fixed = (x, dp, mark) => x.toFixed(dp).replace('.', mark)

// One item of the progress table, for the print and the monitoring tab: the tab writes its
// figures with a decimal point and puts its realisation entry (markup) before the realised
// share.
export const monRow = (r, { mark = ',', entry } = {}) =>
  row([
    r.x.o.no,
    r.x.o.u,
    [fixed(r.bo, 2, mark), NUM],
    [fixed(r.pr, 1, mark), NUM],
    ...(entry ? [cell(entry, { num: true, raw: true })] : []),
    [fixed(r.re, 1, mark), NUM],
    [fixed(r.bp, 2, mark), NUM],
    [fixed(r.br, 2, mark), NUM],
  ])

export function secMon(c, P) {
  if (!P) return ''
  const w = monWeek(ev.monW, S.mon)
  const D = monData(c, P, w, S.mon)
  const body =
    D.rows.map(r => monRow(r)).join('') +
    row(['', ['Jumlah', { colspan: 4 }], [c2(D.P), NUM], [c2(D.R), NUM]], { class: 'tot' })
  return (
    '<p><b>Laporan progres minggu ke-' +
    w +
    '</b>' +
    esc(
      ' · Rencana kumulatif ' +
        c2(D.P) +
        '% · Realisasi kumulatif ' +
        c2(D.R) +
        '% · Deviasi ' +
        signed(D.dev) +
        '% (' +
        monStat(D.dev, D.P) +
        ')',
    ) +
    '</p>' +
    table(HEADS, body) +
    '<h3>Kurva S rencana dan realisasi</h3>' +
    kurvaMon(c, P, D.real)
  )
}
