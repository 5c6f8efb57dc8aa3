// Automatic basic prices: each basic item is matched to a reference-price row, whose price
// (valid at cost index 100) is scaled by the location's index and the adjustment, then rounded.

import { S, hooks, buildHM } from '../core/state.js'
import { num, roundStep } from '../../shared/format.js'
import { ACU, ikkOf } from '../core/ikk.js'

// m³, M3 and m3 give m3; m' gives m; "unit" is noise in a unit text.
export const unz = t =>
  String(t ?? '')
    .toLowerCase()
    .replace(/³/g, '3')
    .replace(/²/g, '2')
    .replace(/unit/g, '')
    .replace(/['‘’\s/.]/g, '')

const nameKey = t =>
  String(t ?? '')
    .toLowerCase()
    .replace(/\s+/g, ' ')
    .trim()

// Built once: the first code row of each code, and the pattern rows in table order.
let firstCode = null,
  patterns = null
function tables() {
  if (firstCode) return
  firstCode = new Map()
  patterns = []
  ACU.forEach((row, i) => {
    const [, unitText, , pat, codes] = row
    if (codes) for (const k of codes) if (!firstCode.has(k)) firstCode.set(k, i)
    if (pat) patterns.push({ i, u: unz(unitText), re: new RegExp(pat) })
  })
}

// Matching depends only on code, name and unit, so it is remembered per triple.
const memo = new Map()

export function acuIdx(row) {
  if (!row) return -1
  const key = row.k + '\u0001' + row.n + '\u0001' + row.s
  let i = memo.get(key)
  if (i !== undefined) return i
  tables()
  const byCode = firstCode.has(row.k) ? firstCode.get(row.k) : Infinity
  const name = nameKey(row.n),
    u = unz(row.s)
  i = byCode
  for (const p of patterns) {
    if (p.i >= byCode) break
    if (p.u === u && p.re.test(name)) {
      i = p.i
      break
    }
  }
  if (i === Infinity) i = -1
  memo.set(key, i)
  return i
}

export function acuPrice(i) {
  const own = num(S.acu && S.acu[i])
  return own > 0 ? own : ACU[i] ? ACU[i][2] : 0
}

// Overrides are kept only above 0 and when they differ from the table.
export function setAcu(i, price) {
  if (!S.acu) S.acu = {}
  if (price > 0 && ACU[i] && price !== ACU[i][2]) S.acu[i] = price
  else delete S.acu[i]
}

export function locIkk() {
  const set = S.set || {}
  if (set.loc === '_lain') return num(set.ikk) || 100
  const v = set.loc ? ikkOf(set.loc) : undefined
  return v === undefined ? 100 : v
}

export const locK = () => (locIkk() / 100) * (1 + num(S.set && S.set.esk) / 100)

// Whole rupiah below 1000, multiples of 100 from there; halves upward.
export const rnd = x => (x < 1000 ? roundStep(x, 1) : roundStep(x, 100))

export const locName = () => {
  const loc = S.set && S.set.loc
  return !loc ? '' : loc === '_lain' ? 'lokasi lain' : loc
}

// "Terapkan harga otomatis": → {n prices set, s manual prices kept}; the caller saves.
export function applyAuto(overwrite) {
  const k = locK()
  let n = 0,
    s = 0
  for (const row of S.hsd || []) {
    const i = acuIdx(row)
    if (i < 0) continue
    const price = rnd(acuPrice(i) * k)
    const h = num(row.h)
    if (h !== 0 && row.a !== 1 && !overwrite && Math.abs(h - price) > 0.5) {
      s++
      continue
    }
    row.h = price
    row.a = 1
    if (S.set.sa) delete S.set.sa[row.k]
    n++
  }
  buildHM()
  try {
    if (hooks.afterAuto) hooks.afterAuto()
  } catch {
    /* the breakdowns stay as they were; the prices are in */
  }
  return { n, s }
}

export function isAutoP(row) {
  if (!row || !(num(row.h) > 0) || !(S.set && S.set.loc)) return false
  if (row.a === 1) return true
  const i = acuIdx(row)
  return i >= 0 && Math.abs(num(row.h) - rnd(acuPrice(i) * locK())) <= 0.5
}

export const autoCount = () => (S.hsd || []).filter(r => r.a === 1).length

// "Hapus n harga otomatis": flagged prices go back to 0; the caller saves.
export function clearAuto() {
  let n = 0
  for (const r of S.hsd || [])
    if (r.a === 1) {
      r.h = 0
      delete r.a
      n++
    }
  buildHM()
  return n
}

// How many basic-price rows each reference row prices (the reference dialog's last column).
export function acuUse() {
  const out = new Array(ACU.length).fill(0)
  for (const r of S.hsd || []) {
    const i = acuIdx(r)
    if (i >= 0) out[i]++
  }
  return out
}

// The price-source text, the API's index and the reports ask through the core's hooks.
export function installAuto() {
  hooks.isAutoP = isAutoP
  hooks.locIkk = locIkk
}
