// The schedule of the current bill, planned again only when something it reads changed: a
// redraw of the schedule or terms tab without an edit costs no planning.

import { S, DB, hsdOf } from '../core/state.js'
import { planOf } from '../report/body.js'

let key = '',
  memo = null

export function planNow(c) {
  if (!c.rows.length) return null
  const items = Object.keys(c.need).map(k => hsdOf(k) || k)
  const now = JSON.stringify([DB.v, S.rab, S.bag, S.set, c.used, items])
  if (now !== key || !memo) {
    memo = planOf(c)
    key = now
  }
  return memo
}
