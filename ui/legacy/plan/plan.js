// The schedule of a computed bill: durations from the AHSP labour and
// equipment coefficients, placement by work logic and site capacity,
// fitting to a contract time, resources per day and amounts per week.
// Pure: the caller passes the bill and the lookups; nothing is stored.

import { esc } from '../../shared/text.js'
import { up } from './round.js'
import { JD, capOf, siteCap, contractDays, jkOf } from './settings.js'
import { anaOf, durOf, partsOf, labOH } from './crew.js'
import { gcat } from './sections.js'
import { techOf, techOrd, techCons, groupsOf, topo } from './tech.js'
import { span } from './place.js'
import { calOf, weekAxis } from './calendar.js'

export { JD, jdEdit, lantaiN, tapak, capOf, siteCap } from './settings.js'
export { unitKind, cname, labName, isBoss } from './words.js'
export { gcat, GCAT, GCN, GREL } from './sections.js'
export { anaOf, durOf, labOH, isMinor, labLoad } from './crew.js'
export { techOf, techOrd, techCons, topo } from './tech.js'
export { spanRun, span } from './place.js'
export { calOf } from './calendar.js'

const SMKK_WHY = 'sepanjang waktu pelaksanaan (biaya penerapan SMKK)'

// Lump-sum items spread over a fixed part of the execution period.
const LUMP = [
  [
    k => k == '1.2',
    T => [1, Math.max(1, Math.min(T, Math.round(T / 10)))],
    'awal pelaksanaan (mobilisasi alat, base camp, laboratorium); demobilisasi termasuk pada nilai yang sama',
  ],
  [k => k == '1.13.(1)' || k == '1.7' || k == '10.1.(28)', T => [1, T], 'sepanjang pelaksanaan'],
  [
    k => k.startsWith('1.20.'),
    T => [1, Math.min(T, 14)],
    'awal pelaksanaan (penyelidikan tanah sebelum pekerjaan tanah dan fondasi)',
  ],
  [k => k.startsWith('10.'), T => [1, T], 'pemeliharaan rutin tersebar sepanjang masa kontrak'],
  [k => k.startsWith('9.1.'), T => [1, T], 'pekerjaan harian sesuai perintah direksi sepanjang pelaksanaan'],
]

// The crew as markup: "<count> <resource>" each, names escaped.
export const crewTxt = (list, P) =>
  list.map(([id, n]) => n + ' ' + esc(P.res[id] ? P.res[id].n : id)).join(', ')

// The fixed facts of one run: roles, constraints, technical list order and
// the pass-1 processing order do not depend on crews. an: per row its crew analysis.
function prepare(rows, an) {
  const roles = rows.map(techOf),
    cons = techCons(roles),
    groups = groupsOf(cons),
    list = techOrd(rows, roles)
  const pos = new Array(rows.length)
  list.forEach((i, p) => {
    pos[i] = p
  })
  const cats = new Map()
  const cat = rows.map(row => {
    if (!cats.has(row.bi)) cats.set(row.bi, gcat(row.g))
    return cats.get(row.bi)
  })
  return { rows, an, roles, cons, groups, cat, list, pos, order: topo(cons, pos, groups) }
}

