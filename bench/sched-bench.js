// The schedule tab at 3,000 bill rows in Chromium: building its markup (plan, table, time
// schedule, bar charts) and laying it out, median of 5. Goals: markup ≤ 300 ms, layout ≤ 1 s.
// The first run plans the bill; later redraws find the plan unchanged and reuse it.
// Measured (shared machine, 4 runs of 5): markup median 160–205 ms, layout median 94–136 ms
// (single runs 46–155 ms). Before the schedule and weekly tables waited in blocks like the
// row table, the 3,000-row schedule table alone took layout to 600–2,800 ms.
// Run: node bench/sched-bench.js
import { startHost, launchBrowser } from '../tests/e2e/lib/harness.js'

const ROWS = Number(process.env.ROWS) || 3000
const RUNS = 5

const BODY = `
  const codes = []
  for (let d = 1; d <= 10; d++) for (const a of T.ahspFind(String(d))) codes.push(a.k)
  T.hsdSet(T.hsdList().map((h, i) => ({ k: h.k, h: 1000 + ((i * 7919) % 250000) })))
  const items = []
  for (let i = 0; i < ${ROWS}; i++)
    items.push({ ifk: 'bench::' + i, a: codes[(i * 37) % codes.length], v: 1 + ((i * 13) % 500), u: 'Pekerjaan ' + i, bag: 'Divisi ' + (1 + Math.floor(i / 300)) })
  await T.addRab(items, {})
  T.flush()
  const { viewJad } = await import('./tabs/jad.js')
  const box = document.createElement('div')
  box.id = 'view'
  document.body.appendChild(box)
  const markup = [], layout = []
  let size = 0
  for (let run = 0; run < ${RUNS}; run++) {
    box.innerHTML = ''
    void box.offsetHeight
    const t0 = performance.now()
    const html = viewJad()
    const t1 = performance.now()
    box.innerHTML = html
    void box.offsetHeight
    const t2 = performance.now()
    markup.push(t1 - t0)
    layout.push(t2 - t1)
    size = html.length
  }
  return { rows: T.summary().items, markup, layout, size, svgs: box.querySelectorAll('svg').length }
`

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]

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
  const res = await page.evaluate(`(async () => { const T = window.TKS; ${BODY} })()`)
  const fmt = xs => xs.map(x => x.toFixed(0)).join(', ')
  console.log(
    `schedule tab, ${res.rows} bill rows, ${(res.size / 1e6).toFixed(1)} MB markup, ${res.svgs} drawings`,
  )
  console.log(
    `  markup ${median(res.markup).toFixed(0)} ms (goal ≤ 300)  [${fmt(res.markup)}], the first with planning`,
  )
  console.log(`  layout ${median(res.layout).toFixed(0)} ms (goal ≤ 1000)  [${fmt(res.layout)}]`)
} finally {
  await browser.close()
  await host.stop({ clean: true })
}
