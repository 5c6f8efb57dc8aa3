// The estimator's two imports reading table files, in Chromium and in the desktop
// window: a crafted 98 KB workbook (6.000 priced rows, each with one more cell in
// column XFD) and ordinary lists of 100.000 rows. For each: the sheet read into
// rows alone (readBook + sheetRows), and the dialog from the chosen file to its
// footer (read, column guess, matching, first lines drawn). Goal: every file
// answered within seconds, the crafted one with four columns on offer.
// Run: node bench/imp-read.js [chromium] [window] (the window under xvfb-run)
// Measured: see the closing note of the change that added this file.

import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'
import { runWindow, PROBE_BLANK } from '../tests/desktop/lib.js'
import { book, strayColumnBook } from '../tests/node/fixtures/price-books.js'
import { DB } from '../ui/legacy/ahsp-db.js'

const LIMIT_S = 240
const ROWS = 100000

function priceList() {
  const aoa = [['No', 'Uraian', 'Satuan', 'Harga']]
  for (let i = 1; i <= ROWS; i++) aoa.push([i, 'Barang uji nomor ' + i, 'buah', 1000 + i])
  return book(aoa)
}

function workList() {
  const aoa = [['No', 'Uraian Pekerjaan', 'Satuan', 'Volume']]
  for (let i = 1; i <= ROWS; i++) {
    const a = DB.a[(i * 7) % DB.a.length]
    aoa.push([i, a[1], a[2], 1 + (i % 500)])
  }
  return book(aoa)
}

// name, the dialog it goes through, the bytes
const CASES = [
  ['xfd 600', 'price', () => strayColumnBook(600)],
  ['xfd 6.000 (harga)', 'price', () => strayColumnBook(6000)],
  ['xfd 6.000 (pekerjaan)', 'work', () => strayColumnBook(6000)],
  ['100.000 baris harga', 'price', priceList],
  ['100.000 baris pekerjaan', 'work', workList],
]

const DIALOGS = {
  price: { tab: 'hsd', open: '#sshb', box: '#sshd', file: '#ssf', col: '#ssd', foot: '#ssn' },
  work: { tab: 'rab', open: '#imrab', box: '#wimp', file: '#wif', col: '#wid', foot: '#win' },
}

// A page script after PROBE_BLANK: the dialog timed from the chosen file to its footer,
// then the rows read alone with the reader the dialog loaded.
const probe = (kind, b64) => {
  const d = DIALOGS[kind]
  return (
    PROBE_BLANK +
    `
  const wait = async (fn, what) => {
    const end = Date.now() + ${LIMIT_S * 1000}
    for (;;) {
      const v = fn()
      if (v) return v
      if (Date.now() > end) throw new Error('menunggu ' + what)
      await new Promise(r => setTimeout(r, 20))
    }
  }
  const bytes = Uint8Array.from(atob(${JSON.stringify(b64)}), c => c.charCodeAt(0))
  await go('${d.tab}')
  $('${d.open}').click()
  await until(() => $('${d.box}'), 'dialog')
  const dt = new w.DataTransfer()
  dt.items.add(new w.File([bytes], 'daftar.xlsx'))
  const input = $('${d.file}')
  input.files = dt.files
  $('#toast')?.classList.remove('on')
  const t0 = performance.now()
  input.dispatchEvent(new w.Event('change', { bubbles: true }))
  const foot = await wait(() => ($('${d.foot}').textContent.startsWith('Membaca') ? '' : $('${d.foot}').textContent) || (doc.querySelector('#toast.on') && 'toast: ' + $('#toast').textContent), 'hasil')
  const out = { dialog: performance.now() - t0, foot, options: $('${d.col}').options.length }
  const { readBook, sheetRows } = await import(new URL('imp/sheet.js', doc.baseURI).href)
  if (w.XLSX) {
    const t1 = performance.now()
    const wb = readBook(w.XLSX, bytes, 'daftar.xlsx')
    const rows = sheetRows(w.XLSX, wb, wb.SheetNames[0])
    out.read = performance.now() - t1
    out.rows = rows.length
    out.widest = rows.reduce((m, r) => Math.max(m, r ? r.length : 0), 0)
  }
  return out
`
  )
}

const show = (name, r, s) =>
  console.log(
    `  ${name.padEnd(26)} ` +
      (r.error
        ? r.error + ` (${s.toFixed(0)} s)`
        : `dialog ${(r.dialog / 1000).toFixed(2)} s, ${r.options} kolom · read ${r.read != null ? (r.read / 1000).toFixed(2) + ' s, ' + r.rows + ' baris, terlebar ' + r.widest : '-'} · "${r.foot}"`),
  )

async function inChromium(files) {
  console.log('Chromium:')
  const host = await startHost()
  const browser = await launchBrowser()
  try {
    for (const [name, kind, b64] of files) {
      const t = Date.now()
      let r
      try {
        const page = await openFrame(browser, host)
        page.setDefaultTimeout((LIMIT_S + 60) * 1000)
        r = await page.evaluate(`(async () => { ${probe(kind, b64)} })()`)
        await page.context().close()
      } catch (e) {
        r = { error: String(e.message || e).split('\n')[0] }
      }
      show(name, r, (Date.now() - t) / 1000)
    }
  } finally {
    await browser.close()
    await host.stop({ clean: true })
  }
}

async function inWindow(files) {
  if (!process.env.DISPLAY) return console.log('window: no DISPLAY (run under xvfb-run); skipped')
  console.log('window (WebKitGTK):')
  for (const [name, kind, b64] of files) {
    const t = Date.now()
    const win = await runWindow({ probe: probe(kind, b64), timeoutMs: (LIMIT_S + 60) * 1000 })
    try {
      const r = win.result || { error: 'no answer; window ' + (win.child.exitCode ?? 'still open') }
      show(name, r.probeError ? { error: r.probeError } : r, (Date.now() - t) / 1000)
    } finally {
      await win.stop()
    }
  }
}

const want = process.argv.slice(2)
const only = want.filter(a => !['chromium', 'window'].includes(a))
const files = CASES.filter(c => !only.length || only.some(o => c[0].includes(o))).map(([n, k, f]) => [
  n,
  k,
  Buffer.from(f()).toString('base64'),
])
if (!want.length || want.includes('chromium')) await inChromium(files)
if (!want.length || want.includes('window')) await inWindow(files)
