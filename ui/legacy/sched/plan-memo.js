// The schedule of the current bill, planned again only when something it reads changed: the
// bill rows, sections and settings, the analyses in use, their basic items and the database
// that types them. Every view asks here, so a redraw or a tab switch costs no planning.

import { S, DB, hsdOf } from '../core/state.js'
import { typ } from '../core/calc.js'
import { plan } from '../plan/plan.js'

let key = '',
  memo = null

export function planOf(c, state = S) {
  if (!c.rows.length) return null
  const items = Object.keys(c.need).map(k => hsdOf(k) || k)
  const now = JSON.stringify([DB.v, state.rab, state.bag, state.set, c.used, items])
  if (now !== key || !memo) {
    memo = plan(c, { jd: state.set?.jd, hsdOf, typ })
    key = now
  }
  return memo
}
