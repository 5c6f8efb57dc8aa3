// "BQ": the bill for bidders: volumes given, prices left to fill in yellow cells, every
// amount a formula that stays 0 until a price is typed.

import { sheet, fx } from '../sheet.js'

export const BQ_NOTE =
  'Isi kolom Harga satuan (berwarna kuning). Jumlah, subjumlah, PPN, dan total terhitung otomatis.'

// x: {c, num, ppn, fq}
export function bqSheet(x) {
  const sh = sheet('BQ', 'Daftar kuantitas dan harga (Bill of Quantity)', [
    ['No', 7, 't'],
    ['Uraian pekerjaan', 58, 't', 1],
    ['Satuan', 9, 't'],
    ['Volume', 12, 'q'],
    ['Harga satuan (Rp)', 18, 'rp'],
    ['Jumlah harga (Rp)', 20, 'rp'],
  ])
  const subs = []
  for (const g of x.c.gs) {
    sh.add([g.no, g.n], 'g', { m: [[1, 5]] })
    let first = 0,
      last = 0
    for (const row of g.rows) {
      const r = sh.next()
      sh.add([
        row.no,
        row.u,
        (row.a && row.a.s) || '',
        x.num(row.r.v),
        { v: null, z: 'rp', fill: 1 },
        fx('D' + r + '*E' + r, 0),
      ])
      first ||= r
      last = r
    }
    subs.push(
      sh.add(
        ['', 'Subjumlah ' + g.n, '', '', '', fx(first ? 'SUM(F' + first + ':F' + last + ')' : '0', 0)],
        's',
      ),
    )
  }
  sh.add([])
  // The rate goes into the formula as a constant: the BQ has no Parameter sheet.
  const rate = x.ppn
  const jumlah = sh.add(
    ['', 'Jumlah', '', '', '', fx(subs.length ? subs.map(r => 'F' + r).join('+') : '0', 0)],
    't',
  )
  const ppn = sh.add([
    '',
    'PPN ' + x.fq(rate) + '%',
    '',
    '',
    '',
    fx('F' + jumlah + '*' + String(rate) + '/100', 0),
  ])
  sh.add(['', 'Total', '', '', '', fx('F' + jumlah + '+F' + ppn, 0)], 't')
  sh.add([])
  sh.add([BQ_NOTE], 'n')
  return sh
}
