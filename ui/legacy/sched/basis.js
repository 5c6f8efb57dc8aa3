// The folded explanation "Dasar perhitungan" of the schedule tab; its figures follow the
// schedule engine.

import { esc } from '../../shared/text.js'
import { maOf, cbOf, jkOf } from '../plan/settings.js'

export function basisHTML(J) {
  const jk = jkOf(J)
  const items = [
    [
      'Kebutuhan tenaga',
      'Koefisien tenaga kerja AHSP dalam jam; orang-hari = jam × volume ÷ jam kerja per hari (bawaan ' +
        jk +
        ' jam).',
    ],
    [
      'Produktivitas',
      'Jam kerja per hari ÷ koefisien per jam, mis. 0,70 jam/m² → 7 ÷ 0,70 = 10 m² per hari untuk satu orang. Pekerjaan mekanis mengikuti alat utamanya.',
    ],
    [
      'Tenaga kunci',
      'Durasi dihitung dari tenaga dengan kebutuhan terbesar (tukang atau pekerja), tenaga lain menyesuaikan durasi itu.',
    ],
    [
      'Pekerjaan mekanis',
      'Alat utama (excavator, motor grader, asphalt finisher, pemadat, batching plant, crane, dan sejenisnya) menentukan durasi; alat bantu menyesuaikan. Paling banyak ' +
        maOf(J) +
        ' unit alat utama per pekerjaan (bawaan 2); pengecoran beton dibatasi ' +
        cbOf(J) +
        ' m³ per hari per unit.',
    ],
    ['Tenaga kerja', 'Jumlah orang per hari = orang-hari setiap tenaga ÷ durasi, dibulatkan ke atas.'],
    [
      'Urutan dan logika kerja',
      'Umum dan persiapan → pekerjaan tanah → drainase → lapis pondasi → perkerasan kaku atau aspal → struktur jembatan → perlengkapan jalan; pekerjaan umum berjalan sepanjang pelaksanaan.',
    ],
    [
      'Di dalam satu kelompok',
      'Pekerjaan berurutan; pekerjaan 3 hari atau lebih dimulai bertahap setelah 50% pekerjaan sebelumnya; pekerjaan kecil (paling banyak 1,5 orang-hari) dikerjakan di hari terakhir pekerjaan sebelumnya.',
    ],
    [
      'Urutan teknis beton',
      'Bekisting dan pembesian sebelum pengecoran; beton diberi waktu perawatan 7 hari sebelum pekerjaan di atasnya.',
    ],
    ['Kapasitas lokasi', '±1 orang per 4 m² luas area kerja, paling sedikit 6 orang.'],
    [
      'Cuaca dan lalu lintas',
      'Tidak dihitung otomatis; atur dengan durasi manual atau hari mulai bila lokasi memerlukannya.',
    ],
    [
      'Menyesuaikan waktu kontrak',
      'Jumlah tenaga dan alat dihitung sesedikit mungkin agar seluruh pekerjaan muat dalam waktu kontrak.',
    ],
    [
      'Hari dan jam kerja',
      'PP No. 35 Tahun 2021 Pasal 21: 7 jam × 6 hari atau 8 jam × 5 hari per minggu; hari kalender ≈ hari kerja × 7 ÷ hari kerja per minggu.',
    ],
    [
      'Catatan',
      'Koefisien dan jam kerja diatur peraturan, ukuran regu tidak. Angka 10 m², 4 m², batas unit alat, persentase SS, 7 hari perawatan beton, dan waktu kering plesteran adalah pendekatan praktis yang dapat Anda ubah.',
    ],
  ]
  return (
    '<details class="card jdb"><summary><b>Dasar perhitungan</b> <span class="comp">(analisa teknis dan peraturan yang dipakai)</span></summary><ol>' +
    items.map(([h, t]) => '<li><b>' + esc(h) + '.</b> ' + esc(t) + '</li>').join('') +
    '</ol><p class="comp">' +
    esc(
      'Perhitungan tidak memasukkan lembur, cuaca, dan waktu tunggu material; untuk itu, isi durasi manual atau atur hari mulainya.',
    ) +
    '</p><p class="comp">' +
    esc('Bagi yang menghitung sendiri, kolom “Tenaga kunci dipakai” dan “Durasi manual” selalu bisa diisi.') +
    '</p></details>'
  )
}
