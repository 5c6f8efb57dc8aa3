// The realistic bill at 5,000 and 10,000 rows, validated in the desktop window under Xvfb
// (JavaScriptCore) and, as the floor of the same run, in Chromium against the loopback host:
// levels 1–2 with the bill and schedule given (goals in the window ≤ 150 ms at 5k, ≤ 300 ms
// at 10k), medians after a warm-up. Each engine answers a digest of its findings, which must
// agree. The window also times the full validation with the read-back of the printed report
// (goal ≤ 300 ms) and the RAB workbook from its sheet data to the bytes handed to the save
// (goal ≤ 10 s, best of 3), at idle only. Two phases: as the machine is, then with one busy
// loop per core; the load stands beside each. bench/valid-bench.js measures the same in node.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-large-bill.js [--idle-only]
import { runWindow } from '../tests/desktop/lib.js'
import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'
import { realBillText } from './lib/real-bill.js'
import { goal } from './lib/goal.js'
import { busyLoops, loadNow } from './lib/busy.js'

if (!process.env.DISPLAY) {
  console.log('window-large-bill: no DISPLAY (run under xvfb-run); skipped')
  process.exit(0)
}

const SIZES = [5000, 10000]
const GOALS = { 5000: 150, 10000: 300 }

const probe = ({ book }) => `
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
  await u('assemble.js')
  const { validate } = await u('valid/validate.js')
  const { crc32 } = await import(new URL('shared/crc32.js', document.baseURI).href)
  const median = (fn, n) => {
    const t = []
    for (let i = 0; i < n; i++) {
      const t0 = performance.now()
      fn()
      t.push(performance.now() - t0)
    }
    return t.sort((a, b) => a - b)[n >> 1]
  }
  const load = rows => {
    setDB(DB)
    replaceState(seed())
    initDB()
    S.hsd.forEach((r, i) => { r.h = 1000 + ((i * 7919) % 250000) })
    Object.assign(S.set, { proyek: 'Jalan contoh', lok: 'Kab. Contoh', pj: 'Penyusun' })
    const known = new Set(S.ahsp.map(a => a.k))
    const real = (${realBillText})(TPL, k => known.has(k), rows)
    Object.assign(S, { bag: real.bag, rab: real.rab })
    S.set.jd = real.jd
  }
  const out = {}
  for (const rows of ${JSON.stringify(SIZES)}) {
    load(rows)
    const c = calc()
    let t0 = performance.now()
    const P = plan(c, { jd: S.set.jd, hsdOf, typ })
    const planMs = performance.now() - t0
    t0 = performance.now()
    const V = validate(false, c, P)
    const first = performance.now() - t0
    const digest = crc32(new TextEncoder().encode(JSON.stringify(V.I))).toString(16)
    validate(true, c, P)
    for (let i = 0; i < 5; i++) validate(false, c, P)
    out[rows] = { rows: c.rows.length, weeks: P.W, findings: V.I.length, digest, first, plan: planMs,
      lv12: median(() => validate(false, c, P), 11) }
    if (${book} && rows === 5000) out[rows].full = median(() => validate(true, c, P), 7)
  }
  if (${book}) {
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
    // The workbook of the 5,000-row bill.
    load(5000)
    let best = Infinity, size = 0
    for (let k = 0; k < 3; k++) {
      const t0 = performance.now()
      const wb = xlBook(window.ExcelJS, bookMeta(false))
      for (const m of rabSheets(bookCtx({ draft: false }))) {
        writeSheet(wb, m)
        await new Promise(r => setTimeout(r, 0))
      }
      size = (await writeBuffer(wb)).byteLength
      best = Math.min(best, performance.now() - t0)
    }
    out.book = { ms: best, size }
  }
  return out
`

async function inWindow(opts) {
  const win = await runWindow({ probe: probe(opts), timeoutMs: 600000 })
  await win.stop()
  // On a machine loaded past the limit the window may not answer in time: said, not fatal.
  if (!win.result || win.result.probeError) {
    console.log('  window: no answer: ' + JSON.stringify(win.result))
    return null
  }
  return win.result
}

async function inChromium(opts) {
  const host = await startHost()
  const browser = await launchBrowser()
  try {
    const page = await openFrame(browser, host)
    page.setDefaultTimeout(600000)
    return await page.evaluate(`(async () => { ${probe(opts)} })()`)
  } finally {
    await browser.close()
    await host.stop({ clean: true })
  }
}

async function phase(name, book) {
  const before = loadNow()
  const win = await inWindow({ book })
  const mid = loadNow()
  const chr = await inChromium({ book: false })
  console.log(`${name}: window (${before}), then Chromium (${mid}), ${loadNow()} at the end`)
  if (!win) {
    for (const n of SIZES)
      console.log(`  Chromium, levels 1–2, ${n / 1000}k rows: ${chr[n].lv12.toFixed(0)} ms`)
    return
  }
  for (const n of SIZES) {
    const w = win[n],
      c = chr[n]
    const same = w.digest === c.digest && w.findings === c.findings
    console.log(
      `  ${n} rows, ${w.weeks} weeks, ${w.findings} findings, digest ${w.digest}` +
        (same ? ' (the same in both)' : ` — Chromium ${c.findings} findings, digest ${c.digest}: DIFFERENT`),
    )
    goal(`window, levels 1–2, ${n / 1000}k rows`, w.lv12, 'ms', {
      max: GOALS[n],
      note: `Chromium ${c.lv12.toFixed(0)} ms, ${(w.lv12 / c.lv12).toFixed(1)}×; first run ${w.first.toFixed(0)} ms`,
    })
  }
  if (win[5000].full !== undefined)
    goal('window, full with read-back, 5k rows', win[5000].full, 'ms', { max: 300 })
  if (win.book)
    goal(`window, RAB workbook (${(win.book.size / 1e6).toFixed(1)} MB)`, win.book.ms / 1000, 's', {
      max: 10,
    })
  console.log(
    `  for reference, plan of the 5k bill: window ${win[5000].plan.toFixed(0)} ms, Chromium ${chr[5000].plan.toFixed(0)} ms`,
  )
}

await phase('as the machine is', true)
if (!process.argv.includes('--idle-only')) {
  const busy = busyLoops()
  try {
    await phase(`with ${busy.n} busy loops`, false)
  } finally {
    busy.stop()
  }
}
