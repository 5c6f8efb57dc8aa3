// Photo documentation: field-report photos grouped by the progress stage of
// the week they were taken.

import { html } from '../../shared/text.js'
import { tglText } from '../format.js'
import { progress, weekOf } from '../shared.js'

const one = x =>
  (Math.round((Number(x) || 0) * 10) / 10).toLocaleString('id-ID', {
    minimumFractionDigits: 1,
    maximumFractionDigits: 1,
  })

const STAGES = ['Kondisi 0%', 'Kondisi 50%', 'Kondisi 100%']

export function stageOf(D, iso) {
  const w = weekOf(D, iso)
  const last = Number(D?.monL) || 0
  const p = w > 0 ? progress(D, last ? Math.min(w, last) : w).R : 0
  return { p, stage: p < 25 ? 0 : p < 75 ? 1 : 2 }
}

export default {
  id: 'foto',
  desc: 'Foto dari Laporan lapangan dikelompokkan menurut tahap progres (0%, 50%, 100%) berdasarkan tanggal foto dan realisasi monitoring.',
  fields: [{ k: 'tanggal', l: 'Tanggal laporan', type: 'date' }],
  render(D, F, H, X) {
    if (X?.photos == null) return H.empty('Memuat foto dari Laporan lapangan…')
    if (!X.photos.length)
      return H.empty(
        'Belum ada foto. Tambahkan foto di tab Laporan lapangan (setiap laporan harian bisa berisi foto).',
      )
    const groups = [[], [], []]
    for (const f of X.photos) {
      const s = stageOf(D, f.d)
      groups[s.stage].push({ ...f, p: s.p })
    }
    const body = groups.map((list, i) =>
      list.length
        ? html`<h3>${STAGES[i]} (<span class="dv">${list.length}</span> foto)</h3><div class="fg">${list.map(
            f =>
              html`<figure><img src="${f.u}" alt=""><figcaption>${tglText(f.d) + ' · progres ±' + one(f.p) + '%'}${
                f.c ? ' · ' + f.c : ''
              }</figcaption></figure>`,
          )}</div>`
        : '',
    )
    const set = D?.set || {}
    return html`<div class="pg">${[
      H.kop(D, 'LAPORAN DOKUMENTASI PELAKSANAAN', F.nomor, F.tanggal),
      html`<p class="sm">Foto dikelompokkan menurut realisasi progres pada minggu foto diambil: 0% (&lt; 25%), 50% (25–75%), dan 100% (&gt; 75%).</p>`,
      body,
      H.ttd([
        { r: 'Dibuat oleh', s: set.pembuat || '', n: set.pj || '', j: set.jab || '' },
        { r: 'Diperiksa', s: 'Pengawas', n: '', j: '' },
      ]),
    ]}</div>`
  },
}
