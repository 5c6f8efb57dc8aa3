// Which sections the report prints: the opt-in ones only when ticked, every other one
// unless excluded; while one section prints alone, only that one.

import { S } from '../core/state.js'
import { SECS } from './registry.js'

// Printed only when ticked (`S.set.li`).
export const DOFF = ['lh', 'ter', 'bq', 'pen', 'revc', 'cco', 'tkdn']
const OPT_IN = new Set(DOFF)
export const DEFAULT_LX = ['belanja', 'mon']

let only = null

// The id printed alone, or null; lives only during one print.
export const lapOnly = () => only
export function setLapOnly(id) {
  only = id || null
}

// A long bill previews its first sections only until the whole preview is asked for
// (printing asks for it too).
let whole = false
export const previewWhole = () => whole
export function setPreviewWhole(on) {
  whole = !!on
}

const list = v => (Array.isArray(v) ? v : [])

// The exclusion list, created with its default on first use.
export function lx(set = (S.set ||= {})) {
  if (!Array.isArray(set.lx)) set.lx = DEFAULT_LX.slice()
  return set.lx
}

export const isOn = (id, set = S.set || {}) =>
  OPT_IN.has(id) ? list(set.li).includes(id) : !(Array.isArray(set.lx) ? set.lx : DEFAULT_LX).includes(id)

export function lapSel(set = S.set || {}) {
  if (only) return [only]
  return SECS.map(s => s[0]).filter(id => isOn(id, set))
}

// A tick: an opt-in id joins or leaves `li`; any other leaves or joins `lx`.
export function tick(id, on, set = (S.set ||= {})) {
  if (OPT_IN.has(id)) {
    const li = list(set.li).filter(x => x !== id)
    set.li = on ? [...li, id] : li
  } else {
    const ex = lx(set).filter(x => x !== id)
    set.lx = on ? ex : [...ex, id]
  }
}

export function selectAll(set = (S.set ||= {})) {
  set.lx = []
  set.li = DOFF.slice()
}

export function selectNone(set = (S.set ||= {})) {
  set.lx = SECS.map(s => s[0]).filter(id => !OPT_IN.has(id))
  set.li = []
}
