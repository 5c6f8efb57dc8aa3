// The plan's S-curve with the realisation drawn over it: a dashed red line through each
// monitored week's cumulative realisation and a legend.

import { kurvaSvg, KURVA_PLOT } from '../sched/kurva.js'
import { n, txt, line, RED } from '../sched/svg.js'

const { KH, KL, KR, KT, KB, KW } = KURVA_PLOT

export function overlay(weeks, real) {
  const pw = KW - KL - KR,
    ph = KH - KT - KB,
    bw = pw / Math.max(1, weeks),
    y0 = KT + ph
  const yOf = p => y0 - (ph * Math.min(100, Math.max(0, p))) / 100
  const pts = [[KL, y0]].concat(real.map((v, k) => [KL + (k + 1) * bw, yOf(v)]))
  let out =
    '<polyline class="kreal" points="' +
    pts.map(([x, y]) => n(x) + ',' + n(y)).join(' ') +
    '" fill="none" stroke="' +
    RED +
    '" stroke-width="2.5" stroke-dasharray="6 4"/>'
  for (const [x, y] of pts.slice(1))
    out += '<circle cx="' + n(x) + '" cy="' + n(y) + '" r="3" fill="' + RED + '"/>'
  out += line(KL + 8, KT + 8, KL + 30, KT + 8, 'stroke-width="2.2" style="stroke:var(--sh,var(--brand))"')
  out += txt(KL + 34, KT + 11, 'Rencana', 'font-size="10"')
  out += line(
    KL + 90,
    KT + 8,
    KL + 112,
    KT + 8,
    'stroke="' + RED + '" stroke-width="2.5" stroke-dasharray="6 4"',
  )
  out += txt(KL + 116, KT + 11, 'Realisasi', 'font-size="10"')
  return out
}

// The S-curve markup; unchanged when the series is empty.
export function kurvaMon(c, P, real) {
  const { pts, svg } = kurvaSvg(c, P)
  if (!real || !real.length) return svg
  // The curve's x axis spans the plan's weeks; realisation past them is cut at the edge.
  const shown = real.slice(0, Math.max(1, pts.length))
  return svg.replace(/<\/svg>$/, overlay(Math.max(1, pts.length), shown) + '</svg>')
}
