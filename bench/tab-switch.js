// Time to switch tabs on a 1,000-row estimate: from the switch to the next paint, median of
// 5 per tab, in Chromium against the loopback host (the page on its own) and, with a
// display, in the desktop window (the page inside the frame).
// Run: node bench/tab-switch.js (under xvfb-run for the window part)
import { bigBill, legacyPage, median } from './lib/legacy-page.js'
import { runWindow } from '../tests/desktop/lib.js'

const ROWS = 1000
const RUNS = 5
const TABS = ['set', 'rab', 'rek', 'ahsp', 'hsd', 'vol', 'jad', 'lap', 'vid']

// Runs where `T` is the estimator's programming interface; builds the estimate through it,
// then times each switch. Returns {rows, ms: {tab: [times]}}.
const BODY =
  bigBill(ROWS) +
  `
  const paint = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const ms = {}
  for (const tab of ${JSON.stringify(TABS)}) ms[tab] = []
  for (let run = 0; run < ${RUNS}; run++)
    for (const tab of ${JSON.stringify(TABS)}) {
      T.go(tab === 'set' ? 'vid' : 'set')
      await paint()
      const t0 = performance.now()
      T.go(tab)
      await paint()
      ms[tab].push(performance.now() - t0)
    }
  return { rows: T.summary().items, ms }
`

function report(where, res) {
  console.log(`${where}: ${res.rows} bill rows, switch to next paint, median of ${RUNS}`)
  const all = []
  for (const [tab, xs] of Object.entries(res.ms)) {
    all.push(median(xs))
    console.log(
      `  ${tab.padEnd(5)} ${median(xs).toFixed(0).padStart(5)} ms  [${xs.map(x => x.toFixed(0)).join(', ')}]`,
    )
  }
  console.log(`  median over the tabs: ${median(all).toFixed(0)} ms`)
}

async function inChromium() {
  const { run, close } = await legacyPage()
  try {
    report('Chromium, page on its own', await run(BODY))
  } finally {
    await close()
  }
}

async function inWindow() {
  if (!process.env.DISPLAY) {
    console.log('window: no DISPLAY (run under xvfb-run); skipped')
    return
  }
  const win = await runWindow({
    timeoutMs: 240000,
    probe: `
      const until = async (fn, ms = 60000) => {
        const t0 = Date.now()
        for (;;) {
          const v = await fn()
          if (v) return v
          if (Date.now() - t0 > ms) throw new Error('timeout: ' + fn)
          await new Promise(r => setTimeout(r, 50))
        }
      }
      await until(() => document.querySelector('#start .card'))
      ;[...document.querySelectorAll('#start .card')].find(c => c.textContent.includes('Proyek kosong')).click()
      await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem'))
      const T = document.getElementById('legacy').contentWindow.TKS
      const requestAnimationFrame = fn => document.getElementById('legacy').contentWindow.requestAnimationFrame(fn)
      ${BODY}
    `,
  })
  await win.stop()
  if (!win.result) throw new Error('no answer from the window: ' + win.stderr)
  report('Desktop window (frame, WebKitGTK)', win.result)
}

await inChromium()
await inWindow()
