// Purchase settings of the project (`S.set.bo`) over their defaults, and the truck menu.

import { S } from '../core/state.js'
import { num, fq } from '../../shared/format.js'

// rit m³ per truck trip, sak kg per cement sack, lk timber bar m, cat kg per wall-paint pack,
// lb rebar bar m, lp plastic pipe m.
export const BO_DEFAULT = { rit: 7, sak: 50, lk: 4, cat: 5, lb: 12, lp: 4 }

// The settings in force: a stored value counts when it reads above 0.
export function BO(set = S.set || {}) {
  const bo = { ...BO_DEFAULT },
    own = set.bo || {}
  for (const k in BO_DEFAULT) if (num(own[k]) > 0) bo[k] = num(own[k])
  return bo
}

export const TRUCKS = [
  [1, 'Pick-up ±1 m³'],
  [4, 'Colt diesel / engkel ±4 m³'],
  [6, 'Dump truck 7 ton (bak ±6 m³)'],
  [7, 'Dump truk ±7 m³'],
  [10, 'Tronton ±10 m³'],
]

export const truckLabel = rit => (TRUCKS.find(t => t[0] === rit) || [0, 'Isi sendiri ' + fq(rit) + ' m³'])[1]

// Changing one setting sends the line choices of the units it sizes back to the setting.
const RESET = {
  sak: id => id.startsWith('sak'),
  cat: id => id.startsWith('pail') || id.startsWith('catg'),
  lp: id => id === 'btg4' || id === 'btg6' || id === 'btgp',
  rit: id => id === 'rit' || id === 'm3',
}

// Stores a setting read above 0; → the number of line choices reset, or -1 when nothing changed.
export function setBo(key, value, st = S) {
  if (!(key in BO_DEFAULT) || !(value > 0)) return -1
  const before = BO(st.set)[key]
  st.set.bo = { ...(st.set.bo || {}), [key]: value }
  if (before === value || !RESET[key]) return 0
  let n = 0
  for (const ch of Object.values(st.buy || {}))
    if (ch && typeof ch.o === 'string' && RESET[key](ch.o)) {
      delete ch.o
      n++
    }
  return n
}
