// Minutes of the pre-construction meeting.

import { html } from '../../shared/text.js'
import { tr } from '../format.js'
import { basisBlock, signatures } from '../minutes.js'
import { pctText } from '../shared.js'

const filled = x => String(x ?? '').trim() !== ''
const lines = t =>
  String(t ?? '')
    .split(/\r?\n/)
    .map(x => x.trim())
    .filter(Boolean)

export default {
  id: 'pcm',
  desc: 'Notulen pre-construction meeting: organisasi, jadwal, MC-0, K3, gambar kerja, dan tata cara pembayaran.',
  fields: [
    { k: 'tanggal', l: 'Tanggal rapat', type: 'date' },
    { k: 'tempat', l: 'Tempat rapat', def: D => D?.set?.lok || D?.set?.loc || '' },
    {
      k: 'peserta',
      l: 'Peserta (satu per baris)',
      type: 'area',
      def: (D, F) =>
        [
          filled(F.pkNama) ? `${F.pkNama} – ${F.pkJab}` : '',
          filled(F.pyNama) ? `${F.pyNama} – ${F.pyJab} ${F.pyPt}`.trim() : '',
          filled(F.pwNama) ? `${F.pwNama} – ${F.pwJab}` : '',
        ]
          .filter(Boolean)
          .join('\n'),
    },
    {
      k: 'sepakat',
      l: 'Kesepakatan lain',
      type: 'area',
      ph: 'mis. jam kerja 08.00–16.00, rapat mingguan setiap Senin',
    },
  ],
  render(D, F, H) {
    const plan = D?.plan
    const ter = D?.ter || {}
    const who = lines(F.peserta)
    const info = html`<table class="kv">${[
      tr(['Hari / tanggal', html`${H.hari(F.tanggal)}, ${H.tgl(F.tanggal)}`]),
      tr(['Tempat', H.v(F.tempat)]),
      tr(['Peserta', who.length ? html`${who.map((x, i) => html`${i ? html`<br>` : ''}${x}`)}` : '–']),
    ]}</table>`
    const jadwal = plan
      ? html`Waktu pelaksanaan ${H.v(plan.kal)} hari kalender (${H.v(plan.W)} minggu)${
          plan.t0 ? html`, dimulai ${H.tgl(plan.t0)}` : ''
        }`
      : html`Waktu pelaksanaan ${H.v('')} hari kalender`
    const point = (lead, text) => html`<li><b>${lead}</b> ${text}</li>`
    const body = html`<ol>${[
      point(
        'Organisasi dan personel.',
        'Para pihak menunjuk wakil sebagaimana tercantum dalam daftar peserta; komunikasi resmi melalui surat dan berita acara.',
      ),
      point('Jadwal pelaksanaan.', html`${jadwal}; jadwal rinci dan Kurva S terlampir.`),
      point(
        'Pemeriksaan bersama (MC-0).',
        'Dilaksanakan bersama Pengawas sebelum pekerjaan fisik dimulai dan dituangkan dalam berita acara.',
      ),
      point(
        'Gambar kerja dan bahan.',
        'Penyedia mengajukan gambar kerja dan contoh bahan untuk disetujui sebelum dilaksanakan.',
      ),
      point(
        'Keselamatan konstruksi.',
        'Penyedia menerapkan RKK/SMKK, APD lengkap, rambu, P3K, dan APAR sejak hari pertama.',
      ),
      point(
        'Pembayaran.',
        html`Uang muka <span class="dv">${pctText(Math.round(Number(ter.um) || 0))}</span>%, retensi <span class="dv">${pctText(Math.round(Number(ter.ret) || 0))}</span>%, pembayaran termin berdasarkan prestasi fisik ${H.v(ter.tl)}% melalui berita acara kemajuan pekerjaan.`,
      ),
      point(
        'Laporan.',
        'Laporan harian, mingguan, dan dokumentasi foto 0%, 50%, 100% disampaikan kepada Pengawas.',
      ),
      filled(F.sepakat) && point('Kesepakatan lain.', html`<span class="dv">${H.br(F.sepakat)}</span>`),
    ]}</ol>`
    return html`<div class="pg">${[
      H.kop(D, 'NOTULEN RAPAT PERSIAPAN PELAKSANAAN (PCM)', F.nomor, F.tanggal),
      basisBlock(D, H),
      info,
      html`<h3>Hasil pembahasan</h3>`,
      body,
      html`<p>Demikian notulen ini dibuat untuk dipatuhi para pihak.</p>`,
      signatures(H),
    ]}</div>`
  },
}
