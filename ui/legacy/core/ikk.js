// Lookup in the cost-index table IKK.
// ikkOf(name) -> the index of the IKK entry with exactly that name (the first found), or
// undefined when no entry has that name (so "Kota Surabaya" gives 100, "Surabaya" undefined).

import { IKK, ACU } from '../ikk-data.js'

export { IKK, ACU }

let byName = null

export function ikkOf(name) {
  if (!byName) {
    byName = new Map()
    for (const [, entries] of IKK) for (const [n, v] of entries) if (!byName.has(n)) byName.set(n, v)
  }
  return byName.get(name)
}
