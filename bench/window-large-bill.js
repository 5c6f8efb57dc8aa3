// The realistic 5,000-row bill in the desktop window under Xvfb, the estimator's own modules
// on the window's engine: validation, levels 1–2 (bill and schedule given; goal ≤ 150 ms) and
// full with the read-back of the printed report (goal ≤ 300 ms), medians of 7; the RAB workbook
// from its sheet data to the bytes handed to the save (goal ≤ 10 s), best of 3; the plan of the
// bill for reference. bench/valid-bench.js and bench/xlsx-bench.js measure the same in node.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-large-bill.js
import { runWindow } from '../tests/desktop/lib.js'
import { realBillText } from './lib/real-bill.js'

if (!process.env.DISPLAY) {
  console.log('window-large-bill: no DISPLAY (run under xvfb-run); skipped')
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
  const { bookCtx, bookMeta } = await u('xlsx/context.js')
  const { rabSheets } = await u('xlsx/book.js')
  const { xlBook, writeSheet, writeBuffer } = await u('xlsx/frame.js')
  await new Promise((resolve, reject) => {
    const el = document.createElement('script')
    el.src = new URL('legacy/vendor/exceljs.min.js', document.baseURI).href
    el.onload = resolve
    el.onerror = reject
    document.head.appendChild(el)
  })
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
  const lv12 = median(() => validate(false, c, P)), full = median(() => validate(true, c, P))
  let book = Infinity, size = 0
  for (let k = 0; k < 3; k++) {
    const t0 = performance.now()
    const wb = xlBook(window.ExcelJS, bookMeta(false))
    for (const m of rabSheets(bookCtx({ draft: false }))) {
      writeSheet(wb, m)
      await new Promise(r => setTimeout(r, 0))
    }
    size = (await writeBuffer(wb)).byteLength
    book = Math.min(book, performance.now() - t0)
  }
  return { rows: c.rows.length, weeks: P.W, plan: planMs, lv12, full, book, size }
`

const win = await runWindow({ probe, timeoutMs: 240000 })
await win.stop()
const r = win.result
if (!r || r.probeError) throw new Error('no answer: ' + JSON.stringify(r) + win.stderr)
const ms = x => x.toFixed(0) + ' ms'
console.log(`window, realistic bill, ${r.rows} rows, ${r.weeks} weeks; medians of 7`)
console.log(`levels 1–2 (bill and schedule given): ${ms(r.lv12)} (goal ≤ 150 ms)`)
console.log(`full with read-back: ${ms(r.full)} (goal ≤ 300 ms)`)
console.log(`RAB workbook (${(r.size / 1e6).toFixed(1)} MB): ${(r.book / 1000).toFixed(2)} s (goal ≤ 10 s)`)
console.log(`for reference, plan of the bill: ${ms(r.plan)}`)
