// Edits of the basic-price list; the caller saves what they changed. The code is an item's
// identity: analyses point at it and the per-code notes, purchase choices and hire overrides
// are keyed by it.

import { S, DBK, buildHM, moveCode } from '../core/state.js'
import { rpNum } from '../../shared/format.js'
import { setSa } from '../core/calc.js'

// Codes of every analysis (built-in or manual) with a component of that code, each once.
export const itemUsers = code => [
  ...new Set((S.ahsp || []).filter(a => (a.c || []).some(c => c.k === code)).map(a => a.k)),
]

// → {msg} on success (or '' when nothing changed), {err} when refused; the caller resets the field.
export function renameItem(i, typed) {
  const row = S.hsd[i]
  if (!row) return { err: 'Komponen tidak ditemukan.' }
  const old = row.k,
    k = String(typed ?? '').trim()
  if (k === old) return { msg: '' }
  if (DBK.has(old)) return { err: 'Kode bawaan database tidak bisa diubah.' }
  if (!k) return { err: 'Kode tidak boleh kosong.' }
  if (S.hsd.some((r, j) => j !== i && r.k === k))
    return { err: 'Kode ' + k + ' sudah dipakai komponen lain. Pakai kode lain.' }
  let n = 0
  for (const a of S.ahsp || [])
    for (const c of a.c || [])
      if (c.k === old) {
        c.k = k
        n++
      }
  row.k = k
  moveCode(old, k)
  buildHM()
  return { msg: n ? 'Kode diganti, ' + n + ' komponen AHSP ikut diperbarui.' : 'Kode diganti.' }
}

// Name, unit, type and price; a typed price is the user's own, no longer automatic or imported.
export function setItemField(i, f, value) {
  const row = S.hsd[i]
  if (!row) return false
  if (f === 'h') {
    row.h = rpNum(value)
    delete row.a
    setSa(row.k, '')
  } else if (f === 'n' || f === 's') row[f] = String(value ?? '')
  else if (f === 't') row.t = value === 'A' || value === 'C' ? value : 'B'
  else return false
  buildHM()
  return true
}

export function setOwnNote(code, text) {
  if (!S.set.src) S.set.src = {}
  const t = String(text ?? '').trim()
  if (t) S.set.src[code] = t
  else delete S.set.src[code]
}

// → '' when removed, else the refusal text.
export function deleteItem(i) {
  const row = S.hsd[i]
  if (!row) return ''
  const users = itemUsers(row.k)
  if (users.length)
    return row.k + ' masih dipakai di AHSP ' + users.join(', ') + '. Hapus dulu dari AHSP tersebut.'
  S.hsd.splice(i, 1)
  buildHM()
  return ''
}
