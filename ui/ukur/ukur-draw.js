// The two earthwork drawings as SVG markup, for the workspace and the printed
// back-up alike (each styles the uk- classes its own way). No DOM here.

import { html } from '../shared/text.js'
import { fmtCoord as c1, fmtSta, nf } from '../shared/format.js'

const W = 520
const H = 230

const pts = list => list.map(([x, y]) => c1(x) + ',' + c1(y)).join(' ')
const svg = (label, body) =>
  html`<svg class="uk-svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}" role="img" aria-label="${label}" preserveAspectRatio="xMidYMid meet">${body}</svg>`
const text = (x, y, body, anchor = 'start') =>
  html`<text class="uk-tx" x="${c1(x)}" y="${c1(y)}"${anchor === 'start' ? '' : html` text-anchor="${anchor}"`}>${body}</text>`

function range(values) {
  let lo = Infinity,
    hi = -Infinity
  for (const v of values) {
    if (v < lo) lo = v
    if (v > hi) hi = v
  }
  return [lo, hi]
}

// One cross-section, ground and design, with the vertical exaggeration held
// at five at most so flat sections do not look like cliffs.
export function sectionSvg(sec) {
  const label = 'Potongan melintang STA ' + fmtSta(sec?.sta)
  const all = sec ? sec.g.concat(sec.d) : []
  if (!all.length) return svg(label, text(W / 2, H / 2, '–', 'middle'))
  const M = 30
  const [x0, x1] = range(all.map(p => p[0]))
  const [y0, y1] = range(all.map(p => p[1]))
  const sx = (W - 2 * M) / Math.max(x1 - x0, 0.000001)
  const sy = Math.min(5 * sx, (H - 2 * M) / Math.max(y1 - y0, 0.2))
  // Centred in the height that the scale leaves over.
  const top = M + (H - 2 * M - (y1 - y0) * sy) / 2
  const X = x => M + (x - x0) * sx
  const Y = y => top + (y1 - y) * sy
  const line = (list, cls) =>
    list.length ? html`<polyline class="${cls}" points="${pts(list.map(([x, y]) => [X(x), Y(y)]))}"/>` : ''
  const axis =
    x0 <= 0 &&
    x1 >= 0 &&
    html`<line class="uk-ax" x1="${c1(X(0))}" y1="${M / 2}" x2="${c1(X(0))}" y2="${H - M}" stroke-dasharray="4 3"/>`
  return svg(label, [
    axis,
    line(sec.g, 'uk-g'),
    line(sec.d, 'uk-d'),
    text(M, H - 8, nf(x0) + ' m'),
    text(W - M, H - 8, nf(x1) + ' m', 'end'),
    text(W - M, 14, 'galian ' + nf(sec.cut) + ' m² · timbunan ' + nf(sec.fill) + ' m²', 'end'),
    html`<line class="uk-g" x1="${M}" y1="10" x2="${M + 16}" y2="10"/>`,
    text(M + 20, 14, 'tanah asli'),
    html`<line class="uk-d" x1="${M + 84}" y1="10" x2="${M + 100}" y2="10"/>`,
    text(M + 104, 14, 'rencana'),
  ])
}

// The mass diagram: cumulative cut minus factored fill along the stations,
// with a dot at every balance point.
export function massSvg(vol) {
  const ord = vol?.ord || []
  if (ord.length < 2) return ''
  const M = 34
  const s0 = ord[0].sta,
    s1 = ord[ord.length - 1].sta
  let [m0, m1] = range(ord.map(o => o.m))
  const lo = Math.min(0, m0),
    hi = Math.max(0, m1)
  const sx = (W - 2 * M) / Math.max(s1 - s0, 0.000001)
  const sy = (H - 2 * M) / Math.max(hi - lo, 0.000001)
  const X = s => M + (s - s0) * sx
  const Y = m => M + (hi - m) * sy
  return svg('Diagram massa', [
    html`<line class="uk-ax" x1="${M}" y1="${c1(Y(0))}" x2="${W - M}" y2="${c1(Y(0))}"/>`,
    html`<polyline class="uk-m" points="${pts(ord.map(o => [X(o.sta), Y(o.m)]))}"/>`,
    vol.bal.map(
      b =>
        html`<circle class="uk-b" cx="${c1(X(b))}" cy="${c1(Y(0))}" r="4"/>${text(X(b), Y(0) - 8, fmtSta(b), 'middle')}`,
    ),
    text(M, H - 10, fmtSta(s0)),
    text(W - M, H - 10, fmtSta(s1), 'end'),
    text(2, M + 4, nf(m1, 0)),
    text(2, H - M, nf(m0, 0)),
    text(W - M, 14, 'naik = galian lebih · turun = timbunan lebih', 'end'),
  ])
}
