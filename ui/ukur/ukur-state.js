// The earthwork document (survey text, fill factor, the two analyses and the
// bill section) and the state of its workspace. No DOM here.

import { surveyKeeper } from '../shared/earthwork.js'

const DEFAULTS = { txt: '', f: 1, gal: '', tim: '', bag: '' }

// A stored document over the defaults; fields of the wrong kind fall back.
export function mergeDoc(stored) {
  const d = { ...DEFAULTS, ...(stored && typeof stored === 'object' ? stored : {}) }
  for (const k of ['txt', 'gal', 'tim', 'bag']) if (typeof d[k] !== 'string') d[k] = DEFAULTS[k]
  if (!(typeof d.f === 'number' && d.f > 0 && d.f < 5)) d.f = 1
  return d
}

// The factor as typed (first comma a decimal point), or null when it is not
// above 0 and below 5.
export function readFactor(text) {
  const t = String(text ?? '')
    .trim()
    .replace(',', '.')
  const v = t === '' ? NaN : Number(t)
  return Number.isFinite(v) && v > 0 && v < 5 ? v : null
}

// `kept` gives the survey of a text and factor, read once per change of the
// text; the haul calculator reads it from here too.
export function newState() {
  return {
    U: mergeDoc(null),
    sel: 0,
    dd: null,
    find: { gal: [], tim: [] },
    shown: {},
    kept: surveyKeeper(),
  }
}

// Another document: the choices made over the last one go.
export function reset(state, U) {
  state.U = U
  state.sel = 0
  state.find = { gal: [], tim: [] }
  state.shown = {}
  state.dd = null
}

// The survey of the document as it stands.
export const current = state => state.kept(state.U.txt, state.U.f)
