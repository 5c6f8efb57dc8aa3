// The RAB workbook of a 5,000-row estimate over the full built-in database: every sheet
// built and written to bytes, in node and, as the Excel button does it, in Chromium against
// the loopback host up to the saved file (goal: at most 10 s in all), on the realistic bill
// (the templates over many segments, a two-year contract); in node also on the stress case of
// random analyses placed one after another into a schedule of decades. Beside it, LibreOffice
// headless opening the realistic workbook, recalculating every formula and saving it again.
// Run: node bench/xlsx-bench.js

import { readFile } from 'node:fs/promises'
import { performance } from 'node:perf_hooks'
import EJ from 'exceljs'
import { mkdtempSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { startHost, launchBrowser } from '../tests/e2e/lib/harness.js'
import { recalc } from '../tests/e2e/lib/office.js'
import { S, replaceState, setDB, seed, buildHM } from '../ui/legacy/core/state.js'
import { initDB } from '../ui/legacy/core/db-merge.js'
import { bookCtx, bookMeta } from '../ui/legacy/xlsx/context.js'
import { rabSheets } from '../ui/legacy/xlsx/book.js'
import { xlBook, writeSheet, writeBuffer } from '../ui/legacy/xlsx/frame.js'
import { TPL } from '../ui/legacy/tpl-data.js'
import { realBillText } from './lib/real-bill.js'

const ROWS = 5000
const RUNS = 3
const ANALYSES = 250

async function loadDB() {
  const url = new URL('../ui/legacy/ahsp-db.js', import.meta.url)
  try {
    const mod = await import(url)
    if (mod.DB) return mod.DB
  } catch {
    /* a classic page script: evaluate it below */
  }
  const text = await readFile(url, 'utf8')
  return new Function(text + '\nreturn DB;')()
}

// The estimate, as a function text that runs in node and in the page alike: the realistic
// bill with TPL given, else the stress case.
const BUILD = `(S, buildHM, ROWS, ANALYSES, TPL) => {
  let seedN = 12345
  const rnd = () => (seedN = (seedN * 1103515245 + 12345) % 2147483648) / 2147483648
  for (const r of S.hsd) r.h = Math.round(rnd() * 500000)
  S.bag = Array.from({ length: 12 }, (_, i) => ({ id: 'b' + i, n: 'Bagian ' + (i + 1) }))
  // An estimate draws on a few hundred analyses, not the whole database.
  const all = S.ahsp.map(a => a.k)
  const codes = Array.from({ length: ANALYSES }, () => all[Math.floor(rnd() * all.length)])
  const real = TPL && (${realBillText})(TPL, k => all.includes(k), ROWS)
  if (real) {
    S.bag = real.bag
    S.set.jd = real.jd
  }
  // Every fourth row takes its volume from three detail lines.
  S.rab = Array.from({ length: ROWS }, (_, i) => {
    const r = real ? real.rab[i] : {
      id: 'r' + String(i).padStart(7, '0'),
      a: codes[Math.floor(rnd() * codes.length)],
      v: Math.round(rnd() * 1e5) / 100,
      b: 'b' + Math.floor((i / ROWS) * 12),
      u: '',
    }
    if (i % 4 === 0) {
      r.vm = 'r'
      r.bv = [
        { d: 'STA ' + i, n: '2', p: '12,5', l: '0,8', t: '', v: '', k: 0 },
        { d: 'tambahan', n: '', p: '', l: '', t: '', v: '3,25', k: 0 },
        { d: 'potongan', n: '1', p: '2', l: '', t: '', v: '', k: 1 },
      ]
      r.v = 20 + 3.25 - 2
    }
    return r
  })
  buildHM()
}`

function project(DB, tpl) {
  setDB(DB)
  replaceState(seed())
  initDB()
  new Function('return ' + BUILD)()(S, buildHM, ROWS, ANALYSES, tpl)
}

const DB = await loadDB()
const s = ms => (ms / 1000).toFixed(2) + ' s'
for (const [label, tpl] of [
  ['realistic bill', TPL],
  ['long-schedule stress bill', null],
])
  await inNode(label, tpl)

async function inNode(label, tpl) {
  project(DB, tpl)
  console.log(`${label}: ${ROWS} bill rows; best of ${RUNS} runs`)
  let best = null,
    bytes = null
  for (let k = 0; k < RUNS; k++) {
    const t0 = performance.now()
    const models = rabSheets(bookCtx({ draft: false }))
    const t1 = performance.now()
    const book = xlBook(EJ, bookMeta(false))
    for (const m of models) writeSheet(book, m)
    const t2 = performance.now()
    bytes = await writeBuffer(book)
    const t3 = performance.now()
    const run = {
      rows: models.reduce((n, m) => n + m.rows.length, 0),
      build: t1 - t0,
      sheets: t2 - t1,
      bytes: t3 - t2,
      all: t3 - t0,
      size: bytes.byteLength,
    }
    if (!best || run.all < best.all) best = run
  }
  console.log(`${best.rows} data rows over the sheets, ${(best.size / 1e6).toFixed(1)} MB`)
  console.log(`sheet data ${s(best.build)}, styled sheets ${s(best.sheets)}, bytes ${s(best.bytes)}`)
  console.log(`whole workbook ${s(best.all)} (goal ≤ 10 s)`)
  if (tpl) {
    const file = join(mkdtempSync(join(tmpdir(), 'tj-xlsx-lo-')), 'RAB.xlsx')
    writeFileSync(file, Buffer.from(bytes))
    recalc([file]) // the first start sets up the profile
    const t0 = performance.now()
    recalc([file])
    const lo = performance.now() - t0
    console.log(`LibreOffice open + recalculate + save ${s(lo)}: ours ${(best.all / lo).toFixed(2)}× of it`)
  }
}

// In Chromium: the page on its own, its Excel export from the click's function until the
// bytes are handed to the save, the writer's first load included.
async function inChromium() {
  const host = await startHost()
  const browser = await launchBrowser()
  try {
    const page = await browser.newPage()
    await page.goto(`${host.base}/legacy/index.html?token=${host.token}`)
    await page.waitForFunction(() => window.TKS)
    const times = []
    for (let k = 0; k < RUNS; k++) {
      const file = join(mkdtempSync(join(tmpdir(), 'tj-xlsx-')), 'RAB.xlsx')
      await host.queueDialog(file)
      const ms = await page.evaluate(`(async () => {
        const u = p => import(new URL(p, document.baseURI).href)
        const { S, buildHM } = await u('core/state.js')
        const { TPL } = await u('tpl-data.js')
        ;(${BUILD})(S, buildHM, ${ROWS}, ${ANALYSES}, TPL)
        const { exportXlsx } = await u('xlsx/rab.js')
        const t0 = performance.now()
        const saved = await exportXlsx()
        if (!saved) throw new Error('not saved')
        return performance.now() - t0
      })()`)
      times.push(ms)
    }
    console.log(
      `Chromium, realistic bill, page on its own: ${times.map(t => s(t)).join(', ')} (first run loads the writer; goal ≤ 10 s)`,
    )
  } finally {
    await browser.close()
    await host.stop({ clean: true })
  }
}
await inChromium()
