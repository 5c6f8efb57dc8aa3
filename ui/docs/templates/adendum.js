// Contract addendum: the new value from the current estimate, the new duration.

import { html } from '../../shared/text.js'
import { terbilang } from '../format.js'
import { minutes } from '../minutes.js'
import { contractValue, fieldNumber, fix2 } from '../shared.js'

export default {
  id: 'adendum',
  desc: 'Adendum perubahan nilai dan/atau waktu kontrak, nilai baru otomatis dari RAB saat ini dibanding RAB kontrak.',
  fields: [
    { k: 'tanggal', l: 'Tanggal adendum', type: 'date' },
    { k: 'ke', l: 'Adendum ke-', type: 'num', def: () => '1' },
    { k: 'tambahHari', l: 'Tambahan waktu (hari kalender)', type: 'num', def: () => '0' },
    {
      k: 'dasar',
      l: 'Dasar perubahan',
      type: 'area',
      def: () => 'Berita acara perubahan pekerjaan (CCO) dan hasil negosiasi.',
    },
  ],
  render(D, F, H) {
    const old = contractValue(D)
    const now = Number(D?.total) || 0
    const d = now - old
    const pct = old ? (d / old) * 100 : 0
    const days0 = fieldNumber(F.waktu)
    const extra = fieldNumber(F.tambahHari)
    const ke = String(F.ke ?? '').trim() || '1'
    const clauses = html`<ol><li><b>Nilai kontrak</b> semula ${H.rp(old)} menjadi <b>${H.rp(now)}</b> (${d < 0 ? 'berkurang' : 'bertambah'} ${H.rp(Math.abs(d))}; <span class="dv">${fix2(pct, true)}</span>%), terbilang <i><span class="dv">${terbilang(now)}</span></i>, sudah termasuk PPN.</li>${
      extra
        ? html`<li><b>Waktu pelaksanaan</b> semula ${H.num(days0, 0)} hari kalender menjadi <b>${H.num(days0 + extra, 0)} hari kalender</b>.</li>`
        : ''
    }<li>Rincian volume dan harga sesuai daftar kuantitas yang dilampirkan dan menjadi bagian tidak terpisahkan dari adendum ini.</li><li>Ketentuan lain dalam kontrak yang tidak diubah dengan adendum ini tetap berlaku.</li></ol>${
      old > 0 &&
      d / old > 0.1 &&
      html`<div class="warn">Penambahan nilai melebihi 10% nilai kontrak awal; periksa ketentuan kontrak/pengadaan yang berlaku.</div>`
    }`
    return minutes(D, H, {
      title: 'ADENDUM KONTRAK KE-' + ke,
      body: html`<p>dengan dasar: <span class="dv">${H.br(F.dasar)}</span>, sepakat mengubah kontrak sebagai berikut:</p>${clauses}`,
      closing: '',
      withSupervisor: false,
    })
  },
}
