// The progress report section: the chosen week's plan against realisation, per item and in
// the S-curve.

import { esc } from '../../../text.js'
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

export function secMon(c, P) {
  if (!P) return ''
  const w = monWeek(ev.monW, S.mon)
  const D = monData(c, P, w, S.mon)
  const body =
    D.rows
      .map(
        r =>
          '<tr><td>' +
          esc(r.x.o.no) +
          '</td><td>' +
          esc(r.x.o.u) +
          '</td><td class="n">' +
          r.bo.toFixed(2).replace('.', ',') +
          '</td><td class="n">' +
          r.pr.toFixed(1).replace('.', ',') +
          '</td><td class="n">' +
          r.re.toFixed(1).replace('.', ',') +
          '</td><td class="n">' +
          r.bp.toFixed(2).replace('.', ',') +
          '</td><td class="n">' +
          r.br.toFixed(2).replace('.', ',') +
          '</td></tr>',
      )
      .join('') +
    '<tr class="tot"><td></td><td colspan="4">Jumlah</td><td class="n">' +
    D.P.toFixed(2).replace('.', ',') +
    '</td><td class="n">' +
    D.R.toFixed(2).replace('.', ',') +
    '</td></tr>'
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
