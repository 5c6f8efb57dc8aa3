// Merging the built-in AHSP database into the estimate, the migration when the
// database version changed, and the per-project lock of analysis coefficients.

import { S, DB, DBK, ahspOf, hsdOf, buildHM, normRab, migKost } from './state.js'
import { unit } from './calc.js'
import { normBag } from './sections.js'
import { nextCode } from './search.js'
import { num } from '../../shared/format.js'
import { ownSet } from './own.js'

const srcLabel = (w, sr) =>
  (w === 1 ? 'Normatif (pekerjaan harian)' : 'Informatif') + (sr === 4 ? ' · lump sum / harga paket' : '')

// A database analysis [code, name, unit, section, note, comps, -, w, sr] in state form.
export function toAnalysis(x) {
  return {
    k: x[0],
    n: x[1],
    s: x[2],
    d: DB.d[x[3]] ?? '',
    g: srcLabel(x[7], x[8]),
    nt: x[4] || '',
    w: x[7],
    sr: x[8],
    c: x[5].map(([hi, q]) => ({ k: DB.h[hi][0], q })),
  }
}

let dbIndex = null,
  dbIndexOf = null
function dbAnalysis(code) {
  if (dbIndexOf !== DB) {
    dbIndex = new Map()
    for (const x of DB.a) if (!dbIndex.has(x[0])) dbIndex.set(x[0], x)
    dbIndexOf = DB
  }
  const x = dbIndex.get(code)
  return x && toAnalysis(x)
}

const deepCopy = o => JSON.parse(JSON.stringify(o))

// Manual analyses whose code the database now uses move to a free code, with their rows.
function freeManualCodes(man) {
  const builtIn = new Set(DB.a.map(x => x[0]))
  const taken = [...builtIn, ...man.map(a => a.k)]
  const moved = []
  for (const a of man) {
    if (!builtIn.has(a.k)) continue
    const to = nextCode('AM.', taken)
    taken.push(to)
    moved.push({ from: a.k, to })
    for (const r of S.rab || []) if (r.a === a.k) r.a = to
    if (S.recent) S.recent = S.recent.map(k => (k === a.k ? to : k))
    a.k = to
  }
  return moved
}

export const movedNotice = moved =>
  moved
    .map(
      m =>
        'Analisa manual ' +
        m.from +
        ' dipindah ke kode ' +
        m.to +
        ' karena kode itu kini dipakai database AHSP.',
    )
    .join(' ')

// The database analyses in database order, the lock laid over them, then the manual ones.
export function rebuildAhsp() {
  const man = (S.ahsp || []).filter(a => a.u)
  const moved = freeManualCodes(man)
  S.ahsp = [...DB.a.map(toAnalysis), ...man]
  lockApply()
  return moved
}

/**
 * Rebuilds the built-in analyses and, on a new database version, migrates prices and rows.
 * `beforeReplace(snapshot, reason)` receives a copy of the state before a migration removes
 * bill rows. Returns {notice, removed, unpriced, moved}; the page shows a notice 900 ms
 * later for 9 s.
 */
