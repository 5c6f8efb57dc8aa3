// Edits of the bill by rows and sections. Each works on `S` in place and answers whether
// anything changed; the caller saves and draws.

import { S, newRowId } from './state.js'
import { num, numID } from '../../shared/format.js'
import { BAGS, newBag, sortRab } from './sections.js'

export const FIRST_BAG = 'Pekerjaan Persiapan'

const rowAt = i => S.rab[i]

export function setVol(i, text) {
  const r = rowAt(i)
  if (!r || r.vm === 'r') return false
  r.v = numID(text)
  return true
}

// Whole work days; nothing above zero returns the row to the schedule's suggestion.
export function setDur(i, text) {
  const r = rowAt(i)
  if (!r) return false
  const d = Math.round(num(text))
  if (d > 0) {
    r.d = d
    delete r.n
  } else delete r.d
  return true
}

// Line breaks with the blanks around them become one blank; the analysis name is no
// description of its own.
export function setDesc(i, text, analysisName = '') {
  const r = rowAt(i)
  if (!r) return false
  const t = String(text ?? '')
    .replace(/[ \t]*[\r\n]+[\s]*/g, ' ')
    .trim()
  if (!t || t === analysisName) delete r.u
  else r.u = t
  return true
}

export function setCode(i, code) {
  const r = rowAt(i)
  if (!r || !code) return false
  r.a = code
  return true
}

// The row becomes the last of its new section.
export function setSec(i, bagId) {
  const r = rowAt(i)
  if (!r || !S.bag.some(b => b.id === bagId)) return false
  S.rab.splice(i, 1)
  r.b = bagId
  S.rab.push(r)
  sortRab()
  return true
}

// Swaps with the nearest row of the same section in direction dir (-1 up, +1 down).
export function moveRow(i, dir) {
  const r = rowAt(i)
  if (!r) return false
  for (let j = i + dir; j >= 0 && j < S.rab.length; j += dir) {
    if (S.rab[j].b !== r.b) continue
    S.rab[i] = S.rab[j]
    S.rab[j] = r
    return true
  }
  return false
}

export function delRow(i) {
  if (!rowAt(i)) return false
  S.rab.splice(i, 1)
  return true
}

// A new row at the end of its section; → its index.
export function addRow(bagId, code, v = 1) {
  const r = { id: newRowId(), a: code, v, b: bagId }
  S.rab.push(r)
  sortRab()
  return S.rab.indexOf(r)
}

// Standard names no section carries yet.
export const freeBags = () => {
  const used = new Set(S.bag.map(b => b.n))
  return BAGS.filter(n => !used.has(n))
}

export function addSection(name) {
  const t = String(name ?? '').trim()
  return t ? newBag(t) : null
}

export function renameSection(bi, text) {
  const b = S.bag[bi],
    t = String(text ?? '').trim()
  if (!b || !t || t === b.n) return false
  b.n = t
  return true
}

export function moveSection(bi, dir) {
  const j = bi + dir
  if (!S.bag[bi] || !S.bag[j]) return false
  ;[S.bag[bi], S.bag[j]] = [S.bag[j], S.bag[bi]]
  sortRab()
  return true
}

export const sectionRows = bi => {
  const id = S.bag[bi]?.id
  return id == null ? 0 : S.rab.filter(r => r.b === id).length
}

// The section and its rows go; the bill always keeps one section.
export function delSection(bi) {
  const b = S.bag[bi]
  if (!b) return false
  S.bag.splice(bi, 1)
  S.rab = S.rab.filter(r => r.b !== b.id)
  if (!S.bag.length) newBag(FIRST_BAG)
  return true
}
