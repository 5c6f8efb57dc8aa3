// What moved the bill sum between two snapshots: each difference is measured alone on the
// state reached by the kinds before it, in the order prices → coefficients → items →
// settings; what the single effects do not explain together is the rest.

import { roundStep } from '../../shared/format.js'
import { near } from '../core/near.js'

const own = (o, k) => Object.prototype.hasOwnProperty.call(o, k)
const priceIn = (h, k) => (own(h, k) ? h[k][0] : 0)
const overlay = (a, b) => Object.assign(Object.create(null), a, b)

// Unit price of one component list, figured as `calc` figures it so that equal states give
// equal sums to the last bit. price(k) → the price of a component code.
function unitOf(list, price, oh, rs) {
  let d = 0
  for (const c of list) d += c[1] * price(c[0])
  const u = (d * (100 + oh)) / 100
  return rs > 0 ? roundStep(u, rs) : u
}

// Unit prices per analysis code, each figured once.
function units(h, A, oh, rs) {
  const memo = new Map()
  const price = k => priceIn(h, k)
  return code => {
    let u = memo.get(code)
    if (u === undefined) {
      u = own(A, code) ? unitOf(A[code], price, oh, rs) : 0
      memo.set(code, u)
    }
    return u
  }
}

// The bill sum recomputed from snapshot maps; rows whose analysis is not in A add nothing.
export function audSub(h, A, R, oh, rs) {
  const u = units(h, A, oh, rs)
  let s = 0
  for (const r of R) if (own(A, r[1])) s += u(r[1]) * r[2]
  return s
}

// Volume per analysis code over the rows.
function volumes(R) {
  const v = new Map()
  for (const r of R) v.set(r[1], (v.get(r[1]) || 0) + r[2])
  return v
}

// Each effect below equals one recomputation of the bill sum with only that difference
// applied, minus the sum it starts from; only the rows it touches are figured.

function prices(o, n, V, ch) {
  const users = new Map() // component code → used analyses that hold it
  for (const a in o.A) {
    if (!V.get(a)) continue
    for (const c of o.A[a]) {
      const l = users.get(c[0])
      if (!l) users.set(c[0], [a])
      else if (l[l.length - 1] !== a) l.push(a)
    }
  }
  const base = units(o.h, o.A, o.oh, o.rs)
  for (const k in o.h) {
    if (!own(n.h, k) || n.h[k][0] === o.h[k][0]) continue
    const p = n.h[k][0]
    const price = x => (x === k ? p : priceIn(o.h, x))
    let e = 0
    for (const a of users.get(k) || []) e += (unitOf(o.A[a], price, o.oh, o.rs) - base(a)) * V.get(a)
    ch.push(['Harga', n.h[k][1] + ' (' + k + ')', o.h[k][0], p, e, 'rp', n.h[k][2]])
  }
}

// Components are matched by code and own name; a repeated pair by its occurrence.
function compKeys(list) {
  const seen = new Map()
  return list.map(c => {
    const id = c[0] + '\u0000' + c[2]
    const i = seen.get(id) || 0
    seen.set(id, i + 1)
    return id + '\u0000' + i
  })
}

const sameList = (x, y) =>
  x.length === y.length && x.every((c, i) => c[0] === y[i][0] && c[1] === y[i][1] && c[2] === y[i][2])

function coefficients(o, n, hM, V, ch) {
  const price = k => priceIn(hM, k)
  for (const a in o.A) {
    if (!own(n.A, a)) continue
    const old = o.A[a],
      now = n.A[a]
    if (sameList(old, now)) continue
    const ok = compKeys(old),
      nk = compKeys(now)
    const at = new Map(ok.map((k, i) => [k, i]))
    const kept = new Set(nk)
    const vol = V.get(a) || 0
    const u0 = unitOf(old, price, o.oh, o.rs)
    const effect = list => (unitOf(list, price, o.oh, o.rs) - u0) * vol
    const label = c => (c[2] || (own(hM, c[0]) && hM[c[0]][1]) || c[0]) + ' di AHSP ' + a
    now.forEach((c, j) => {
      const i = at.get(nk[j])
      if (i === undefined) {
        ch.push(['Koefisien', label(c) + ' (komponen baru)', null, c[1], effect([...old, c]), 'n'])
      } else if (old[i][1] !== c[1]) {
        const list = old.slice()
        list[i] = c
        ch.push(['Koefisien', label(c), old[i][1], c[1], effect(list), 'n'])
      }
    })
    old.forEach((c, i) => {
      if (kept.has(ok[i])) return
      const list = old.filter((_, x) => x !== i)
      ch.push(['Koefisien', label(c) + ' (komponen dihapus)', c[1], null, effect(list), 'n'])
    })
  }
}

