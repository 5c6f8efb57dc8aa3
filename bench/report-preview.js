// The report tab on a 5,000-row estimate with the default selection, in Chromium against the
// loopback host (the page on its own): the switch to the tab until the next paint (median of
// 5; a bill this long previews the cover and recap first), then the whole preview drawn on
// request (once, with a time limit), and the size of that preview.
// Run: node bench/report-preview.js
import { bigBill, legacyPage, median } from './lib/legacy-page.js'

const ROWS = 5000
const RUNS = 5
const GOAL_MS = 3000
const WHOLE_LIMIT_MS = 180000

const BUILD = bigBill(ROWS) + 'return T.summary().items'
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

const { run, close } = await legacyPage()
try {
  const rows = await run(BUILD)
  const ms = await run(SWITCH)
  const m = median(ms)
  console.log(`Chromium, page on its own: ${rows} bill rows, default selection`)
  console.log(
    `  report tab to next paint: median ${m.toFixed(0)} ms of ${RUNS} [${ms.map(x => x.toFixed(0)).join(', ')}]` +
      ` (goal ≤ ${GOAL_MS} ms: ${m <= GOAL_MS ? 'met' : 'NOT met'})`,
  )
  const whole = await Promise.race([run(WHOLE), new Promise(r => setTimeout(() => r(null), WHOLE_LIMIT_MS))])
  console.log(
    whole
      ? `  whole preview on request: ${whole.ms.toFixed(0)} ms, ${whole.sections} sections, ${whole.trs} table rows, ${(whole.chars / 1e6).toFixed(1)} M characters`
      : `  whole preview on request: not done within ${WHOLE_LIMIT_MS / 1000} s`,
  )
} finally {
  await close()
}
