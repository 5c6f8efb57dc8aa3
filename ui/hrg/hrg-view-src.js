// "Sumber analisa & harga": where every analysis of the bill and every base
// price comes from, with the printed appendix and the two workbooks.

import { fmtWhole as nf } from '../shared/format.js'
import { head } from '../shared/module-markup.js'
import { NUM, html, raw, row } from '../shared/text.js'
import { card } from './hrg-markup.js'
import { byCode, components, estimated, lab } from './sources.js'

const analysisRow = a =>
  row([
    a.k,
    a.n,
    html`${lab(a)}${a.nt ? html`<div class="kn-sub">${a.nt.slice(0, 160)}</div>` : ''}`,
    [nf(a.hs), NUM],
  ])

// A price still estimated, or without any source, is marked.
const priceRow = c =>
  row([
    c.k,
    c.n,
    c.s,
    [c.h > 0 ? nf(c.h) : '–', NUM],
    [c.src || 'belum ada sumber', { cls: estimated(c.src) ? 'bad' : '' }],
  ])

const HEAD = head(
  'Sumber analisa & harga',
  'Daftar asal setiap analisa yang dipakai RAB dan sumber setiap harga dasar. Cetak sebagai lampiran HPS agar mudah diperiksa auditor.',
)

const PPK_TITLE =
  'Rekapitulasi, RAB, analisa per pekerjaan (A tenaga, B bahan, C peralatan, D, E, F) dan harga dasar, saling terhubung dengan rumus'

// c: {T} of one draw.
export function viewSrc({ T }) {
  const info = T.srcInfo()
  const comps = components(info.rows)
  const open = comps.filter(c => estimated(c.src)).length
  const cards = [
    card(
      'Analisa dipakai',
      nf(info.rows.length),
      'database ' + info.db + (info.lock ? ' · terkunci ' + info.lock : ''),
    ),
    card(
      'Harga masih perkiraan / tanpa sumber',
      nf(open) + ' dari ' + nf(comps.length),
      open > 0 ? 'impor SHS/HSPK atau isi sumber harga' : 'semua harga bersumber',
      open > 0 ? 'warn' : 'ok',
    ),
  ]
  return html`${HEAD}<div class="kn-fb"><div class="kn-kps">${cards}</div><div class="kn-bar"><button class="btn primary" data-act="print">Cetak lampiran</button><button class="btn" data-act="xlsx">Ekspor Excel</button><button class="btn" data-act="ppk" title="${PPK_TITLE}">Ekspor RAB &amp; analisa format PPK</button></div><div class="kn-st">Analisa</div><div class="kn-tw"><table class="kn-t"><thead><tr><th>Kode</th><th>Uraian</th><th>Sumber</th><th class="n">HSP</th></tr></thead><tbody>${raw(info.rows.map(analysisRow).join(''))}</tbody></table></div><div class="kn-st">Harga dasar</div><div class="kn-tw"><table class="kn-t"><thead><tr><th>Kode</th><th>Komponen</th><th>Sat.</th><th class="n">Harga</th><th>Sumber harga</th></tr></thead><tbody>${raw(byCode(comps).map(priceRow).join(''))}</tbody></table></div></div>`
}
