// Road and bridge areas for the transfer's cost sanity check.
import { isCourse } from '../model/divisions.js'
import { isMix } from '../model/mix.js'
import { planGrid } from '../model/refine.js'

const TOP = kat =>
  isMix(kat) || kat === 'Perkerasan beton semen' || kat === 'Lapis agregat tanpa penutup aspal'
const mid = g => (g.min[1] + g.max[1]) / 2
const overlaps = (a, b, d) => Math.min(a.max[d], b.max[d]) > Math.max(a.min[d], b.min[d])

export function modelSummary(elements, info) {
  const els = elements.filter(e => !e.skip && !e.sx && e.g)
  const tops = els.filter(e => TOP(e.kat) && e.g.min)
  let road = 0
  // each surface is compared only with what shares its plan cells
  const gs = tops.map(e => e.g)
  const near = planGrid(gs)
  tops.forEach((e, at) => {
    const g = gs[at]
    let under = false
    near(at, n => {
      const h = gs[n]
      if (!under && tops[n] !== e && mid(h) > mid(g) + 0.005 && overlaps(g, h, 0) && overlaps(g, h, 2))
        under = true
    })
    if (!under && !e.onDeck) road += g.At || 0
  })
  const deck = els.filter(e => e.kat === 'Lantai jembatan').reduce((s, e) => s + (e.g.At || 0), 0)
  let len = info && info.align && info.align.len ? info.align.len : 0
  if (!len) for (const e of els) if (isCourse(e.kat) && e.g.Lp > len) len = e.g.Lp
  return { road, deck, len }
}
