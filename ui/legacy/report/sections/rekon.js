// The reconciliation table: material cost of the estimate → purchase total.

import { row, NUM } from '../../../shared/text.js'
import { money } from '../markup.js'

// Negative figures as "− Rp …".
const signed = x => (Math.round(x) < 0 ? '− ' + money(-x) : money(x))

// The check matches the total when they differ by less than a rupiah.
export const rekonOk = k => Math.abs(k.cek - k.t) < 1

export function rekonHTML(k) {
  const line = (label, x, cls = '') => row([label, [signed(x), NUM]], { class: cls || null })
  const verdict = rekonOk(k)
    ? [
        '✓ Rekonsiliasi cocok: setiap selisih antara biaya material RAB dan total belanja dapat ditelusuri.',
        { colspan: 2, class: 'rk-ok' },
      ]
    : ['✗ Rekonsiliasi tidak cocok, selisih ' + signed(k.cek - k.t), { colspan: 2, class: 'rk-bad' }]
  return (
    '<table class="rekon"><thead><tr><th>Rekonsiliasi biaya material RAB → perkiraan belanja</th>' +
    '<th class="n">Nilai</th></tr></thead><tbody>' +
    line('Total biaya material (tab Kebutuhan material, sesuai koefisien AHSP × volume)', k.m) +
    (k.smkk ? line('Dikurangi: biaya penerapan SMKK (bukan pembelian material)', -k.smkk) : '') +
    (k.nob ? line('Dikurangi: material dari galian di lokasi (tidak dibeli)', -k.nob) : '') +
    line('Ditambah: susut tambahan', k.s) +
    line('Ditambah/dikurangi: pembulatan ke satuan beli (sak, batang, dus, kemasan)', k.r) +
    line('Total perkiraan belanja material', k.t, 'tt') +
    row([verdict]) +
    '</tbody></table>'
  )
}
