// Price build-up: basic prices → unit price of an analysis → bill amounts and totals.
// Nothing is stored; the bill is kept only for as long as the state it was computed from.

import { S, hsdOf, dbTyp, hooks, changes } from './state.js'
import { num, fq, roundStep, ROM } from '../../shared/format.js'
import { ownOf, ownSet } from './own.js'

const setNum = (key, dflt) => {
  const v = S.set && S.set[key]
  return v == null ? dflt : num(v)
}

export function base(a) {
  let sum = 0
  for (const c of a.c || []) {
    const row = hsdOf(c.k)
    if (row) sum += num(c.q) * num(row.h)
  }
  return sum
}

export function rH(x) {
  const step = setNum('rhs', 0)
  return step > 0 ? roundStep(x, step) : x
}

// × (100 + oh) / 100 rather than × (1 + oh / 100): 12345 × 1.1 is 13579.500000000002.
export const unit = a => rH((base(a) * (100 + setNum('oh', 10))) / 100)

export const incomplete = a => (a.c || []).some(c => !(num(hsdOf(c.k)?.h) > 0))

export const KJN = { A: 'Upah', B: 'Bahan', C: 'Alat' }

export function typ(code) {
  const t = dbTyp(code)
  if (t) return t
  if (/^L\./.test(code)) return 'A'
  if (/^(E|T|To|G|Ta)\./.test(code)) return 'C'
  if (/^Kost-/.test(code)) return hsdOf(code)?.t || 'B'
  return 'B'
}

// The bill is computed once per change of the state (its change count: saves, replacements,
// `touched`, a price map that moved) and read by every view, report, export and interface call
// until the next. The key also holds the parts the bill reads, by identity, and the three
// settings it reads, so a part assigned anew or a setting written before its save still counts.
// The result is frozen, as every reader shares it: one that rearranges it works on a copy.
let key = [],
  memo = null,
  memoRows = null

const keyOf = () => [changes(), S.rab, S.bag, S.ahsp, S.hsd, S.set, S.set?.oh, S.set?.ppn, S.set?.rhs]

export function calc() {
  const now = keyOf()
  if (!memo || now.some((x, i) => x !== key[i])) {
    memo = freeze(bill())
    memoRows = memo.rows
    key = now
  }
  return memo
}

// The bill after the volume of row `i`, and nothing else, changed since the last bill (a typed
// volume, saved once): the other rows are the last bill's, frozen and equal to what the full
// computation makes, and every sum runs again in row order, so each figure is the full
// computation's own. Anything else since, and it is the full computation.
// The list of rows is frozen when first read: JavaScriptCore freezes an array by moving every
// element into a table, which on a long bill took longer than the rest of a keystroke, and the
// typed row's cells are drawn from its section before anything reads the whole list.
export function calcVolume(i) {
  const now = keyOf()
  const last = memo,
    base = memoRows,
    rab = S.rab || []
  const old = last && base[i]
  if (!old || now[0] !== key[0] + 1 || now.some((x, k) => k > 0 && x !== key[k])) return calc()
  if (old.r !== rab[i] || old.i !== i || base.length !== rab.length) return calc()
  const row = Object.freeze({ ...old, j: old.hs * num(old.r.v) })
  const list = base.slice()
  list[i] = row
  let sub = 0
  const need = Object.create(null)
  for (const line of list) {
    sub += line.j
    if (!line.a) continue
    const v = num(line.r.v)
    for (const c of line.a.c || []) need[c.k] = (need[c.k] || 0) + num(c.q) * v
  }
  const gs = last.gs.map(g => {
    if (g.rows.indexOf(old) < 0) return g
    let sum = 0
    const grows = g.rows.map(x => (x === old ? row : x))
    for (const x of grows) sum += x.j
    return Object.freeze({ ...g, rows: Object.freeze(grows), sum })
  })
  const ppn = (sub * setNum('ppn', 11)) / 100
  let rows = null
  const c = {
    get rows() {
      return (rows ||= Object.freeze(list))
    },
    used: last.used,
    need: Object.freeze(need),
    sub,
    ppn,
    total: sub + ppn,
  }
  c.gs = Object.freeze(gs)
  c.rk = last.rk
  memo = Object.freeze(c)
  memoRows = list
  key = now
  return memo
}

