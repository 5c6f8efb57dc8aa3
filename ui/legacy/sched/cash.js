// The contractor's cash chart: cumulative spending and receipts, and the running balance.

import { n, txt, line, rect, open, dec, RED } from './svg.js'

const VW = 720,
  VH = 260,
  ML = 70,
  MR = 12,
  MT = 12,
  MB = 34
const GREEN = '#2e7d32'

export function cashSvg(D) {
  const W = Math.max(1, D.W)
  let o = 0,
    i = 0
  const O = [],
    I = []
  for (let k = 0; k < W; k++) {
    O.push((o += D.out[k] || 0))
    I.push((i += D.inn[k] || 0))
  }
  const hi = Math.max(1, ...O, ...I)
  const lo = Math.min(0, ...D.cum)
  const range = hi - lo || 1
  const pw = VW - ML - MR,
    ph = VH - MT - MB,
    bw = pw / W
  const yOf = v => MT + ph - ((v - lo) / range) * ph
  let out = open(VW, VH, 'sc', 'Grafik arus kas')
  for (let k = 0; k <= 4; k++) {
    const v = lo + (range * k) / 4
    out += line(ML, yOf(v), ML + pw, yOf(v), 'style="stroke:var(--line)"')
    out += txt(
      ML - 4,
      yOf(v) + 3,
      dec(v / 1e6, 1) + ' jt',
      'style="fill:var(--mute)" font-size="9" text-anchor="end"',
    )
  }
  out += line(ML, yOf(0), ML + pw, yOf(0), 'style="stroke:var(--ink)" stroke-width="1.2"')
  const every = Math.ceil(W / 16)
  for (let k = 0; k < W; k += every)
    out += txt(
      ML + (k + 0.5) * bw,
      VH - MB + 12,
      String(k + 1),
      'style="fill:var(--mute)" font-size="9" text-anchor="middle"',
    )
  D.cum.forEach((v, k) => {
    const a = yOf(Math.max(0, v)),
      b = yOf(Math.min(0, v))
    if (b - a > 0)
      out += rect(
        ML + k * bw + bw * 0.15,
        a,
        bw * 0.7,
        b - a,
        'fill="' + (v < 0 ? RED : GREEN) + '" opacity="0.35"',
      )
  })
  const solid = [n(ML) + ',' + n(yOf(0))].concat(O.map((v, k) => n(ML + (k + 1) * bw) + ',' + n(yOf(v))))
  out +=
    '<polyline points="' +
    solid.join(' ') +
    '" fill="none" stroke-width="2" style="stroke:var(--sh,var(--brand))"/>'
  // Receipts rise at the start of their week.
  const step = []
  let prev = 0
  I.forEach((v, k) => {
    const x = ML + k * bw
    step.push(n(x) + ',' + n(yOf(prev)), n(x) + ',' + n(yOf(v)))
    prev = v
  })
  step.push(n(ML + W * bw) + ',' + n(yOf(prev)))
  out +=
    '<polyline points="' +
    step.join(' ') +
    '" fill="none" stroke-width="2" stroke-dasharray="6 4" style="stroke:var(--accent)"/>'
  out += txt(
    ML + pw / 2,
    VH - 6,
    'Minggu ke- · garis penuh: pengeluaran kumulatif · garis putus: penerimaan kumulatif · batang: saldo kas (merah = minus)',
    'style="fill:var(--mute)" font-size="9" text-anchor="middle"',
  )
  return out + '</svg>'
}
