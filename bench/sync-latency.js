// From a change in the estimator to its committed row in the project file,
// against the loopback host: a project field set through the programming
// interface, timed until the host has answered the write that carries the
// new working state (median of 7). The estimator's own autosave waits 500
// ms; the goal is ≤ 600 ms in all. Run: node bench/sync-latency.js
// Measured on the loopback host (Chromium, 2026-12): 924 ms while the sync
// waited its 400 ms for this key too, 584 ms with the write on the next turn.
import { estimatorReady } from '../tests/e2e/lib/workspace.js'
import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'

const RUNS = 7
const host = await startHost()
const browser = await launchBrowser()
try {
  const page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.waitForTimeout(1500) // the writes after loading
  await page.evaluate(() => {
    const { syncer } = window.__shell
    const put = syncer.host.put.bind(syncer.host)
    syncer.host.put = async rows => {
      const out = await put(rows)
      const marker = window.__marker
      if (marker && rows.some(e => e.key === 'rab-jt-v1' && String(e.value).includes(marker)))
        window.__committed = Date.now()
      return out
    }
  })
  const times = []
  for (let i = 0; i < RUNS; i++) {
    const ms = await page.evaluate(async n => {
      window.__committed = 0
      window.__marker = `Lokasi uji ${n} ${Math.random()}`
      const t0 = Date.now()
      window.__shell.state.legacy.TKS.setProject({ lok: window.__marker })
      while (!window.__committed) await new Promise(r => setTimeout(r, 2))
      return window.__committed - t0
    }, i)
    times.push(ms)
    await page.waitForTimeout(800)
  }
  const median = [...times].sort((a, b) => a - b)[Math.floor(RUNS / 2)]
  console.log(`change to committed row: median ${median} ms of [${times.join(', ')}] (goal ≤ 600 ms)`)
} finally {
  await browser.close()
  await host.stop({ clean: true })
}
