// Changes of the purchase choices, from the inputs of the purchase block.

import { S } from '../core/state.js'
import { numID } from '../../shared/format.js'
import { setBo } from './settings.js'
import { ownSet } from '../core/own.js'

// Codes are user text: never a key that reaches the record's prototype.
const usable = key =>
  typeof key === 'string' && key !== '__proto__' && key !== 'constructor' && key !== 'prototype'

const tidy = key => {
  const ch = S.buy[key]
  if (ch && !Object.keys(ch).length) delete S.buy[key]
}

// A setting control: → the number of line choices sent back to the setting, or -1 when the
// value was not taken.
export const editBo = (key, text) => setBo(key, numID(text))

// A line control: `field` one of o, u, sf, z, dm.
export function editLine(key, field, value) {
  if (!usable(key)) return
  if (!S.buy) S.buy = {}
  if (!Object.hasOwn(S.buy, key)) ownSet(S.buy, key, {})
  const ch = S.buy[key]
  if (field === 'o') {
    ch.o = String(value)
    if (ch.o !== '_c') {
      delete ch.u
      delete ch.z
    }
  } else if (field === 'u') {
    const t = String(value ?? '').trim()
    if (t) ch.u = t
    else delete ch.u
  } else if (field === 'sf' || field === 'z' || field === 'dm') {
    const n = numID(value)
    if (n > 0) ch[field] = n
    else delete ch[field]
  }
  tidy(key)
}

// "↺ ikuti pengaturan": the line follows the settings again.
export function resetLine(key) {
  const ch = usable(key) && S.buy && Object.hasOwn(S.buy, key) && S.buy[key]
  if (!ch) return
  delete ch.o
  delete ch.u
  delete ch.z
  tidy(key)
}
