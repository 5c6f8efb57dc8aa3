// The finance module over a ledger of 5,000 entries and a 500-row bill
// (goals: every computation together ≤ 30 ms; a "Pengeluaran" or "Kas" redraw
// ≤ 400 ms per edit end to end; serialise and queue ≤ 20 ms; workbook ≤ 3 s;
// print build ≤ 1 s). Node for the computations and outputs, then Chromium
// against the loopback host for the redraws.
// Run: node bench/kon-bench.js
// Measured (8 cores shared, load average 11–15 from other work): computations
// 17–37 ms (each alone: expenses 4.9, cashflow 4.4, summary 6.0, stock 1.6,
// 40 payrolls 0.2), one redraw's figures 5.5–7.4 ms, serialise and queue
// 2.4 ms (635 KiB), print build 20–28 ms, workbook 430–770 ms, Chromium
// redraw per edit "exp" 190–280 ms and "kas" 205–285 ms (300 rows a page).

import { performance } from 'node:perf_hooks'
import EJ from 'exceljs'
import { startHost, launchBrowser } from '../tests/e2e/lib/harness.js'
import { cashflow, expenses, payroll, stock, summary, weeksOf } from '../ui/kon/kon-core.js'
import { bill, ledger } from './lib/kon-load.js'
import { fillWorkbook } from '../ui/kon/kon-book.js'
import { reportHtml } from '../ui/kon/kon-report.js'

const RUNS = 7
const median = xs => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)]

function time(fn) {
  const xs = []
  for (let i = 0; i < RUNS; i++) {
    const t = performance.now()
    fn()
    xs.push(performance.now() - t)
  }
  return median(xs)
}

const D = bill(500)
const L = ledger(D)
const entries = ['exp', 'inc', 'po', 'pakai', 'alat'].reduce((s, k) => s + L[k].length, 0)
console.log(
  `ledger: ${entries} entries, ${L.tk.length} workers, ${weeksOf(L).length} weeks; bill ${D.rows.length} rows`,
)
const all = time(() => {
  expenses(L)
  cashflow(L)
  summary(L, D)
  stock(L, D)
  for (const ws of weeksOf(L)) payroll(L, ws)
})
console.log(
  `node computations (expenses, cashflow, summary, stock, every payroll): ${all.toFixed(1)} ms (goal ≤ 30)`,
)
const draw = time(() => {
  summary(L, D)
  stock(L, D)
})
console.log(
  `node figures of one redraw (summary with its expenses and cash flow, stock): ${draw.toFixed(1)} ms`,
)
const queued = []
const ser = time(() => queued.push(['kon', 'd', JSON.stringify(L)]))
console.log(
  `serialise and queue: ${ser.toFixed(1)} ms, ${(queued[0][2].length / 1024).toFixed(0)} KiB (goal ≤ 20)`,
)
const data = { D, L, S: summary(L, D), lines: stock(L, D), set: D.set }
const html = time(() => reportHtml(data, 'Laporan keuangan proyek - Bench'))
console.log(`print build: ${html.toFixed(1)} ms (goal ≤ 1000)`)
const books = []
for (let i = 0; i < 3; i++) {
  const t = performance.now()
  const wb = new EJ.Workbook()
  wb.calcProperties.fullCalcOnLoad = true
  fillWorkbook({ addWorksheet: n => wb.addWorksheet(n) }, data, 'Bench')
  await wb.xlsx.writeBuffer()
  books.push(performance.now() - t)
}
console.log(`workbook (7 sheets, to bytes): ${median(books).toFixed(0)} ms (goal ≤ 3000)`)

// Chromium: the same ledger in the module over a 500-row bill of the estimator.
const host = await startHost()
const browser = await launchBrowser()
try {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } })
  const page = await context.newPage()
  await page.goto(`${host.base}/?token=${host.token}`)
  await page.click('#start .card:has-text("Proyek kosong")')
  await page.waitForFunction(
    () => !!window.__shell?.state.legacy?.TKS && !!document.querySelector('#ntree .nitem'),
  )
  await page.evaluate(async () => {
    const T = window.__shell.state.legacy.TKS
    await T.addRab(
      Array.from({ length: 500 }, (_, i) => ({ a: ['2.2.(5)', '3.1.(1)', '3.2.(1)'][i % 3], v: 10 + i })),
    )
  })
  const rows = await page.evaluate(() => window.__shell.state.legacy.TKS.docData().rows.map(r => r.id))
  for (const e of L.exp) if (e.row) e.row = rows[Number(e.row.slice(1)) % rows.length]
  await page.evaluate(
    text => window.__shell.kon.load([{ ns: 'kon', key: 'd', value: text }]),
    JSON.stringify(L),
  )
  await page.click('#ntree .nitem[data-id="kon"]')
  await page.waitForSelector('#konHost .kn')
  for (const view of ['exp', 'kas']) {
    await page.click(`#konHost .kn-i[data-v="${view}"]`)
    await page.waitForSelector(`#konHost .kn-i.on[data-v="${view}"]`)
    const xs = await page.evaluate(
      async ([view, runs]) => {
        const K = document.getElementById('konHost')
        const out = []
        for (let i = 0; i < runs; i++) {
          const input =
            view === 'exp'
              ? K.querySelector('input[data-e="exp:jml"]')
              : K.querySelector('input[data-c="saldo"]')
          input.value = String(1000 + i)
          const t = performance.now()
          input.dispatchEvent(new Event('change', { bubbles: true }))
          void document.body.offsetHeight // layout included
          await new Promise(r => requestAnimationFrame(() => setTimeout(r)))
          out.push(performance.now() - t)
        }
        return out
      },
      [view, RUNS],
    )
    const cells = await page.evaluate(() => document.querySelectorAll('#konHost tbody tr').length)
    console.log(
      `Chromium "${view}" redraw per edit (${cells} table rows, to the next frame): ${median(xs).toFixed(0)} ms (goal ≤ 400)`,
    )
  }
  await context.close()
} finally {
  await browser.close()
  await host.stop({ clean: true })
}
