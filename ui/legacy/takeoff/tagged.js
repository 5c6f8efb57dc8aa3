// Calculator lines in a bill row's volume lines: each calculator owns the lines carrying
// its tag (`src`) and replaces exactly those; the user's lines and other calculators'
// lines stay.

import { fmtIn, roundDp } from '../../shared/format.js'
import { BVF, bvRow, filled, recalc } from '../core/sections.js'

const anyFilled = l => filled(l.d) || BVF.some(f => filled(l[f])) || filled(l.v)

// lines: [{d, v, k}] for the kept elements. The row switches to volume from lines.
export function putTagged(row, tag, lines) {
  const kept = (row.bv || []).filter(l => l.src !== tag && anyFilled(l))
  row.bv = kept.concat(lines.map(l => ({ ...bvRow(), src: tag, d: l.d, v: l.v, k: l.k || 0 })))
  row.vm = 'r'
  recalc(row)
  return row
}

// A value rounded to dp decimals as the field shows it (decimal comma).
export const asLine = (x, dp) => fmtIn(roundDp(x, dp))
