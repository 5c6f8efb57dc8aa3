// A long survey for the earthwork benchmarks.
import { fmtSta } from '../../ui/shared/format.js'

// Rolling ground under a 7 m road on slopes, every 25 m; 11 ground and 2
// slope points, written with decimal commas.
export function bigSurvey(stations) {
  const lines = ['STA;offset;tanah;rencana']
  const c = v => v.toFixed(3).replace('.', ',')
  for (let i = 0; i < stations; i++) {
    const s = i * 25
    const G = 100 + 1.8 * Math.sin(s / 60) + 0.6 * Math.cos(s / 23)
    const R = 100.4 + 0.0004 * s
    for (const x of [-10, -8, -6, -4.5, -3.5, 0, 3.5, 4.5, 6, 8, 10])
      lines.push(
        [fmtSta(s), c(x), c(G + x * 0.03), Math.abs(x) <= 4.5 ? c(R - Math.abs(x) * 0.02) : ''].join(';'),
      )
    for (const sg of [-1, 1]) {
      const e = R - 0.09
      const dz = G + sg * 8 * 0.03 - e
      lines.push([fmtSta(s), c(sg * (4.5 + Math.abs(dz) * 2)), '', c(e + dz)].join(';'))
    }
  }
  return lines.join('\n')
}
