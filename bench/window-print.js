// Printing the whole report of a long bill in the desktop window under Xvfb:
// from the click on "Cetak" to the print dialog (the page's own pagination),
// pages laid out and the time per page, for bills of several lengths; and the
// same report laid out by paged.js in Chromium as the floor (the page on its own there).
// The two alternate, RUNS times each (default 3), so a machine shared with other work
// loads both alike; each line gives the median and the range.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-print.js [rows …]
import { mkdtempSync, readdirSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, PROBE_BLANK } from '../tests/desktop/lib.js'
import { bigBill, legacyPage, median } from './lib/legacy-page.js'

const SIZES = process.argv
  .slice(2)
  .map(Number)
  .filter(n => n > 0)
const ROWS = SIZES.length ? SIZES : [100, 300, 500]
const RUNS = Number(process.env.RUNS) || 3

// The report's print button, the gate let through, then the time until the
// print is asked for and the number of pages laid out by then.
const probe = rows =>
  PROBE_BLANK +
  `
  const wait = async fn => {
    for (;;) {
      const v = fn()
      if (v) return v
      await new Promise(r => setTimeout(r, 50))
    }
  }
  ${bigBill(rows)}
  await go('lap')
  // The pages are laid out, and printed, in a frame of their own.
  let asked = 0, pages = 0
  w.__tjPagedProfile = (previewer, fw) => {
    const print = fw.print.bind(fw)
    fw.print = () => {
      asked = performance.now()
      pages = fw.document.querySelectorAll('.pagedjs_page').length
      print()
    }
  }
  const t0 = performance.now()
  $('#prn').click()
  const gate = await wait(() => doc.getElementById('pgd') || doc.querySelector('[data-vg="draft"], [data-vg="ok"]'))
  let t1 = t0
  if (gate.dataset && gate.dataset.vg) {
    t1 = performance.now()
    gate.click()
  }
  await wait(() => asked)
  return { rows: ${rows}, pages, layout: asked - t1, gate: t1 - t0 }
`

// The floor: the same pagination in Chromium, the page on its own, the report tab as the
// print button leaves it (every section), timed from the call to the laid-out pages.
const FLOOR = rows => `
  ${bigBill(rows)}
  const { setPreviewWhole } = await import('./report/select.js')
  setPreviewWhole(true)
  T.go('lap')
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const { paginate, jobSheet } = await import('./page/paged.js')
  const { ppr } = await import('./kit/paper.js')
  const t0 = performance.now()
  const laid = await paginate(window, jobSheet(ppr(), false))
  const ms = performance.now() - t0
  laid.done()
  return { pages: laid.pages, ms }
`

async function inWindow(rows) {
  const out = mkdtempSync(join(tmpdir(), 'tj-bench-print-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const win = await runWindow({ probe: probe(rows), timeoutMs: 1900000 })
  try {
    const r = win.result
    if (!r || r.probeError) throw new Error('no answer: ' + JSON.stringify(r) + win.stderr.slice(-2000))
    return { pages: r.pages, ms: r.layout }
  } finally {
    for (let i = 0; i < 600 && !readdirSync(out).length; i++) await new Promise(res => setTimeout(res, 100))
    await win.stop()
  }
}

async function inChromium(rows) {
  const { run, close } = await legacyPage()
  try {
    return await run(FLOOR(rows))
  } finally {
    await close()
  }
}

const line = (name, runs) => {
  const ms = runs.map(r => r.ms)
  const s = x => (x / 1000).toFixed(1)
  return (
    `${name}: ${runs[0].pages} pages, layout ${s(median(ms))} s [${s(Math.min(...ms))}–${s(Math.max(...ms))}], ` +
    `${(median(ms) / runs[0].pages).toFixed(0)} ms a page`
  )
}

for (const rows of ROWS) {
  const win = [],
    floor = []
  for (let i = 0; i < RUNS; i++) {
    win.push(await inWindow(rows))
    floor.push(await inChromium(rows))
  }
  const ratio = median(win.map(r => r.ms / r.pages)) / median(floor.map(r => r.ms / r.pages))
  console.log(`${rows} rows, ${RUNS} runs each`)
  console.log('  ' + line('window', win))
  console.log('  ' + line('Chromium floor', floor))
  console.log(`  ${ratio.toFixed(2)}x the floor a page (goal <= 2x)`)
}
