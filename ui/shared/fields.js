// The fields of a module document as the user typed them and as they are stored:
// numbers in the national forms, stations, texts, and values at dotted paths. No DOM.

import { parseSta } from './format.js'
import { LIMIT } from './earthwork.js'

const DOT_GROUPS = /^-?\d{1,3}(\.\d{3})+(,\d+)?$/
const COMMA_GROUPS = /^-?\d{1,3}(,\d{3})+(\.\d+)?$/
const DECIMAL_COMMA = /^-?\d+,\d{1,2}$/
const PLAIN = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?$/i

// Price-list numbers in either national form; NaN when there is none.
export function priceNum(value) {
  if (typeof value === 'number') return value
  const s = String(value ?? '')
    .trim()
    .replace(/^rp\.?\s*/i, '')
    .replace(/\s+/g, '')
  if (s === '' || s === '-') return NaN
  if (DOT_GROUPS.test(s)) return Number(s.replace(/\./g, '').replace(',', '.'))
  if (COMMA_GROUPS.test(s)) return Number(s.replace(/,/g, ''))
  if (DECIMAL_COMMA.test(s)) return Number(s.replace(',', '.'))
  return PLAIN.test(s) ? Number(s) : NaN
}

// The price-list reader, except that digits, one comma and digits are always
// a decimal comma here (0,125 is 0.125, 2,125 is 2.125).
export function fieldNum(text) {
  const s = String(text ?? '')
    .trim()
    .replace(/\s+/g, '')
  if (/^-?\d+,\d+$/.test(s)) return Number(s.replace(',', '.'))
  return priceNum(text)
}

export const isRecord = v => v != null && typeof v === 'object' && !Array.isArray(v)

// A stored field as the number it stands for: numbers as they are, texts read
// as the field would read them, anything else `fallback`.
export function toNumber(v, fallback = 0) {
  const x = typeof v === 'number' ? v : typeof v === 'string' ? fieldNum(v) : NaN
  return Number.isFinite(x) ? x : fallback
}

// A station the calculators can draw: read as the survey reads it, and
// within the range a survey can hold (beyond it a drawing's scale
// overflows); NaN otherwise.
export function readStation(v) {
  const x = typeof v === 'number' ? v : typeof v === 'string' ? parseSta(v) : NaN
  return Math.abs(x) <= LIMIT ? x : NaN
}

// A stored field as text: a number keeps its digits, anything else is empty.
export const toText = v => (typeof v === 'string' ? v : Number.isFinite(v) ? String(v) : '')

const KINDS = {
  n: v => toNumber(v),
  t: toText,
  s: v => {
    const x = readStation(v)
    return Number.isFinite(x) ? x : 0
  },
}

// The fields of `rec` that are there, each made its kind ('n' number, 's'
// station, 't' text); missing ones stay missing.
export function typed(rec, kinds) {
  const out = { ...rec }
  for (const [k, kind] of Object.entries(kinds)) if (k in out) out[k] = KINDS[kind](out[k])
  return out
}

// Sets the value at a dotted path, creating missing objects on the way;
// answers whether anything changed.
export function setPath(doc, path, value) {
  const keys = String(path).split('.')
  let o = doc
  for (const k of keys.slice(0, -1)) {
    if (k === '__proto__' || k === 'constructor' || k === 'prototype') return false
    if (o[k] == null || typeof o[k] !== 'object') o[k] = {}
    o = o[k]
  }
  const last = keys[keys.length - 1]
  if (last === '__proto__' || last === 'constructor' || last === 'prototype') return false
  if (o[last] === value) return false
  o[last] = value
  return true
}

export function getPath(doc, path) {
  let o = doc
  for (const k of String(path).split('.')) {
    if (o == null) return undefined
    o = o[k]
  }
  return o
}