// c: the computed bill (rows, each with r, a, bi, g, u, j); read only, it is shared.
// env: {jd: stored settings, hsdOf(code) → basic-price row, typ(code) → "A" | "B" | "C"}.
export function plan(c, env) {
  const J = JD(env.jd)
  const ctx = { J, hsdOf: env.hsdOf, typ: env.typ, parts: new Map(), cap: capOf(J), cs: siteCap(J) }
  const rows = c.rows
  const an = rows.map(row => anaOf(row, ctx))
  const P = prepare(rows, an),
    Tk = contractDays(J)

  // Placements by crew-day limit t. A probe may stop once it runs past the
  // contract time — that settles "does not fit" without placing the rest;
  // only a complete placement becomes the plan.
  const trials = new Map()
  const place = (t, stopAfter = Infinity) => {
    const had = trials.get(t)
    if (had && !(had.run.cut && stopAfter == Infinity)) return had
    const dur = had ? had.dur : rows.map((row, i) => durOf(row, an[i], t, ctx))
    const trial = { dur, run: span(P, dur, ctx.cs, stopAfter) }
    trials.set(t, trial)
    return trial
  }
  const fits = t => place(t, Tk).run.T <= Tk

  let t = null,
    ok = true,
    final = null
  if (J.mode == 'kontrak' && Tk > 0) {
    let mo = 1
    for (const A of an) if (A && A.oh > 0) mo = Math.max(mo, up(A.oh))
    // At limit mo every crew is already one: the same plan as unbounded.
    if (fits(mo)) {
      t = Infinity
      final = place(mo)
    }
    // Complete at once: when limit 1 does not fit, it is the plan.
    else if (place(1).run.T > Tk) {
      ok = false
      t = 1
    } else {
      // The largest limit that still fits: the smallest crews.
      let lo = 1,
        hi = mo
      while (lo < hi) {
        const m = Math.ceil((lo + hi) / 2)
        if (fits(m)) lo = m
        else hi = m - 1
      }
      t = lo
    }
  }
  const { dur, run } = final || place(t)
  const T = run.T

  const it = rows.map((row, i) => ({
    o: row,
    A: an[i],
    sug: dur[i].sug,
    sugN: dur[i].sugN,
    n: dur[i].n,
    D: dur[i].D,
    s: run.se[i][0],
    e: run.se[i][1],
    why: run.why[i],
    crew: [],
    eq: [],
  }))

  if (T > 0)
    for (const item of it) {
      if (!item.A) continue
      const code = String(item.o.a.k)
      if (code == 'SMKK') {
        Object.assign(item, { s: 1, e: T, D: T, why: SMKK_WHY })
        continue
      }
      if (+item.o.r.d > 0) continue
      const lump = LUMP.find(([test]) => test(code))
      if (!lump) continue
      let [a, b] = lump[1](T)
      a = Math.min(Math.max(a, 1), T)
      b = Math.min(Math.max(b, a), T)
      Object.assign(item, { s: a, e: b, D: b - a + 1, why: lump[2] })
    }

  const { res, people } = resourcesOf(it, ctx, T)
  const cal = calOf(J, T),
    axis = weekAxis(cal, J.hk, T)
  const W = T > 0 ? Math.max(1, axis.wof(T)) : 1
  const wk = new Array(W).fill(0),
    wkTk = new Array(W).fill(0)
  for (const item of it) {
    if (!item.D || !item.s) continue
    const share = (+item.o.j || 0) / item.D
    for (let d = item.s; d <= item.e; d++) wk[axis.wof(d) - 1] += share
  }
  for (let d = 1; d <= T; d++) {
    const w = axis.wof(d) - 1
    if (people[d] > wkTk[w]) wkTk[w] = people[d]
  }

  const result = {
    it,
    res,
    T,
    W,
    wk,
    wkTk,
    J,
    Tk,
    ok,
    t,
    gs: run.gs,
    cs: ctx.cs,
    kal: axis.kal,
    ideal: t === null,
    cal: !!cal,
    wof: axis.wof,
    pos: axis.pos,
    posE: axis.posE,
    wlab: axis.wlab,
    dt: axis.dt,
  }
  if (cal) {
    result.dts = cal.dts
    result.t0 = cal.t0
  }
  return result
}

// Labour and equipment parts of an analysis, one per resource with the
// coefficients summed; once per analysis, as many rows share one.
function crewParts(a, ctx, cache) {
  let list = cache.get(a)
  if (list) return list
  const merged = new Map()
  for (const p of partsOf(a, ctx)) {
    if ((p.t != 'A' && p.t != 'C') || !(p.q > 0)) continue
    const had = merged.get(p.id)
    if (had) had.q += p.q
    else merged.set(p.id, { ...p })
  }
  list = [...merged.values()]
  cache.set(a, list)
  return list
}

// Labour and equipment per day; materials are not scheduled resources.
// Day counts gather in arrays and become {day: count} records at the end.
function resourcesOf(it, ctx, T) {
  const res = {},
    perDay = new Map(),
    J = ctx.J,
    partsCache = new Map()
  for (const item of it) {
    if (!item.A || !item.D || !item.s) continue
    const v = +item.o.r.v,
      D = item.D
    for (const p of crewParts(item.o.a, ctx, partsCache)) {
      const id = p.id,
        q = p.q * v
      if (!(q > 0)) continue
      let r = res[id]
      if (!r) {
        const row = ctx.hsdOf(p.k)
        r = res[id] = {
          k: p.k,
          n: p.n,
          s: (row && row.s) || '',
          h: (row && +row.h) || 0,
          t: p.t,
          q: 0,
          peak: 0,
          day: {},
        }
        perDay.set(id, new Float64Array(T + 1))
      }
      r.q += q
      let n, add
      if (p.t == 'A') {
        const pd = labOH({ q, kind: p.kind }, J)
        n = up(pd / D)
        add = pd / D
      } else {
        n = add = p.kind == 'jam' ? up(q / (D * jkOf(J))) : p.kind == 'hari' ? up(q / D) : 0
      }
      if (!(n > 0)) continue
      ;(p.t == 'A' ? item.crew : item.eq).push([id, n])
      const days = perDay.get(id)
      for (let d = item.s; d <= item.e; d++) days[d] += add
    }
  }
  const people = new Float64Array(T + 1)
  for (const id in res) {
    const r = res[id],
      days = perDay.get(id),
      labour = r.t == 'A'
    for (let d = 1; d <= T; d++) {
      if (!(days[d] > 0)) continue
      // Labour counts are whole persons per day.
      const count = labour ? Math.ceil(days[d] - 1e-6) : days[d]
      r.day[d] = count
      if (count > r.peak) r.peak = count
      if (labour) people[d] += count
    }
  }
  return { res, people }
}
