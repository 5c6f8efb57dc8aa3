// What the AHSP and basic-price tabs list for a view state: scopes, searches and counts.
// No markup here.

import { S, isKost } from '../core/state.js'
import { num } from '../../shared/format.js'
import { search, nz } from '../core/search.js'

export const AHSP_MAX = 40
export const HSD_MAX = 150

const billCodes = () => new Set((S.rab || []).map(r => r.a))

export const ahspScope = v => v.av || ((S.rab || []).length ? 'used' : 'all')

export function ahspShown(v) {
  const scope = ahspScope(v)
  const used = billCodes()
  const all = S.ahsp || []
  const keep = scope === 'man' ? a => a.u : scope === 'used' ? a => used.has(a.k) : () => true
  const list = search(v.ahq, v.ahd).filter(keep)
  return {
    scope,
    list,
    counts: { used: used.size, all: all.length, man: all.filter(a => a.u).length },
  }
}

// `need` is the bill's need per basic-item code (`calc().need`).
export const hsdScope = (v, need) => v.hv || (Object.keys(need).length ? 'used' : 'all')

export const unpriced = r => !(num(r.h) > 0)

export function hsdShown(v, need) {
  const scope = hsdScope(v, need)
  const all = (S.hsd || []).map((r, i) => ({ r, i }))
  const inScope =
    scope === 'kost'
      ? all.filter(e => isKost(e.r.k))
      : scope === 'used'
        ? all.filter(e => e.r.k in need)
        : all
  const q = nz(v.hsq)
  const list = inScope.filter(e => (!q || nz(e.r.k + ' ' + e.r.n).includes(q)) && (!v.hz || unpriced(e.r)))
  return {
    scope,
    list,
    filtered: !!(q || v.hz),
    open: inScope.filter(e => unpriced(e.r)).length,
    total: inScope.length,
    counts: { used: Object.keys(need).length, all: all.length, kost: all.filter(e => isKost(e.r.k)).length },
  }
}
