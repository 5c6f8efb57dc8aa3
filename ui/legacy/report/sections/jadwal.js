// The schedule as a table: duration, start and end of every item, its weeks, and the
// bar chart in blocks of thirty items.

import { esc, row, NUM } from '../../../shared/text.js'
import { fq } from '../../../shared/format.js'
import { SEC } from '../registry.js'
import { table, dateLong, dateShort } from '../markup.js'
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

// One item of a schedule table, in the print and in the tab: its number and description,
// then the table's own cells.
export const planRow = (x, cells) => row([x.o.no, x.o.u, ...cells])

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
          ? [dateShort(P.dt(x.s)), dateShort(P.dt(x.e))]
          : [
              [x.s, NUM],
              [x.e, NUM],
            ]
        : ['-', '-']
      return planRow(x, [
        [fq(x.o.r.v), NUM],
        x.o.a?.s || '',
        [on ? x.D : '-', NUM],
        ...when,
        [on ? weeks(P, x) : '-', NUM],
      ])
    })
    .join('')
  let bars = ''
  for (let k = 0; k < P.it.length; k += BLOCK) bars += drawLater('jadwalBars', c, P, P.it.slice(k, k + BLOCK))
  return durLine(P) + table(heads, body, 'jdt') + '<h3>Diagram batang jadwal</h3>' + bars
}

SEC.jadwal = secJadwal
