// A bill that runs over many pages, printed alone in the window: every page of the table
// starts with its column heads again, as the browser's own print has them.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, PROBE_BLANK, printedPdf } from './lib.js'
import { stressBill } from '../../bench/lib/legacy-page.js'

const PROBE =
  PROBE_BLANK +
  `
  ${stressBill(90, 45)}
  await go('lap')
  let laid = false
  w.__tjPrintProfile = x => x.phase === 'laid' && (laid = true)
  $('[data-p1="rab"]').click()
  // The print goes on after the answer; the test reads the file the printer writes.
  const seen = await until(() => laid || doc.querySelector('[data-vg="draft"], [data-vg="ok"]'), 'print')
  if (seen.dataset && seen.dataset.vg) seen.click()
  return { rows: T.summary().items }
`

test('every page of a long bill printed in the window starts with the column heads', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-heads-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const win = await runWindow({ probe: PROBE, timeoutMs: 240000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    const { file, pdf } = await printedPdf(out, 'desktop-print-heads.pdf')
    assert.ok(pdf.pages >= 3, 'pages ' + pdf.pages)
    const heads = /No Uraian pekerjaan Kode/
    for (let p = 1; p <= pdf.pages; p++) {
      const t = pdf.flat(p)
      // Pages that hold bill rows: every one shows the heads once.
      if (!/Pekerjaan \d+/.test(t)) continue
      assert.match(t, heads, 'page ' + p + ': ' + t.slice(0, 300))
      assert.equal(t.match(new RegExp(heads.source, 'g')).length, 1, 'page ' + p)
    }
    // No row is lost or printed twice across the breaks.
    const all = [...Array(pdf.pages).keys()].map(p => pdf.flat(p + 1)).join(' ')
    for (let i = 0; i < 90; i++) assert.equal(all.split('Pekerjaan ' + i + ' ').length - 1, 1, 'row ' + i)
  } finally {
    await win.stop()
    delete process.env.TJ_TEST_PRINT_DIR
  }
})
