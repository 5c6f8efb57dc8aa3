// First hand-over: the work is complete and the maintenance period starts.

import { html } from '../../shared/text.js'
import { spell } from '../format.js'
import { minutes } from '../minutes.js'
import { fieldNumber } from '../shared.js'

export default {
  id: 'ba_pho',
  desc: 'Penyerahan pertama pekerjaan setelah 100% selesai, awal masa pemeliharaan.',
  fields: [
    { k: 'tanggal', l: 'Tanggal', type: 'date' },
    { k: 'mp', l: 'Masa pemeliharaan (hari kalender)', type: 'num', def: D => String(D?.ter?.mp || 180) },
    { k: 'catatan', l: 'Catatan perbaikan (bila ada)', type: 'area' },
  ],
  render(D, F, H) {
    const mp = fieldNumber(F.mp)
    const notes = String(F.catatan ?? '').trim()
    const body = html`<p>menyatakan bahwa:</p><ol><li>PIHAK KEDUA telah menyelesaikan pekerjaan 100% (seratus persen) sesuai kontrak dan menyerahkannya kepada PIHAK PERTAMA, dan PIHAK PERTAMA menerima penyerahan tersebut.</li><li>Sejak tanggal berita acara ini berlaku masa pemeliharaan selama <b>${H.v(F.mp)} (<span class="dv">${spell(mp)}</span>) hari kalender</b>. Selama masa pemeliharaan PIHAK KEDUA wajib memperbaiki kerusakan yang timbul akibat pelaksanaan.</li>${
      notes &&
      html`<li>Catatan perbaikan yang harus diselesaikan:<br><span class="dv">${H.br(notes)}</span></li>`
    }<li>Retensi dibayarkan setelah masa pemeliharaan berakhir dan serah terima akhir, atau diganti jaminan pemeliharaan sesuai kontrak.</li></ol>`
    return minutes(D, H, {
      title: 'BERITA ACARA SERAH TERIMA PERTAMA PEKERJAAN (PHO)',
      body,
      closing: 'Demikian berita acara ini dibuat untuk dipergunakan sebagaimana mestinya.',
    })
  },
}
