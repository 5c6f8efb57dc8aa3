// Changes to the revisions from the tab and the programming interface; the caller saves.

import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { toast } from '../kit/toast.js'
import { makeRev, MAXREV } from './rev.js'

export function revAdd(note) {
  if (!Array.isArray(S.revs)) S.revs = []
  const rev = makeRev(S.revs, calc(), S.set || {}, note)
  if (!rev) {
    toast('Maksimal ' + MAXREV + ' revisi per proyek. Hapus revisi lama dulu.')
    return null
  }
  S.revs.push(rev)
  if (!S.set.rva) S.set.rva = rev.id
  return rev
}

// Removes the revision and every setting that points to it.
export function revDel(id) {
  S.revs = (S.revs || []).filter(r => r.id !== id)
  for (const k of ['krev', 'rva', 'rvb']) if (S.set[k] === id) delete S.set[k]
}

// Text fields: trimmed; empty removes the key.
export function setText(key, text) {
  const t = String(text ?? '').trim()
  if (t) S.set[key] = t
  else delete S.set[key]
}
