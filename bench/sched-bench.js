// The schedule tab at 3,000 bill rows in Chromium: building its markup (plan, table, time
// schedule, bar charts) and laying it out, median of 5. Goals: markup ≤ 300 ms, layout ≤ 1 s.
// The first run plans the bill; later redraws find the plan unchanged and reuse it.
// The bill is the realistic one (about two years); STRESS=1 takes the stress case of rows
// placed one after another into a schedule of centuries instead.
// Run: node bench/sched-bench.js
import { bigBill, stressBill, legacyPage, median } from './lib/legacy-page.js'

const ROWS = Number(process.env.ROWS) || 3000
const RUNS = 5

const BODY =
  (process.env.STRESS ? stressBill(ROWS, 300) : bigBill(ROWS)) +
  `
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

const { run, close } = await legacyPage()
try {
  const res = await run(BODY)
  const fmt = xs => xs.map(x => x.toFixed(0)).join(', ')
  console.log(
    `schedule tab, ${res.rows} bill rows, ${(res.size / 1e6).toFixed(1)} MB markup, ${res.svgs} drawings`,
  )
  console.log(
    `  markup ${median(res.markup).toFixed(0)} ms (goal ≤ 300)  [${fmt(res.markup)}], the first with planning`,
  )
  console.log(`  layout ${median(res.layout).toFixed(0)} ms (goal ≤ 1000)  [${fmt(res.layout)}]`)
} finally {
  await close()
}