export function initDB(opts = {}) {
  const oldDbv = S.dbv
  const migrating = oldDbv !== DB.v
  const before = migrating && oldDbv && opts.beforeReplace ? deepCopy(S) : null
  if (!S.set) S.set = {}
  if (!Array.isArray(S.hsd)) S.hsd = []
  if (!Array.isArray(S.rab)) S.rab = []

  migKost()
  const moved = rebuildAhsp()

  const notes = []
  let removed = 0,
    unpriced = 0
  if (migrating) {
    if (oldDbv) {
      const known = new Set(S.ahsp.map(a => a.k))
      const keep = S.rab.filter(r => known.has(r.a))
      removed = S.rab.length - keep.length
      if (removed && opts.beforeReplace) opts.beforeReplace(before, 'dbv')
      S.rab = keep
    } else {
      S.rab = []
    }
    const carried = oldDbv ? S.hsd : []
    const old = new Map()
    for (const r of carried) if (!old.has(r.k)) old.set(r.k, r)
    S.hsd = [
      ...DB.h.map(([k, n, s]) => {
        const o = old.get(k)
        return o ? { ...o, k, n, s, h: num(o.h) } : { k, n, s, h: 0 }
      }),
      ...carried.filter(r => !DBK.has(r.k)),
    ]
    if (oldDbv) {
      unpriced = countUnpriced()
      notes.push('Database AHSP Jalantara diperbarui (' + DB.v + '): harga lama tetap dipakai.')
      if (unpriced)
        notes.push(
          unpriced +
            ' komponen yang dipakai RAB belum berharga – buka Harga dasar → Terapkan harga otomatis.',
        )
      if (removed) notes.push(removed + ' item RAB dengan kode analisa lama dilepas.')
    }
    S.dbv = DB.v
  }
  if (moved.length) notes.push(movedNotice(moved))

  normRab()
  normBag()
  buildHM()
  return { notice: notes.join(' '), removed, unpriced, moved }
}

// Basic items of the bill's analyses without a price above 0.
function countUnpriced() {
  const price = new Map()
  for (const r of S.hsd) if (!price.has(r.k)) price.set(r.k, num(r.h))
  const codes = new Set(),
    seen = new Set()
  for (const r of S.rab) {
    if (seen.has(r.a)) continue
    seen.add(r.a)
    for (const c of ahspOf(r.a)?.c || []) if (!(price.get(c.k) > 0)) codes.add(c.k)
  }
  return codes.size
}

// The lock keeps every analysis the bill has used since locking.
export function lockSnap() {
  const lock = S.set && S.set.lock
  if (!lock) return
  if (!lock.a) lock.a = {}
  for (const r of S.rab || []) {
    if (Object.hasOwn(lock.a, r.a)) continue
    const a = ahspOf(r.a)
    if (!a || a.u) continue
    ownSet(lock.a, r.a, {
      n: a.n,
      s: a.s,
      d: a.d || '',
      g: typeof a.g === 'string' ? a.g : '',
      c: (a.c || []).map(c => ({ k: c.k, q: c.q, n: c.n || hsdOf(c.k)?.n || '' })),
    })
  }
}

export function lockApply() {
  const locked = S.set && S.set.lock && S.set.lock.a
  if (!locked || !Object.keys(locked).length) return
  const at = new Map()
  S.ahsp.forEach((a, i) => {
    if (!at.has(a.k)) at.set(a.k, i)
  })
  for (const k of Object.keys(locked)) {
    const L = locked[k]
    const a = { k, n: L.n, s: L.s, d: L.d, g: L.g, c: (L.c || []).map(c => ({ ...c })), lk: 1 }
    if (at.has(k)) S.ahsp[at.get(k)] = { ...S.ahsp[at.get(k)], ...a }
    else S.ahsp.push(a)
  }
}

export function lockSet(on) {
  if (on) {
    S.set.lock = { v: DB.v, t: new Date().toISOString().slice(0, 10), a: {} }
    lockSnap()
  } else {
    delete S.set.lock
    initDB()
  }
  return !!S.set.lock
}

const sig6 = q => String(Number(num(q).toPrecision(6)))
const compKey = c =>
  (c || [])
    .map(x => x.k + ':' + sig6(x.q))
    .sort()
    .join('|')

// Locked analyses that the current database would change.
export function lockDiff() {
  const locked = S.set && S.set.lock && S.set.lock.a
  if (!locked) return []
  const out = []
  for (const k of Object.keys(locked)) {
    const L = locked[k]
    const cur = dbAnalysis(k)
    if (cur && compKey(cur.c) === compKey(L.c)) continue
    out.push({ k, n: L.n, s: L.s, hsLock: unit({ c: L.c }), hsNew: cur ? unit(cur) : null, gone: !cur })
  }
  return out
}
