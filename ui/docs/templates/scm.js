// Show-cause meeting minutes for a contract in delay.

import { html, NUM } from '../../shared/text.js'
import { tr } from '../format.js'
import { basisBlock, opening, signatures } from '../minutes.js'
import { critical, fieldNumber, fix2, progress, statusWords } from '../shared.js'

export default {
  id: 'scm',
  desc: 'Berita acara show cause meeting saat kontrak kritis: deviasi, penyebab, rencana percepatan, dan target uji coba.',
  fields: [
    { k: 'tanggal', l: 'Tanggal rapat', type: 'date' },
    { k: 'tahap', l: 'SCM tahap', type: 'sel', opt: ['I', 'II', 'III'], def: () => 'I' },
    { k: 'minggu', l: 'Kondisi minggu ke-', type: 'num', def: D => String(D?.monL || 1) },
    { k: 'target', l: 'Target progres uji coba (%)', type: 'num' },
    { k: 'hari', l: 'Masa uji coba (hari)', type: 'num', def: () => '14' },
    { k: 'sebab', l: 'Penyebab keterlambatan', type: 'area' },
    {
      k: 'aksi',
      l: 'Rencana percepatan',
      type: 'area',
      def: () => 'Penambahan tenaga dan jam kerja, penambahan peralatan, percepatan pengadaan bahan.',
    },
  ],
  render(D, F, H) {
    const w = Math.max(1, Math.floor(fieldNumber(F.minggu, 1)))
    const pr = progress(D, w)
    const typed = fieldNumber(F.target)
    const target = typed ? typed : Math.min(100, pr.P + 5)
    const kv = (k, v) => tr([k, [v, NUM]])
    const table = html`<table class="kv">${[
      kv('Rencana kumulatif', fix2(pr.P) + '%'),
      kv('Realisasi kumulatif', fix2(pr.R) + '%'),
      kv('Deviasi', html`<b>${fix2(pr.dev)}%</b> — ${statusWords(pr.dev, pr.P)}`),
    ]}</table>`
    const note = critical(pr.dev, pr.P)
      ? ''
      : html`<p class="sm">Catatan: berdasarkan data monitoring, kontrak belum memenuhi kriteria kritis (terlambat &gt; 10% pada rencana 0–70% atau &gt; 5% pada rencana 70–100%).</p>`
    const text = t =>
      String(t ?? '').trim()
        ? html`<span class="dv">${H.br(t)}</span>`
        : html`<span class="dv">${'.'.repeat(48)}</span>`
    const tahap = ['I', 'II', 'III'].includes(F.tahap) ? F.tahap : 'I'
    return html`<div class="pg">${[
      H.kop(D, 'BERITA ACARA RAPAT PEMBUKTIAN (SHOW CAUSE MEETING) TAHAP ' + tahap, F.nomor, ''),
      opening(H, F.tanggal),
      basisBlock(D, H),
      html`<p>telah mengadakan rapat pembuktian karena kemajuan pekerjaan sampai minggu ke-${H.v(w)}:</p>`,
      table,
      note,
      html`<ol><li><b>Penyebab keterlambatan:</b> ${text(F.sebab)}</li><li><b>Rencana percepatan:</b> <span class="dv">${H.br(F.aksi)}</span></li><li><b>Uji coba (test case):</b> PIHAK KEDUA sanggup mencapai progres kumulatif <b>${fix2(target)}%</b> dalam waktu <b>${H.v(F.hari)} hari kalender</b>. Bila tidak tercapai, dilaksanakan SCM tahap berikutnya sesuai ketentuan kontrak.</li></ol>`,
      signatures(H),
    ]}</div>`
  },
}
