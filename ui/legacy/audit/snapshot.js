// The price build-up as the audit trail compares it: the prices of every component in use,
// the component lists of the used analyses and one entry per bill row, with the sums.

import { S, hsdOf } from '../core/state.js'
import { num } from '../../shared/format.js'

// As `calc` reads them: an absent key is its default, anything else read as a number.
const setNum = (set, key, dflt) => (set[key] == null ? dflt : num(set[key]))

// c: the computed bill of the current state.
export function audSnap(c, t = Date.now()) {
  const set = S.set || {}
  const h = Object.create(null),
    A = Object.create(null)
  for (const a of c.used) {
    const list = []
    for (const comp of a.c || []) {
      const k = comp.k
      if (!(k in h)) {
        const row = hsdOf(k)
        h[k] = [row ? num(row.h) : 0, (row && row.n) || k, (row && row.s) || '']
      }
      list.push([k, num(comp.q), comp.n || ''])
    }
    A[a.k] = list
  }
  const R = c.rows.map(row => [
    row.r.id,
    row.r.a,
    num(row.r.v),
    row.hs,
    row.j,
    row.u,
    row.no,
    (row.a && row.a.s) || '',
  ])
  return {
    t,
    oh: setNum(set, 'oh', 10),
    ppn: setNum(set, 'ppn', 11),
    rs: setNum(set, 'rhs', 0),
    h,
    A,
    R,
    sub: c.sub,
    tot: c.total,
  }
}

// A stored snapshot the trail can compare with (it may come from a file).
export const isSnap = s =>
  !!s &&
  typeof s === 'object' &&
  !!s.h &&
  typeof s.h === 'object' &&
  !!s.A &&
  typeof s.A === 'object' &&
  Array.isArray(s.R) &&
  Number.isFinite(s.sub) &&
  Number.isFinite(s.tot)
