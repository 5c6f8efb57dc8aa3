// The field calculators' drawings as SVG markup (`html`). No DOM here.

import { html } from '../shared/text.js'
import { fmtId, fmtSta } from '../shared/format.js'

const c1 = v => (Math.round(v * 10) / 10).toString()
const text = (x, y, body, anchor = 'middle', cls = 'kl-tx') =>
  html`<text class="${cls}" x="${c1(x)}" y="${c1(y)}" text-anchor="${anchor}">${body}</text>`
const open = (w, h, label) =>
  html`<svg class="kl-svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}" role="img" aria-label="${label}">`
const QUARTERS = [0, 0.25, 0.5, 0.75, 1]

// The mass line with its loops as bars along the zero line.
export function haulSvg(ord, loops) {
  const W = 760,
    H = 220,
    P = 40
  const s0 = ord[0].sta,
    s1 = ord[ord.length - 1].sta
  const span = s1 - s0 || 1
  let lo = 0,
    hi = 0
  for (const o of ord) {
    lo = Math.min(lo, o.m)
    hi = Math.max(hi, o.m)
  }
  const range = hi - lo || 1
  const X = s => P + ((s - s0) / span) * (W - 2 * P)
  const Y = m => 10 + ((hi - m) / range) * 180
  const line = ord.map(o => c1(X(o.sta)) + ',' + c1(Y(o.m))).join(' ')
  const y0 = Y(0)
  const bars = loops.map(l => {
    const y = y0 + (l.s > 0 ? -4 : 4)
    return html`<line class="kl-lp" x1="${c1(X(l.a))}" y1="${c1(y)}" x2="${c1(X(l.b))}" y2="${c1(y)}"/>`
  })
  const ticks = QUARTERS.map(q => text(X(s0 + q * span), H - 8, fmtSta(s0 + q * span)))
  return html`${open(W, H, 'Diagram massa dan loop angkut')}<polygon class="kl-area" points="${c1(X(s0))},${c1(y0)} ${line} ${c1(X(s1))},${c1(y0)}"/><line class="kl-ax" x1="${P}" y1="${c1(y0)}" x2="${W - P}" y2="${c1(y0)}"/><polyline class="kl-line" points="${line}"/>${bars}${ticks}${text(P, 22, 'ordinat massa (m³)', 'start')}</svg>`
}

// The road with each quarry's access point.
export function quarrySvg(a, b, list) {
  const W = 760,
    H = 120
  const lo = Math.min(a, b),
    hi = Math.max(a, b)
  const span = hi - lo || 1
  const X = s => Math.min(740, Math.max(20, 40 + ((s - lo) / span) * 680))
  const marks = list.map(q => {
    const x = X(Number(q.s) || 0)
    const off = fmtId(Number(q.off) || 0, 1, 1)
    // Labels near the ends grow inwards, so none is cut at the edge.
    const anchor = x < 120 ? 'start' : x > 640 ? 'end' : 'middle'
    const label = text(
      anchor === 'start' ? x - 6 : anchor === 'end' ? x + 6 : x,
      14,
      (q.n || '') + ' (' + off + ' km)',
      anchor,
    )
    return html`<line class="kl-ax" x1="${c1(x)}" y1="80" x2="${c1(x)}" y2="30"/><circle class="kl-q" cx="${c1(x)}" cy="26" r="6"/>${label}`
  })
  return html`${open(W, H, 'Letak quarry terhadap ruas')}<line class="kl-road" x1="40" y1="80" x2="720" y2="80"/>${text(40, 104, fmtSta(lo), 'start')}${text(720, 104, fmtSta(hi), 'end')}${marks}</svg>`
}

export const sectionColour = i => `hsl(${(i * 67) % 360}, 60%, 42%)`

// Time–location: stations across, weeks down, one line per scheduled row.
export function tlSvg(a, b, rows, groups) {
  const W = 760,
    P = 50
  const maxW = Math.max(1, ...rows.map(r => r.w1))
  const H = Math.max(220, 40 + 14 * maxW)
  const lo = Math.min(a, b),
    span = Math.abs(b - a) || 1
  const X = s => P + ((s - lo) / span) * (W - 2 * P)
  const Y = w => 24 + ((w - 1) / maxW) * (H - 40)
  const every = Math.max(1, Math.round(maxW / 10))
  const weeks = []
  for (let w = 0; w <= maxW; w++) {
    if (w % every) continue
    weeks.push(
      html`<line class="kl-gr" x1="${P}" y1="${c1(Y(w + 1))}" x2="${W - P}" y2="${c1(Y(w + 1))}"/>`,
      text(P - 6, Y(w + 1) + 3, 'M' + (w + 1), 'end'),
    )
  }
  const ticks = QUARTERS.map(q => text(X(lo + q * span), 14, fmtSta(lo + q * span)))
  const lines = rows.map(r => {
    const x1 = X(r.a),
      y1 = Y(r.w0),
      x2 = X(r.b),
      y2 = Y(r.w1 + 1)
    const tip = `${r.no} ${r.u} · ${fmtSta(r.a)}–${fmtSta(r.b)} · minggu ${r.w0}–${r.w1}`
    return html`<line x1="${c1(x1)}" y1="${c1(y1)}" x2="${c1(x2)}" y2="${c1(y2)}" stroke="${sectionColour(groups.indexOf(r.g))}" stroke-width="3"><title>${tip}</title></line>${text(x2 + 3, y2 + 3, String(r.no), 'start')}`
  })
  return html`${open(W, H, 'Diagram waktu–lokasi')}${weeks}${ticks}${lines}</svg>`
}
