// The project record as the frame and its modules edit it.

import { S } from '../core/state.js'
import { num } from '../../shared/format.js'

const NUM_KEYS = ['oh', 'ppn']

// Records such as the schedule settings or the lock belong to their areas: text
// in their place would destroy them.
const isRecord = v => v != null && typeof v === 'object'

// Each given key is stored: `oh` and `ppn` as numbers, every other key as text
// (absent values as empty). → whether anything changed. The callers check what
// the user typed; this stores what it is given.
export function setProject(partial) {
  if (!partial || typeof partial !== 'object') return false
  if (!S.set) S.set = {}
  let changed = false
  for (const k of Object.keys(partial)) {
    if (k === '__proto__' || isRecord(S.set[k])) continue
    const v = partial[k]
    const stored = NUM_KEYS.includes(k) ? num(v) : v == null ? '' : String(v)
    if (S.set[k] !== stored) {
      S.set[k] = stored
      changed = true
    }
  }
  return changed
}
