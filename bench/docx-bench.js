// The Word writer in Chromium against the loopback host: a 200-page document with 1,000
// table rows (goal ≤ 3 s), the same with 120 photos of about 30 MB (goal ≤ 5 s), and the
// CRC-32 rate (goal ≥ 200 MB/s). Medians of 5 runs. bench/window-docx.js runs it in the window.
// Run: node bench/docx-bench.js
import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'
import { DOCX_RUN, report } from './lib/docx-run.js'
import { benchPhoto } from './lib/photo.js'

const RUNS = 5
const host = await startHost()
const browser = await launchBrowser()
try {
  const page = await openFrame(browser, host)
  await page.waitForFunction(() => window.__shell)
  const run = new Function('a', `const { photo, RUNS } = a; return (async () => {${DOCX_RUN}})()`)
  console.log(report('Chromium', RUNS, await page.evaluate(run, { photo: benchPhoto(), RUNS })))
} finally {
  await browser.close()
  await host.stop({ clean: true })
}
