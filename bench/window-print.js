// Printing the whole report of a long bill. In the desktop window under Xvfb: from the click
// on "Cetak" (through the validation gate) to the PDF written by the print dialog's test hook,
// every page of it checked (the page count, "Halaman x dari y" on every page after the cover).
// Against two floors in Chromium, the page on its own there: the same click with the
// engine's own print of the page rules (`page.pdf()` once the page asks to print: the
// browser's route), and the report laid out by paged.js as the window did before it had its
// own paginator (the layout alone, without its PDF; bench/lib/paged-floor.js). The three
// alternate, RUNS times each (default 3) for every bill length, so a machine shared with
// other work loads them alike; each line gives the median, the range and the load of the run.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-print.js [rows …]
//      (default 50 200 500 2000; RUNS=1 and fewer lengths for a quick look)
import { mkdtempSync, readFileSync, existsSync, statSync } from 'node:fs'
import { loadavg, tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, PROBE_BLANK } from '../tests/desktop/lib.js'
import { pdfPages, skeleton } from '../tests/desktop/print-pages.js'
import { bigBill, legacyPage, median } from './lib/legacy-page.js'
import { goal } from './lib/goal.js'
import { readPdf } from '../tests/e2e/lib/pdf.js'

const SIZES = process.argv
  .slice(2)
  .map(Number)
  .filter(n => n > 0)
const ROWS = SIZES.length ? SIZES : [50, 200, 500, 2000]
const RUNS = Number(process.env.RUNS) || 3
const HANG_MS = 1800000

const wait = async (fn, every = 50) => {
  const end = Date.now() + HANG_MS
  for (;;) {
    const v = await fn()
    if (v) return v
    if (Date.now() > end) throw new Error('waited too long for ' + fn)
    await new Promise(r => setTimeout(r, every))
  }
}

// Page script: the report's print button pressed, the gate let through. Answers the wall
// clock of the click, so the time runs on to the PDF on disk.
const PRESS = `
  const wait = async fn => {
    for (;;) {
      const v = fn()
      if (v) return v
      await new Promise(r => setTimeout(r, 20))
    }
  }
  await wait(() => doc.querySelector('#prn'))
  const clicked = Date.now()
  doc.querySelector('#prn').click()
  const seen = await wait(() => doc.getElementById('pgd') || doc.querySelector('[data-vg="draft"], [data-vg="ok"]') || window.__asked)
  const gate = Date.now() - clicked
  if (seen.dataset && seen.dataset.vg) seen.click()
  return { clicked, gate }
`

// In the window the probe also waits for the pages laid out (the page's own report of it),
// which comes just before the print dialog; it answers once the dialog has closed.
const windowProbe = rows =>
  PROBE_BLANK +
  `
  ${bigBill(rows)}
  await go('lap')
  let laid = null
  w.__tjPrintProfile = x => {
    if (x.phase === 'laid') laid = Date.now()
  }
  const pressed = await (async () => {
    ${PRESS}
  })()
  while (!laid) await new Promise(r => setTimeout(r, 20))
  return { ...pressed, laid }
`

// A PDF the print to file has finished: its trailer is there and poppler reads it.
function finished(file) {
  if (!existsSync(file) || !readFileSync(file).subarray(-32).includes('%%EOF')) return null
  try {
    return pdfPages(file)
  } catch {
    return null
  }
}

// Pages whose number is not "Halaman p dari n" (the cover has none).
const misnumbered = pages =>
  pages
    .map((page, p) => [p + 1, skeleton(page, new Set()).number])
    .filter(([p, n]) => (p === 1 ? n !== null : !n || n[0] !== p || n[1] !== pages.length))
    .map(([p]) => p)

// A print from the window: the probe's answer (with `clicked`, the wall clock the time runs
// from), the printed pages once the printer has finished them, and the time to the last
// write of the file (not the moment the poll saw it).
async function windowPrint(probe) {
  const out = mkdtempSync(join(tmpdir(), 'tj-bench-print-'))
  const load = loadavg()[0]
  const win = await runWindow({ probe, timeoutMs: HANG_MS, env: { TJ_TEST_PRINT_DIR: out } })
  try {
    const r = win.result
    if (!r || r.probeError) throw new Error('no answer: ' + JSON.stringify(r) + win.stderr.slice(-2000))
    const file = join(out, 'print-1.pdf')
    const pages = await wait(() => finished(file), 100)
    return { r, pages, ms: statSync(file).mtimeMs - r.clicked, load }
  } finally {
    await win.stop()
  }
}

