// The technical order of building work inside and across sections:
// reinforcement, formwork and pouring of one element, walls and the
// elements that follow them, plaster, skim coat and paint.

import { matchAny, word, wordStart, lower } from './words.js'

const KPR = ['kolom praktis', 'balok praktis', 'latei']
const BESI = ['pembesian', 'penulangan', 'tulangan', 'wiremesh']
const BEK = ['bekisting', 'begisting', 'perancah']
const COR = [wordStart('beton'), word('cor'), /ready ?mix/]
const NOT_COR = [
  'lantai kerja',
  word('batu'),
  word('bata'),
  'pracetak',
  'precast',
  'rabat',
  'mobilisasi',
  'tiang',
  'gelagar',
  'pemisah jalur',
  'kereb',
  'pedestal',
  'saluran u',
]
const BATA = [/pasangan (?:dinding )?bata/, 'dinding bata', 'batako', 'bata ringan', 'bata beton']
const CAT = ['pengecatan tembok', 'pengecatan dinding', 'cat tembok']
const KEYED = new Set(['besi', 'bek', 'cor', 'lk'])

function roleOf(text, unit) {
  if (matchAny(text, KPR)) return 'kpr'
  if (matchAny(text, BESI)) return 'besi'
  if (matchAny(text, BEK)) return 'bek'
  if (text.includes('lantai kerja') && (text.includes('beton') || text.includes('cor'))) return 'lk'
  if (matchAny(text, COR) && !matchAny(text, NOT_COR) && (unit.includes('m3') || unit.includes('m³')))
    return 'cor'
  if (matchAny(text, BATA)) return 'bata'
  if (text.includes('plester')) return 'pls'
  if (text.includes('acian')) return 'aci'
  if (matchAny(text, CAT)) return 'cat'
  return ''
}

// row: a calc row. The element is the section the row stands in.
export function techOf(row) {
  const text = lower(String(row.u || '')),
    unit = String((row.a && row.a.s) || '').toLowerCase()
  const role = roleOf(text, unit)
  const key = KEYED.has(role) ? String(row.g || '').toLowerCase() || 'kelompok ini' : ''
  return { role, key }
}

// Columns, sloofs and footings get their cage before the formwork closes
// around it; slabs and beams get formwork first.
const cageFirst = key => /^(?:kolom|sloof|telapak)/.test(key)
const RANK = {
  cage: { besi: 0, bek: 1, cor: 2 },
  form: { bek: 0, besi: 1, cor: 2 },
}

// → row indices in technical list order.
export function techOrd(rows, roles) {
  const list = rows.map((_, i) => i).sort((a, b) => rows[a].bi - rows[b].bi || a - b)
  let start = 0
  while (start < list.length) {
    let end = start
    while (end < list.length && rows[list[end]].bi == rows[list[start]].bi) end++
    const byKey = new Map()
    for (let p = start; p < end; p++) {
      const { role, key } = roles[list[p]]
      if (!key || !(role in RANK.cage)) continue
      if (!byKey.has(key)) byKey.set(key, [])
      byKey.get(key).push(p)
    }
    for (const [key, places] of byKey) {
      const rank = cageFirst(key) ? RANK.cage : RANK.form
      const sorted = places
        .map(p => list[p])
        .sort((a, b) => rank[roles[a].role] - rank[roles[b].role] || a - b)
      places.forEach((p, n) => {
        list[p] = sorted[n]
      })
    }
    start = end
  }
  return list
}

const kolomDigit = key => {
  const m = /^kolom ?(\d)/.exec(key)
  return m ? +m[1] : -1
}
const kolomOnly = key => {
  const m = /^kolom ?(\d)$/.exec(key)
  return m ? +m[1] : -1
}
const floorText = key => key.replace(/\d/, d => ' lantai ' + d).replace(/\s+/g, ' ')

