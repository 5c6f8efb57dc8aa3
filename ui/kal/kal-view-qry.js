// Quarries and the mean haul of their material over the road.

import { NUM, cell, html } from '../shared/text.js'
import { quarryDist } from './kal-core.js'
import { quarrySvg } from './kal-draw.js'
import { field, head, nd } from './kal-markup.js'

export function qryView(D) {
  const q = D.qry
  const a = Number(q.a) || 0,
    b = Number(q.b) || 0
  const rows = q.L.map(
    (x, i) =>
      html`<tr>${[
        cell(field(D, `qry.L.${i}.n`, 'text')),
        cell(field(D, `qry.L.${i}.mat`, 'text')),
        cell(field(D, `qry.L.${i}.s`, 'sta')),
        cell(field(D, `qry.L.${i}.off`)),
        cell(html`<b>${nd(quarryDist(a, b, x.s, x.off), 2)} km</b>`, NUM),
        cell(html`<button type="button" class="x" data-del="${i}" aria-label="Hapus quarry">×</button>`),
      ]}</tr>`,
  )
  return html`${head('Quarry & jarak angkut material', html`Jarak rata-rata = jarak quarry ke titik akses + jarak rata-rata dari titik akses ke setiap titik ruas, dengan material tersebar merata dari STA awal sampai STA akhir.`)}<div class="kn-fb"><div class="uk-set"><label>STA awal proyek${field(D, 'qry.a', 'sta')}</label><label>STA akhir proyek${field(D, 'qry.b', 'sta')}</label></div>${quarrySvg(a, b, q.L)}<div class="kn-tw"><table class="kn-t"><thead><tr><th>Quarry / sumber</th><th>Material</th><th>STA titik akses</th><th>Jarak quarry → akses (km)</th><th class="n">Jarak rata-rata</th><th></th></tr></thead><tbody>${rows}</tbody></table></div><div class="kn-bar"><button type="button" class="btn sm" data-act="addq">Tambah quarry</button><button type="button" class="btn sm" data-act="print">Cetak</button></div><p class="kn-note">Masukkan jarak rata-rata sebagai parameter jarak angkut (L) pada analisa material (agregat, pasir, batu).</p></div>`
}
