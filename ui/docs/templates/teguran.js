// Warning letter from the owner to the contractor, with the delay from monitoring.

import { html } from '../../shared/text.js'
import { tr } from '../format.js'
import { basisBlock } from '../minutes.js'
import { fieldNumber, fix2, progress, statusWords } from '../shared.js'

const ORDINAL = { 1: 'PERTAMA', 2: 'KEDUA', 3: 'KETIGA' }

export default {
  id: 'teguran',
  desc: 'Surat teguran dari pemilik/PPK kepada penyedia (teguran 1, 2, atau 3) dengan data keterlambatan dari monitoring.',
  fields: [
    { k: 'tanggal', l: 'Tanggal surat', type: 'date' },
    { k: 'ke', l: 'Teguran ke-', type: 'sel', opt: ['1', '2', '3'], def: () => '1' },
    { k: 'minggu', l: 'Kondisi minggu ke-', type: 'num', def: D => String(D?.monL || 1) },
    { k: 'batas', l: 'Batas waktu perbaikan (hari)', type: 'num', def: () => '7' },
    {
      k: 'hal',
      l: 'Hal yang ditegur',
      type: 'area',
      def: () => 'Keterlambatan kemajuan pekerjaan dibanding jadwal rencana.',
    },
  ],
  render(D, F, H) {
    const ke = ORDINAL[F.ke] ? String(F.ke) : '1'
    const w = Math.max(1, Math.floor(fieldNumber(F.minggu, 1)))
    const pr = progress(D, w)
    const head = html`<table class="pk">${[
      tr([['Kepada', { cls: 'nw' }], html`: <b>${H.v(F.pyPt)}</b> (u.p. ${H.v(F.pyNama)})`]),
      tr([['Perihal', { cls: 'nw' }], html`: Teguran ke-<span class="dv">${ke}</span>`]),
    ]}</table>`
    return html`<div class="pg">${[
      H.kop(D, 'SURAT TEGURAN ' + ORDINAL[ke], F.nomor, F.tanggal),
      head,
      basisBlock(D, H),
      html`<p>Berdasarkan hasil pemantauan sampai dengan minggu ke-${H.v(w)}, realisasi pekerjaan <span class="dv">${fix2(pr.R)}</span>% sedangkan rencana <span class="dv">${fix2(pr.P)}</span>% (deviasi <span class="dv">${fix2(pr.dev) + '%, ' + statusWords(pr.dev, pr.P)}</span>).</p>`,
      html`<p>Dengan ini kami menegur Saudara atas: <span class="dv">${H.br(F.hal)}</span></p>`,
      html`<p>Saudara diminta melakukan perbaikan dan percepatan dalam waktu <b>${H.v(F.batas)} hari kalender</b> sejak surat ini diterima, serta melaporkan rencana percepatannya kepada kami.${
        ke === '3'
          ? ' Bila teguran ini tidak diindahkan, kami dapat mengambil tindakan sesuai ketentuan kontrak, termasuk pemutusan kontrak.'
          : ''
      }</p>`,
      H.ttd([{ r: 'Hormat kami', s: F.pkInst || 'Pemilik', n: F.pkNama, j: F.pkJab }]),
    ]}</div>`
  },
}
