// "HSP": one line per used analysis, every figure a link into the AHSP sheet.

import { sheet, fx, ref } from '../sheet.js'

// Fills x.hsp: analysis → row number (column J holds the unit price the bill uses).
export function hspSheet(x) {
  const sh = sheet(
    'HSP',
    'Daftar harga satuan pekerjaan (HSP)',
    [
      ['No', 6, 't'],
      ['Kode analisa', 12, 't'],
      ['Uraian pekerjaan', 46, 't', 1],
      ['Satuan', 8, 't'],
      ['Tenaga kerja', 15, 'rp'],
      ['Bahan', 15, 'rp'],
      ['Peralatan', 15, 'rp'],
      ['Jumlah', 15, 'rp'],
      ['BU&K', 14, 'rp'],
      ['Harga satuan', 16, 'rp'],
    ],
    { land: true },
  )
  x.hsp = new Map()
  x.c.used.forEach((a, i) => {
    const an = x.an.get(a)
    const r = sh.next()
    const link = (row, v) => fx(ref('AHSP', 'G', row), v)
    sh.add([
      String(i + 1),
      a.k,
      a.n || '',
      a.s || '',
      link(an.A, an.sums.A),
      link(an.B, an.sums.B),
      link(an.C, an.sums.C),
      fx('E' + r + '+F' + r + '+G' + r, an.sums.A + an.sums.B + an.sums.C),
      link(an.E, an.e),
      link(an.U, an.u),
    ])
    x.hsp.set(a, r)
  })
  return sh
}
