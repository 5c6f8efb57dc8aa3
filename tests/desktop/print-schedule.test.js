// The time schedule of 100 rows printed from the window to PDF (test hook: the print dialog
// answers itself): landscape sheets, every row once, none cut at a page edge.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, printedPdf, PROBE_BLANK } from './lib.js'

const label = k => 'Baris uji ' + String(k).padStart(3, '0')
const ROWS = Array.from({ length: 100 }, (_, k) => ({
  a: k % 2 ? '3.1.(1)' : '2.2.(1)',
  v: 10 + k,
  bag: k < 50 ? 'Divisi 2 – Drainase' : 'Divisi 3 – Pekerjaan Tanah',
  u: label(k + 1),
}))

const PROBE =
  PROBE_BLANK +
  `
  await T.addRab(${JSON.stringify(ROWS)})
  T.hsdSet(T.hsdUsed().map((k, i) => ({ k, h: 10000 + 1000 * i })))
  T.setProject({ proyek: 'Jalan Uji Jadwal' })
  T.go('lap')
  await until(() => $('#lapv section[data-sec="rab"]'), 'laporan')
  const ori = $('#ori')
  ori.value = 'l'
  ori.dispatchEvent(new w.Event('change', { bubbles: true }))
  await until(() => $('#ori')?.value === 'l' && $('[data-p1="kurva"]'), 'lanskap')
  let laid = false
  w.__tjPrintProfile = x => x.phase === 'laid' && (laid = true)
  $('[data-p1="kurva"]').click()
  // The print goes on after the answer; the test reads the file the printer writes.
  const seen = await until(() => laid || doc.querySelector('[data-vg="draft"], [data-vg="ok"]'), 'cetak')
  if (seen.dataset && seen.dataset.vg) seen.click()
  return { printed: true }
`

test('the time schedule of 100 rows prints from the window with every row once', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-print-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const win = await runWindow({ probe: PROBE, timeoutMs: 90000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'probe: ' + JSON.stringify(r) + win.stderr)
    const { pdf } = await printedPdf(out, 'desktop-time-schedule.pdf')
    const texts = Array.from({ length: pdf.pages }, (_, p) => pdf.flat(p + 1))
    const all = texts.join(' ')
    for (let k = 1; k <= 100; k++) {
      const hits = all.split(label(k)).length - 1
      assert.equal(hits, 1, label(k) + ' printed ' + hits + ' times')
    }
    // 100 items and 2 section headings, 30 rows to a landscape page, each on its own sheet.
    const drawn = texts.filter(t => t.includes('Uraian pekerjaan'))
    assert.equal(drawn.length, 4, 'drawing pages ' + drawn.length + ' of ' + pdf.pages)
    assert.ok(texts.some(t => t.includes('Bobot rencana kumulatif (%)')))
    for (const [w, h] of pdf.sizes) assert.ok(w > h, 'landscape ' + w + '×' + h)
    for (let p = 1; p <= pdf.pages; p++)
      assert.ok(texts[p - 1].includes('Halaman ' + p + ' dari ' + pdf.pages), texts[p - 1])
  } finally {
    await win.stop()
    delete process.env.TJ_TEST_PRINT_DIR
  }
})
