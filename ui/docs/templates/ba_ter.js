// Payment-term minutes: progress value less the advance returned, retention
// and what was paid before.

import { html } from '../../shared/text.js'
import { minutes } from '../minutes.js'
import { contractValue, fieldNumber, pctText, progress, r2 } from '../shared.js'

// The figures of one term.
export function termFigures(D, F) {
  const base = contractValue(D)
  const um = Number(D?.ter?.um) || 0
  const ret = Number(D?.ter?.ret) || 0
  const p = Math.min(100, fieldNumber(F.prog)) / 100
  const prestasi = base * p
  const advanceBack = base * (um / 100) * p
  const retention = (prestasi * ret) / 100
  const lalu = fieldNumber(F.lalu)
  return {
    base,
    um,
    ret,
    p,
    prestasi,
    advanceBack,
    retention,
    lalu,
    pay: prestasi - advanceBack - retention - lalu,
  }
}

export default {
  id: 'ba_ter',
  desc: 'Berita acara pembayaran angsuran sesuai prestasi fisik, uang muka, dan retensi dari tab Termin & arus kas.',
  fields: [
    { k: 'tanggal', l: 'Tanggal', type: 'date' },
    { k: 'ke', l: 'Termin ke-', type: 'num', def: () => '1' },
    {
      k: 'prog',
      l: 'Prestasi fisik (%)',
      type: 'num',
      def: D => pctText(r2(progress(D, D?.monL || 0).R)),
    },
    { k: 'lalu', l: 'Pembayaran sebelumnya (Rp)', type: 'num', def: () => '0' },
  ],
  banner(D, F) {
    const t = termFigures(D, F)
    return t.pay < 0
      ? {
          kind: 'warn',
          html: 'Jumlah yang dibayarkan negatif: pembayaran sebelumnya melebihi prestasi setelah potongan. Periksa isian sebelum diterbitkan.',
        }
      : null
  },
  render(D, F, H) {
    const t = termFigures(D, F)
    const pct = pctText(t.p * 100)
    const ke = String(F.ke ?? '').trim() || '1'
    const table = H.table(
      ['Uraian', 'Jumlah'],
      [
        [`Nilai prestasi (${pct}% × nilai kontrak)`, H.rp(t.prestasi)],
        [`Pengembalian uang muka (${pctText(t.um)}% × prestasi)`, html`– ${H.rp(t.advanceBack)}`],
        [`Retensi ${pctText(t.ret)}%`, html`– ${H.rp(t.retention)}`],
        ['Pembayaran sebelumnya', html`– ${H.rp(t.lalu)}`],
      ],
      { n: [1], tot: ['Jumlah yang dibayarkan', H.rp(t.pay)], style: 'max-width:560px' },
    )
    return minutes(D, H, {
      title: 'BERITA ACARA PEMBAYARAN TERMIN KE-' + ke,
      body: html`<p>berdasarkan berita acara pemeriksaan kemajuan pekerjaan dengan prestasi fisik sebesar <b>${H.v(pct + '%')}</b>, para pihak sepakat atas pembayaran sebagai berikut:</p>${table}<p>Terbilang: <i>${H.terbilang(Math.max(0, t.pay))}</i>, sudah termasuk pajak sesuai ketentuan.</p>`,
      closing: 'Demikian berita acara ini dibuat untuk dipergunakan sebagai dasar pembayaran.',
    })
  },
}
