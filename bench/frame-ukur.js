// Earthwork speed on a survey of 2,000 stations × 13 points (26,000 lines):
// the core in node (parse + sections + areas + volumes), the print build and
// the workbook; in Chromium the full redraw and a row click; with a display,
// the back-up printed by the desktop window (time and pages).
// Run: node bench/frame-ukur.js (under xvfb-run for the window part)
import { existsSync, mkdtempSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import ExcelJS from 'exceljs'
import { survey } from '../ui/ukur/ukur-core.js'
import { bigSurvey } from './lib/survey.js'
import { backupHtml } from '../ui/ukur/ukur-print.js'
import { fillBook } from '../ui/ukur/ukur-book.js'
import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'
import { estimatorReady } from '../tests/e2e/lib/workspace.js'
import { readPdf } from '../tests/e2e/lib/pdf.js'
import { runWindow, PROBE_BLANK } from '../tests/desktop/lib.js'

const STATIONS = 2000
const RUNS = 7
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]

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

async function inChromium(text) {
  const host = await startHost()
  const browser = await launchBrowser()
  try {
    const page = await openFrame(browser, host)
    await page.waitForSelector('#start .card')
    await page.click('#start .card:has-text("Proyek kosong")')
    await estimatorReady(page)
    await page.evaluate(() => window.__shell.exec({ go: 'ukur' }))
    await page.waitForSelector('#ukurHost .uk-txt')
    const res = await page.evaluate(
      async ([t, runs]) => {
        const paint = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
        const box = document.querySelector('#ukurHost .uk-txt')
        let t0 = performance.now()
        box.value = t
        box.dispatchEvent(new Event('change', { bubbles: true }))
        await paint()
        const first = performance.now() - t0
        const redraw = [],
          click = []
        for (let i = 0; i < runs; i++) {
          t0 = performance.now()
          window.__shell.ukur.render()
          await paint()
          redraw.push(performance.now() - t0)
        }
        for (let i = 0; i < runs; i++) {
          const row = document.querySelector(`#ukurHost .uk-sta tr[data-i="${100 + i * 200}"]`)
          t0 = performance.now()
          row.click()
          await paint()
          click.push(performance.now() - t0)
        }
        return { first, redraw, click }
      },
      [text, RUNS],
    )
    console.log('Chromium, frame against the loopback host')
    console.log(`  text changed to first paint          ${res.first.toFixed(0)} ms`)
    console.log(`  full redraw to paint                 ${median(res.redraw).toFixed(0)} ms (goal ≤ 400)`)
    console.log(`  row click to paint                   ${median(res.click).toFixed(0)} ms (goal ≤ 150)`)
  } finally {
    await browser.close()
    await host.stop({ clean: true })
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
await inNode(text)
await inChromium(text)
if (process.env.DISPLAY) await inWindow(text)