// The result's own records; the bill rows `r` and analyses `a` it points to are the state's.
function freeze(c) {
  for (const row of c.rows) Object.freeze(row)
  for (const g of c.gs) Object.freeze(Object.freeze(g).rows)
  for (const x of [c.rows, c.used, c.need, c.gs, c.rk]) Object.freeze(x)
  return Object.freeze(c)
}

function bill() {
  const bag = S.bag || [],
    rab = S.rab || []
  const pos = new Map()
  bag.forEach((b, i) => {
    if (!pos.has(b.id)) pos.set(b.id, i)
  })
  const bis = rab.map(r => pos.get(r.b) ?? 0)
  const usedIdx = [...new Set(bis)].sort((x, y) => x - y)
  const rk = {},
    groups = new Map()
  usedIdx.forEach((bi, rank) => {
    rk[bi] = rank
    const b = bag[bi] || {}
    groups.set(bi, { id: b.id, n: b.n ?? '', no: ROM(rank + 1), rows: [], sum: 0 })
  })

  // First match per code, as a linear search would find it; unit prices once per analysis.
  const byCode = new Map()
  for (const a of S.ahsp || []) if (!byCode.has(a.k)) byCode.set(a.k, a)
  const hsOf = new Map()

  const rows = [],
    used = [],
    need = Object.create(null)
  const seen = new Set()
  let sub = 0
  rab.forEach((r, i) => {
    const a = byCode.get(r.a)
    let hs = 0
    if (a) {
      hs = hsOf.get(a)
      if (hs === undefined) hsOf.set(a, (hs = unit(a)))
    }
    const v = num(r.v)
    const j = hs * v
    sub += j
    const bi = bis[i],
      grp = groups.get(bi)
    const k = grp.rows.length + 1
    const row = { r, i, hs, j, bi, g: grp.n, k, no: grp.no + '.' + k, u: r.u || (a && a.n) || '' }
    if (a) row.a = a
    grp.rows.push(row)
    grp.sum += j
    rows.push(row)
    if (a) {
      if (!seen.has(a)) {
        seen.add(a)
        used.push(a)
      }
      for (const c of a.c || []) need[c.k] = (need[c.k] || 0) + num(c.q) * v
    }
  })
  const ppn = (sub * setNum('ppn', 11)) / 100
  return { rows, used, need, sub, ppn, total: sub + ppn, gs: [...groups.values()], rk }
}

// The total as the recap shows it under "Dibulatkan".
export const bulat = total => roundStep(total, 1000)

// Money of the bill's needs split into labour (A), material (B) and equipment (C).
export function needCost(c) {
  const out = { A: 0, B: 0, C: 0 }
  for (const k in c.need) out[typ(k)] += c.need[k] * num(hsdOf(k)?.h)
  return out
}

export function hsSrc(row) {
  const k = row.k,
    set = S.set || {}
  const note = ownOf(set.src, k)
  if (note) return note
  if (hooks.isAutoP && hooks.isAutoP(row)) {
    const esk = num(set.esk)
    const loc = !set.loc || set.loc === '_lain' ? 'lokasi proyek' : set.loc
    const ikk = hooks.locIkk ? hooks.locIkk() : 100
    const head = esk
      ? 'Harga acuan × (1 ' + (esk > 0 ? '+ ' : '− ') + fq(Math.abs(esk)) + '%) × IKK BPS 2025 '
      : 'Harga acuan × IKK BPS 2025 '
    return head + loc + ' (' + fq(ikk) + ') ÷ 100'
  }
  const sa = ownOf(set.sa, k)
  if (sa) return sa
  return num(row.h) > 0 ? 'Estimasi' : ''
}

export function setSa(code, text) {
  if (!S.set.sa) S.set.sa = {}
  if (text) ownSet(S.set.sa, code, text)
  else delete S.set.sa[code]
}
