// What decides an item's duration: its key worker or lead machine, the
// crew chosen for it, and the resulting days.

import { up, down } from './round.js'
import { jkOf, maOf, cbOf } from './settings.js'
import { cname, unitKind, isBoss, isLead, matchAny, word } from './words.js'

// ctx: {J, hsdOf, typ, cap, cs, parts: Map} — one per planning run; crewOf
// keeps its cache on it too.

// Component facts of one analysis, resolved once per run: many bill rows
// share an analysis.
export function partsOf(a, ctx) {
  let parts = ctx.parts.get(a)
  if (parts) return parts
  parts = (a.c || []).map(comp => {
    const t = ctx.typ(comp.k),
      row = ctx.hsdOf(comp.k),
      n = cname(comp, ctx)
    return {
      k: comp.k,
      q: +comp.q || 0,
      t,
      n,
      id: comp.k + '|' + n,
      kind: unitKind(row && row.s),
      lead: t == 'C' && isLead(n),
    }
  })
  ctx.parts.set(a, parts)
  return parts
}

// Labour coefficient in person-days.
export const labOH = (part, J) => (part.kind == 'jam' ? part.q / jkOf(J) : part.q)

const POUR = ['beton', 'pengecoran', word('cor')]
const NOT_POUR = ['lantai kerja', 'pracetak', 'precast']

function isPour(row) {
  const text = ((row.r.u || '') + ' ' + (row.a.n || '')).toLowerCase()
  return (
    matchAny(text, POUR) &&
    !matchAny(text, NOT_POUR) &&
    String(row.a.s || '')
      .trim()
      .toLowerCase() == 'm3'
  )
}

const bossBy = (lab, word) => lab.findIndex(e => e.n.toLowerCase().includes(word))

// The row-independent facts of an analysis, once per run: its labour merged
// by resource, its lead machine, the key worker and foreman among the
// labour (by index) and its equipment with a time unit. Rows then only
// scale them, so a bill of many rows on few analyses allocates little.
function crewOf(a, ctx) {
  const cache = ctx.crews || (ctx.crews = new Map())
  let crew = cache.get(a)
  if (crew) return crew
  const J = ctx.J,
    jk = jkOf(J),
    parts = partsOf(a, ctx)

  const lab = [],
    labIds = []
  for (const p of parts)
    if (p.t == 'A' && p.q > 0) {
      const q = labOH(p, J),
        at = labIds.indexOf(p.id)
      if (at >= 0) lab[at].q += q
      else {
        labIds.push(p.id)
        lab.push({ k: p.k, q, n: p.n })
      }
    }

  let lead = null
  for (const p of parts)
    if (p.lead && p.q > 0 && p.kind) {
      const q = p.kind == 'jam' ? p.q / jk : p.q
      if (!lead || q > lead.q) lead = { k: p.k, q, n: p.n }
    }

  let worker = -1,
    boss = -1
  if (lab.length) {
    const all = lab.map((e, i) => i),
      workers = all.filter(i => !isBoss(lab[i].n))
    const pool = workers.length ? workers : all
    worker = pool[0]
    for (const i of pool) if (lab[i].q > lab[worker].q) worker = i
    boss = bossBy(lab, 'mandor')
    if (boss < 0) boss = bossBy(lab, 'kepala')
  }

  const timed = parts.filter(p => p.t == 'C' && p.kind)
  crew = { lab, lead, worker, boss, timed, pours: new Map() }
  cache.set(a, crew)
  return crew
}

// Whether the row pours concrete; its text may differ from the analysis name.
function pours(row, crew) {
  const u = row.r.u || ''
  if (!crew.pours.has(u)) crew.pours.set(u, isPour(row))
  return crew.pours.get(u)
}

export function anaOf(row, ctx) {
  const a = row.a,
    v = +row.r.v
  if (!a || !(v > 0)) return null
  const J = ctx.J,
    jk = jkOf(J),
    crew = crewOf(a, ctx)
  // Each row gets its own labour records: they are part of its result.
  const lab = crew.lab.map(e => ({ k: e.k, q: e.q, n: e.n }))

  const lead = crew.lead
  if (lead && lead.q * v >= 0.05 - 1e-9) {
    let oh = lead.q * v
    // Concrete goes in by segments, not hundreds of m³ in one day.
    if (pours(row, crew)) oh = Math.max(oh, v / cbOf(J))
    const key = { k: lead.k, q: lead.q, n: lead.n, alat: 1 }
    return { key, lab, oh, prod: v / oh, bo: null, span: Math.max(1, maOf(J)), mech: 1 }
  }

  if (lab.length) {
    const key = lab[crew.worker],
      bo = crew.boss >= 0 ? lab[crew.boss] : null
    return { key, lab, oh: key.q * v, prod: 1 / key.q, bo, span: bo ? key.q / bo.q : 0 }
  }

  let d = 0
  for (const p of crew.timed) d = Math.max(d, p.kind == 'jam' ? (p.q * v) / jk : p.q * v)
  return { lab, oh: 0, days: crew.timed.length ? Math.max(1, up(d)) : 0 }
}

// A: the row's crew analysis (`anaOf`); t: null in ideal mode, else the per-item day limit
// (Infinity = unbounded).
export function durOf(row, A, t, ctx) {
  const r = row.r,
    J = ctx.J
  if (!A) return { sug: 0, sugN: 0, n: 0, D: 0 }
  const manual = +r.d > 0 ? up(+r.d) : 0

  if (!A.oh) {
    const fit = Math.max(1, down((J.kt * J.hk) / 7))
    const D = manual || (t !== null && J.kt > 0 && A.days > fit ? fit : A.days)
    return { sug: A.days, sugN: 0, n: 0, D }
  }

  let crew =
    t === null ? Math.min(Math.max(1, down(A.span)), Math.max(1, up(A.oh))) : Math.max(1, up(A.oh / t))
  crew = Math.min(crew, A.mech ? Math.max(1, maOf(J)) : ctx.cap)
  if (ctx.cs > 0 && A.key.q > 0) {
    // Crews come with their helpers: the site holds people, not key workers.
    const r = A.lab.reduce((sum, e) => sum + e.q, 0) / A.key.q
    if (r > 0) crew = Math.min(crew, Math.max(1, down((ctx.cs * (t === null ? 0.5 : 1)) / r)))
  }
  const sug = Math.max(1, up(A.oh / crew))

  if (manual) return { sug, sugN: crew, n: Math.max(1, up(A.oh / manual)), D: manual }
  if (+r.n > 0) return { sug, sugN: crew, n: +r.n, D: Math.max(1, up(A.oh / +r.n)) }
  return { sug, sugN: crew, n: crew, D: sug }
}

export const isMinor = (A, D) => (D <= 1 && A.oh <= 1.5 + 1e-9) || !A.oh

// Persons on site per day, fractional.
export const labLoad = (A, v, D) => (A.lab.reduce((sum, e) => sum + e.q, 0) * v) / D
