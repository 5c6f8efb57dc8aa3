// What each input of the schedule tab does to the stored state; no DOM here.

import { jdEdit } from '../plan/plan.js'
import { num, numID } from '../../shared/format.js'

const NUMBERS = new Set(['kt', 'ls', 'ma', 'cb', 'mx', 'cs'])

// A settings field: numbers rounded, negatives to 0; the record comes back whole. Grouped
// thousands ("14.000") read as the estimator writes them.
export function setField(stored, field, raw) {
  const value = NUMBERS.has(field) ? Math.max(0, Math.round(numID(raw))) : raw
  return jdEdit(stored, field, value)
}

// One schedule field of bill row r. `planned` is the row's currently planned start.
export function rowField(r, kind, raw, planned) {
  const v = Math.round(num(raw))
  if (kind === 'n') {
    if (v > 0) {
      r.n = v
      delete r.d
    } else delete r.n
  } else if (kind === 'd') {
    if (v > 0) {
      r.d = v
      delete r.n
    } else delete r.d
  } else if (kind === 'm') {
    const mode = String(raw)
    if (mode === 'a') delete r.jm
    else {
      r.jm = mode
      if (mode === 'm' && !(+r.s > 0)) r.s = planned > 0 ? planned : 1
    }
  } else if (kind === 's') r.s = Math.max(1, v)
  return r
}

// The crew choices of the duration dialog: each a smaller duration than the one before,
// until one day or fourteen choices.
export function crewOptions(oh) {
  const out = []
  let last = 0
  for (let n = 1; n <= 60 && out.length < 14; n++) {
    const D = Math.max(1, Math.ceil(oh / n - 1e-9))
    if (D === last) continue
    out.push({ n, D })
    last = D
    if (D === 1) break
  }
  return out
}

// Workers per day of every labour entry for a duration of D days.
export const labourPerDay = (lab, v, D) =>
  lab.map(e => Math.ceil((e.q * v) / D - 1e-9) + ' ' + e.n).join(', ')
