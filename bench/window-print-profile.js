// Where the window's print layout spends its time: the report of a realistic bill laid out by
// the print button in the desktop window under Xvfb, with the layout reads (the first read
// after a page's writes is the engine's layout of that page) counted and timed from the page,
// the time a page takes by twenties of pages, and the phases: the gate and the report's draw,
// the frame's styles and content made ready, the pages, and the print. Then the same
// pagination in Chromium, counted alike.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-print-profile.js [rows]
import { mkdtempSync } from 'node:fs'
import { loadavg, tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, PROBE_BLANK } from '../tests/desktop/lib.js'
import { bigBill, legacyPage } from './lib/legacy-page.js'

const rows = Number(process.argv[2]) || 500

// Counts and times layout reads in the realm of the frame the pages are laid out in, and the
// paginator's phases; `t1` is when the print was asked for (the gate passed).
const INSTRUMENT = `
  const now = () => w.performance.now()
  const acc = {}
  const add = (k, ms) => {
    const a = (acc[k] ||= { n: 0, ms: 0 })
    a.n++
    a.ms += ms
  }
  const timed = (obj, name, key) => {
    const f = obj[name]
    obj[name] = function (...args) {
      const t = now()
      try {
        return f.apply(this, args)
      } finally {
        const ms = now() - t
        add(key, ms)
        if (ms > 2) add(key + ' over 2 ms (a layout)', ms)
      }
    }
  }
  const marks = {}
  const pageAt = []
  w.__tjPrintProfile = x => {
    if (x.phase === 'ready') {
      marks.ready = now()
      const fw = w.document.getElementById('pgd').contentWindow
      timed(fw.Element.prototype, 'getBoundingClientRect', 'element rect')
      timed(fw.Range.prototype, 'getBoundingClientRect', 'range rect')
      timed(fw.Range.prototype, 'getClientRects', 'range rects')
      timed(fw, 'getComputedStyle', 'computed style')
      const print = fw.print.bind(fw)
      fw.print = () => {
        marks.print = now()
        print()
        marks.printed = now()
      }
    } else if (x.phase === 'page') pageAt.push(now())
    else if (x.phase === 'laid') {
      marks.laid = now()
      marks.pages = x.pages
    }
  }
`

const RESULT = `
  const byTwenty = []
  for (let i = 0; i < pageAt.length; i += 20) {
    const from = i ? pageAt[i - 1] : marks.ready
    const to = pageAt[Math.min(pageAt.length, i + 20) - 1]
    byTwenty.push(Math.round((to - from) / Math.min(20, pageAt.length - i)))
  }
  return {
    rows: ${rows}, pages: marks.pages,
    toReady: marks.ready - t1, layout: marks.laid - marks.ready, toPrint: (marks.print ?? marks.laid) - marks.laid,
    print: marks.printed - marks.print, byTwenty,
    acc: Object.fromEntries(Object.entries(acc).map(([k, v]) => [k, { n: v.n, ms: Math.round(v.ms) }])),
  }
`

const probe =
  PROBE_BLANK +
  `
  const wait = async fn => {
    for (;;) {
      const v = fn()
      if (v) return v
      await new Promise(r => setTimeout(r, 20))
    }
  }
  ${bigBill(rows)}
  await go('lap')
  ${INSTRUMENT}
  let t1 = now()
  $('#prn').click()
  const gate = await wait(() => marks.ready || doc.querySelector('[data-vg="draft"], [data-vg="ok"]'))
  if (gate.dataset && gate.dataset.vg) {
    t1 = now()
    gate.click()
  }
  await wait(() => marks.printed)
  ${RESULT}
`

// Chromium: the same paginator on the report the print button leaves, without the print.
const floor = `
  ${bigBill(rows)}
  const w = window
  const { setPreviewWhole } = await import('./report/select.js')
  setPreviewWhole(true)
  T.go('lap')
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const { paginate, jobSheet } = await import('./page/paged.js')
  const { ppr } = await import('./kit/paper.js')
  ${INSTRUMENT}
  const t1 = now()
  const laid = await paginate(window, jobSheet(ppr(), false))
  laid.done()
  ${RESULT}
`

function show(name, r, load) {
  const s = ms => (Number.isFinite(ms) ? (ms / 1000).toFixed(2) + ' s' : '–')
  console.log(
    `${name}, ${r.rows} rows: ${r.pages} pages, layout ${s(r.layout)}, ${(r.layout / r.pages).toFixed(0)} ms a page, load ${load.toFixed(1)}`,
  )
  console.log(
    `  to the layout ${s(r.toReady)} (gate, draw, styles, content), to the print ${s(r.toPrint)}, print ${s(r.print)}`,
  )
  console.log(`  ms a page, by twenties of pages: ${r.byTwenty.join(' ')}`)
  for (const [k, v] of Object.entries(r.acc).sort((a, b) => b[1].ms - a[1].ms))
    console.log(`  ${k.padEnd(32)} ${String(v.n).padStart(7)} calls ${s(v.ms).padStart(9)}`)
}

const out = mkdtempSync(join(tmpdir(), 'tj-bench-print-'))
let load = loadavg()[0]
const win = await runWindow({ probe, timeoutMs: 1900000, env: { TJ_TEST_PRINT_DIR: out } })
try {
  const r = win.result
  if (!r || r.probeError) throw new Error('no answer: ' + JSON.stringify(r) + win.stderr.slice(-2000))
  show('window', r, load)
} finally {
  await win.stop()
}

const page = await legacyPage()
try {
  load = loadavg()[0]
  show('Chromium', await page.run(floor), load)
} finally {
  await page.close()
}
