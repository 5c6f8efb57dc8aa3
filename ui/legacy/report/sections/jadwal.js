// The schedule as a table: duration, start and end of every item, its weeks, and the
// bar chart in blocks of thirty items.

import { esc } from '../../../text.js'
import { SEC } from '../registry.js'
import { qty, table, dateLong, dateShort } from '../markup.js'
import { drawLater } from '../hooks.js'

const BLOCK = 30

export function durLine(P) {
  const span = P.cal && P.T > 0 ? ' ' + dateLong(P.dt(1)) + ' s.d. ' + dateLong(P.dt(P.T)) : ''
  return (
    '<p class="jdl"><b>' +
    esc('Durasi total: ' + P.T + ' hari kerja') +
    '</b>' +
    esc(' (± ' + P.kal + ' hari kalender, ' + P.W + ' minggu, ' + P.J.hk + ' hari kerja per minggu)' + span) +
    '</p>'
  )
}

function weeks(P, x) {
  const a = P.wof(x.s),
    b = P.wof(x.e)
  return a === b ? String(a) : a + '–' + b
}

export function secJadwal(c, P) {
  if (!P) return ''
  const heads = [
    ['No', false, '6%'],
    ['Uraian pekerjaan'],
    ['Volume', true, '10%'],
    ['Sat.', false, '7%'],
    ['Durasi (hari)', true, '9%'],
    ...(P.cal
      ? [
          ['Tanggal mulai', false, '11%'],
          ['Tanggal selesai', false, '11%'],
        ]
      : [
          ['Mulai hari ke-', true, '9%'],
          ['Selesai hari ke-', true, '9%'],
        ]),
    ['Minggu ke-', true, '9%'],
  ]
  const body = P.it
    .map(x => {
      const on = x.s > 0 && x.D > 0
      const when = on
        ? P.cal
          ? '<td>' + esc(dateShort(P.dt(x.s))) + '</td><td>' + esc(dateShort(P.dt(x.e))) + '</td>'
          : '<td class="n">' + x.s + '</td><td class="n">' + x.e + '</td>'
        : '<td>-</td><td>-</td>'
      return (
        '<tr><td>' +
        esc(x.o.no) +
        '</td><td>' +
        esc(x.o.u) +
        '</td><td class="n">' +
        qty(x.o.r.v) +
        '</td><td>' +
        esc(x.o.a?.s || '') +
        '</td><td class="n">' +
        (on ? x.D : '-') +
        '</td>' +
        when +
        '<td class="n">' +
        (on ? esc(weeks(P, x)) : '-') +
        '</td></tr>'
      )
    })
    .join('')
  let bars = ''
  for (let k = 0; k < P.it.length; k += BLOCK) bars += drawLater('jadwalBars', c, P, P.it.slice(k, k + BLOCK))
  return durLine(P) + table(heads, body, 'jdt') + '<h3>Diagram batang jadwal</h3>' + bars
}

SEC.jadwal = secJadwal
