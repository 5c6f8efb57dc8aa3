// The S-curve of the plan and the plain weekly bar chart.

import { n, txt, line, rect, open, top } from './svg.js'

// Weekly amount, its share of the subtotal and the running share; all 0 when the bill
// sums to nothing.
export function curvePts(c, P) {
  const sum = c.sub > 0 ? c.sub : 0
  let run = 0
  return (P && P.T > 0 ? P.wk : []).map(x => {
    const p = sum ? (x / sum) * 100 : 0
    run += p
    return { x, p, c: run }
  })
}

const KW = 720,
  KH = 300,
  KL = 44,
  KR = 12,
  KT = 12,
  KB = 40
// The S-curve's size and plot margins, for what is drawn over it.
export const KURVA_PLOT = { KW, KH, KL, KR, KT, KB }

export function kurvaSvg(c, P) {
  const pts = curvePts(c, P)
  const W = Math.max(1, pts.length),
    pw = KW - KL - KR,
    ph = KH - KT - KB,
    bw = pw / W,
    y0 = KT + ph
  const yOf = p => y0 - (ph * p) / 100
  let out = open(KW, KH, 'sc', 'Kurva S')
  for (let p = 0; p <= 100; p += 25) {
    out += line(KL, yOf(p), KL + pw, yOf(p), 'style="stroke:var(--line)"')
    out += txt(KL - 4, yOf(p) + 3, p + '%', 'style="fill:var(--mute)" font-size="9" text-anchor="end"')
  }
  const every = Math.ceil(W / 16)
  for (let k = 0; k < W; k += every) {
    const cx = KL + (k + 0.5) * bw
    out += txt(cx, y0 + 12, String(k + 1), 'style="fill:var(--mute)" font-size="9" text-anchor="middle"')
    const wd = P && P.cal && P.wlab ? P.wlab(k + 1) : null
    if (wd)
      out += txt(
        cx,
        y0 + 22,
        wd.a.getDate() + '/' + (wd.a.getMonth() + 1),
        'style="fill:var(--mute)" font-size="8" text-anchor="middle"',
      )
  }
  const peak = top(
    pts.map(q => q.p),
    1,
  )
  pts.forEach((q, k) => {
    const h = ((ph * q.p) / peak) * 0.45
    if (h > 0)
      out += rect(KL + k * bw + bw * 0.15, y0 - h, bw * 0.7, h, 'style="fill:var(--accent)" opacity="0.8"')
  })
  const poly = [n(KL) + ',' + n(y0)].concat(pts.map((q, k) => n(KL + (k + 1) * bw) + ',' + n(yOf(q.c))))
  out +=
    '<polyline points="' +
    poly.join(' ') +
    '" fill="none" stroke-width="2.2" style="stroke:var(--sh,var(--brand))"/>'
  out += txt(
    KL + pw / 2,
    KH - 4,
    'Minggu ke- (garis: bobot kumulatif, batang: bobot per minggu)',
    'style="fill:var(--mute)" font-size="10" text-anchor="middle"',
  )
  return { pts, svg: out + '</svg>' }
}

const BW = 720,
  BH = 200,
  BL = 36,
  BR = 10,
  BT = 14,
  BB = 36

export function barsSvg(values, label) {
  const list = (values || []).map(v => (Number.isFinite(+v) ? +v : 0))
  const count = Math.max(1, list.length),
    hi = top(list, 1),
    pw = BW - BL - BR,
    ph = BH - BT - BB,
    y0 = BT + ph,
    bw = pw / count
  const yOf = v => y0 - (ph * v) / hi
  let out = open(BW, BH, 'sc', label)
  const step = Math.max(1, Math.ceil(hi / 4))
  for (let v = 0; v <= hi; v += step) {
    out += line(BL, yOf(v), BL + pw, yOf(v), 'style="stroke:var(--line)"')
    out += txt(BL - 4, yOf(v) + 3, String(v), 'style="fill:var(--mute)" font-size="9" text-anchor="end"')
  }
  const every = Math.ceil(count / 16)
  list.forEach((v, k) => {
    const h = y0 - yOf(v)
    if (h > 0)
      out += rect(BL + k * bw + bw * 0.15, y0 - h, bw * 0.7, h, 'style="fill:var(--sh,var(--brand))"')
    if (k % every === 0)
      out += txt(
        BL + (k + 0.5) * bw,
        y0 + 12,
        String(k + 1),
        'style="fill:var(--mute)" font-size="9" text-anchor="middle"',
      )
  })
  out += txt(BL + pw / 2, BH - 6, label, 'style="fill:var(--mute)" font-size="10" text-anchor="middle"')
  return out + '</svg>'
}
