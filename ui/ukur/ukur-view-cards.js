// The key figures over the results: length, cut, fill and what is left over
// or missing.

import { html } from '../shared/text.js'
import { fmtSta, nf, nf3 } from '../shared/format.js'

const card = (label, value, sub, cls = '') =>
  html`<div class="kn-kp${cls ? ' ' + cls : ''}"><small>${label}</small><b>${value}</b><span>${sub}</span></div>`

// s: a survey with at least two usable sections; f: the fill factor.
export function cards(s, f) {
  const v = s.vol
  const first = s.usable[0].sta,
    last = s.usable[s.usable.length - 1].sta
  const bal = v.bal.length ? 'titik seimbang di ' + v.bal.map(fmtSta).join(', ') : 'tidak ada titik seimbang'
  const waste = v.buang >= v.borrow
  return html`<div class="kn-kps">${[
    card('Panjang', nf(v.len) + ' m', fmtSta(first) + ' – ' + fmtSta(last)),
    card('Volume galian', nf(v.cut) + ' m³', 'tanah asli di atas rencana'),
    card(
      'Volume timbunan',
      nf(v.fill) + ' m³',
      'padat; × faktor ' + nf3(f) + ' = ' + nf(v.fill * f) + ' m³ galian',
    ),
    card(
      waste ? 'Sisa galian dibuang' : 'Kebutuhan timbunan dari luar',
      nf(Math.max(v.buang, v.borrow)) + ' m³',
      bal,
      v.borrow > 0 ? 'warn' : '',
    ),
  ]}</div>`
}
