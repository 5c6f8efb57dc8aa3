// The user's category choices per element type, and the categories offered.
import { IGNORED } from './classify.js'
import { KAT_ORDER } from './divisions.js'
import { cleanType } from './groups.js'

export { IGNORED }

export function ovKey(el) {
  return String(el.cls || '') + '|' + (cleanType(el.type) || String(el.name || ''))
}

export function applyOverrides(elements, ov = {}) {
  for (const el of elements) {
    if (el.sx) continue
    const k = ovKey(el)
    if (Object.hasOwn(ov, k)) el.kat = ov[k]
  }
  return elements
}

export function categoryChoices() {
  return [...KAT_ORDER.filter(k => !k.endsWith('(turunan)')), 'Elemen lain']
}
