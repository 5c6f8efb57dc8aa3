// The document register, and the transmittal letter for the ticked entries.

import { html } from '../../shared/text.js'
import { tglText, tr } from '../format.js'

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
            e.no,
            e.t,
            e.rev || '0',
            e.tg ? tglText(e.tg) : '',
            e.st || 'Diterbitkan',
            e.ke,
          ]),
        )
      : html`<p class="da">Belum ada dokumen yang diterbitkan. Klik <b>Terbitkan</b> pada dokumen mana pun untuk memberi nomor dan mencatatnya di sini.</p>`
    const register = html`<div class="pg"><h2 class="c">REGISTER DOKUMEN PROYEK</h2><p class="c">${H.v(set.proyek)} · ${H.v(set.pembuat)}</p>${list}</div>`
    const ticked = reg.filter(e => e.sel)
    if (!ticked.length) return register
    const line = (k, v) => tr([[k, { cls: 'nw' }], html`: ${v}`])
    const transmittal = html`<div class="pg">${[
      H.kop(D, 'SURAT PENGANTAR DOKUMEN (TRANSMITTAL)', F.nomor, F.tanggal),
      html`<table class="pk">${[
        line('Kepada', html`<b>${H.v(F.kepada)}</b>`),
        filled(F.up) && line('Up.', H.v(F.up)),
        line('Dari', H.v(set.pembuat)),
        line('Proyek', H.v(set.proyek)),
        line('Dikirim untuk', html`<b>${H.v(F.tujuan)}</b>`),
      ]}</table>`,
      html`<p>Bersama ini kami kirimkan dokumen sebagai berikut:</p>`,
      H.table(
        ['No', 'Nomor dokumen', 'Judul', 'Rev.', 'Jumlah'],
        ticked.map((e, i) => [String(i + 1), e.no, e.t, e.rev || '0', '1 berkas']),
      ),
      filled(F.ket) && html`<p><span class="dv">${H.br(F.ket)}</span></p>`,
      html`<p>Mohon tanda terima dikembalikan kepada pengirim.</p>`,
      H.ttd([
        { r: 'Pengirim', s: set.pembuat || '', n: set.pj || '', j: set.jab || '' },
        { r: 'Diterima oleh', s: F.kepada, n: F.up, j: 'Tanggal: ' + '.'.repeat(19) },
      ]),
    ]}</div>`
    return html`${transmittal}${register}`
  },
}
