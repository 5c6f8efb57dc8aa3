// Section drawing of a beam or column element: the section, the stirrup inside the cover,
// main bars top and bottom, extra bars left and right.

import { esc } from '../../shared/text.js'
import { numID } from '../../shared/format.js'

const N = x => numID(x)
const r1 = x => Math.round(x * 10) / 10

export function beamSvg(e) {
  const b = N(e.b) || 15,
    h = N(e.h) || 20
  const c = N(e.c) || 2.5
  const k = 150 / Math.max(b, h)
  const W = b * k,
    H = h * k
  const x0 = (180 - W) / 2,
    y0 = (200 - H) / 2
  const ci = c * k
  const nb = Math.max(0, Math.floor(N(e.nb))),
    nb2 = Math.max(0, Math.floor(N(e.nb2)))
  const dot = (x, y, fill) => '<circle cx="' + r1(x) + '" cy="' + r1(y) + '" r="3.2" fill="' + fill + '"/>'
  const row = (count, y) => {
    let out = ''
    for (let j = 0; j < count; j++) {
      const x = count === 1 ? x0 + W / 2 : x0 + ci + ((W - 2 * ci) * j) / (count - 1)
      out += dot(x, y, '#1f2937')
    }
    return out
  }
  const col = (count, x) => {
    let out = ''
    for (let j = 0; j < count; j++) out += dot(x, y0 + ci + ((H - 2 * ci) * (j + 1)) / (count + 1), '#b45309')
    return out
  }
  const top = Math.ceil(nb / 2)
  const left = Math.ceil(nb2 / 2)
  const legend = [
    'pokok ' + nb + ' Ø' + (e.dp || ''),
    ...(nb2 ? ['tambahan ' + nb2 + ' Ø' + (e.dp2 || '')] : []),
    'sengkang Ø' + (e.ds || '') + '-' + (e.s || '') + ' cm',
  ]
  return (
    '<svg viewBox="0 0 180 230" width="170" role="img" aria-label="Penampang">' +
    '<rect x="' +
    r1(x0) +
    '" y="' +
    r1(y0) +
    '" width="' +
    r1(W) +
    '" height="' +
    r1(H) +
    '" fill="#e5e7eb" stroke="#374151"/>' +
    '<rect x="' +
    r1(x0 + ci) +
    '" y="' +
    r1(y0 + ci) +
    '" width="' +
    r1(Math.max(0, W - 2 * ci)) +
    '" height="' +
    r1(Math.max(0, H - 2 * ci)) +
    '" fill="none" stroke="#2563eb" stroke-width="1.5" rx="3"/>' +
    row(top, y0 + ci) +
    row(nb - top, y0 + H - ci) +
    col(left, x0 + ci) +
    col(nb2 - left, x0 + W - ci) +
    '<text x="90" y="212" font-size="10" text-anchor="middle">' +
    esc(b + ' × ' + h + ' cm') +
    '</text>' +
    '</svg><div class="note">' +
    legend.map(esc).join('<br>') +
    '</div>'
  )
}
