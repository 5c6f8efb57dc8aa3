// The RKS printed from the document centre while every core is busy: the print has as many
// pages as the idle print of the reference (fixtures/print-pages/rks.txt), each numbered
// out of all of them, and ends where that one ends. A layout cut short under load must not
// reach the printer as a shorter document.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { spawn } from 'node:child_process'
import { mkdtempSync } from 'node:fs'
import { availableParallelism, tmpdir } from 'node:os'
import { join } from 'node:path'
import { printedPdf, runWindow } from './lib.js'
import { RKS_PROBE, pdfPages, readReference, skeleton } from './print-pages.js'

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

test('the RKS printed under load on every core has all the pages of the idle print', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-rks-load-'))
  const win = await runWindow({ probe: RKS_PROBE, timeoutMs: 1800000, env: { TJ_TEST_PRINT_DIR: out } })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr.slice(-3000))
    const { file } = await printedPdf(out, 'desktop-docs-rks-load.pdf', 1, 1800000)
    const pages = pdfPages(file)
    const ref = readReference('rks')
    assert.ok(ref.length > 3, 'reference pages ' + ref.length)
    assert.equal(pages.length, ref.length, 'pages printed under load')
    const none = new Set()
    pages.forEach((page, p) =>
      assert.deepEqual(skeleton(page, none), skeleton(ref[p], none), 'page ' + (p + 1)),
    )
  } finally {
    await win.stop()
  }
})
