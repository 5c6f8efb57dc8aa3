// "Jadwal & Kurva S": the schedule of every item, then the planned cost per week with its
// weight in the RAB sum and the running total.

import { sheet, fx, ref } from '../sheet.js'

// A bill without a sum (nothing priced yet) weighs every week 0, never a division by zero.
export const weightFormula = (r, jumlah) => {
  const J = ref('RAB', 'G', jumlah)
  return 'IF(' + J + '=0,0,B' + r + '/' + J + '*100)'
}

// A week's planned cost as its share of the RAB sum, so that a sum changed by the Parameter
// sheet moves every week alike and the weights keep the curve's end (100 % for a plan of
// the whole bill).
export const costFormula = (cost, total, jumlah) =>
  total ? String(cost / total) + '*' + ref('RAB', 'G', jumlah) : '0'

// x: {c, P, num, rab: {jumlah}, dateShort}
export function scheduleSheet(x) {
  const P = x.P
  const sh = sheet(
    'Jadwal & Kurva S',
    'Jadwal pelaksanaan dan Kurva S',
    [
      ['No', 7, 't'],
      ['Uraian pekerjaan', 46, 't', 1],
      ['Volume', 11, 'q'],
      ['Satuan', 8, 't'],
      ['Durasi (hari)', 10, 'i'],
      ['Mulai hari ke-', 10, 'i'],
      ['Selesai hari ke-', 10, 'i'],
      [P && P.cal ? 'Tanggal mulai' : 'Minggu ke-', 14, 't'],
    ],
    { land: true },
  )
  if (!P) return sh
  for (const it of P.it) {
    const row = it.o
    if (!row.a) continue
    let when = ''
    if (it.s > 0) {
      if (P.cal) when = x.dateShort(P.dt(it.s))
      else {
        const a = P.wof(it.s),
          b = P.wof(it.e)
        when = a === b ? String(a) : a + '–' + b
      }
    }
    sh.add([row.no, row.u, x.num(row.r.v), row.a.s || '', it.D, it.s, it.e, when])
  }
  sh.add([])
  const cen = v => ({ v, al: 'center' })
  sh.add([cen('Minggu ke-'), cen('Rencana biaya (Rp)'), cen('Bobot (%)'), cen('Kumulatif (%)')], 'g')
  const total = x.c.sub
  let first = 0,
    last = 0,
    cum = 0,
    wsum = 0
  P.wk.forEach((cost, k) => {
    const r = sh.next()
    const w = total ? (cost / total) * 100 : 0
    cum += w
    wsum += w
    sh.add([
      { v: k + 1, z: 'i' },
      { ...fx(costFormula(cost, total, x.rab.jumlah), cost), z: 'rp' },
      { ...fx(weightFormula(r, x.rab.jumlah), w), z: 'p' },
      { ...fx(first ? 'D' + (r - 1) + '+C' + r : 'C' + r, cum), z: 'p' },
    ])
    first ||= r
    last = r
  })
  sh.add(
    [
      'Jumlah',
      {
        ...fx(
          'SUM(B' + first + ':B' + last + ')',
          P.wk.reduce((s, v) => s + v, 0),
        ),
        z: 'rp',
      },
      { ...fx('SUM(C' + first + ':C' + last + ')', wsum), z: 'p' },
    ],
    't',
  )
  return sh
}