async function inWindow(rows) {
  const { r, pages, ms, load } = await windowPrint(windowProbe(rows))
  return { pages: pages.length, ms, gate: r.gate, layout: r.laid - r.clicked, bad: misnumbered(pages), load }
}

// The window's engine printing the report itself, without the page's own pages (no footers,
// no named pages): the print button's layout is stopped as soon as the report is drawn whole,
// then the report prints as the engine paginates it. The floor of any print in the window.
const windowOwnProbe = rows =>
  PROBE_BLANK +
  `
  ${bigBill(rows)}
  await go('lap')
  let drawn = false
  w.__tjPrintProfile = x => {
    if (x.phase !== 'ready') return
    drawn = true
    throw new Error('gambar saja')
  }
  doc.querySelector('#prn').click()
  for (;;) {
    const gate = doc.querySelector('[data-vg="draft"], [data-vg="ok"]')
    if (gate) gate.click()
    if (gate || drawn) break
    await new Promise(r => setTimeout(r, 20))
  }
  await until(() => drawn && !doc.getElementById('pgd'), 'laporan utuh')
  delete w.__tjPrintProfile
  const clicked = Date.now()
  w.print()
  return { clicked }
`

async function windowOwn(rows) {
  const { pages, ms, load } = await windowPrint(windowOwnProbe(rows))
  return { pages: pages.length, ms, load }
}

// Chromium, the engine's own print: the page asks to print (print() answers at once here),
// then `page.pdf()` prints it with its page rules.
async function chromiumOwn(rows) {
  const { page, run, close } = await legacyPage()
  try {
    await run(bigBill(rows) + `T.go('lap')`)
    const load = loadavg()[0]
    const r = await run(`
      window.print = () => { window.__asked = true }
      const doc = document
      ${PRESS}
    `)
    await page.waitForFunction(() => window.__asked, null, { timeout: HANG_MS, polling: 20 })
    const file = join(mkdtempSync(join(tmpdir(), 'tj-bench-print-')), 'own.pdf')
    await page.pdf({ path: file, preferCSSPageSize: true, printBackground: true })
    const ms = Date.now() - r.clicked
    return { pages: readPdf(file).pages, ms, load }
  } finally {
    await close()
  }
}

// Chromium running paged.js on the report the print button leaves (every section), as the
// window laid it out before it had its own paginator (bench/lib/paged-floor.js), timed from
// the call to the laid-out pages.
const PAGED_FLOOR = readFileSync(new URL('./lib/paged-floor.js', import.meta.url), 'utf8')
const PAGED_JS = readFileSync(new URL('../node_modules/pagedjs/dist/paged.js', import.meta.url), 'utf8')

const PAGED = `
  const { setPreviewWhole } = await import('./report/select.js')
  setPreviewWhole(true)
  T.go('lap')
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const { ppr } = await import('./kit/paper.js')
  const { paginate, jobSheet } = window.__pagedFloor
  const t0 = performance.now()
  const laid = await paginate(window, jobSheet(ppr(), false))
  const ms = performance.now() - t0
  laid.done()
  return { pages: laid.pages, ms }
`

async function chromiumPaged(rows) {
  const { page, run, close } = await legacyPage({ bypassCSP: true })
  try {
    await run(bigBill(rows))
    await page.evaluate(text => (window.__pagedText = text), PAGED_JS)
    await page.addScriptTag({ type: 'module', content: PAGED_FLOOR })
    await page.waitForFunction(() => window.__pagedFloor)
    const load = loadavg()[0]
    return { ...(await run(PAGED)), load }
  } finally {
    await close()
  }
}

