// The segment table: volumes between neighbouring stations and the mass
// ordinate, a block of rows at a time, with the whole survey's totals.

import { NUM, html, raw, row } from '../shared/text.js'
import { fmtSta, nf } from '../shared/format.js'
import { moreRow, shownOf } from '../shared/module-markup.js'

// s: a survey; f: the fill factor; state: the workspace (rows shown).
export function segTable(s, f, state) {
  const v = s.vol
  const n = shownOf(state, 'seg', v.seg.length)
  const rows = v.seg
    .slice(0, n)
    .map(g =>
      row([
        fmtSta(g.a) + ' – ' + fmtSta(g.b),
        [nf(g.L), NUM],
        [nf(g.vc), NUM],
        [nf(g.vf), NUM],
        [nf(g.cum), { num: true, cls: g.cum < 0 ? 'bad' : '' }],
      ]),
    )
  const total = row([
    'Jumlah',
    [nf(v.len), NUM],
    [nf(v.cut), NUM],
    [nf(v.fill), NUM],
    [nf(v.cut - v.fill * f), NUM],
  ])
  return html`<div class="kn-st"><span>Volume per segmen</span></div><div class="kn-tw"><table class="kn-t"><thead><tr><th>Segmen STA</th><th class="n">Panjang (m)</th><th class="n">Galian (m³)</th><th class="n">Timbunan (m³)</th><th class="n">Ordinat massa (m³)</th></tr></thead><tbody>${raw(rows.join(''))}${moreRow('seg', n, v.seg.length, 5)}</tbody><tfoot>${raw(total)}</tfoot></table></div>`
}
