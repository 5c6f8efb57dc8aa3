// "Info": what made the book, its validation status and how its formulas hang together.

import { sheet } from '../sheet.js'

export const APP =
  'Taksora Jalantara – RAB berbasis AHSP Bidang Jalantara (Lampiran V SE DJBK No. 47/SE/DK/2026)'
export const HOW =
  'Harga dasar → AHSP (koefisien × harga) → HSP → RAB (volume × harga satuan) → Rekap. Volume RAB diambil dari lembar Volume. Ubah harga di lembar Harga dasar atau BU&K/PPN di lembar Parameter, semua lembar ikut terhitung ulang.'

// x: {set, draft, crit, code, now}
export function infoSheet(x) {
  const sh = sheet('Info', 'Informasi dokumen', [
    ['Keterangan', 30, 't'],
    ['Isi', 80, 't', 1],
  ])
  sh.add(['Aplikasi', APP])
  sh.add(['Proyek', x.set.proyek || ''])
  sh.add(['Dibuat', x.now])
  sh.add([
    'Status validasi',
    x.draft
      ? 'DRAF – belum tervalidasi (' + x.crit + ' kesalahan kritis)'
      : 'Lolos pemeriksaan otomatis · kode verifikasi ' + x.code,
  ])
  sh.add(['Cara kerja rumus', HOW])
  return sh
}
