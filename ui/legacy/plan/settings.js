// Schedule settings (stored as S.set.jd) and the limits derived from them.

import { down } from './round.js'

const DEFAULTS = { hk: 6, jk: 7, kt: 0, mx: 0, ls: 0, ma: 2, cb: 30, mode: 'ideal' }
const NUMERIC = new Set(['kt', 'ls', 'ma', 'cb', 'mx', 'cs'])

// Older records (without v2) were written before the settings were
// complete; of those only the work pattern is trusted.
export function JD(stored) {
  const J =
    stored && stored.v2 ? { ...DEFAULTS, ...stored } : { ...DEFAULTS, hk: (stored && +stored.hk) || 6 }
  if (!(J.hk > 0)) J.hk = 6
  return J
}

// One settings edit: the whole merged record is stored back, marked complete.
// Numeric values arrive already read from the field.
export function jdEdit(stored, field, value) {
  const J = JD(stored)
  if (field == 'pola') {
    const five = String(value) == '5'
    J.hk = five ? 5 : 6
    J.jk = five ? 8 : 7
  } else if (NUMERIC.has(field)) {
    J[field] = Math.max(0, Math.round(+value) || 0)
  } else if (field == 'tm' || field == 'lb') {
    J[field] = String(value == null ? '' : value).trim()
  } else if (field == 'mode') {
    J.mode = value
  }
  J.v2 = 1
  return J
}

export const jkOf = J => (J.jk > 0 ? J.jk : 7)
export const maOf = J => (J.ma > 0 ? J.ma : 2)
export const cbOf = J => (J.cb > 0 ? J.cb : 30)

// A fractional floor count below one half would otherwise divide the area by zero.
export const lantaiN = J => (J.lt > 0 ? Math.max(1, Math.round(J.lt)) : 1)

export const tapak = J => (J.ls > 0 ? J.ls / lantaiN(J) : 0)

export function capOf(J) {
  if (J.mx > 0) return J.mx
  if (J.ls > 0) return Math.min(20, Math.max(2, Math.round(tapak(J) / (J.ap || 10))))
  return 10
}

// 0 means the site puts no limit on the number of people.
export function siteCap(J) {
  if (J.cs > 0) return J.cs
  const area = tapak(J)
  return area > 0 ? Math.min(150, Math.max(6, Math.round(area / 4))) : 0
}

export const contractDays = J => (J.kt > 0 ? down((J.kt * J.hk) / 7) : 0)
