// The report tab on a 5,000-row estimate with the default selection, in Chromium against the
// loopback host (the page on its own): the switch to the tab until the next paint (median of
// 5; a bill this long previews the cover and recap first), then the whole preview drawn on
// request (once, with a time limit), and the size of that preview.
// Run: node bench/report-preview.js
import { startHost, launchBrowser } from '../tests/e2e/lib/harness.js'

const ROWS = 5000
const RUNS = 5
const GOAL_MS = 3000
const WHOLE_LIMIT_MS = 180000

const BUILD = `
  const codes = []
  for (let d = 1; d <= 10; d++) for (const a of T.ahspFind(String(d))) codes.push(a.k)
  T.hsdSet(T.hsdList().map((h, i) => ({ k: h.k, h: 1000 + ((i * 7919) % 250000) })))
  const items = []
  for (let i = 0; i < ${ROWS}; i++)
    items.push({ ifk: 'bench::' + i, a: codes[(i * 37) % codes.length], v: 1 + ((i * 13) % 500), u: 'Pekerjaan ' + i, bag: 'Divisi ' + (1 + Math.floor(i / 500)) })
  await T.addRab(items, {})
  T.flush()
  return T.summary().items
`
const PAINT = 'const paint = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))'

const SWITCH = `
  ${PAINT}
  const ms = []
  for (let run = 0; run < ${RUNS}; run++) {
    T.go('set')
    await paint()
    const t0 = performance.now()
    T.go('lap')
    await paint()
    ms.push(performance.now() - t0)
  }
  return ms
`

const WHOLE = `
  ${PAINT}
  const t0 = performance.now()
  document.getElementById('lapall').click()
  await paint()
  const v = document.getElementById('lapv')
  return {
    ms: performance.now() - t0,
    sections: v.querySelectorAll('section[data-sec]').length,
    trs: v.querySelectorAll('tr').length,
    chars: v.innerHTML.length,
  }
`

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
const run = (page, body) => page.evaluate(`(async () => { const T = window.TKS; ${body} })()`)

const host = await startHost()
const browser = await launchBrowser()
try {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } })
  await context.route(
    u => u.protocol === 'https:',
    r => r.abort(),
  )
  const page = await context.newPage()
  await page.goto(`${host.base}/legacy/index.html?token=${host.token}`)
  await page.waitForFunction(() => window.TKS)
  const rows = await run(page, BUILD)
  const ms = await run(page, SWITCH)
  const m = median(ms)
  console.log(`Chromium, page on its own: ${rows} bill rows, default selection`)
  console.log(
    `  report tab to next paint: median ${m.toFixed(0)} ms of ${RUNS} [${ms.map(x => x.toFixed(0)).join(', ')}]` +
      ` (goal ≤ ${GOAL_MS} ms: ${m <= GOAL_MS ? 'met' : 'NOT met'})`,
  )
  const whole = await Promise.race([
    run(page, WHOLE),
    new Promise(r => setTimeout(() => r(null), WHOLE_LIMIT_MS)),
  ])
  console.log(
    whole
      ? `  whole preview on request: ${whole.ms.toFixed(0)} ms, ${whole.sections} sections, ${whole.trs} table rows, ${(whole.chars / 1e6).toFixed(1)} M characters`
      : `  whole preview on request: not done within ${WHOLE_LIMIT_MS / 1000} s`,
  )
} finally {
  await browser.close()
  await host.stop({ clean: true })
}
