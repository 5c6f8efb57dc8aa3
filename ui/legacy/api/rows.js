// Analyses and bill rows as the frame modules see them, and rows they send into the bill.

import { S, ahspOf, newRowId, normRab } from '../core/state.js'
import { unit } from '../core/calc.js'
import { num, roundDp } from '../../shared/format.js'
import { normBag } from '../core/sections.js'

const MAX_FIND = 40

export const info = a => ({ k: a.k, n: a.n, s: a.s, hs: unit(a) })

export const ahspInfo = codes =>
  (Array.isArray(codes) ? codes : []).map(k => {
    const a = ahspOf(k)
    return a ? info(a) : null
  })

// match(query, unit) → analyses of the work-list matcher, best first (optional).
export function ahspFind(query, unitText, match) {
  const q = String(query ?? '').trim()
  const found = []
  if (/^[\d.]*\d[\d.]*$/.test(q)) {
    const code = q.replace(/\.$/, '')
    for (const a of S.ahsp || []) {
      if (found.length >= MAX_FIND) break
      if (a.k === code || String(a.k).startsWith(code + '.')) found.push(a)
    }
  } else {
    if (match && q) found.push(...(match(q, unitText) || []))
    const words = q.toLowerCase().split(/\s+/).filter(Boolean)
    if (words.length) {
      let n = 0
      for (const a of S.ahsp || []) {
        if (n >= MAX_FIND) break
        const text = (a.k + ' ' + a.n).toLowerCase()
        if (words.every(w => text.includes(w))) {
          found.push(a)
          n++
        }
      }
    }
  }
  const seen = new Set(),
    out = []
  for (const a of found) {
    if (!a || seen.has(a.k)) continue
    seen.add(a.k)
    out.push(info(a))
    if (out.length >= MAX_FIND) break
  }
  return out
}

const bagName = id => (S.bag || []).find(b => b.id === id)?.n || ''

export const ifcRows = () => (S.rab || []).filter(r => r.ifk).map(r => ({ ifk: r.ifk, a: r.a, v: num(r.v) }))

export function rabRow(i) {
  const r = Number.isInteger(i) ? (S.rab || [])[i] : undefined
  if (!r) return null
  const a = ahspOf(r.a)
  return {
    i,
    id: r.id,
    ifk: r.ifk || '',
    a: r.a,
    n: a?.n || '',
    s: a?.s || '',
    v: num(r.v),
    u: r.u || a?.n || '',
    vs: r.vs || '',
    bag: bagName(r.b),
  }
}

export const rabRows = () =>
  (S.rab || []).map(r => ({
    id: r.id,
    a: r.a,
    v: num(r.v),
    ifk: r.ifk || '',
    bag: bagName(r.b),
    u: r.u || ahspOf(r.a)?.n || '',
  }))

// → number of rows removed; the caller saves and redraws when any.
export function removeIfcRows(keys) {
  const drop = new Set(Array.isArray(keys) ? keys : [])
  const before = S.rab.length
  S.rab = S.rab.filter(r => !(r.ifk && drop.has(r.ifk)))
  return before - S.rab.length
}

// A volume source the user wrote stays; one a module wrote follows its next send.
const MODULE_SOURCES = ['Model IFC', 'Data ukur penampang']
const ownSource = vs => !vs || MODULE_SOURCES.some(p => String(vs).startsWith(p))

const validVolume = v => typeof v === 'number' && Number.isFinite(v) && v >= 0
const usable = it => it && ahspOf(it.a) && validVolume(it.v)
const DIFF = 0.000001

// Whether a send would change the model rows (the test before the automatic revision).
export function sendChanges(items, opts = {}) {
  if ((opts.dropIfk || []).length || (opts.drop || []).length) return true
  const byKey = new Map(S.rab.filter(r => r.ifk).map(r => [r.ifk, r]))
  return items.some(it => {
    if (!usable(it)) return false
    const r = byKey.get(it.ifk)
    return !r || Math.abs(roundDp(it.v, 3) - num(r.v)) > DIFF
  })
}

