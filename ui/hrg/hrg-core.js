// Reading a regional unit-price list and matching it against the estimate's
// base items. No DOM: node's test runner loads this file.

import { priceNum as num } from '../shared/fields.js'

// ---- rows and columns ------------------------------------------------------

function splitComma(line) {
  const cells = []
  let cell = ''
  let quoted = false
  for (const ch of line) {
    if (ch === '"') quoted = !quoted
    else if (ch === ',' && !quoted) {
      cells.push(cell.trim())
      cell = ''
    } else cell += ch
  }
  cells.push(cell.trim())
  return cells
}

export function rowsFromText(text) {
  const rows = []
  for (const line of String(text ?? '').split(/\r?\n/)) {
    if (!line.trim()) continue
    if (line.includes('\t')) rows.push(line.split('\t').map(c => c.trim()))
    else if (line.split(';').length > 2) rows.push(line.split(';').map(c => c.trim()))
    else rows.push(splitComma(line))
  }
  return rows
}

const NAME_HEAD = c =>
  ['uraian', 'nama barang', 'nama item', 'nama komponen', 'jenis barang'].some(w => c.includes(w)) ||
  c === 'nama' ||
  c.startsWith('barang') ||
  c.startsWith('item')
const PRICE_HEAD = c => c.includes('harga')
const UNIT_HEAD = c => c.includes('satuan') || c === 'sat' || c === 'sat.'
const SPEC_HEAD = c => ['spesifikasi', 'merk', 'ukuran'].some(w => c.includes(w)) || c.startsWith('spek')
const CODE_HEAD = c => c.startsWith('kode') || /^no\.? ?kode/.test(c) || c.includes('kode barang')

const UNIT_WORDS = new Set(
  "m3 m2 m m' kg zak sak buah bh unit ls lembar lbr batang btg liter ltr ton set roll dus kubik meter".split(
    ' ',
  ),
)

export const NO_COLS = { kode: -1, n: -1, spec: -1, s: -1, h: -1, head: -1 }

export function guessCols(rows) {
  if (!rows || !rows.length) return { ...NO_COLS }
  for (let r = 0; r < Math.min(15, rows.length); r++) {
    // Array.from, not map: a row read from a sheet may have holes.
    const cells = Array.from(rows[r], c => String(c ?? '').toLowerCase())
    const n = cells.findIndex(NAME_HEAD)
    const h = cells.findIndex(PRICE_HEAD)
    if (n >= 0 && h >= 0) {
      return {
        kode: cells.findIndex(CODE_HEAD),
        n,
        spec: cells.findIndex(SPEC_HEAD),
        s: cells.findIndex(UNIT_HEAD),
        h,
        head: r,
      }
    }
  }
  const sample = rows.slice(0, 30)
  const width = Math.max(0, ...sample.map(r => r.length))
  let h = -1
  for (let c = width - 1; c >= 0; c--) {
    if (sample.filter(r => num(r[c]) > 0).length > sample.length / 2) {
      h = c
      break
    }
  }
  let n = -1
  let longest = -1
  for (let c = 0; c < width; c++) {
    const total = sample.reduce((sum, r) => sum + String(r[c] ?? '').length, 0)
    if (total > longest) {
      longest = total
      n = c
    }
  }
  let s = -1
  for (let c = 0; c < width; c++) {
    if (c === n || c === h) continue
    const hits = sample.filter(r =>
      UNIT_WORDS.has(
        String(r[c] ?? '')
          .trim()
          .toLowerCase(),
      ),
    ).length
    if (hits > sample.length / 3) {
      s = c
      break
    }
  }
  return { kode: -1, n, spec: -1, s, h, head: -1 }
}

const cell = (row, c) => (c >= 0 ? String(row[c] ?? '').trim() : '')

export function itemsFrom(rows, cols) {
  const items = []
  if (cols.n < 0 || cols.h < 0) return items
  // an earlier build named the specification column `spek`
  const spec = cols.spec ?? cols.spek ?? -1
  for (let i = cols.head + 1; i < rows.length; i++) {
    const row = rows[i]
    const name = cell(row, cols.n)
    const h = num(row[cols.h])
    if (!name || !(h > 0)) continue
    items.push({
      i,
      kode: cell(row, cols.kode),
      n: [name, cell(row, spec)].filter(Boolean).join(' '),
      s: cell(row, cols.s),
      h,
    })
  }
  return items
}

