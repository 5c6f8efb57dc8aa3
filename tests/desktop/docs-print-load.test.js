// The RKS and the quality-test plan printed from the document centre one right after the
// other while every core is busy: each print has the pages of its idle print in the
// references (fixtures/print-pages/rks.txt, rmk.txt), and its last page ends where that one
// ends. A layout cut short under load must not reach the printer as a shorter document.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { spawn } from 'node:child_process'
import { mkdtempSync } from 'node:fs'
import { availableParallelism, tmpdir } from 'node:os'
import { join } from 'node:path'
import { printedPdf, runWindow } from './lib.js'
import { DOCS, DOCS_PROBE, docOf, pdfPages, readReference, skeleton } from './print-pages.js'
import { LONG_WAIT_MS } from '../e2e/lib/harness.js'

// One busy loop per core, in processes of their own, for as long as this file runs.
const loops = []
const stopLoops = () => {
  for (const loop of loops.splice(0)) loop.kill('SIGKILL')
}
before(() => {
  for (let i = 0; i < availableParallelism(); i++)
    loops.push(spawn(process.execPath, ['-e', 'for (;;) {}'], { stdio: 'ignore' }))
  process.once('exit', stopLoops)
})
after(stopLoops)

test('the RKS and the test plan printed at once under load on every core are whole', async t => {
  const out = mkdtempSync(join(tmpdir(), 'tj-rks-load-'))
  const win = await runWindow({ probe: DOCS_PROBE, timeoutMs: LONG_WAIT_MS, env: { TJ_TEST_PRINT_DIR: out } })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr.slice(-3000))
    // Two prints laid out side by side may reach the printer in either order.
    const order = []
    for (let n = 1; n <= DOCS.length; n++) {
      const { file } = await printedPdf(out, 'desktop-docs-load-' + n + '.pdf', n)
      const pages = pdfPages(file)
      const id = docOf(pages)
      assert.ok(id && !order.includes(id), 'print ' + n + ' is ' + id + ': ' + (pages[0] || '').slice(0, 200))
      order.push(id)
      const ref = readReference(id)
      assert.equal(pages.length, ref.length, id + ': pages printed under load')
      const none = new Set()
      pages.forEach((page, p) =>
        assert.deepEqual(skeleton(page, none), skeleton(ref[p], none), id + ' page ' + (p + 1)),
      )
    }
    assert.ok(readReference('rks').length > 3)
    t.diagnostic('printed in the order ' + order.join(', '))
  } finally {
    await win.stop()
  }
})
