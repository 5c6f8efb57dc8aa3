// The RKS, the technical terms of the contract: general provisions, materials of the analyses and the
// execution clauses of every work type of the bill, section by section.

import { html } from '../../shared/text.js'
import { REFS } from '../kb.js'
import { sectionsOf, byWork, materialsIn, sectionNote, author, li } from '../tech.js'

const EDISI = 'Spesifikasi Umum Jalantara 2018 untuk Pekerjaan Konstruksi Jalan dan Jembatan (Revisi 2)'

const RULES = [
  'Pengukuran dan pembayaran setiap mata pembayaran mengikuti pasal "Pengukuran dan Pembayaran" pada Seksi yang bersangkutan; volume kontrak disesuaikan melalui MC-0 dan pengukuran bersama di lapangan.',
  'Setiap pekerjaan dimulai setelah permohonan izin kerja (request for work) disetujui Pengawas; hasil uji mutu dilaporkan sesuai Rencana Mutu Kontrak.',
  'Seluruh bahan yang akan dipakai diajukan contohnya kepada Pengawas/Pemilik untuk disetujui. Bahan yang ditolak harus segera dikeluarkan dari lokasi.',
  'Pekerjaan yang tidak sesuai spesifikasi wajib dibongkar dan diperbaiki atas biaya Penyedia.',
  'Penyedia membuat gambar kerja (shop drawing), laporan harian, mingguan, dan bulanan, serta dokumentasi foto kondisi 0%, 50%, dan 100% per STA/lokasi.',
  'Lalu lintas umum tetap dilayani dengan aman selama pelaksanaan sesuai rencana manajemen lalu lintas yang disetujui.',
  'Penyedia menjaga kebersihan, keamanan, dan ketertiban lokasi, mencegah pencemaran (debu, tumpahan aspal/BBM), dan memulihkan lokasi base camp pada akhir pekerjaan.',
  'Setelah pekerjaan selesai, Penyedia menyerahkan gambar terpasang (as-built drawing) dan data kuantitas akhir per STA.',
]

function chapter3(secs, H) {
  return secs.map((s, i) => {
    const no = `3.${i + 1}`
    return html`<h3>${no} ${H.v(s.n)}</h3>${byWork(s.rows).map((g, j) => {
      const note = sectionNote(g.w)
      const items = g.rows.map(r => ((r.k || r.no || '') + ' ' + (r.u || '')).trim()).join('; ')
      return html`<h4>${no}.${j + 1} ${g.w.t}</h4>${note ? html`<p class="sm">${note}</p>` : ''}<p class="sm da">Berlaku untuk mata pembayaran: ${items}.</p><ol>${li([...g.w.lak, ...g.w.uji])}</ol>`
    })}`
  })
}

export default {
  id: 'rks',
  desc: 'Spesifikasi teknis per divisi yang disusun otomatis dari mata pembayaran RAB dan bahan pada analisa, merujuk Seksi Spesifikasi Umum Jalantara.',
  fields: [
    { k: 'tanggal', l: 'Tanggal dokumen', type: 'date', def: D => D?.set?.ttdT || '' },
    { k: 'edisi', l: 'Edisi Spesifikasi Umum yang berlaku', def: () => EDISI },
    {
      k: 'tambahan',
      l: 'Ketentuan tambahan / spesifikasi khusus (opsional)',
      type: 'area',
      ph: 'mis. sumber material yang ditetapkan, jam kerja malam, pembatasan beban kendaraan proyek',
    },
  ],
  render(D, F, H) {
    if (!D?.rows?.length) return H.empty('Isi RAB dulu: spesifikasi teknis disusun dari item pekerjaan RAB.')
    const set = D.set || {}
    const secs = sectionsOf(D)
    const mats = materialsIn(D)
    const tambahan = String(F.tambahan ?? '').trim()
    let bab2 = mats.entries.length
      ? html`<ol class="da">${mats.entries.map(m => html`<li><b>${m.t}.</b> ${m.s}</li>`)}</ol>`
      : ''
    if (mats.others.length)
      bab2 = html`${bab2}<p class="sm da">Bahan lain yang dipakai (${mats.others.length} jenis) harus baru, bermutu baik sesuai standar yang berlaku, dan disetujui Pengawas sebelum dipakai: ${mats.others.join(', ')}.</p>`
    if (!bab2)
      bab2 = html`<p class="da">Analisa mata pembayaran tidak memuat bahan; bahan yang dipakai harus baru, bermutu baik, dan disetujui Pengawas sebelum dipakai.</p>`
    return html`<div class="pg">${[
      H.kop(D, 'SPESIFIKASI TEKNIS (SPESIFIKASI KHUSUS)', F.nomor, F.tanggal),
      html`<h2>BAB 1 &nbsp;KETENTUAN UMUM</h2><h3>1.1 Lingkup pekerjaan</h3>`,
      html`<p>Pekerjaan <b>${H.v(set.proyek)}</b> di ${H.v(set.lok || set.loc)} meliputi:</p>`,
      html`<ol class="da">${li(secs.map(s => s.n))}</ol>`,
      html`<p>dengan rincian item dan volume sesuai Daftar Kuantitas/RAB yang menjadi bagian tidak terpisahkan dari dokumen ini.</p>`,
      html`<h3>1.2 Peraturan dan standar acuan</h3><ol>${li(REFS)}</ol>`,
      html`<p class="sm">serta peraturan lain yang berlaku dan berkaitan dengan pekerjaan ini.</p>`,
      html`<h3>1.3 Ketentuan pelaksanaan</h3><ol><li>Spesifikasi yang berlaku adalah <b>${H.v(F.edisi)}</b>; dokumen ini melengkapi dan merinci Spesifikasi Umum untuk mata pembayaran pada Daftar Kuantitas. Bila terdapat perbedaan, berlaku urutan: adendum, spesifikasi khusus, gambar, Spesifikasi Umum, lalu daftar kuantitas.</li>${li(RULES)}</ol>`,
      tambahan && html`<h3>1.4 Ketentuan tambahan</h3><p>${H.br(tambahan)}</p>`,
      html`<h2>BAB 2 &nbsp;PERSYARATAN BAHAN</h2>`,
      bab2,
      html`<h2>BAB 3 &nbsp;PERSYARATAN PELAKSANAAN</h2>`,
      chapter3(secs, H),
      html`<h2>BAB 4 &nbsp;PENUTUP</h2>`,
      html`<p>Hal-hal yang belum diatur dalam dokumen ini akan ditetapkan kemudian berdasarkan kesepakatan para pihak dan dituangkan dalam berita acara.</p>`,
      H.ttd([author(D)]),
    ]}</div>`
  },
}
