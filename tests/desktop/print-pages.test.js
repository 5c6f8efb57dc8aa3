// The whole report of every template, printed in one window one after another, against the
// reference pages (fixtures/print-pages/): the same page count, and page by page the same
// "Halaman x dari y", table heads and footer. Pages whose other lines differ are named in
// the diagnostics, so a change of layout shows where it moved a break.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { printedPdf, runWindow } from './lib.js'
import {
  TEMPLATES,
  headWords,
  pdfPages,
  readReference,
  reportsProbe,
  skeleton,
  squeezed,
} from './print-pages.js'

test('every template report prints the pages, numbers, heads and footers of its reference', async t => {
  const out = mkdtempSync(join(tmpdir(), 'tj-print-pages-'))
  const win = await runWindow({
    probe: reportsProbe(TEMPLATES, out),
    timeoutMs: 1800000,
    env: { TJ_TEST_PRINT_DIR: out },
  })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr.slice(-3000))
    assert.deepEqual(
      r.printed.map(p => p.key),
      TEMPLATES,
    )
    for (const [i, { key, heads }] of r.printed.entries())
      await t.test(key, async t => {
        const { file } = await printedPdf(out, 'desktop-print-pages-' + key + '.pdf', i + 1)
        const pages = pdfPages(file)
        const ref = readReference(key)
        const words = headWords(heads)
        assert.equal(pages.length, ref.length, 'pages')
        const moved = []
        pages.forEach((page, p) => {
          const got = skeleton(page, words)
          // The cover has no number; every other page counts itself out of all of them.
          assert.deepEqual(got.number, p === 0 ? null : [p + 1, pages.length], 'page ' + (p + 1))
          assert.deepEqual(got, skeleton(ref[p], words), 'page ' + (p + 1))
          if (squeezed(page) !== squeezed(ref[p])) moved.push(p + 1)
        })
        const headed = ref.filter(page => skeleton(page, words).heads.length).length
        assert.ok(headed > 0, 'the reference shows table heads')
        t.diagnostic(pages.length + ' pages, ' + headed + ' of them with table heads')
        if (moved.length) t.diagnostic('pages with other lines than the reference: ' + moved.join(', '))
      })
  } finally {
    await win.stop()
  }
})
