// Validation of a 5,000-row bill over the full built-in database. Goals: levels 1–2
// ≤ 150 ms (they run on every draw, with the bill and schedule the draw already has),
// full validation with the read-back of the printed report ≤ 300 ms, on the realistic bill
// (the templates over many segments, a two-year contract). The stress case draws random
// analyses one after another into a schedule of centuries.
// Run: node bench/valid-bench.js

import { performance } from 'node:perf_hooks'
import { S, hsdOf } from '../ui/legacy/core/state.js'
import { calc, typ } from '../ui/legacy/core/calc.js'
import { plan } from '../ui/legacy/plan/plan.js'
import { validate, reportMarkup } from '../ui/legacy/valid/validate.js'
import { indep } from '../ui/legacy/valid/indep.js'
import { repCheck } from '../ui/legacy/valid/readback.js'
import '../ui/legacy/assemble.js'
import { loadBill } from './lib/valid-bill.js'
import { goal } from './lib/goal.js'

const RUNS = 15
const ROWS = 5000

const project = kind => loadBill(kind, ROWS, i => 'Pekerjaan nomor ' + i + ' tebal 4 cm')

function median(fn) {
  const t = []
  for (let i = 0; i < RUNS; i++) {
    const t0 = performance.now()
    fn()
    t.push(performance.now() - t0)
  }
  t.sort((a, b) => a - b)
  return t[Math.floor(RUNS / 2)]
}

function measure(kind) {
  project(kind)
  const c = calc()
  let t0 = performance.now()
  const P = plan(c, { jd: S.set.jd, hsdOf, typ })
  const planMs = performance.now() - t0

  t0 = performance.now()
  const first = validate(true, c, P)
  const cold = performance.now() - t0
  for (let i = 0; i < 5; i++) validate(false, c, P)

  const D = indep()
  const markup = reportMarkup(c, P)
  const ms = (label, x, goal = '') => console.log(label.padEnd(40) + x.toFixed(2) + ' ms' + goal)
  console.log(
    `${kind === 'real' ? 'realistic' : 'long-schedule stress'} bill, ${ROWS} rows, ${P.W} weeks, ` +
      `${first.I.length} findings (${first.k} critical); median of ${RUNS} runs`,
  )
  const name = kind === 'real' ? 'node' : 'node, stress'
  goal(
    name + ', levels 1–2, 5k rows',
    median(() => validate(false, c, P)),
    'ms',
    { max: 150 },
  )
  goal(
    name + ', full with read-back, 5k rows',
    median(() => validate(true, c, P)),
    'ms',
    { max: 300 },
  )
  ms('full, first run on a fresh page:', cold)
  ms(
    '  independent recomputation:',
    median(() => indep()),
  )
  ms(
    '  rendering rekap, rab, kurva:',
    median(() => reportMarkup(c, P)),
  )
  ms(
    '  reading back ' + (markup.length / 1e6).toFixed(1) + ' MB of markup:',
    median(() => repCheck(markup, D, c)),
  )
  ms('for reference, plan of the bill:', planMs)
}

measure('real')
measure('stress')