const rowLabel = r => r[6] + ' ' + r[5]

// For each new row its previous entry (or none), and the previous rows that are gone.
// Rows mostly keep their places, so ids are looked up only past the first difference.
function pair(o, n) {
  const prev = new Array(n.R.length)
  let byId = null
  for (let i = 0; i < n.R.length; i++) {
    const r = n.R[i],
      p = o.R[i]
    if (p && p[0] === r[0]) {
      prev[i] = p
      continue
    }
    if (!byId) {
      byId = new Map()
      for (const q of o.R) if (!byId.has(q[0])) byId.set(q[0], q)
    }
    prev[i] = byId.get(r[0])
  }
  const gone = []
  if (byId || o.R.length !== n.R.length) {
    const ids = new Set(n.R.map(r => r[0]))
    for (const q of o.R) if (!ids.has(q[0])) gone.push(q)
  }
  return { prev, gone }
}

function items(o, n, hM, aM, rows, ch) {
  const u = units(hM, aM, o.oh, o.rs)
  n.R.forEach((r, i) => {
    const p = rows.prev[i]
    if (!p) {
      ch.push(['Item baru', rowLabel(r), null, r[2], u(r[1]) * r[2], 'v', r[7]])
      return
    }
    if (p[1] !== r[1]) ch.push(['Kode AHSP item', rowLabel(r), p[1], r[1], (u(r[1]) - u(p[1])) * p[2], 's'])
    if (p[2] !== r[2]) ch.push(['Volume', rowLabel(r), p[2], r[2], u(p[1]) * (r[2] - p[2]), 'v', r[7]])
  })
  for (const p of rows.gone) ch.push(['Item dihapus', rowLabel(p), p[2], null, -u(p[1]) * p[2], 'v', p[7]])
}

function settings(o, n, hM, aM, ch) {
  const S3 = audSub(hM, aM, n.R, o.oh, o.rs)
  const ohNew = o.oh === n.oh ? S3 : audSub(hM, aM, n.R, n.oh, o.rs)
  if (o.oh !== n.oh) ch.push(['Pengaturan', 'BU&K (%)', o.oh, n.oh, ohNew - S3, 'n'])
  if (o.rs !== n.rs) ch.push(['Pengaturan', 'Pembulatan harga satuan (Rp)', o.rs, n.rs, n.sub - ohNew, 'n'])
  if (o.ppn !== n.ppn)
    ch.push(['Pengaturan', 'PPN (%)', o.ppn, n.ppn, n.tot - (n.sub * (100 + o.ppn)) / 100, 'n', '', 1])
}

const MOVED = 1e-6
const EF_MAX = 40

function affected(n, rows) {
  const out = []
  for (let i = 0; i < n.R.length; i++) {
    const r = n.R[i],
      p = rows.prev[i]
    if (!p || (Math.abs(r[3] - p[3]) <= MOVED && Math.abs(r[4] - p[4]) <= MOVED)) continue
    out.push([r[6], r[5], p[3], r[3], p[2], r[2], p[4], r[4], r[7]])
  }
  return out
}

// o, n: the previous and the new snapshot. → the entry, or null when nothing tracked moved.
export function attribute(o, n) {
  const ch = []
  const V = volumes(o.R)
  prices(o, n, V, ch)
  const hM = overlay(o.h, n.h)
  coefficients(o, n, hM, V, ch)
  const aM = overlay(o.A, n.A)
  const rows = pair(o, n)
  items(o, n, hM, aM, rows, ch)
  settings(o, n, hM, aM, ch)
  const ef = affected(n, rows)
  if (!ch.length && !ef.length && near(n.sub, o.sub) && near(n.tot, o.tot)) return null
  let explained = 0
  for (const c of ch) if (!c[7]) explained += c[4]
  return {
    t: n.t,
    ch,
    ef: ef.slice(0, EF_MAX),
    en: ef.length,
    s0: o.sub,
    s1: n.sub,
    t0: o.tot,
    t1: n.tot,
    rest: n.sub - o.sub - explained,
  }
}
