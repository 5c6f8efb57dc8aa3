// The bill recomputed from the raw estimate, apart from the bill computation, so that the
// two can be held against each other: the same figures by a second road.

import { S } from '../core/state.js'
import { num, roundStep } from '../../shared/format.js'

const setNum = (set, key, dflt) => (set[key] == null ? dflt : num(set[key]))

export function indep(state = S) {
  const set = state.set || {}
  const price = new Map()
  for (const h of state.hsd || []) price.set(h.k, num(h.h)) // the last of a repeated code wins
  const ana = new Map()
  for (const a of state.ahsp || []) if (!ana.has(a.k)) ana.set(a.k, a)

  const bag = state.bag || []
  const known = new Set(bag.map(b => b.id))
  const first = bag.length ? bag[0].id : undefined
  const oh = setNum(set, 'oh', 10),
    step = setNum(set, 'rhs', 0)
  const unitOf = new Map()
  const R = {},
    G = {}
  let it = 0
  for (const r of state.rab || []) {
    const a = ana.get(r.a)
    let hs = 0
    if (a) {
      hs = unitOf.get(a)
      if (hs === undefined) {
        let cost = 0
        for (const c of a.c || []) cost += num(c.q) * (price.get(c.k) || 0)
        hs = (cost * (100 + oh)) / 100
        if (step > 0) hs = roundStep(hs, step)
        unitOf.set(a, hs)
      }
    }
    const j = hs * num(r.v)
    R[r.id] = j
    const g = known.has(r.b) ? r.b : first
    G[g] = (Object.hasOwn(G, g) ? G[g] : 0) + j
    it += j
  }
  let gs = 0
  for (const k in G) gs += G[k]
  const ppn = (it * setNum(set, 'ppn', 11)) / 100
  return { R, G, it, gs, ppn, total: it + ppn }
}
