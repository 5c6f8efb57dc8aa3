// The project record as the frame edits it.

import { S } from '../core/state.js'
import { pctNum } from '../../percent.js'

// Identity and print settings: texts, except the two percentages and the rounding step.
// Other settings (schedule, lock, source notes, …) are records owned by their areas and
// are not written from outside.
const TEXT_KEYS = [
  'proyek',
  'lok',
  'client',
  'ta',
  'pembuat',
  'pj',
  'jab',
  'ttdK',
  'ttdT',
  'cvt',
  'cvl',
  'ppr',
  'ori',
]
const PCT_KEYS = ['oh', 'ppn']
const STEPS = [0, 1, 10, 100, 1000]

// → whether anything was stored. A percentage that is not a number from 0 to 100 and a
// rounding step other than the offered ones leave the setting as it was.
export function setProject(partial) {
  if (!partial || typeof partial !== 'object') return false
  if (!S.set) S.set = {}
  let changed = false
  const put = (k, v) => {
    if (S.set[k] !== v) {
      S.set[k] = v
      changed = true
    }
  }
  for (const k of Object.keys(partial)) {
    const v = partial[k]
    if (TEXT_KEYS.includes(k)) put(k, v == null ? '' : String(v))
    else if (PCT_KEYS.includes(k)) {
      const n = pctNum(v)
      if (n != null) put(k, n)
    } else if (k === 'rhs') {
      const n = typeof v === 'number' ? v : /^\s*\d+\s*$/.test(String(v ?? '')) ? Number(v) : NaN
      if (STEPS.includes(n)) put(k, n)
    }
  }
  return changed
}
