// The station table: the end areas of every section read, a block of rows at
// a time; a row chooses the section drawn.

import { NUM, html, raw, row } from '../shared/text.js'
import { fmtSta, nf } from '../shared/format.js'
import { moreRow, shownOf } from '../shared/module-markup.js'

const SHORT = html` <span class="chip warn">data kurang</span>`

// s: a survey; state: the workspace (the section chosen, rows shown).
export function staTable(s, state) {
  const n = shownOf(state, 'sta', s.secs.length)
  const rows = s.secs
    .slice(0, n)
    .map((x, i) =>
      row(
        [
          html`${fmtSta(x.sta)}${x.ok ? '' : SHORT}`,
          [x.g.length + '/' + x.d.length, NUM],
          [x.ok ? nf(x.cut) : '–', NUM],
          [x.ok ? nf(x.fill) : '–', NUM],
        ],
        { 'data-i': i, class: i === state.sel ? 'uk-on' : null },
      ),
    )
  return html`<div class="kn-st"><span>Luas per STA</span></div><div class="kn-tw"><table class="kn-t uk-sta"><thead><tr><th>STA</th><th class="n">Titik tanah/rencana</th><th class="n">Luas galian (m²)</th><th class="n">Luas timbunan (m²)</th></tr></thead><tbody>${raw(rows.join(''))}${moreRow('sta', n, s.secs.length, 4)}</tbody></table></div>`
}
