// The RKS (technical terms) and the method statement of a 1,000-row bill in the document centre, in
// Chromium against the loopback host: from the command that opens the document to its
// preview pages in the frame (render, merge, frame load), median of 5 per document. The
// engine's budget for 200 pages is 2 s. Run: node bench/docs-tech-preview.js
import { estimatorReady } from '../tests/e2e/lib/workspace.js'
import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'
import { bigBill } from './lib/legacy-page.js'

const RUNS = 5
const host = await startHost()
const browser = await launchBrowser()
try {
  const page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(`(async () => { const T = window.__shell.state.legacy.TKS; ${bigBill(1000, 50)} })()`)
  const out = await page.evaluate(async RUNS => {
    const median = a => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)]
    const frame = () => document.querySelector('iframe[title="Pratinjau dokumen"]')
    const shown = id => {
      const d = frame()?.contentDocument
      return (
        d && d.readyState === 'complete' && d.querySelector('.pg h1') && d.body.dataset.doc !== 'old' && d
      )
    }
    const res = {}
    for (const id of ['rks', 'metode']) {
      const ms = []
      let pages = 0,
        chars = 0
      for (let i = 0; i < RUNS; i++) {
        await window.__shell.exec({ act: 'docs:' + (id === 'rks' ? 'reg' : 'rks') })
        for (let t = 0; t < 600 && !frame()?.contentDocument?.querySelector('.pg'); t++)
          await new Promise(r => setTimeout(r, 10))
        frame().contentDocument.body.dataset.doc = 'old'
        const t0 = performance.now()
        await window.__shell.exec({ act: 'docs:' + id })
        let d
        while (!(d = shown(id))) await new Promise(r => setTimeout(r, 2))
        await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
        ms.push(performance.now() - t0)
        // Printed height in A4 pages of the preview's content.
        const h = [...d.querySelectorAll('.pg')].reduce((s, p) => s + p.scrollHeight, 0)
        pages = Math.round(h / (297 * 3.78))
        chars = d.body.innerHTML.length
      }
      res[id] = { ms: median(ms), pages, chars }
    }
    return res
  }, RUNS)
  console.log(`Chromium, 1000-row bill in 20 sections, median of ${RUNS}:`)
  for (const [id, r] of Object.entries(out))
    console.log(
      `  ${id}: open to preview ${r.ms.toFixed(0)} ms, about ${r.pages} A4 pages, ${(r.chars / 1e6).toFixed(2)} MB`,
    )
} finally {
  await browser.close()
  await host.stop({ clean: true })
}