// ---- matching vocabulary ---------------------------------------------------

const UNIT_KEYS = new Map(
  Object.entries({
    m3: 'm3 kubik meterkubik cum',
    m2: 'm2 meterpersegi',
    m: "m m' meter mlari ml",
    kg: 'kg kilogram',
    zak: 'zak sak',
    bh: 'bh buah pcs biji unit bj',
    lbr: 'lbr lembar lb',
    btg: 'btg batang',
    ltr: 'ltr liter l',
    oh: 'oh orang orghari hari',
  }).flatMap(([key, words]) => words.split(' ').map(w => [w, key])),
)

export function unitKey(unit) {
  const s = String(unit ?? '')
    .toLowerCase()
    .replace(/³/g, '3')
    .replace(/²/g, '2')
    .replace(/[^a-z0-9']/g, '')
  return UNIT_KEYS.get(s) ?? s
}

export const SYN = [
  [/baja tulangan|besi tulangan/g, 'besi beton'],
  [/\b(sirip|bjts|deform\w*)\b/g, 'ulir'],
  [/\bbjtp\b/g, 'polos'],
  [/portland cement|\bpc\b/g, 'semen portland'],
  [/\b(multiplex|multipleks)\b/g, 'multiplek'],
  [/batu bata|bata merah/g, 'bata merah'],
  [/kayu (kelas|kls|klas) ii\b/g, 'kayu kelas 2'],
  [/\bhebel\b|bata ringan/g, 'bata ringan'],
]

export const STOP = new Set(
  'dan atau untuk dengan yang di ke dari per tipe type uk ukuran ex merk produk lokal setara isi mm cm diameter dia sni standar kualitas'.split(
    ' ',
  ),
)

export function norm(text) {
  let s = String(text ?? '').toLowerCase()
  for (const [re, to] of SYN) s = s.replace(re, to)
  return s
    .replace(/[“”]/g, '"')
    .replace(/[ø⌀]/g, 'd')
    .replace(/[(),;:/\\\-+]/g, ' ')
    .replace(/\s+/g, ' ')
    .trim()
}

const wordsOf = normed => normed.split(' ').filter(w => w.length > 1 && !/^\d/.test(w) && !STOP.has(w))

export const nums = normed => (normed.match(/\d+(\.\d+)?/g) || []).filter(n => n !== '1')

const RANGE = /[<>≤≥]|s\.?d\.?|sampai|hingga/i

// What matching needs of one name and unit, worked out once per item.
function profile(name, unit) {
  const n = norm(name)
  return {
    norm: n,
    words: new Set(wordsOf(n)),
    nums: nums(n),
    range: RANGE.test(String(name ?? '')),
    unit: unitKey(unit),
  }
}

const KG_IN_NAME = /(\d+(?:\.\d+)?) ?kg/

function factorOf(a, b) {
  if (!a.unit || !b.unit || a.unit === b.unit) return 1
  if (a.unit === 'kg' && b.unit === 'zak') {
    const m = b.norm.match(KG_IN_NAME)
    const w = m ? Number(m[1]) : 0
    return w > 0 ? 1 / w : null
  }
  if (a.unit === 'zak' && b.unit === 'kg') {
    const m = a.norm.match(/(\d+) ?kg/)
    const w = m ? Number(m[1]) : 0
    return w > 0 ? w : null
  }
  if (a.unit === 'ltr' && b.unit === 'm3') return 1 / 1000
  if (a.unit === 'm3' && b.unit === 'ltr') return 1000
  return null
}

// The score of two profiles that share `n` words, before the cap.
function scoreShared(a, b, n) {
  let sc = (n / Math.min(a.words.size, b.words.size)) * 0.7 + (n / Math.max(a.words.size, b.words.size)) * 0.3
  if (a.nums.length && b.nums.length && !a.range) {
    const theirs = new Set(b.nums)
    const m = a.nums.filter(x => theirs.has(x)).length
    sc *= m > 0 ? 1 + (0.15 * m) / a.nums.length : 0.5
  }
  if (a.unit && b.unit) {
    if (a.unit === b.unit) sc *= 1.1
    else if (factorOf(a, b) == null) sc *= 0.75
  }
  return Math.min(1, sc)
}

// What `n` shared words can score at best: sizes and units raise a score by
// at most 1,15 × 1,1.
const bestShared = (a, b, n) =>
  ((n / Math.min(a.words.size, b.words.size)) * 0.7 + (n / Math.max(a.words.size, b.words.size)) * 0.3) *
  1.265

function scoreOf(a, b) {
  if (!a.words.size || !b.words.size) return 0
  let n = 0
  for (const w of a.words) if (b.words.has(w)) n++
  return scoreShared(a, b, n)
}

export const score = (base, item) => scoreOf(profile(base.n, base.s), profile(item.n, item.s))

export const convFactor = (base, item) => factorOf(profile(base.n, base.s), profile(item.n, item.s))

// Only items sharing a word with the base item can score above zero, so an
// index by word keeps a list of thousands against ~900 base items cheap.
// `step(done, total)` hears of the base items done, for a progress line.
export function suggest(bases, items, min = 0.45, step = null) {
  const profiles = items.map(it => profile(it.n, it.s))
  const byWord = new Map()
  profiles.forEach((p, idx) => {
    for (const w of p.words) {
      let list = byWord.get(w)
      if (!list) byWord.set(w, (list = []))
      list.push(idx)
    }
  })
  // per item, the number of words it shares with the base item at hand
  const shared = new Uint16Array(items.length)
  return bases.map((h, done) => {
    if (step && done % 25 === 0) step(done, bases.length)
    const a = profile(h.n, h.s)
    const hit = []
    for (const w of a.words) for (const idx of byWord.get(w) ?? []) if (shared[idx]++ === 0) hit.push(idx)
    const c = []
    for (const idx of hit) {
      const n = shared[idx]
      shared[idx] = 0
      const b = profiles[idx]
      // most items share a word or two with a long name: they cannot reach the minimum
      if (bestShared(a, b, n) < min) continue
      const sc = scoreShared(a, b, n)
      // `at` is the item's place in the list, so a choice names it without a search.
      if (sc >= min) c.push({ it: items[idx], at: idx, sc, f: factorOf(a, b) })
    }
    // best first; equal scores in list order
    c.sort((x, y) => y.sc - x.sc || x.at - y.at)
    return { h, c: c.slice(0, 5) }
  })
}

// Items, suggestions and default choices for the current rows and columns.
export function remap(rows, cols, bases, step = null) {
  const items = itemsFrom(rows, cols)
  const suggestions = suggest(bases, items, 0.45, step)
  const choices = new Map()
  for (const s of suggestions) {
    const best = s.c[0]
    if (!best) continue
    choices.set(s.h.k, { i: best.at, f: best.f, on: best.sc >= 0.7 && best.f === 1 })
  }
  return { items, suggestions, choices }
}

// ---- applying --------------------------------------------------------------

export function sourceName(doc) {
  const name = String(doc?.doc ?? '').trim() || 'SHS/HSPK'
  return name + (doc?.tg ? ' (' + doc.tg + ')' : '')
}

// The {k, h, src} list for the ticked choices that have an item and a factor.
export function applyList(doc, suggestions, choices, items) {
  const base = sourceName(doc)
  const out = []
  for (const s of suggestions) {
    const ch = choices.get(s.h.k)
    if (!ch || !ch.on || ch.i == null || ch.i < 0 || !(ch.f > 0)) continue
    const it = items[ch.i]
    if (!it) continue
    let src = base
    if (it.kode) src += ' · kode ' + it.kode
    src += ' · ' + it.n.slice(0, 60)
    if (ch.f !== 1) src += ' (dikonversi ' + it.s + ' → satuan AHSP)'
    out.push({ k: s.h.k, h: it.h * ch.f, src })
  }
  return out
}
