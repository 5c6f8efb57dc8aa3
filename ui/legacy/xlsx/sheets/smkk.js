// "SMKK": the safety-cost breakdown, only while that cost is applied to the bill.

import { sheet, fx } from '../sheet.js'

// groups: [{g group index, n name, rows [[description, unit, volume, price]]}]. Sets
// x.smkkTotal: the row of the total, which the basic price of the safety cost links to.
export function smkkSheet(x, groups) {
  const sh = sheet('SMKK', 'Rincian biaya penerapan SMKK', [
    ['No', 7, 't'],
    ['Uraian kegiatan', 56, 't', 1],
    ['Satuan', 12, 't'],
    ['Volume', 11, 'q'],
    ['Harga satuan (Rp)', 17, 'rp'],
    ['Jumlah (Rp)', 18, 'rp'],
  ])
  let first = 0,
    last = 0,
    sum = 0
  for (const grp of groups) {
    sh.add([x.ROM(grp.g + 1), grp.n], 'g', { m: [[1, 5]] })
    grp.rows.forEach(([d, s, v, h], i) => {
      const r = sh.next()
      sh.add([String(i + 1), d, s, v, h, fx('D' + r + '*E' + r, v * h)])
      first ||= r
      last = r
      sum += v * h
    })
  }
  // Group rows between hold no amount, so one range sums them all.
  x.smkkTotal = sh.add(
    [
      '',
      'Total biaya penerapan SMKK',
      '',
      '',
      '',
      fx(first ? 'SUM(F' + first + ':F' + last + ')' : '0', sum),
    ],
    't',
  )
  return sh
}