const s = x => (x / 1000).toFixed(1).replace('.', ',')
const line = (name, runs) => {
  const ms = runs.map(r => r.ms)
  return (
    `  ${name.padEnd(28)} ${String(runs[0].pages).padStart(4)} pages  ${s(median(ms))} s ` +
    `[${s(Math.min(...ms))}–${s(Math.max(...ms))}]  ${(median(ms) / runs[0].pages).toFixed(0)} ms a page  ` +
    `load ${median(runs.map(r => r.load)).toFixed(1)}`
  )
}

const results = new Map()
for (const rows of ROWS) {
  const win = [],
    own = [],
    paged = []
  const bare = []
  for (let i = 0; i < RUNS; i++) {
    win.push(await inWindow(rows))
    bare.push(await windowOwn(rows))
    own.push(await chromiumOwn(rows))
    paged.push(await chromiumPaged(rows))
  }
  results.set(rows, { win, bare, own, paged })
  console.log(`${rows} rows, ${RUNS} runs each`)
  const part = key => s(median(win.map(r => r[key])))
  console.log(
    line('window, click → PDF', win) + `  (gate ${part('gate')} s, pages laid out ${part('layout')} s)`,
  )
  console.log(line("window's own print, no footers", bare) + '  (from the call to print(); the floor)')
  console.log(line('Chromium own print', own))
  console.log(line('Chromium paged.js layout', paged))
  const bad = [...new Set(win.flatMap(r => r.bad))]
  console.log(
    `  pages of the window's prints not numbered "Halaman x dari y": ${bad.length ? bad.join(', ') : 'none'}`,
  )
}

// The median over a route's runs at a report size of f(run).
const of = (rows, route, f) => median(results.get(rows)[route].map(f))
const at = (rows, route) => results.get(rows) && of(rows, route, r => r.ms)
const perPage = rows => of(rows, 'win', r => r.ms / r.pages)

console.log('goals')
if (results.has(500)) {
  const w = at(500, 'win')
  goal('500 rows, click → PDF in the window', w / 1000, 's', { max: 10 })
  goal('500 rows, window ÷ Chromium own print', w / at(500, 'own'), '×', {
    max: 1.5,
    note:
      'Chromium ' +
      s(at(500, 'own')) +
      " s; the window's own print alone is " +
      (at(500, 'bare') / at(500, 'own')).toFixed(2).replace('.', ',') +
      '× of it',
  })
  const laid = of(500, 'win', r => r.layout)
  goal('500 rows, window click → laid ÷ paged.js layout', laid / at(500, 'paged'), '×', {
    max: 1,
    note:
      'the window ' + s(laid) + ' s from the click, paged.js ' + s(at(500, 'paged')) + ' s, its layout alone',
  })
}
if (ROWS.length > 1) {
  const each = ROWS.map(perPage)
  goal(
    `time a page, ${ROWS[0]} to ${ROWS.at(-1)} rows, max ÷ min`,
    Math.max(...each) / Math.min(...each),
    '×',
    {
      max: 1.2,
      note: ROWS.map((r, i) => r + ': ' + each[i].toFixed(0) + ' ms').join(', '),
    },
  )
  // What the time a page is made of: the page's own layout (click → laid) and the engine's
  // print after it, beside the engine printing the report itself (the floor).
  const spread = (name, per) => {
    const each = ROWS.map(per)
    const text = ROWS.map((r, i) => r + ': ' + each[i].toFixed(0)).join(', ')
    console.log(
      `    ${name}: ${text} ms a page, max ÷ min ${(Math.max(...each) / Math.min(...each)).toFixed(2)}×`,
    )
  }
  spread('laid out (click → laid)', rows => of(rows, 'win', r => r.layout / r.pages))
  spread('printed (laid → PDF)', rows => of(rows, 'win', r => (r.ms - r.layout) / r.pages))
  spread("the engine's own print (floor)", rows => of(rows, 'bare', r => r.ms / r.pages))
}
for (const rows of ROWS.filter(r => r >= 2000)) {
  const runs = results.get(rows).win
  goal(`${rows} rows, window pages misnumbered`, Math.max(...runs.map(r => r.bad.length)), 'pages', {
    max: 0,
    note: runs.map(r => r.pages).join(', ') + ' pages printed, every one checked',
  })
}
