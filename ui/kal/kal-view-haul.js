// The mean haul from the earthwork survey's mass diagram: its loops, the
// overhaul beyond the free haul, and the distance the analyses take.

import { NUM, cell, html } from '../shared/text.js'
import { fmtSta } from '../shared/format.js'
import { haul, overhaul } from './kal-core.js'
import { haulSvg } from './kal-draw.js'
import { card, field, head, n3, nd, printBar } from './kal-markup.js'

const TITLE = 'Jarak angkut dari diagram massa'

function loopRow(l, last) {
  const end =
    l === last && l.end > 0 ? `sisa ${nd(l.end, 1)} m³ di ujung (${l.s > 0 ? 'dibuang' : 'didatangkan'})` : ''
  return html`<tr>${[
    cell(`${fmtSta(l.a)} – ${fmtSta(l.b)}`),
    cell(`galian → timbunan ke arah STA ${l.s > 0 ? 'naik' : 'turun'}`),
    cell(nd(l.moved, 1), NUM),
    cell(nd(l.avg, 0) + ' m', NUM),
    cell(end),
  ]}</tr>`
}

// survey: the earthwork module's live survey, or null when it has none.
export function haulView(D, survey) {
  if (!survey)
    return html`${head(TITLE, html`Belum ada data penampang. Isi data ukur di <b>Penampang &amp; STA</b> terlebih dulu (atau pakai data contoh di sana); jarak angkut dihitung dari diagram massa yang sama.`)}<div class="kn-fb"><button type="button" class="btn primary" data-act="ukur">Buka Penampang &amp; STA</button></div>`
  const { vol } = survey
  const h = haul(vol.ord)
  const fh = Number(D.fh) || 0
  const over = overhaul(h.loops, fh)
  const last = h.loops[h.loops.length - 1]
  const cards = [
    card('Rata-rata jarak angkut', nd(h.avg, 0) + ' m', nd(h.avg / 1000, 3) + ' km'),
    card('Volume dipindahkan (galian → timbunan)', nd(h.moved, 0) + ' m³', h.loops.length + ' loop'),
    card(
      'Galian dibuang / timbunan didatangkan',
      nd(vol.buang, 0) + ' / ' + nd(vol.borrow, 0) + ' m³',
      'dari Penampang & STA',
    ),
    card('Angkutan lebih (overhaul)', nd(over, 1) + ' m³·km', 'di atas jarak bebas ' + n3(fh) + ' m'),
  ]
  const note = html`Isi parameter jarak angkut dump truck (L) pada analisa galian dan timbunan dengan <b>${nd(h.avg / 1000, 2)} km</b>; untuk galian yang dibuang pakai jarak ke lokasi pembuangan.`
  return html`${head(TITLE, html`Loop angkut dari diagram massa Penampang &amp; STA; jarak rata-rata per loop dan angkutan lebih di atas jarak angkut bebas.`)}<div class="kn-fb"><div class="kn-kps">${cards}</div>${haulSvg(vol.ord, h.loops)}<div class="uk-set"><label>Jarak angkut bebas (m)${field(D, 'fh')}</label></div><div class="kn-tw"><table class="kn-t"><thead><tr><th>STA</th><th>Arah</th><th class="n">Volume (m³)</th><th class="n">Jarak rata-rata</th><th></th></tr></thead><tbody>${h.loops.map(l => loopRow(l, last))}</tbody></table></div>${printBar(note)}</div>`
}
