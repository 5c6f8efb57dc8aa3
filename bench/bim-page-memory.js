// Memory of the page thread while a generated model is imported, in Chromium
// against the loopback host: V8's heap plus the array buffers' backing stores
// of the frame page (the reader worker and its engine are a target of their
// own and not counted; `bench/bim-bench.js` measures the worker's read).
// Goal: the page's peak and what it holds afterwards ≤ 3 × the file above the
// page before, together with the worker's peak.
// Run: node bench/bim-page-memory.js            (the 22 MB road model)
//      node bench/bim-page-memory.js --kerbs    (the 100 MB model of 1,161,037 kerb pieces)
//      node bench/bim-page-memory.js --kerbs=20 (the same kind of model of about 20 MB)
//      … --no-3d                                  (without WebGL: the page without the viewer)
// Measured here, 22 MB road model: 9 MiB before, peak 131 MiB = 5.8 ×, 47 MiB after = 1.8 × (the code
// before the columns, same run: peak 157 MiB = 7.0 ×, 85 MiB = 3.6 × after): at the peak the meshes
// on their way to the viewer, the file's bytes held for the blob write and the stored records' text. Kerb model of 20 MB (236,422 elements), --no-3d (the viewer still builds its arrays, it
// draws nothing): peak 538 MiB = 27.7 ×, held after 277 MiB = 14.1 × (the code before the columns:
// 656 MiB = 33.9 ×, 424 MiB = 21.8 ×); most of what is held is the viewer's vertex arrays, see
// bench/bim-page-held.js for the split. The 100 MB kerb model ends the page in headless Chromium
// (before and after the columns alike), and with software GL it draws too slowly to finish.
import { mkdtempSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'

import { chromium } from 'playwright-core'

import { launchBrowser, startHost } from '../tests/e2e/lib/harness.js'
import { blankProject } from './lib/legacy-page.js'
import { manyElements, roadModel } from './bim/model-gen.js'

const kerbArg = process.argv.find(a => a.startsWith('--kerbs'))
const kerbs = !!kerbArg
const { bytes } = kerbs ? manyElements(Number(kerbArg.split('=')[1]) || 100) : roadModel(22)
const file = join(mkdtempSync(join(tmpdir(), 'tj-bench-mem-')), kerbs ? 'kereb.ifc' : 'jalan-22mb.ifc')
writeFileSync(file, bytes)

const host = await startHost()
// Without 3D the module works on without the viewer (as on a computer without WebGL):
// software GL draws a million elements too slowly for a benchmark run, and the viewer's
// arrays are measured in node by bench/bim-page-held.js.
const no3d = process.argv.includes('--no-3d')
const browser = no3d
  ? await chromium.launch({
      executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--disable-webgl', '--disable-3d-apis', '--no-first-run'],
    })
  : await launchBrowser()
try {
  const page = await blankProject(browser, host)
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
  const t0 = Date.now()
  await host.queueDialog(file)
  await page.click('#bimHost .bim-empty-card button[data-a="import"]')
  await page.waitForFunction(() => window.__shell.bim.hasModel && !window.__shell.bim.busy, null, {
    timeout: 1800000,
    polling: 500,
  })
  const took = Date.now() - t0
  on = false
  await sampler
  const after = await usage()
  const mb = v => (v / 2 ** 20).toFixed(1) + ' MiB'
  const x = v => `${(v / bytes.length).toFixed(2)} ×`
  console.log(
    `${kerbs ? 'kerb' : 'road'} model${no3d ? ' (no 3D)' : ''} ${(bytes.length / 1e6).toFixed(1)} MB, import ${(took / 1000).toFixed(1)} s; ` +
      `page heap + buffers: before ${mb(base)}, peak ${mb(peak)}, after ${mb(after)}; ` +
      `peak above before = ${x(peak - base)}, held after = ${x(after - base)} the file (goal ≤ 3 ×)`,
  )
  // What the held memory is: each part dropped in turn from a copy of the references.
  const split = await page.evaluate(() => {
    const st = window.__shell.bim.state
    const el = st.elements[0]
    return {
      elements: st.elements.length,
      rows: !!el && typeof el.toJSON === 'function',
      groups: st.groups.length,
      ids: st.groups.reduce((s, g) => s + g.ids.length, 0),
    }
  })
  console.log('state:', JSON.stringify(split))
} finally {
  await browser.close()
  await host.stop({ clean: true })
}
