// Site hand-over minutes: the owner hands the work site to the contractor.

import { html } from '../../shared/text.js'
import { minutes } from '../minutes.js'

export default {
  id: 'ba_lap',
  desc: 'Berita acara penyerahan lokasi kerja dari pemilik kepada penyedia sebelum pekerjaan dimulai.',
  fields: [
    { k: 'tanggal', l: 'Tanggal', type: 'date', def: (D, F) => F.tglSpmk || '' },
    {
      k: 'batas',
      l: 'Batas lokasi',
      type: 'area',
      def: () => 'Utara: ...\nSelatan: ...\nTimur: ...\nBarat: ...',
    },
    {
      k: 'kondisi',
      l: 'Kondisi lapangan saat diserahkan',
      type: 'area',
      def: () => 'Lokasi dalam keadaan kosong dan siap dikerjakan.',
    },
  ],
  render(D, F, H) {
    const body = html`<p>PIHAK PERTAMA menyerahkan lokasi pekerjaan kepada PIHAK KEDUA, dan PIHAK KEDUA menerima lokasi tersebut untuk dilaksanakan pekerjaannya, dengan keterangan:</p><ol><li><b>Batas lokasi:</b><br><span class="dv">${H.br(F.batas)}</span></li><li><b>Kondisi lapangan:</b> <span class="dv">${H.br(F.kondisi)}</span></li><li>Sejak tanggal berita acara ini, keamanan dan pemeliharaan lokasi kerja menjadi tanggung jawab PIHAK KEDUA sampai serah terima pekerjaan.</li></ol>`
    return minutes(D, H, {
      title: 'BERITA ACARA SERAH TERIMA LAPANGAN',
      body,
      closing: 'Demikian berita acara ini dibuat dengan sebenarnya untuk dipergunakan sebagaimana mestinya.',
    })
  },
}
