// Final hand-over once the maintenance period has ended.

import { html } from '../../shared/text.js'
import { minutes } from '../minutes.js'

const filled = x => String(x ?? '').trim() !== ''

export default {
  id: 'ba_fho',
  desc: 'Penyerahan akhir setelah masa pemeliharaan selesai.',
  fields: [
    { k: 'tanggal', l: 'Tanggal', type: 'date' },
    { k: 'noPho', l: 'Nomor BA serah terima pertama' },
    { k: 'tglPho', l: 'Tanggal BA serah terima pertama', type: 'date' },
  ],
  render(D, F, H) {
    const body = html`<p>menyatakan bahwa masa pemeliharaan pekerjaan sejak serah terima pertama${
      filled(F.noPho) ? html` nomor ${H.v(F.noPho)}` : ''
    }${
      filled(F.tglPho) ? html` tanggal ${H.tgl(F.tglPho)}` : ''
    } telah berakhir, seluruh kewajiban pemeliharaan telah dipenuhi PIHAK KEDUA, dan pekerjaan diserahkan secara akhir kepada PIHAK PERTAMA dalam keadaan baik.</p><p>Dengan ditandatanganinya berita acara ini, retensi/jaminan pemeliharaan dapat dikembalikan kepada PIHAK KEDUA.</p>`
    return minutes(D, H, {
      title: 'BERITA ACARA SERAH TERIMA AKHIR PEKERJAAN (FHO)',
      body,
      closing: 'Demikian berita acara ini dibuat untuk dipergunakan sebagaimana mestinya.',
    })
  },
}
