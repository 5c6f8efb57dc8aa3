// The finance module over a ledger of 5,000 entries and a 500-row bill
// (goals: every computation together ≤ 30 ms; a "Pengeluaran" or "Kas" redraw
// ≤ 400 ms per edit end to end; serialise and queue ≤ 20 ms; workbook ≤ 3 s;
// print build ≤ 1 s). Node for the computations and outputs, then Chromium
// against the loopback host for the redraws.
// Run: node bench/kon-bench.js

import { performance } from 'node:perf_hooks'
import EJ from 'exceljs'
import { startHost, launchBrowser } from '../tests/e2e/lib/harness.js'
import {
  KAT,
  addDays,
  cashflow,
  emptyK,
  expenses,
  payroll,
  stock,
  summary,
  weeksOf,
} from '../ui/kon/kon-core.js'
import { payWeek, setDay } from '../ui/kon/kon-edit.js'
import { fillWorkbook } from '../ui/kon/kon-book.js'
import { reportHtml } from '../ui/kon/kon-report.js'
import { addSheet } from '../ui/module-kit.js'

const RUNS = 7
const median = xs => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)]
let seed = 42
const rnd = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648
const pick = list => list[Math.floor(rnd() * list.length)]

function bill(n) {
  const names = [
    'Semen',
    'Pasir',
    'Batu pecah',
    'Besi beton',
    'Aspal',
    'Pekerja',
    'Tukang',
    'Excavator',
    'Dump truck',
  ]
  const rows = Array.from({ length: n }, (_, i) => ({
    id: 'r' + i,
    no: String(i + 1),
    u: 'Pekerjaan nomor ' + i,
    v: rnd() * 1000,
    j: rnd() * 1e8,
    up: rnd() * 5e4,
    bh: rnd() * 2e5,
    al: rnd() * 8e4,
    mon: [Math.floor(rnd() * 100)],
    comp: Array.from({ length: 5 }, (_, k) => {
      const name = pick(names)
      return { k: 'K' + k, n: name, t: k < 2 ? 'A' : k < 4 ? 'B' : 'C', q: rnd(), s: 'm3', h: rnd() * 1e5 }
    }),
  }))
  return {
    rows,
    sub: 5e10,
    ppnV: 5.5e9,
    total: 5.55e10,
    ter: { um: 20, ret: 5, tl: '25, 50, 75, 100' },
    set: {},
  }
}

function ledger(D) {
  const L = emptyK()
  L.set.saldo = 5e8
  L.set.bbm = 6800
  const date = () => addDays('2026-01-05', Math.floor(rnd() * 300))
  for (let i = 0; i < 3000; i++)
    L.exp.push({
      id: 'e' + i,
      tg: date(),
      kat: pick(KAT),
      u: 'Biaya ' + i,
      row: pick(['', ...D.rows.slice(0, 50).map(r => r.id)]),
      nota: 'N' + i,
      jml: Math.round(rnd() * 1e7),
    })
  for (let i = 0; i < 400; i++)
    L.inc.push({
      id: 'i' + i,
      tg: date(),
      jenis: 'Termin',
      u: 'T' + i,
      jml: Math.round(rnd() * 5e8),
      rencana: rnd() < 0.2,
    })
  for (let i = 0; i < 600; i++)
    L.po.push({
      id: 'p' + i,
      tg: date(),
      mat: 'B:semen|m3',
      n: 'Semen',
      s: 'm3',
      qty: rnd() * 50,
      harga: 90000,
      sup: 'TB',
      terima: rnd() < 0.8 ? date() : '',
    })
  for (let i = 0; i < 300; i++)
    L.pakai.push({
      id: 'u' + i,
      tg: date(),
      mat: 'B:pasir|m3',
      n: 'Pasir',
      s: 'm3',
      qty: rnd() * 10,
      row: '',
    })
  for (let i = 0; i < 680; i++)
    L.alat.push({
      id: 'a' + i,
      tg: date(),
      n: 'Excavator',
      s: 'jam',
      pakai: rnd() * 8,
      biaya: Math.round(rnd() * 5e6),
      bbm: rnd() * 40,
      row: '',
    })
  for (let i = 0; i < 20; i++)
    L.tk.push({ id: 't' + i, n: 'Pekerja ' + i, peran: 'Tukang', upah: 150000, lem: 30000 })
  for (let w = 0; w < 40; w++) {
    const ws = addDays('2026-01-05', w * 7)
    for (const t of L.tk) for (let d = 0; d < 6; d++) setDay(L, ws, t.id, d, 1)
    if (w < 30) payWeek(L, ws, addDays(ws, 5))
  }
  return L
}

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
void addSheet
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
