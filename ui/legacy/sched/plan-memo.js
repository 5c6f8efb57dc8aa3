// The schedule of the current bill, planned again only when the state has changed since (its
// change count, see `touched`) or the database that types its items did. Every view asks here,
// so a redraw or a tab switch costs no planning.
// An edit in place asks through `planSoon`: the edit shows first, the schedule follows.

import { S, DB, hsdOf, changes } from '../core/state.js'
import { calc, typ } from '../core/calc.js'
import { plan } from '../plan/plan.js'

// What the memo was planned for: the change count, the database version and the state's
// parts the plan reads, by identity, so that a part assigned anew without a save (a test, a
// start-up step) still counts as a change. A field written in place counts through the save.
let key = [],
  memo = null

const keyOf = state => [changes(), DB.v, state, state.rab, state.bag, state.set, state.ahsp, state.hsd]

export function planOf(c, state = S) {
  if (!c.rows.length) return null
  const now = keyOf(state)
  if (!memo || now.some((x, i) => x !== key[i])) {
    memo = plan(c, { jd: state.set?.jd, hsdOf, typ })
    key = now
  }
  return memo
}

// Calls `fn(P, c)` with the current plan and bill (both null when the bill cannot be computed)
// once the next frame is drawn and edits have paused for a moment: planning a long bill takes
// longer than a keystroke, so a run of edits plans once, for the latest state. The plan is taken
// then, never from the edit's figures, so the memo holds the plan of the state it is keyed on.
const QUIET_MS = 250
let soon = null,
  timer = null

function run() {
  const f = soon
  clearTimeout(timer)
  soon = timer = null
  if (!f) return
  let c = null,
    P = null
  try {
    c = calc()
    P = planOf(c)
  } catch {
    c = P = null
  }
  f(P, c)
}

export function planSoon(fn) {
  soon = fn
  clearTimeout(timer)
  const wait = () => {
    timer = setTimeout(run, QUIET_MS)
  }
  if (globalThis.requestAnimationFrame) requestAnimationFrame(() => soon === fn && wait())
  else wait()
}

// Runs a waiting plan now: what is printed shows the schedule of the bill as it is.
export const planPending = run
