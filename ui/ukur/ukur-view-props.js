// The workspace's section of the properties pane: the survey in figures and
// how to use the workspace.

import { html } from '../shared/text.js'
import { nf } from '../shared/format.js'
import { staRange } from './ukur-send.js'

const prow = (k, v) =>
  html`<div class="prow"><span class="pkey">${k}</span><span class="pval">${v}</span></div>`

const HOW = html`<section class="psec"><h3>Cara pakai</h3><ol class="pnote"><li>Tempel data ukur atau buka file CSV/TXT.</li><li>Periksa luas per STA, potongan melintang dan diagram massa.</li><li>Pilih AHSP galian dan timbunan serta bagian RAB.</li><li>Klik “Kirim volume ke RAB”; kirim lagi setelah pengukuran ulang untuk memperbarui baris yang sama.</li></ol></section>`

// s: the survey.
export function propsMarkup(s) {
  return html`<section class="psec"><h3>Penampang &amp; STA</h3>${prow('Potongan', nf(s.secs.length))}${prow('Galian', nf(s.vol.cut) + ' m³')}${prow('Timbunan', nf(s.vol.fill) + ' m³')}${s.usable.length ? html`<p class="pnote">STA ${staRange(s.usable)}</p>` : ''}</section>${HOW}`
}
