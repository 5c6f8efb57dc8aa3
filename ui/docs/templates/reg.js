// The document register, and the transmittal letter for the ticked entries.

import { tglText } from '../format.js'

const TUJUAN = ['Persetujuan', 'Diperiksa', 'Informasi', 'Pelaksanaan', 'Arsip']
const filled = x => String(x ?? '').trim() !== ''

export default {
  id: 'reg',
  desc: 'Daftar semua dokumen proyek yang diterbitkan, dan surat pengantar (transmittal) untuk dokumen yang dipilih.',
  fields: [
    { k: 'tanggal', l: 'Tanggal transmittal', type: 'date' },
    { k: 'kepada', l: 'Kepada', def: D => D?.set?.client || '' },
    { k: 'up', l: 'Up. (nama penerima)' },
    { k: 'tujuan', l: 'Dikirim untuk', type: 'sel', opt: TUJUAN, def: () => 'Persetujuan' },
    { k: 'ket', l: 'Keterangan', type: 'area' },
  ],
  render(D, F, H, X) {
    const reg = X?.reg || []
    const set = D?.set || {}
    const list = reg.length
      ? H.table(
          ['No', 'Nomor dokumen', 'Judul', 'Rev.', 'Tanggal', 'Status', 'Dikirim ke'],
          reg.map((e, i) => [
            String(i + 1),
            H.esc(e.no),
            H.esc(e.t),
            H.esc(e.rev || '0'),
            e.tg ? H.esc(tglText(e.tg)) : '',
            H.esc(e.st || 'Diterbitkan'),
            H.esc(e.ke),
          ]),
        )
      : '<p class="da">Belum ada dokumen yang diterbitkan. Klik <b>Terbitkan</b> pada dokumen mana pun untuk memberi nomor dan mencatatnya di sini.</p>'
    const register =
      '<div class="pg">' +
      '<h2 class="c">REGISTER DOKUMEN PROYEK</h2>' +
      `<p class="c">${H.v(set.proyek)} · ${H.v(set.pembuat)}</p>` +
      list +
      '</div>'
    const ticked = reg.filter(e => e.sel)
    if (!ticked.length) return register
    const row = (k, v) => `<tr><td class="nw">${k}</td><td>: ${v}</td></tr>`
    const transmittal =
      '<div class="pg">' +
      H.kop(D, 'SURAT PENGANTAR DOKUMEN (TRANSMITTAL)', F.nomor, F.tanggal) +
      '<table class="pk">' +
      row('Kepada', `<b>${H.v(F.kepada)}</b>`) +
      (filled(F.up) ? row('Up.', H.v(F.up)) : '') +
      row('Dari', H.v(set.pembuat)) +
      row('Proyek', H.v(set.proyek)) +
      row('Dikirim untuk', `<b>${H.v(F.tujuan)}</b>`) +
      '</table>' +
      '<p>Bersama ini kami kirimkan dokumen sebagai berikut:</p>' +
      H.table(
        ['No', 'Nomor dokumen', 'Judul', 'Rev.', 'Jumlah'],
        ticked.map((e, i) => [String(i + 1), H.esc(e.no), H.esc(e.t), H.esc(e.rev || '0'), '1 berkas']),
      ) +
      (filled(F.ket) ? `<p><span class="dv">${H.br(F.ket)}</span></p>` : '') +
      '<p>Mohon tanda terima dikembalikan kepada pengirim.</p>' +
      H.ttd([
        { r: 'Pengirim', s: set.pembuat || '', n: set.pj || '', j: set.jab || '' },
        { r: 'Diterima oleh', s: F.kepada, n: F.up, j: 'Tanggal: ' + '.'.repeat(19) },
      ]) +
      '</div>'
    return transmittal + register
  },
}
