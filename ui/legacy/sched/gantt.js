// The bar chart of the schedule: one line per item, its bar over the weeks it runs.

import { txt, line, rect, open, uid, stripes } from './svg.js'

const VW = 760,
  LBL = 250,
  RH = 20,
  HD = 26,
  PER_CHART = 30

const label = x => {
  const t = (x.o.no ? x.o.no + ' ' : '') + (x.o.u || '')
  return t.length > 44 ? t.slice(0, 43) + '…' : t
}

export const ganttHeight = rows => HD + rows * RH + 4

export function gantt(P, items) {
  const W = Math.max(1, P.W),
    ww = (VW - LBL - 6) / W,
    H = ganttHeight(items.length)
  const every = Math.ceil(W / 24)
  let out = open(VW, H, 'sc', 'Diagram jadwal')
  // Every second week shaded.
  if (W > 1)
    out += stripes(uid('gw'), LBL, 0, W * ww, H, 2 * ww, rect(ww, 0, ww, H, 'style="fill:var(--bg)"'))
  out += txt(LBL + 2, 10, 'Minggu ke-', 'style="fill:var(--mute)" font-size="9"')
  for (let k = 0; k < W; k += every)
    out += txt(
      LBL + k * ww + ww / 2,
      22,
      String(k + 1),
      'style="fill:var(--mute)" font-size="9" text-anchor="middle"',
    )
  out += line(0, HD, VW, HD, 'style="stroke:var(--line)"')
  items.forEach((x, i) => {
    const y = HD + i * RH
    out += txt(2, y + 14, label(x), 'style="fill:var(--ink)" font-size="10"')
    out += line(0, y + RH, VW, y + RH, 'style="stroke:var(--line)" stroke-width="0.5"')
    if (x.s > 0 && x.e >= x.s) {
      const a = LBL + P.pos(x.s) * ww,
        b = LBL + P.posE(x.e) * ww
      out += rect(a, y + 5, Math.max(2, b - a), 10, 'rx="2" style="fill:var(--sh,var(--brand))"')
    }
  })
  return out + '</svg>'
}

// Items with an analysis, thirty to a chart, each chart kept on one printed page.
export function ganttChunks(P) {
  const items = (P?.it || []).filter(x => x.o.a)
  let out = ''
  for (let k = 0; k < items.length; k += PER_CHART)
    out += '<div class="ah">' + gantt(P, items.slice(k, k + PER_CHART)) + '</div>'
  return out
}
