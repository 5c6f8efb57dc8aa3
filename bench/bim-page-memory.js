// Memory of the page thread while the 22 MB generated model is imported, in
// Chromium against the loopback host: V8's heap plus the array buffers' backing
// stores of the frame page (the reader worker and its engine are a target of
// their own and not counted). Goal: peak ≤ 3 × the file above the page before.
// Run: node bench/bim-page-memory.js
// Measured here: 8 MiB before, peak 145–152 MiB, 85 MiB after (6.5–6.8 × the file at the peak): the
// meshes the viewer keeps, the file's bytes held for the blob write, and slices waiting to be drawn.
import { mkdtempSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'

import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'
import { estimatorReady } from '../tests/e2e/lib/workspace.js'
import { roadModel } from './bim/model-gen.js'

const { bytes } = roadModel(22)
const file = join(mkdtempSync(join(tmpdir(), 'tj-bench-mem-')), 'jalan-22mb.ifc')
writeFileSync(file, bytes)

const host = await startHost()
const browser = await launchBrowser()
try {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(() => window.__shell.exec({ go: 'bim' }))
  await page.waitForSelector('#bimHost .bim-empty-card')
  const cdp = await page.context().newCDPSession(page)
  const usage = async () => {
    await cdp.send('HeapProfiler.collectGarbage').catch(() => {})
    const u = await cdp.send('Runtime.getHeapUsage')
    return u.usedSize + (u.backingStorageSize || 0)
  }
  const base = await usage()
  let peak = base
  let on = true
  const sampler = (async () => {
    while (on) {
      const u = await cdp.send('Runtime.getHeapUsage')
      peak = Math.max(peak, u.usedSize + (u.backingStorageSize || 0))
      await new Promise(r => setTimeout(r, 25))
    }
  })()
  await host.queueDialog(file)
  await page.click('#bimHost .bim-empty-card button[data-a="import"]')
  await page.waitForFunction(() => window.__shell.bim.hasModel && !window.__shell.bim.busy, null, {
    timeout: 300000,
  })
  on = false
  await sampler
  const after = await usage()
  const mb = v => (v / 2 ** 20).toFixed(1) + ' MiB'
  console.log(
    `page heap + buffers: before ${mb(base)}, peak ${mb(peak)}, after ${mb(after)}; peak above before = ` +
      `${((peak - base) / bytes.length).toFixed(2)} × the ${(bytes.length / 1e6).toFixed(1)} MB file (goal ≤ 3 ×)`,
  )
} finally {
  await browser.close()
  await host.stop({ clean: true })
}
