// The field calculators' computations: mean haul per loop of the mass
// diagram, mean distance from a quarry, and the stored document made whole. No DOM here.

import { isRecord, typed } from '../shared/fields.js'

const sign = v => (v > 0 ? 1 : v < 0 ? -1 : 0)

// ord: mass ordinates [{sta, m}] → {loops, area, moved, avg}.
export function haul(ord) {
  const out = { loops: [], area: 0, moved: 0, avg: 0 }
  if (!Array.isArray(ord) || ord.length < 2) return out
  // Zero points where the line crosses the axis.
  const pts = [ord[0]]
  for (let i = 1; i < ord.length; i++) {
    const p = ord[i - 1],
      q = ord[i]
    if ((p.m > 0 && q.m < 0) || (p.m < 0 && q.m > 0))
      pts.push({ sta: p.sta + ((q.sta - p.sta) * p.m) / (p.m - q.m), m: 0 })
    pts.push(q)
  }
  let cur = null
  for (let i = 1; i < pts.length; i++) {
    const p = pts[i - 1],
      q = pts[i]
    const s = sign(p.m + q.m)
    if (s === 0) continue
    // A loop also ends where the line touches zero and rises again.
    if (!cur || cur.s !== s || p.m === 0) {
      cur = { s, a: p.sta, b: p.sta, area: 0, max: 0, end: 0, moved: 0, avg: 0 }
      out.loops.push(cur)
    }
    cur.b = q.sta
    cur.area += (Math.abs(p.m + q.m) / 2) * (q.sta - p.sta)
    cur.max = Math.max(cur.max, Math.abs(p.m), Math.abs(q.m))
  }
  const last = out.loops[out.loops.length - 1]
  if (last) last.end = Math.abs(ord[ord.length - 1].m)
  for (const l of out.loops) {
    l.moved = Math.max(0, l.max - l.end)
    l.avg = l.moved > 0 ? Math.max(0, (l.area - l.end * (l.b - l.a)) / l.moved) : 0
    out.moved += l.moved
    out.area += l.avg * l.moved
  }
  out.avg = out.moved > 0 ? out.area / out.moved : 0
  return out
}

// m³·km moved beyond the free haul.
export const overhaul = (loops, free) =>
  loops.reduce((t, l) => t + (l.moved * Math.max(0, l.avg - (Number(free) || 0))) / 1000, 0)

const n0 = v => (Number.isFinite(Number(v)) ? Number(v) : 0)

// Mean distance in km from a quarry `off` km from the access point at
// station s to material spread evenly over the road from a to b.
export function quarryDist(a, b, s, off) {
  let lo = n0(a),
    hi = n0(b)
  const at = n0(s)
  if (lo > hi) [lo, hi] = [hi, lo]
  const L = hi - lo
  let mean
  if (!(L > 0)) mean = Math.abs(lo - at)
  else if (at <= lo) mean = (lo + hi) / 2 - at
  else if (at >= hi) mean = at - (lo + hi) / 2
  else mean = ((at - lo) ** 2 + (hi - at) ** 2) / (2 * L)
  return n0(off) + mean / 1000
}

export const KAL_DEFAULTS = () => ({
  fh: 0,
  qry: { a: 0, b: 1000, L: [{ n: 'Quarry 1', mat: 'Agregat / batu pecah', s: 0, off: 10 }] },
  tl: { a: 0, b: 1000, r: {} },
})

// Top-level merge; unknown fields stay. The lists the views walk are made
// whole and every field of its kind, so an odd stored document cannot break
// a draw or show an object's text.
export function mergeKal(stored) {
  const d = typed({ ...KAL_DEFAULTS(), ...(isRecord(stored) ? stored : {}) }, { fh: 'n' })
  d.qry = isRecord(d.qry) ? typed(d.qry, { a: 's', b: 's' }) : KAL_DEFAULTS().qry
  d.qry.L = (Array.isArray(d.qry.L) ? d.qry.L : [])
    .filter(isRecord)
    .map(q => typed(q, { n: 't', mat: 't', s: 's', off: 'n' }))
  d.tl = isRecord(d.tl) ? typed(d.tl, { a: 's', b: 's' }) : KAL_DEFAULTS().tl
  const r = {}
  if (isRecord(d.tl.r))
    for (const [id, own] of Object.entries(d.tl.r)) if (isRecord(own)) r[id] = typed(own, { a: 's', b: 's' })
  d.tl.r = r
  return d
}
