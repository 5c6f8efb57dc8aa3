// The price-list (HSPK/SSH) import without the page: column guess, price lines, matching
// to the basic-price items by shared words and the same unit, and applying the prices.

import { S, buildHM } from '../core/state.js'
import { rpNum } from '../../shared/format.js'
import { setSa } from '../core/calc.js'
import { unz } from '../price/auto.js'
import { toks } from './words.js'
import { cellText, baseName, usedCols, firstCell } from './sheet.js'

const HEAD_CHARS = 22
export const MIN_SCORE = 0.6
export const SHOW_MAX = 600

const HEAD = /uraian|nama|barang|jenis/i
const UNIT = /satuan|\bsat\b/i
const PRICE = /harga|nilai|rp/i

// → {hr, width, used, labels, d, u, h}: the header row and the preselected columns, among
// those that hold a cell in some row (`used`, labelled in `labels` by index).
export function guessPriceCols(rows) {
  let hr = rows.findIndex(r => firstCell(r, HEAD) >= 0)
  if (hr < 0) hr = 0
  const used = usedCols(rows)
  const width = Math.max(1, (used.at(-1) ?? 0) + 1)
  const heads = rows[hr] || []
  const labels = []
  for (const c of used) {
    const t = cellText(heads[c])
    labels[c] = c + 1 + (t ? ' – ' + t.slice(0, HEAD_CHARS) : '')
  }
  const pick = re => {
    const i = firstCell(heads, re)
    return i < 0 ? (used[0] ?? 0) : i
  }
  return { hr, width, used, labels, d: pick(HEAD), u: pick(UNIT), h: pick(PRICE) }
}

// word → basic-item indices, once per occurrence in the item's name.
export function priceIdx(hsd) {
  const inv = new Map()
  const len = [],
    units = []
  hsd.forEach((r, i) => {
    const w = toks(r.n)
    len.push(Math.max(1, w.length))
    units.push(unz(r.s))
    for (const t of w) {
      let l = inv.get(t)
      if (!l) inv.set(t, (l = []))
      l.push(i)
    }
  })
  return { inv, len, units }
}

// → {i, s} or null: the item with the strictly highest score of the same unit.
export function bestPrice(idx, n, u) {
  const T = toks(n)
  if (!T.length) return null
  const hits = new Map()
  for (const w of T) for (const i of idx.inv.get(w) || []) hits.set(i, (hits.get(i) || 0) + 1)
  const uz = unz(u)
  let best = null
  for (const [i, h] of hits) {
    if (idx.units[i] !== uz) continue
    const s = h / Math.max(idx.len[i], 0.6 * T.length)
    if (!best || s > best.s) best = { i, s }
  }
  return best && best.s >= MIN_SCORE ? { i: best.i, s: Math.min(1, best.s) } : null
}

const priceOf = c => (typeof c === 'number' ? (Number.isFinite(c) ? c : 0) : rpNum(c))

// → price lines {n, u, h, b, on} of every row with a description and a price above 0.
export function readPrices(rows, cols, idx) {
  const out = []
  for (const r of rows) {
    const row = r || []
    const n = cellText(row[cols.d])
    const h = priceOf(row[cols.h])
    if (!n || !(h > 0)) continue
    const u = cellText(row[cols.u])
    const b = bestPrice(idx, n, u)
    out.push({ n, u, h, b, on: !!b })
  }
  return out
}

export const priceFoot = lines => {
  const matched = lines.filter(l => l.b).length
  return (
    lines.length +
    ' baris harga, ' +
    matched +
    ' cocok dengan komponen aplikasi, ' +
    lines.filter(l => l.b && l.on).length +
    ' dipilih.'
  )
}

// Ticked lines in list order (the last of two for one item wins). → lines applied.
export function applyPrices(lines, hsd, file) {
  const origin = 'HSPK/SSH' + (file ? ': ' + baseName(file) : '')
  let n = 0
  for (const l of lines) {
    if (!l.on || !l.b) continue
    const row = hsd[l.b.i]
    if (!row) continue
    row.h = Math.round(l.h)
    delete row.a
    setSa(row.k, origin)
    n++
  }
  if (n) buildHM()
  return n
}

// Indices of the lines listed: the matched ones, or all, at most 600.
export function shownPrices(lines, all) {
  const out = []
  for (let i = 0; i < lines.length && out.length < SHOW_MAX; i++) if (all || lines[i].b) out.push(i)
  return out
}
