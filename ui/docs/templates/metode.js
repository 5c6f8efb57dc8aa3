// The method statement: per section and work type the steps, crews and equipment from the
// schedule, then quality control, safety and the summary schedule.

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
    let steps = ''
    secs.forEach((s, i) => {
      const [a, b] = weeks(s.rows)
      summary.push([s.no || String(i + 1), s.n, a, b])
      const when = a != null ? (a === b ? `minggu ke-${a}` : `minggu ke-${a} s.d. ${b}`) : ''
      steps += `<h3>2.${i + 1} ${H.v(s.n)}${when ? ` <span class="sm dv">(${when})</span>` : ''}</h3>`
      for (const g of byWork(s.rows)) {
        tests.push(g.w.uji)
        safety.push(g.w.k3)
        const crew = distinct(g.rows.flatMap(r => r.crew || [])).slice(0, 8)
        const eq = distinct([...g.w.alat, ...g.rows.flatMap(r => r.eq || [])])
        steps +=
          `<h4>${H.esc(g.w.t)}</h4>` +
          '<p class="sm da">Item: ' +
          g.rows.map(r => `${H.esc(r.u || '')} (${H.num(r.v)} ${H.esc(r.s || '')})`).join('; ') +
          '</p>' +
          `<ol>${li(g.w.met, H)}</ol>` +
          '<table class="kv da">' +
          `<tr><td>Tenaga kerja</td><td>${H.esc(crew.length ? crew.join(', ') : 'sesuai kebutuhan')}</td></tr>` +
          `<tr><td>Peralatan</td><td>${H.esc(eq.length ? eq.join(', ') : 'alat bantu kerja')}</td></tr>` +
          '</table>'
      }
    })
    const time = P ? `${P.kal} hari kalender (${P.W} minggu)` + (P.t0 ? ', mulai ' + H.tgl(P.t0) : '') : '–'
    const note = String(F.catatan ?? '').trim()
    return (
      '<div class="pg">' +
      H.kop(D, 'METODE PELAKSANAAN PEKERJAAN', F.nomor, F.tanggal) +
      '<h2>1. UMUM</h2>' +
      '<table class="kv da">' +
      `<tr><td>Nama pekerjaan</td><td>${H.v(set.proyek)}</td></tr>` +
      `<tr><td>Lokasi</td><td>${H.v(set.lok || set.loc)}</td></tr>` +
      `<tr><td>Pemilik</td><td>${H.v(set.client)}</td></tr>` +
      `<tr><td>Pelaksana</td><td>${H.v(set.pembuat)}</td></tr>` +
      `<tr><td>Waktu pelaksanaan</td><td><span class="dv">${time}</span></td></tr>` +
      `<tr><td>Hari dan jam kerja</td><td>${H.v(F.jam)}</td></tr>` +
      (P ? `<tr><td>Tenaga kerja puncak</td><td>${H.num(P.peak, 0)} orang per hari</td></tr>` : '') +
      '</table>' +
      `<p>${SEQUENCE}</p>` +
      (note ? `<p><b>Kondisi khusus lokasi:</b> ${H.br(note)}</p>` : '') +
      '<h2>2. TAHAPAN PELAKSANAAN</h2>' +
      steps +
      '<h2>3. PENGENDALIAN MUTU</h2>' +
      `<ul>${li(collect([QUALITY, ...tests]), H)}</ul>` +
      '<h2>4. KESELAMATAN KONSTRUKSI DAN LALU LINTAS</h2>' +
      `<ul>${li(collect([SAFETY, ...safety, [SAFETY_LAST]]), H)}</ul>` +
      '<h2>5. JADWAL RINGKAS</h2>' +
      H.table(
        ['No', 'Kelompok pekerjaan', 'Minggu mulai', 'Minggu selesai'],
        summary.map(([no, n, a, b]) => [
          H.esc(no),
          H.esc(n),
          a == null ? '' : H.num(a, 0),
          b == null ? '' : H.num(b, 0),
        ]),
        { n: [2, 3] },
      ) +
      H.ttd([author(D)]) +
      '</div>'
    )
  },
}