const newBagId = () => 'bim' + Date.now().toString(36) + Math.random().toString(36).slice(2, 6).padEnd(4, '0')

function bagFor(name, rank) {
  const had = S.bag.find(b => b.n === name)
  if (had) return had.id
  const b = { id: newBagId(), n: name }
  const mine = Object.hasOwn(rank, name) ? num(rank[name]) : null
  const at = mine == null ? -1 : S.bag.findIndex(x => Object.hasOwn(rank, x.n) && num(rank[x.n]) > mine)
  if (at < 0) S.bag.push(b)
  else S.bag.splice(at, 0, b)
  return b.id
}

const FAR = [1e12]
function cmpOrder(x, y) {
  const a = Array.isArray(x) ? x : FAR,
    b = Array.isArray(y) ? y : FAR
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    const d = num(a[i] ?? 0) - num(b[i] ?? 0)
    if (d) return d
  }
  return 0
}

// Section order; in a section the hand-made rows first, then the model rows by work order.
function sortSent() {
  const pos = new Map(S.bag.map((b, i) => [b.id, i]))
  const prev = new Map(S.rab.map((r, i) => [r, i]))
  const at = r => pos.get(r.b) ?? Infinity
  S.rab.sort(
    (x, y) =>
      at(x) - at(y) ||
      (x.ifk ? 1 : 0) - (y.ifk ? 1 : 0) ||
      (x.ifk && y.ifk ? cmpOrder(x.ro, y.ro) : 0) ||
      prev.get(x) - prev.get(y),
  )
}

// The state part of `addRab`: removals, updates and new rows, order and empty sections.
// The caller makes the safety version and revision first, then saves and redraws.
export function applySend(items, opts = {}) {
  const res = { added: 0, updated: 0, skipped: 0, removed: 0 }
  const dropIfk = new Set(opts.dropIfk || []),
    drop = new Set(opts.drop || [])
  const rank = opts.rank && typeof opts.rank === 'object' ? opts.rank : {}
  const emptied = new Set()
  S.rab = S.rab.filter(r => {
    const gone = r.ifk ? dropIfk.has(r.ifk) : drop.has(r.id)
    if (gone) {
      res.removed++
      emptied.add(r.b)
    }
    return !gone
  })

  const byKey = new Map(S.rab.filter(r => r.ifk).map(r => [r.ifk, r]))
  const used = new Set(S.rab.map(r => r.id))
  for (const it of Array.isArray(items) ? items : []) {
    if (!usable(it)) {
      res.skipped++
      continue
    }
    const v = roundDp(it.v, 3)
    const u = it.u == null ? '' : String(it.u)
    const named = it.bag != null && String(it.bag) !== '' ? String(it.bag) : ''
    const r = it.ifk != null && it.ifk !== '' ? byKey.get(String(it.ifk)) : undefined
    if (r) {
      if (named) {
        const b = bagFor(named, rank)
        if (b !== r.b) {
          emptied.add(r.b)
          r.b = b
        }
      }
      r.a = it.a
      r.v = v
      r.u = u
      if (Array.isArray(it.ro)) r.ro = it.ro.slice()
      if (it.vs != null && ownSource(r.vs)) r.vs = String(it.vs)
      if (it.sg != null && it.sg !== '') r.sg = String(it.sg)
      else delete r.sg
      res.updated++
    } else {
      const row = { id: newRowId(used), a: it.a, v, b: bagFor(named || 'Pekerjaan Lain-lain', rank), u }
      if (it.ifk != null && it.ifk !== '') {
        row.ifk = String(it.ifk)
        byKey.set(row.ifk, row)
      }
      if (Array.isArray(it.ro)) row.ro = it.ro.slice()
      if (it.vs != null && it.vs !== '') row.vs = String(it.vs)
      if (it.sg != null && it.sg !== '') row.sg = String(it.sg)
      S.rab.push(row)
      res.added++
    }
  }

  sortSent()
  const full = new Set(S.rab.map(r => r.b))
  S.bag = S.bag.filter(b => full.has(b.id) || !(emptied.has(b.id) || /\(BIM\)$/.test(b.n)))
  normRab()
  normBag()
  return res
}
