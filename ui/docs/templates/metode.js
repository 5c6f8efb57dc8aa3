// The method statement: per section and work type the steps, crews and equipment from the
// schedule, then quality control, safety and the summary schedule.

import { html } from '../../shared/text.js'
import { tr } from '../format.js'
import { sectionsOf, byWork, collect, author, li } from '../tech.js'

const SEQUENCE =
  'Pekerjaan dilaksanakan berurutan sesuai kaidah teknis dan divisi Spesifikasi Umum: mobilisasi, manajemen lalu lintas, dan pengukuran (MC-0); drainase dan pekerjaan tanah (galian, timbunan, penyiapan badan jalan); lapis fondasi agregat; lapis resap pengikat dan campuran beraspal; struktur (fondasi tiang, bangunan bawah, bangunan atas jembatan); serta perlengkapan jalan (marka, rambu, pagar pengaman). Pekerjaan dilaksanakan per segmen STA agar lalu lintas tetap terlayani; pekerjaan yang tidak saling bergantung dapat berjalan bersamaan.'

const QUALITY = [
  'Penyedia menyusun Rencana Mutu Kontrak (RMK); bahan, rancangan campuran beton, dan Rumus Campuran Kerja (JMF) aspal disetujui Pengawas sebelum produksi.',
  'Setiap tahap (galian, pemadatan tiap lapis, sebelum penghamparan lapis berikutnya, sebelum pengecoran, ereksi gelagar) diperiksa bersama Pengawas melalui permohonan izin kerja (request) per STA.',
]
const SAFETY = [
  'Menerapkan SMKK sesuai Permen PUPR No. 10 Tahun 2021: RKK, safety induction, APD (rompi reflektif), rambu, P3K, dan APAR.',
  'Manajemen lalu lintas: rambu dan kerucut sementara, petugas bendera, lampu peringatan pada malam hari, dan jalan alih bila jalur ditutup.',
  'Alat berat dioperasikan operator bersertifikat (SIO) dan diperiksa kelaikannya; area manuver dan pengangkatan dibatasi.',
]
const SAFETY_LAST = 'Lokasi dijaga kebersihannya dan sisa material ditumpuk rapi agar tidak membahayakan.'

// Smallest first and largest last week of the scheduled rows, or nulls.
function weeks(rows) {
  let a = null,
    b = null
  for (const r of rows)
    if (r.w0 > 0) {
      a = a == null ? r.w0 : Math.min(a, r.w0)
      b = b == null ? r.w1 : Math.max(b, r.w1)
    }
  return [a, b]
}

const distinct = list => [...new Set(list)]

export default {
  id: 'metode',
  desc: 'Tahapan kerja per kelompok pekerjaan lengkap dengan jadwal, tenaga, alat, pengendalian mutu, dan K3 dari jadwal RAB.',
  fields: [
    { k: 'tanggal', l: 'Tanggal dokumen', type: 'date', def: D => D?.set?.ttdT || '' },
    {
      k: 'jam',
      l: 'Hari dan jam kerja',
      def: D => (D?.plan ? `${D.plan.hk} hari kerja per minggu, ${D.plan.jk} jam per hari` : ''),
    },
    {
      k: 'catatan',
      l: 'Catatan khusus lokasi (opsional)',
      type: 'area',
      ph: 'mis. akses jalan sempit, material diangkut manual 50 m',
    },
  ],
  render(D, F, H) {
    if (!D?.rows?.length)
      return H.empty('Isi RAB dulu: metode pelaksanaan disusun dari item pekerjaan dan jadwal.')
    const set = D.set || {}
    const P = D.plan
    const secs = sectionsOf(D)
    const tests = [],
      safety = [],
      summary = []
    const steps = secs.map((s, i) => {
      const [a, b] = weeks(s.rows)
      summary.push([s.no || String(i + 1), s.n, a, b])
      const when = a != null ? (a === b ? `minggu ke-${a}` : `minggu ke-${a} s.d. ${b}`) : ''
      const works = byWork(s.rows).map(g => {
        tests.push(g.w.uji)
        safety.push(g.w.k3)
        const crew = distinct(g.rows.flatMap(r => r.crew || [])).slice(0, 8)
        const eq = distinct([...g.w.alat, ...g.rows.flatMap(r => r.eq || [])])
        const items = g.rows.map((r, k) => html`${k ? '; ' : ''}${r.u || ''} (${H.num(r.v)} ${r.s || ''})`)
        return html`<h4>${g.w.t}</h4><p class="sm da">Item: ${items}</p><ol>${li(g.w.met)}</ol><table class="kv da">${[
          tr(['Tenaga kerja', crew.length ? crew.join(', ') : 'sesuai kebutuhan']),
          tr(['Peralatan', eq.length ? eq.join(', ') : 'alat bantu kerja']),
        ]}</table>`
      })
      return html`<h3>2.${i + 1} ${H.v(s.n)}${when ? html` <span class="sm dv">(${when})</span>` : ''}</h3>${works}`
    })
    const time = P
      ? html`${P.kal} hari kalender (${P.W} minggu)${P.t0 ? html`, mulai ${H.tgl(P.t0)}` : ''}`
      : '–'
    const note = String(F.catatan ?? '').trim()
    return html`<div class="pg">${[
      H.kop(D, 'METODE PELAKSANAAN PEKERJAAN', F.nomor, F.tanggal),
      html`<h2>1. UMUM</h2><table class="kv da">${[
        tr(['Nama pekerjaan', H.v(set.proyek)]),
        tr(['Lokasi', H.v(set.lok || set.loc)]),
        tr(['Pemilik', H.v(set.client)]),
        tr(['Pelaksana', H.v(set.pembuat)]),
        tr(['Waktu pelaksanaan', html`<span class="dv">${time}</span>`]),
        tr(['Hari dan jam kerja', H.v(F.jam)]),
        P && tr(['Tenaga kerja puncak', html`${H.num(P.peak, 0)} orang per hari`]),
      ]}</table>`,
      html`<p>${SEQUENCE}</p>`,
      note && html`<p><b>Kondisi khusus lokasi:</b> ${H.br(note)}</p>`,
      html`<h2>2. TAHAPAN PELAKSANAAN</h2>`,
      steps,
      html`<h2>3. PENGENDALIAN MUTU</h2><ul>${li(collect([QUALITY, ...tests]))}</ul>`,
      html`<h2>4. KESELAMATAN KONSTRUKSI DAN LALU LINTAS</h2><ul>${li(collect([SAFETY, ...safety, [SAFETY_LAST]]))}</ul>`,
      html`<h2>5. JADWAL RINGKAS</h2>`,
      H.table(
        ['No', 'Kelompok pekerjaan', 'Minggu mulai', 'Minggu selesai'],
        summary.map(([no, n, a, b]) => [no, n, a == null ? '' : H.num(a, 0), b == null ? '' : H.num(b, 0)]),
        { n: [2, 3] },
      ),
      H.ttd([author(D)]),
    ]}</div>`
  },
}
