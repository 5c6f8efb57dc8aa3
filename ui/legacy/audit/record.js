// Audit points: a snapshot of the price build-up, compared with the previous one, and an
// entry of what moved the bill sum. Recording writes the working state but is no edit: it
// makes no undo step, no version and no new audit point.

import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { saveSoon, audQ, audCancel, audT } from '../persist/autosave.js'
import { audSnap, isSnap } from './snapshot.js'
import { attribute } from './attribute.js'

export { audQ, audT }

export const AUD_MAX = 150
export const AUD_CHARS = 200000
const AUD_KEEP = 5

// The character bound counts the entries: one snapshot of a large bill alone is beyond it,
// and it is replaced at every record anyway. Entries never change once written, so each is
// measured once.
const sizes = new WeakMap()
function sizeOf(e) {
  let n = sizes.get(e)
  if (n === undefined) {
    n = (JSON.stringify(e) || '').length
    if (e && typeof e === 'object') sizes.set(e, n)
  }
  return n
}

// The JSON length of the entry list is 2 + the entries + a comma between each two.
export function audLimit(aud) {
  const L = aud.L
  if (L.length > AUD_MAX) L.splice(0, L.length - AUD_MAX)
  let chars = 1
  for (const e of L) chars += sizeOf(e) + 1
  let cut = 0
  while (L.length - cut > AUD_KEEP && chars > AUD_CHARS) chars -= sizeOf(L[cut++]) + 1
  if (cut) L.splice(0, cut)
}

export function audSave() {
  audLimit(S.aud)
  saveSoon()
}

const first = n => ({ t: n.t, init: 1, s1: n.sub, t1: n.tot })

export function audRec() {
  audCancel()
  let c
  try {
    c = calc()
  } catch {
    return
  }
  if (!S.aud || typeof S.aud !== 'object' || !Array.isArray(S.aud.L)) S.aud = { L: [] }
  const o = isSnap(S.aud.s) ? S.aud.s : null
  const n = audSnap(c)
  S.aud.s = n
  let e
  try {
    e = o ? attribute(o, n) : first(n)
  } catch {
    e = first(n) // a stored snapshot this page cannot read starts the trail again
  }
  if (e) S.aud.L.push(e)
  else if (o && sameSnap(o, n)) {
    // Nothing moved: keeping the stored snapshot spares the project a write on every open.
    S.aud.s = o
    return
  }
  audSave()
}

const sameSnap = (a, b) => JSON.stringify({ ...a, t: 0 }) === JSON.stringify({ ...b, t: 0 })

const listOf = v => (Array.isArray(v) ? v.filter(Array.isArray) : [])

// The entries as the history and the CSV read them; one a file brought in malformed is
// left out rather than stopping the tab.
export function audEntries() {
  const L = S.aud && Array.isArray(S.aud.L) ? S.aud.L : []
  return L.filter(e => e && typeof e === 'object' && Number.isFinite(e.t)).map(e =>
    e.init ? e : { ...e, ch: listOf(e.ch), ef: listOf(e.ef) },
  )
}

// "Kosongkan riwayat": the trail starts again from the current state.
export function audClear() {
  S.aud = { L: [] }
  audRec()
}
