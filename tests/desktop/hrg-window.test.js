// The prices module in the real window: the sources appendix prints to an A4
// PDF whose text names every analysis of the bill and its applied price source;
// crafted and large price lists are read off the page while it answers.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { execFileSync } from 'node:child_process'
import { runWindow, PROBE_BLANK, printedPdf } from './lib.js'
import { artifactPath } from '../e2e/lib/harness.js'
import { listLines, notABook, strayColumnBook, writeLargeBook } from '../node/fixtures/price-books.js'
import { NOT_BOOK } from '../../ui/hrg/list-read.js'

const PROBE =
  PROBE_BLANK +
  `
  const H = document.getElementById('hrgHost')
  T.setProject({ proyek: 'Jalan Poros Desa' })
  await T.addRab([{ a: '2.2.(5)', v: 10 }])
  T.hsdSet([{ k: 'M12', h: 1500, src: 'Perbup Contoh 40/2025 · kode 1.1.7' }])
  window.__shell.exec({ act: 'hrg:src' })
  await until(() => H.querySelector('[data-act="print"]'), 'sources view')
  H.querySelector('[data-act="print"]').click()
  const frame = await until(() => document.querySelector('body > iframe[srcdoc]'), 'appendix frame')
  await until(() => frame.contentDocument && frame.contentDocument.title, 'appendix loaded')
  return { title: frame.contentDocument.title, codes: T.srcInfo().rows.map(r => r.k) }
`

test('the sources appendix prints on A4 from the window', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-hrg-print-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const win = await runWindow({ probe: PROBE, timeoutMs: 120000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    assert.equal(r.title, 'Lampiran sumber analisa dan harga')
    const { file, pdf } = await printedPdf(out, 'hrg-appendix.pdf')
    assert.ok(
      pdf.sizes.every(s => s[0] === 595 && s[1] === 842),
      JSON.stringify(pdf.sizes),
    )
    const all = [...Array(pdf.pages).keys()].map(p => pdf.flat(p + 1)).join(' ')
    for (const text of [
      'Lampiran: Sumber Analisa Harga Satuan dan Harga Dasar',
      'Jalan Poros Desa · database',
      'A. Analisa harga satuan pekerjaan',
      'B. Harga satuan dasar',
      'Perbup Contoh 40/2025 · kode 1.1.7',
      ...r.codes,
    ])
      assert.ok(all.includes(text), text + ' in ' + all)
    execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', file, artifactPath('hrg-appendix')])
  } finally {
    await win.stop()
    delete process.env.TJ_TEST_PRINT_DIR
  }
})

// Files reach the module's input as a file chooser hands them over, read from
// disk through the host. A timer on the page counts how long it ever waited.
const LISTS_PROBE = files =>
  PROBE_BLANK +
  `
  const H = document.getElementById('hrgHost')
  window.__shell.exec({ act: 'hrg:imp' })
  await until(() => H.querySelector('[data-act="file"]'), 'import view')
  let last = performance.now(), gap = 0
  const tick = setInterval(() => {
    const now = performance.now()
    gap = Math.max(gap, now - last)
    last = now
  }, 50)
  const wait = async (fn, what, ms) => {
    const end = Date.now() + ms
    for (;;) {
      const v = fn()
      if (v) return v
      if (Date.now() > end) throw new Error('menunggu ' + what)
      await new Promise(r => setTimeout(r, 20))
    }
  }
  const choose = async (path, name) => {
    const bytes = new Uint8Array(await window.__RAREVUZ__.core.invoke('read_file_bytes', { path }))
    const dt = new DataTransfer()
    dt.items.add(new File([bytes], name))
    const input = H.querySelector('[data-act="file"]')
    input.files = dt.files
    input.dispatchEvent(new Event('change', { bubbles: true }))
  }
  const toast = what => [...document.querySelectorAll('.toast')].some(t => t.textContent.includes(what))
  const count = () => H.querySelectorAll('.kn-kp')[2]?.querySelector('b')?.textContent
  const out = {}
  const timed = async (path, name, text, ms) => {
    gap = 0
    const t0 = performance.now()
    await choose(path, name)
    await wait(() => toast(text), text, ms)
    return { s: (performance.now() - t0) / 1000, gap, count: count() }
  }

  out.xfd = await timed(${JSON.stringify(files.xfd)}, 'lajur-xfd.xlsx', '6.000 butir harga dibaca', 120000)
  await choose(${JSON.stringify(files.bad)}, 'bukan-buku.xlsx')
  const box = await wait(() => document.querySelector('.modal'), 'message box', 60000)
  out.bad = { text: box.querySelector('p')?.textContent, count: count() }
  box.querySelector('.modal-foot button').click()

  gap = 0
  const t0 = performance.now()
  await choose(${JSON.stringify(files.big)}, 'SSH 300000.xlsx')
  await wait(() => { const b = H.querySelector('.hr-busy'); return b && !b.hidden && getComputedStyle(b).visibility === 'visible' }, 'progress', 60000)
  out.busyText = H.querySelector('.hr-busy').textContent
  H.querySelector('[data-view="lock"]').click()
  await wait(() => H.querySelector('h2')?.textContent.includes('Kunci versi database AHSP'), 'lock view', 60000)
  out.clickDuringRead = !toast('300.000 butir harga dibaca')
  H.querySelector('[data-view="imp"]').click()
  await wait(() => toast('300.000 butir harga dibaca'), 'large workbook', 900000)
  out.big = { s: (performance.now() - t0) / 1000, gap, count: count() }

  out.csv = await timed(${JSON.stringify(files.csv)}, 'SSH 200000.csv', '200.000 butir harga dibaca', 900000)
  clearInterval(tick)
  return out
`

test('crafted and large price lists are read in the window while the page answers', async t => {
  const dir = mkdtempSync(join(tmpdir(), 'tj-hrg-lists-'))
  const files = {
    xfd: join(dir, 'lajur-xfd.xlsx'),
    bad: join(dir, 'bukan-buku.xlsx'),
    big: join(dir, 'SSH 300000.xlsx'),
    csv: join(dir, 'SSH 200000.csv'),
  }
  writeFileSync(files.xfd, strayColumnBook())
  writeFileSync(files.bad, notABook())
  writeFileSync(files.csv, listLines(200000).join('\r\n'))
  writeLargeBook(files.big, 300000)
  const win = await runWindow({
    probe: LISTS_PROBE(files),
    snapshot: artifactPath('desktop-hrg-large-list.png'),
    timeoutMs: 1800000,
  })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    for (const k of ['xfd', 'big', 'csv'])
      t.diagnostic(
        `${k}: ${r[k].s.toFixed(1)} s, longest wait of the page's timer ${Math.round(r[k].gap)} ms`,
      )
    assert.equal(r.xfd.count, '6.000')
    assert.deepEqual(r.bad, { text: NOT_BOOK, count: '6.000' })
    assert.match(r.busyText, /^Membaca SSH 300000\.xlsx/)
    assert.equal(r.clickDuringRead, true, 'a click is handled while the list is read')
    assert.equal(r.big.count, '300.000')
    assert.equal(r.csv.count, '200.000')
  } finally {
    await win.stop()
  }
})
