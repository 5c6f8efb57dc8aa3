// The earthwork back-up printed from the real window (its print dialog answers
// itself with a PDF): every page A4, the recapitulation first, and no
// cross-section box split across two pages.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, printedPdf, PROBE_BLANK } from './lib.js'
import { fmtSta, parseSta } from '../../ui/shared/format.js'
import { sample, survey } from '../../ui/shared/earthwork.js'

// The sample road five times over: 65 stations from 0+000 to 1+600.
const LONG = [0, 1, 2, 3, 4]
  .flatMap(k =>
    sample()
      .split('\n')
      .slice(1)
      .map(line => {
        const [sta, ...rest] = line.split(';')
        return [fmtSta(parseSta(sta) + k * 325), ...rest].join(';')
      }),
  )
  .join('\n')

const PROBE =
  PROBE_BLANK +
  `
  window.__shell.exec({ go: 'ukur' })
  const box = await until(() => document.querySelector('#ukurHost .uk-txt'), 'workspace')
  box.value = ${JSON.stringify(LONG)}
  box.dispatchEvent(new Event('change', { bubbles: true }))
  const button = await until(() => {
    const b = document.querySelector('#ukurHost [data-act="print"]')
    return b && !b.disabled && b
  }, 'print button')
  // The print blocks the page until the window has written it: answer first.
  setTimeout(() => button.click(), 0)
  return { sections: window.__shell.ukur._state.U.txt.split('\\n').length }
`

test('the back-up prints from the window on A4 with every cross-section box whole', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-ukur-print-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const win = await runWindow({ probe: PROBE, timeoutMs: 180000 })
  try {
    assert.ok(
      win.result && !win.result.probeError,
      'no probe answer: ' + JSON.stringify(win.result) + win.stderr,
    )
    const { pdf: doc } = await printedPdf(out, 'ukur-backup.pdf')
    assert.ok(doc.pages >= 4, 'pages ' + doc.pages)
    assert.ok(
      doc.sizes.every(([w, h]) => w === 595 && h === 842),
      JSON.stringify(doc.sizes),
    )
    const first = doc.flat(1)
    assert.match(first, /Back-up Volume Galian & Timbunan per STA/)
    assert.match(first, /Rekapitulasi/)
    const s = survey(LONG)
    // Each box holds its station title and its drawing's area line; a box cut
    // in two would leave one of them on another page.
    let boxes = 0
    for (let p = 1; p <= doc.pages; p++) {
      const t = doc.text(p)
      const titles = t.match(/(^|\s)STA \d+\+\d{3}(?!\s*–)/g) || []
      const areas = t.match(/galian [\d.,]+ m² · timbunan [\d.,]+ m²/g) || []
      assert.equal(titles.length, areas.length, 'page ' + p + ':\n' + t)
      boxes += areas.length
    }
    assert.equal(boxes, s.usable.length)
    assert.match(doc.flat(doc.pages), /Dibuat oleh.*Diperiksa oleh/)
  } finally {
    await win.stop()
  }
})
