// The quality-test plan: kind and least number of tests of every pay item from its volume.

import { cell, html, NUM } from '../../shared/text.js'
import { testOf } from '../kb.js'
import { sectionsOf, author, fixed } from '../tech.js'
import { roman, tr } from '../format.js'

const LAB = 'Laboratorium lapangan Penyedia (diverifikasi Pengawas); uji khusus di laboratorium terakreditasi'

// The least number of tests of a row under its rule. A count of units is never cut short by
// the binary error of the division (1000 ÷ 40 is 25, not 26).
export function testCount(r, t) {
  const code = String(r?.k ?? '')
  const unit = String(r?.s ?? '')
    .trim()
    .toLowerCase()
  if (code.startsWith('7.6.') && unit !== 'buah') return t.min
  const q = (Number(r?.v) || 0) / t.per
  return Math.max(t.min, Math.ceil(q - 1e-9 * Math.max(1, Math.abs(q))))
}

// [{section, lines: [{r, t, count}]}] of the rows that need tests.
export function testPlan(D) {
  return sectionsOf(D)
    .map(s => ({
      s,
      lines: s.rows
        .map(r => ({ r, t: testOf(r.k) }))
        .filter(x => x.t)
        .map(x => ({ ...x, count: testCount(x.r, x.t) })),
    }))
    .filter(g => g.lines.length)
}

export default {
  id: 'rmk',
  desc: 'Jenis dan jumlah minimal pengujian mutu per mata pembayaran dihitung dari volume RAB (kepadatan, CBR, Marshall/core, silinder beton, uji tiang, marka).',
  fields: [
    { k: 'tanggal', l: 'Tanggal dokumen', type: 'date', def: D => D?.set?.ttdT || '' },
    { k: 'lab', l: 'Laboratorium', def: () => LAB },
  ],
  render(D, F, H) {
    if (!D?.rows?.length)
      return H.empty('Isi RAB dulu: rencana pengujian disusun dari mata pembayaran dan volumenya.')
    const plan = testPlan(D)
    if (!plan.length)
      return H.empty(
        'Tidak ada mata pembayaran yang memerlukan pengujian rutin (divisi 3, 5, 6, 7, 9) di RAB.',
      )
    const head = [
      'No',
      'Mata pemb.',
      'Uraian',
      'Volume',
      'Jenis pengujian',
      'Frekuensi',
      'Jumlah min.',
      'Catatan',
    ]
    let k = 0
    const body = plan.map((g, i) => [
      tr([[H.v((g.s.no || roman(i + 1)) + '. ' + g.s.n), { colspan: 8 }]], { class: 'gh' }),
      g.lines.map(({ r, t, count }) =>
        tr([
          ++k,
          H.v(r.k),
          H.v(r.u),
          [html`${fixed(r.v, 2)} ${r.s || ''}`, NUM],
          t.uji,
          String(r.k).startsWith('7.6.') ? 'setiap tiang' : html`1 per ${H.num(t.per, 0)} ${t.u}`,
          [H.num(count, 0), NUM],
          t.catatan,
        ]),
      ),
    ])
    const table = html`<table class="t da"><thead>${tr(head.map(h => cell(h, { th: true })))}</thead><tbody>${body}</tbody></table>`
    return html`<div class="pg ls">${[
      H.kop(D, 'RENCANA PENGUJIAN MUTU (BAGIAN RENCANA MUTU KONTRAK)', F.nomor, F.tanggal),
      html`<p>Rencana ini menetapkan jenis dan jumlah minimal pengujian mutu untuk setiap mata pembayaran berdasarkan volume pada Daftar Kuantitas. Frekuensi mengikuti praktik Spesifikasi Umum dan dapat ditambah atas perintah Pengawas. Laboratorium: ${H.v(F.lab)}.</p>`,
      table,
      H.ttd([
        { ...author(D), j: 'Quality Control' },
        { r: 'Diperiksa', s: 'Konsultan Pengawas' },
      ]),
    ]}</div>`
  },
}
