// Validation of the realistic 5,000-row bill in the desktop window under Xvfb: the estimator's
// own modules run on the window's engine, levels 1–2 (bill and schedule given; goal ≤ 150 ms)
// and full validation with the read-back of the printed report (goal ≤ 300 ms), medians of 7;
// the plan of the bill for reference. bench/valid-bench.js measures the same in node.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-valid.js
import { runWindow } from '../tests/desktop/lib.js'
import { realBillText } from './lib/real-bill.js'

if (!process.env.DISPLAY) {
  console.log('window-valid: no DISPLAY (run under xvfb-run); skipped')
  process.exit(0)
}

const probe = `
  for (;;) {
    if (document.querySelector('#start .card')) break
    await new Promise(r => setTimeout(r, 5))
  }
  const u = p => import(new URL('legacy/' + p, document.baseURI).href)
  const { S, replaceState, setDB, seed, hsdOf } = await u('core/state.js')
  const { calc, typ } = await u('core/calc.js')
  const { initDB } = await u('core/db-merge.js')
  const { plan } = await u('plan/plan.js')
  const { DB } = await u('ahsp-db.js')
  const { TPL } = await u('tpl-data.js')
  const { validate } = await u('valid/validate.js')
  setDB(DB)
  replaceState(seed())
  initDB()
  S.hsd.forEach((r, i) => { r.h = 1000 + ((i * 7919) % 250000) })
  Object.assign(S.set, { proyek: 'Jalan contoh', lok: 'Kab. Contoh', pj: 'Penyusun' })
  const known = new Set(S.ahsp.map(a => a.k))
  const real = (${realBillText})(TPL, k => known.has(k), 5000)
  Object.assign(S, { bag: real.bag, rab: real.rab })
  S.set.jd = real.jd
  const c = calc()
  let t0 = performance.now()
  const P = plan(c, { jd: S.set.jd, hsdOf, typ })
  const planMs = performance.now() - t0
  validate(true, c, P)
  const median = fn => {
    const t = []
    for (let i = 0; i < 7; i++) {
      const t0 = performance.now()
      fn()
      t.push(performance.now() - t0)
    }
    return t.sort((a, b) => a - b)[3]
  }
  return { rows: c.rows.length, weeks: P.W, plan: planMs, lv12: median(() => validate(false, c, P)), full: median(() => validate(true, c, P)) }
`

const win = await runWindow({ probe, timeoutMs: 240000 })
await win.stop()
const r = win.result
if (!r || r.probeError) throw new Error('no answer: ' + JSON.stringify(r) + win.stderr)
const ms = x => x.toFixed(0) + ' ms'
console.log(`window, realistic bill, ${r.rows} rows, ${r.weeks} weeks; medians of 7`)
console.log(`levels 1–2 (bill and schedule given): ${ms(r.lv12)} (goal ≤ 150 ms)`)
console.log(`full with read-back: ${ms(r.full)} (goal ≤ 300 ms)`)
console.log(`for reference, plan of the bill: ${ms(r.plan)}`)
