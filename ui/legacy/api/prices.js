// Basic prices, the database lock and price provenance for the price module.

import { S, DB, hooks, hsdOf, buildHM } from '../core/state.js'
import { calc, unit, typ, hsSrc } from '../core/calc.js'
import { num, roundDp } from '../../shared/format.js'
import { cutText } from '../../shared/text.js'

const SRC_MAX = 200

const isAuto = r => (hooks.isAutoP ? !!hooks.isAutoP(r) : r.a === 1)

export const hsdList = () =>
  (S.hsd || []).map(r => ({
    k: r.k,
    n: r.n,
    s: r.s,
    h: num(r.h),
    t: typ(r.k),
    src: hsSrc(r),
    auto: isAuto(r),
  }))

export function hsdUsed() {
  const codes = new Set()
  for (const a of calc().used) for (const c of a.c || []) codes.add(c.k)
  return [...codes]
}

// → number of prices set; the caller saves and redraws when any.
export function hsdSet(list) {
  let n = 0
  for (const e of Array.isArray(list) ? list : []) {
    const row = e && hsdOf(e.k)
    if (!row || typeof e.h !== 'number' || !Number.isFinite(e.h) || e.h < 0) continue
    row.h = roundDp(e.h, 2)
    delete row.a
    if (e.src != null) {
      if (!S.set.src) S.set.src = {}
      const note = cutText(e.src, SRC_MAX)
      if (note) S.set.src[row.k] = note
      else delete S.set.src[row.k]
    }
    n++
  }
  if (n) buildHM()
  return n
}

export function lockInfo() {
  const lock = S.set && S.set.lock
  return {
    on: !!lock,
    v: lock?.v || '',
    t: lock?.t || '',
    n: lock?.a ? Object.keys(lock.a).length : 0,
    dbv: DB.v,
  }
}

export function srcInfo() {
  const rows = calc().used.map(a => ({
    k: a.k,
    n: a.n,
    s: a.s,
    g: typeof a.g === 'string' ? a.g : '',
    nt: a.nt || '',
    u: !!a.u,
    lk: !!a.lk,
    hs: unit(a),
    comp: (a.c || []).map(c => {
      const row = hsdOf(c.k)
      return {
        k: c.k,
        n: row?.n || c.n || c.k,
        s: row?.s || '',
        q: num(c.q),
        h: num(row?.h),
        src: row ? hsSrc(row) : '',
      }
    }),
  }))
  return { db: DB.v, lock: S.set?.lock?.v || '', oh: num(S.set?.oh ?? 10), rows }
}
