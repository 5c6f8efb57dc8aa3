// The three figures every other sheet refers to: overhead, VAT and the unit-price step.

import { sheet } from '../sheet.js'

export function paramSheet(x) {
  const sh = sheet('Parameter', 'Parameter perhitungan', [
    ['Parameter', 46, 't', 1],
    ['Nilai', 16, 'q'],
    ['Keterangan', 60, 't', 1],
  ])
  sh.add([
    'Biaya umum dan keuntungan (BU&K), %',
    x.oh,
    'Mengubah angka ini menghitung ulang AHSP, HSP, RAB, dan rekap',
  ])
  sh.add(['PPN, %', x.ppn, 'Dipakai di RAB dan rekapitulasi'])
  sh.add([
    'Pembulatan harga satuan pekerjaan, Rp (0 = tidak dibulatkan)',
    x.rs,
    'Harga satuan AHSP dibulatkan ke kelipatan ini',
  ])
  return sh
}
