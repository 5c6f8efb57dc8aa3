// Progress minutes: planned against realised progress at one week.

import { html, NUM } from '../../shared/text.js'
import { tr } from '../format.js'
import { minutes } from '../minutes.js'
import { fieldNumber, fix2, progress, statusWords } from '../shared.js'

export default {
  id: 'ba_prog',
  desc: 'Berita acara pemeriksaan kemajuan fisik pekerjaan pada minggu tertentu, dari tab Monitoring progres.',
  fields: [
    { k: 'tanggal', l: 'Tanggal', type: 'date' },
    { k: 'minggu', l: 'Minggu laporan', type: 'num', def: D => String(D?.monL || 1) },
  ],
  render(D, F, H) {
    const w = Math.max(1, Math.floor(fieldNumber(F.minggu, 1)))
    const pr = progress(D, w)
    if (!pr.rows.length) return H.empty('Isi RAB dulu.')
    const kv = (k, v) => tr([k, [v, NUM]])
    const summary = html`<table class="kv">${[
      kv('Rencana kumulatif', fix2(pr.P) + ' %'),
      kv('Realisasi kumulatif', html`<b>${fix2(pr.R)} %</b>`),
      kv('Deviasi', fix2(pr.dev, true) + ' % (' + statusWords(pr.dev, pr.P) + ')'),
    ]}</table>`
    const rows = pr.gs.map((g, i) => [String(i + 1), g.n, fix2(g.bo), fix2(g.p), fix2(g.re)])
    const table = H.table(['No', 'Kelompok pekerjaan', 'Bobot (%)', 'Rencana (%)', 'Realisasi (%)'], rows, {
      n: [2, 3, 4],
      tot: ['Jumlah', '100,00', fix2(pr.P), fix2(pr.R)],
    })
    const warn = D?.monL ? '' : html`<div class="warn">Realisasi belum diisi di tab Monitoring progres.</div>`
    return minutes(D, H, {
      title: 'BERITA ACARA PEMERIKSAAN KEMAJUAN PEKERJAAN',
      body: html`<p>telah melakukan pemeriksaan bersama atas kemajuan pekerjaan sampai dengan <b>minggu ke-${H.v(w)}</b>, dengan hasil:</p>${summary}${table}${warn}`,
      closing:
        'Demikian berita acara ini dibuat untuk dipergunakan sebagai dasar pembayaran dan pengendalian pekerjaan.',
    })
  },
}
