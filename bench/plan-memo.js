// What asking the schedule memo costs on a realistic 5,000-row bill: every view asks it on
// every draw, so its check for "nothing changed" is paid by each redraw and tab switch.
// Run: node bench/plan-memo.js

import { performance } from 'node:perf_hooks'
import { S, replaceState, setDB, seed, touched } from '../ui/legacy/core/state.js'
import { calc } from '../ui/legacy/core/calc.js'
import { initDB } from '../ui/legacy/core/db-merge.js'
import { planOf } from '../ui/legacy/sched/plan-memo.js'
import { DB } from '../ui/legacy/ahsp-db.js'
import { TPL } from '../ui/legacy/tpl-data.js'
import { realBill } from './lib/real-bill.js'
import { median } from './lib/legacy-page.js'

const RUNS = 41
const ROWS = 5000

let seedN = 12345
const rnd = () => (seedN = (seedN * 1103515245 + 12345) % 2147483648) / 2147483648

setDB(DB)
replaceState(seed())
initDB()
for (const r of S.hsd) r.h = Math.round(rnd() * 200000)
const known = new Set(S.ahsp.map(a => a.k))
const b = realBill(TPL, k => known.has(k), ROWS)
Object.assign(S, { bag: b.bag, rab: b.rab })
S.set.jd = b.jd

const timed = fn =>
  median(
    Array.from({ length: RUNS }, () => {
      const t0 = performance.now()
      fn()
      return performance.now() - t0
    }),
  )

const c = calc()
touched()
const P = planOf(c)
const ms = (label, x) => console.log(label.padEnd(48) + x.toFixed(4) + ' ms')
console.log(`realistic bill, ${S.rab.length} rows, ${P.W} weeks; median of ${RUNS} runs`)
// One ask is below the timer's step once the memo compares a count: a thousand are timed.
ms(
  'memo hit (nothing changed since the plan):',
  timed(() => {
    for (let i = 0; i < 1000; i++) planOf(c)
  }) / 1000,
)
ms(
  'memo miss (a volume changed, planned again):',
  timed(() => {
    S.rab[7].v = S.rab[7].v + 1
    touched()
    planOf(c)
  }),
)
ms(
  'for reference, one bill computation:',
  timed(() => {
    touched()
    calc()
  }),
)
