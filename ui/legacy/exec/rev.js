// Frozen copies of the bill, their comparison and the change order. Pure: the bill and the
// revisions are passed in.

import { num } from '../../shared/format.js'

export const MAXREV = 12
export const CUR = 'cur'
const EPS = 1e-9

// [row id, analysis code, description, unit, volume, unit price, section]. The unit price is
// kept as the bill computes it: cut to 4 decimals, a large bill's frozen total would drift a
// few rupiah from the total the bill, recap and reports show for the same estimate.
export const freeze = c =>
  c.rows.map(x => [x.r.id, x.a ? x.a.k : '', x.u, x.a ? x.a.s || '' : '', num(x.r.v), x.hs, x.g])

// "Rev.{k}": one above the highest number in the names (a name without digits counts −1).
export function nextName(revs) {
  let hi = -1
  for (const r of revs || []) {
    const m = /\d+/.exec(String(r.n ?? ''))
    const k = m ? +m[0] : -1
    if (k > hi) hi = k
  }
  return 'Rev.' + (hi + 1)
}

export const newRevId = (now = Date.now()) => 'v' + now.toString(36)

export function makeRev(revs, c, set, note, now = Date.now()) {
  if ((revs || []).length >= MAXREV) return null
  return {
    id: newRevId(now),
    n: nextName(revs),
    t: now,
    note: String(note ?? '').trim(),
    oh: set.oh == null ? 10 : num(set.oh),
    ppn: set.ppn == null ? 11 : num(set.ppn),
    d: freeze(c),
  }
}

// The current bill as a pseudo-revision.
export const curRev = (c, set, now = Date.now()) => ({
  id: CUR,
  n: 'RAB saat ini',
  t: now,
  note: '',
  oh: set.oh == null ? 10 : num(set.oh),
  ppn: set.ppn == null ? 11 : num(set.ppn),
  d: freeze(c),
})

export function revTot(rev) {
  let sub = 0
  for (const d of rev?.d || []) sub += num(d[4]) * num(d[5])
  const rate = num(rev?.ppn)
  return { sub, ppn: (sub * rate) / 100, total: (sub * (100 + rate)) / 100 }
}

const rowOf = d => ({ id: d[0], a: d[1], u: d[2], s: d[3], v: num(d[4]), hs: num(d[5]), g: d[6] })

// Queues of row indexes by a key, taken from the front as partners are used.
function queues(rows, keyOf) {
  const m = new Map()
  rows.forEach((r, i) => {
    const k = keyOf(r)
    const q = m.get(k)
    if (q) q.list.push(i)
    else m.set(k, { list: [i], head: 0 })
  })
  return m
}

function take(m, key, used) {
  const q = m.get(key)
  if (!q) return -1
  while (q.head < q.list.length && used[q.list[q.head]]) q.head++
  if (q.head >= q.list.length) return -1
  const i = q.list[q.head++]
  used[i] = 1
  return i
}

const textKey = r => r.a + '\u0000' + r.u

// Pairs the rows of A (older) and B (newer): by bill row id first, and only then, among the
// rows still unpaired, by analysis code and description. So a copy of a row added above the
// original never takes the original's place.
export function revCmp(A, B) {
  const a = (A?.d || []).map(rowOf),
    b = (B?.d || []).map(rowOf)
  const used = new Uint8Array(a.length)
  const partner = new Int32Array(b.length).fill(-1)
  const byId = queues(a, r => r.id)
  b.forEach((r, i) => {
    partner[i] = take(byId, r.id, used)
  })
  const byText = queues(
    a.filter((_, i) => !used[i]),
    textKey,
  )
  // The second queue holds positions in the filtered list; map them back.
  const rest = []
  a.forEach((_, i) => {
    if (!used[i]) rest.push(i)
  })
  const usedRest = new Uint8Array(rest.length)
  b.forEach((r, i) => {
    if (partner[i] >= 0) return
    const k = take(byText, textKey(r), usedRest)
    if (k >= 0) {
      partner[i] = rest[k]
      used[rest[k]] = 1
    }
  })
  const out = b.map((r, i) => {
    const o = partner[i] >= 0 ? a[partner[i]] : null
    return { g: r.g, u: r.u, s: r.s, a: r.a, A: o, B: r }
  })
  a.forEach((r, i) => {
    if (!used[i]) out.push({ g: r.g, u: r.u, s: r.s, a: r.a, A: r, B: null })
  })
  return out
}

// "baru", "dihapus", "volume & harga", "volume", "harga" or "".
export function remark(p) {
  if (!p.A) return 'baru'
  if (!p.B) return 'dihapus'
  const dv = Math.abs(p.A.v - p.B.v) > EPS,
    dh = Math.abs(p.A.hs - p.B.hs) > 0.01
  return dv && dh ? 'volume & harga' : dv ? 'volume' : dh ? 'harga' : ''
}

export const revById = (revs, id) => (revs || []).find(r => r.id === id) || null

// The change order against the contract revision; null without one.
export function ccoData(revs, krev, cur) {
  const K = revById(revs, krev)
  if (!K) return null
  let kon = 0,
    tb = 0,
    kr = 0
  const L = revCmp(K, cur).map(p => {
    const vk = p.A ? p.A.v : 0,
      va = p.B ? p.B.v : 0
    const hs = p.A ? p.A.hs : p.B.hs
    const dv = va - vk
    const q = { ...p, vk, va, hs, dv, nw: !p.A, tb: dv > 0 ? dv * hs : 0, kr: dv < 0 ? -dv * hs : 0 }
    kon += vk * hs
    tb += q.tb
    kr += q.kr
    return q
  })
  return { K, L, kon, tb, kr, ak: kon + tb - kr, pp: num(K.ppn) / 100 }
}

export const overLimit = d => d.tb > 0.1 * d.kon + 1e-6

// a ÷ b × 100 with 2 decimals and a decimal comma; "-" when b is 0.
export const pct = (a, b) => (b ? ((a / b) * 100).toFixed(2).replace('.', ',') + '%' : '-')