// → per row a list of [predecessors, type, lag, reason]; types FS, SS, SS70,
// FF. The rules tie a row to every row of a group (every wall, every
// plaster row), so predecessors is that group's list, shared by all rows
// that follow it: a bill of many walls and plaster rows stays linear.
// A row never stands in a group it follows: the groups are of other roles
// or other elements.
export function techCons(roles) {
  const byKey = new Map(),
    byRole = { bata: [], pls: [], aci: [] }
  let top = -1
  roles.forEach(({ role, key }, i) => {
    if (role in byRole) byRole[role].push(i)
    if (!key) return
    if (!byKey.has(key)) byKey.set(key, { lk: [], besi: [], bek: [], cor: [] })
    byKey.get(key)[role].push(i)
    top = Math.max(top, kolomDigit(key))
  })
  const topCor = top > 1 ? [...byKey].filter(([key]) => kolomOnly(key) == top).flatMap(([, g]) => g.cor) : []
  const slabCor = byKey.has('lantai') ? byKey.get('lantai').cor : []

  return roles.map(({ role, key }) => {
    const out = []
    const after = (preds, type, lag, why) => {
      if (preds.length) out.push([preds, type, lag, why])
    }
    const group = key && byKey.get(key)
    if (group && (role == 'besi' || role == 'bek' || role == 'cor'))
      after(group.lk, 'FS', 0, 'setelah lantai kerja selesai')
    if (group && role == 'cor') {
      const why = 'setelah pembesian dan bekisting ' + floorText(key) + ' selesai'
      after(group.besi, 'FS', 0, why)
      after(group.bek, 'FS', 0, why)
    }
    const floor = kolomOnly(key)
    if (floor >= 2)
      after(
        slabCor,
        'FS',
        7,
        '7 hari setelah cor plat lantai ' + floor + ' (beton cukup kuat untuk dibebani)',
      )
    if (key == 'ringbalk') {
      after(byRole.bata, 'SS70', 0, 'setelah pasangan dinding ±70% (ring balk di atas dinding)')
      after(topCor, 'FS', 0, 'setelah cor kolom lantai teratas')
    }
    if (role == 'kpr') after(byRole.bata, 'SS', 1, 'bersamaan naiknya pasangan dinding')
    if (role == 'aci') {
      after(byRole.pls, 'SS', 7, '7 hari setelah plesteran dimulai (plester harus kering)')
      after(byRole.pls, 'FF', 7, '')
    }
    if (role == 'cat') {
      const base = byRole.aci.length ? byRole.aci : byRole.pls
      after(base, 'SS', 14, 'setelah acian kering')
      after(base, 'FF', 7, '')
    }
    return out
  })
}

// The distinct predecessor groups of the constraints: list, id of each
// list, and per row the groups it belongs to.
export function groupsOf(cons) {
  const list = [],
    id = new Map(),
    memberOf = cons.map(() => [])
  for (const row of cons)
    for (const [preds] of row)
      if (!id.has(preds)) {
        id.set(preds, list.length)
        for (const j of preds) memberOf[j].push(list.length)
        list.push(preds)
      }
  return { list, id, memberOf }
}

// Smallest priority first among rows whose predecessors are all taken; a
// cycle is broken by taking the smallest remaining priority. prio: numbers,
// ties by index.
export function topo(cons, prio, groups = groupsOf(cons)) {
  const n = cons.length,
    left = new Int32Array(n),
    taken = new Uint8Array(n),
    order = []
  const groupLeft = groups.list.map(preds => preds.length),
    waiting = groups.list.map(() => [])
  cons.forEach((row, i) => {
    for (const [preds] of row) {
      left[i]++
      waiting[groups.id.get(preds)].push(i)
    }
  })
  const before = (a, b) => prio[a] < prio[b] || (prio[a] == prio[b] && a < b)
  const heap = []
  // A plain swap: a destructuring one allocates per step where not optimized.
  const swap = (a, b) => {
    const x = heap[a]
    heap[a] = heap[b]
    heap[b] = x
  }
  const push = i => {
    let k = heap.push(i) - 1
    while (k > 0) {
      const p = (k - 1) >> 1
      if (!before(heap[k], heap[p])) break
      swap(k, p)
      k = p
    }
  }
  const pop = () => {
    const top = heap[0],
      last = heap.pop()
    if (heap.length) {
      heap[0] = last
      for (let k = 0; ;) {
        const l = 2 * k + 1,
          r = l + 1
        let m = k
        if (l < heap.length && before(heap[l], heap[m])) m = l
        if (r < heap.length && before(heap[r], heap[m])) m = r
        if (m == k) break
        swap(k, m)
        k = m
      }
    }
    return top
  }
  // Sorted only when a cycle needs it: most bills have none.
  let byPrio = null,
    fallback = 0
  for (let i = 0; i < n; i++) if (!left[i]) push(i)
  while (order.length < n) {
    let i = -1
    while (heap.length && i < 0) {
      const c = pop()
      if (!taken[c]) i = c
    }
    if (i < 0) {
      byPrio ||= Array.from({ length: n }, (_, i) => i).sort((a, b) =>
        before(a, b) ? -1 : before(b, a) ? 1 : 0,
      )
      while (taken[byPrio[fallback]]) fallback++
      i = byPrio[fallback]
    }
    taken[i] = 1
    order.push(i)
    for (const g of groups.memberOf[i])
      if (--groupLeft[g] == 0) for (const j of waiting[g]) if (--left[j] == 0 && !taken[j]) push(j)
  }
  return order
}
