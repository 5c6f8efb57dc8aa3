// Earthwork speed on a survey of 2,000 stations × 13 points (26,000 lines):
// the core in node (parse + sections + areas + volumes), the print build and
// the workbook; in Chromium and in the desktop window a survey of 60,000
// points opened from a file, the full redraw and a row click; with a display,
// also the back-up printed by the desktop window (time and pages).
//
// The full redraw is timed from the change the text box sends when it is
// left to the next paint, after the box has laid out the new text, as it does
// while the user pastes; that layout of a 26,000-line box is the browser's
// own and is shown on its own line. Twice: with one point moved (every part
// is drawn anew, the survey read again only where it changed) and with every
// section changed, as a new survey pasted over the old one.
// Run: node bench/frame-ukur.js (under xvfb-run for the window part)
import { existsSync, mkdtempSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import ExcelJS from 'exceljs'
import { survey } from '../ui/shared/earthwork.js'
import { bigSurvey } from './lib/survey.js'
import { backupHtml } from '../ui/ukur/ukur-print.js'
import { fillBook } from '../ui/ukur/ukur-book.js'
import { launchBrowser, startHost } from '../tests/e2e/lib/harness.js'
import { blankProject } from './lib/legacy-page.js'
import { readPdf } from '../tests/e2e/lib/pdf.js'
import { runWindow, PROBE_BLANK } from '../tests/desktop/lib.js'
import { loadavg } from 'node:os'
import { goal } from './lib/goal.js'

const STATIONS = 2000
// 4,616 stations × 13 points: 60,008 points, 1.5 MB.
const FILE_STATIONS = 4616
const RUNS = 7
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
const load = () => loadavg()[0].toFixed(1)
// The peer of the window's figures, measured in this run.
const peer = {}

async function inNode(text) {
  const core = []
  let s
  for (let i = 0; i < RUNS; i++) {
    const t0 = performance.now()
    s = survey(text, 1.2)
    core.push(performance.now() - t0)
  }
  const print = []
  for (let i = 0; i < RUNS; i++) {
    const t0 = performance.now()
    backupHtml(s, 1.2, 'Jalan Uji', 'Back-up volume per STA - Jalan Uji')
    print.push(performance.now() - t0)
  }
  const book = []
  for (let i = 0; i < 3; i++) {
    const t0 = performance.now()
    const wb = new ExcelJS.Workbook()
    fillBook(wb, s)
    await wb.xlsx.writeBuffer()
    book.push(performance.now() - t0)
  }
  console.log(
    `node: ${s.pts.length} points, ${s.usable.length} usable sections, ${(text.length / 1e6).toFixed(2)} MB`,
  )
  console.log(`  parse + sections + areas + volumes  ${median(core).toFixed(1)} ms (goal ≤ 50)`)
  console.log(`  print build                          ${median(print).toFixed(1)} ms (goal ≤ 1500)`)
  console.log(`  workbook written                     ${median(book).toFixed(0)} ms (goal ≤ 5000)`)
}

// Page code (a function's source, run in the page): the survey `t` opened
// through the workspace's file chooser, timed to the paint of its results.
const OPEN_FILE = `async (t, name) => {
  const paint = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const input = document.querySelector('#ukurHost input[type="file"]')
  const files = new DataTransfer()
  files.items.add(new File([t], name, { type: 'text/csv' }))
  const t0 = performance.now()
  input.files = files.files
  input.dispatchEvent(new Event('change', { bubbles: true }))
  while (!document.querySelector('#ukurHost .kn-kps')) {
    if (performance.now() - t0 > 300000) throw new Error('the survey did not show')
    await new Promise(r => setTimeout(r, 5))
  }
  await paint()
  return performance.now() - t0
}`

// The survey with one point moved, and with every design elevation another.
const moved = t => t.replace(/\n0\+000;-10,000;/, '\n0+000;-10,500;')
const other = t => t.replace(/,(\d)(\d\d)$/gm, (_, a, b) => ',' + ((Number(a) + 1) % 10) + b)

// Page code: the text laid out in the open box first, then the change the
// box sends, timed to paint; the text is `t` and `alt` by turns.
const REDRAWS = `async (t, alt, runs) => {
  const paint = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const box = document.querySelector('#ukurHost .uk-txt')
  const details = document.querySelector('#ukurHost .uk-data')
  details.open = true
  await paint()
  const laid = [], redraw = []
  for (let i = 0; i < runs; i++) {
    let t0 = performance.now()
    box.value = i % 2 ? t : alt
    void box.offsetHeight
    await paint()
    laid.push(performance.now() - t0)
    t0 = performance.now()
    box.dispatchEvent(new Event('change', { bubbles: true }))
    await paint()
    redraw.push(performance.now() - t0)
  }
  return { laid, redraw }
}`

async function inChromium(text, fileText) {
  const host = await startHost()
  const browser = await launchBrowser()
  try {
    const page = await blankProject(browser, host)
    await page.evaluate(() => window.__shell.exec({ go: 'ukur' }))
    await page.waitForSelector('#ukurHost .uk-txt')
    const opened = await page.evaluate(`(${OPEN_FILE})(${JSON.stringify(fileText)}, 'besar.csv')`)
    await page.evaluate(() => {
      window.__shell.ukur._state.U.txt = ''
      window.__shell.ukur.render()
    })
    const res = await page.evaluate(
      async ([t, runs]) => {
        const paint = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
        const box = document.querySelector('#ukurHost .uk-txt')
        // The box is typed into, so it is open.
        document.querySelector('#ukurHost .uk-data').open = true
        let t0 = performance.now()
        box.value = t
        box.dispatchEvent(new Event('change', { bubbles: true }))
        await paint()
        const first = performance.now() - t0
        const redraw = [],
          factor = [],
          click = []
        for (let i = 0; i < runs; i++) {
          t0 = performance.now()
          window.__shell.ukur.render()
          await paint()
          redraw.push(performance.now() - t0)
        }
        for (let i = 0; i < runs; i++) {
          // The settings are drawn anew with each factor: find the field again.
          const f = document.querySelector('#ukurHost [data-set="f"]')
          t0 = performance.now()
          f.value = i % 2 ? '1,2' : '1,25'
          f.dispatchEvent(new Event('change', { bubbles: true }))
          await paint()
          factor.push(performance.now() - t0)
        }
        // Rows of the first block the table draws.
        for (let i = 0; i < runs; i++) {
          const row = document.querySelector(`#ukurHost .uk-sta tr[data-i="${10 + i * 40}"]`)
          t0 = performance.now()
          row.click()
          await paint()
          click.push(performance.now() - t0)
        }
        return { first, redraw, factor, click }
      },
      [text, RUNS],
    )
    // Every part drawn anew: the survey text changes.
    const redraws = alt =>
      page.evaluate(`(${REDRAWS})(${JSON.stringify(text)}, ${JSON.stringify(alt)}, ${RUNS})`)
    const { laid, redraw: rebuild } = await redraws(moved(text))
    const { redraw: pasted } = await redraws(other(text))
    console.log('Chromium, frame against the loopback host')
    console.log(`  60,008 points (1.5 MB) opened from a file to paint ${opened.toFixed(0)} ms (goal ≤ 3000)`)
    console.log(`  text changed to first paint          ${res.first.toFixed(0)} ms`)
    console.log(`  redraw, nothing changed              ${median(res.redraw).toFixed(0)} ms`)
    console.log(`  text box lays out the new text       ${median(laid).toFixed(0)} ms (the browser's own)`)
    peer.redraw = median(rebuild)
    peer.pasted = median(pasted)
    goal('full redraw, a point moved, to paint', peer.redraw, 'ms', { max: 400, note: 'load ' + load() })
    goal('full redraw, every section changed', peer.pasted, 'ms', { max: 400, note: 'load ' + load() })
    console.log(`  factor changed to paint              ${median(res.factor).toFixed(0)} ms`)
    console.log(`  row click to paint                   ${median(res.click).toFixed(0)} ms (goal ≤ 150)`)
  } finally {
    await browser.close()
    await host.stop({ clean: true })
  }
}

async function inWindowRedraw(text, fileText) {
  const probe =
    PROBE_BLANK +
    `
  window.__shell.exec({ go: 'ukur' })
  await until(() => document.querySelector('#ukurHost .uk-txt'), 'workspace')
  const opened = await (${OPEN_FILE})(${JSON.stringify(fileText)}, 'besar.csv')
  window.__shell.ukur._state.U.txt = ''
  window.__shell.ukur.render()
  const runs = await (${REDRAWS})(${JSON.stringify(text)}, ${JSON.stringify(moved(text))}, ${RUNS})
  const pasted = await (${REDRAWS})(${JSON.stringify(text)}, ${JSON.stringify(other(text))}, ${RUNS})
  return { opened, ...runs, pasted: pasted.redraw }
`
  const win = await runWindow({ probe, timeoutMs: 300000 })
  try {
    const r = win.result
    if (!r || r.probeError) throw new Error('no probe answer: ' + JSON.stringify(r) + win.stderr)
    console.log('desktop window (WebKitGTK)')
    console.log(
      `  60,008 points (1.5 MB) opened from a file to paint ${r.opened.toFixed(0)} ms (goal ≤ 3000)`,
    )
    console.log(`  text box lays out the new text       ${median(r.laid).toFixed(0)} ms (the browser's own)`)
    goal('full redraw, a point moved, to paint', median(r.redraw), 'ms', {
      max: 400,
      note: `Chromium ${peer.redraw?.toFixed(0)} ms in this run; load ${load()}`,
    })
    goal('full redraw, every section changed', median(r.pasted), 'ms', {
      max: 400,
      note: `Chromium ${peer.pasted?.toFixed(0)} ms in this run; load ${load()}`,
    })
  } finally {
    await win.stop()
  }
}

async function inWindow(text) {
  const out = mkdtempSync(join(tmpdir(), 'tj-ukur-bench-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const probe =
    PROBE_BLANK +
    `
  window.__shell.exec({ go: 'ukur' })
  const box = await until(() => document.querySelector('#ukurHost .uk-txt'), 'workspace')
  box.value = ${JSON.stringify(text)}
  box.dispatchEvent(new Event('change', { bubbles: true }))
  const button = await until(() => {
    const b = document.querySelector('#ukurHost [data-act="print"]')
    return b && !b.disabled && b
  }, 'print button')
  setTimeout(() => button.click(), 0)
  return { at: Date.now() }
`
  const win = await runWindow({ probe, timeoutMs: 120000 })
  try {
    if (!win.result) throw new Error('no probe answer: ' + win.stderr)
    const file = join(out, 'print-1.pdf')
    let doc = null
    while (!doc && Date.now() - win.result.at < 900000) {
      await new Promise(r => setTimeout(r, 200))
      if (!existsSync(file) || !readFileSync(file).includes('%%EOF')) continue
      try {
        doc = readPdf(file)
      } catch {
        doc = null
      }
    }
    if (!doc) throw new Error('the window did not finish the print')
    const secs = (Date.now() - win.result.at) / 1000
    console.log('desktop window (WebKitGTK)')
    console.log(`  back-up of ${STATIONS} sections printed  ${secs.toFixed(1)} s, ${doc.pages} pages`)
  } finally {
    await win.stop()
  }
}

const text = bigSurvey(STATIONS)
const fileText = bigSurvey(FILE_STATIONS)
await inNode(text)
await inChromium(text, fileText)
if (process.env.DISPLAY) {
  await inWindowRedraw(text, fileText)
  await inWindow(text)
}
