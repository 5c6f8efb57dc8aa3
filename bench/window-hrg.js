// The price review with every base item of the built-in database, in the desktop window
// (WebKitGTK) and in Chromium against the loopback host in the same run: a 10,000-line list
// pasted and matched, "tampilkan semua komponen" ticked (the first time, and again with its
// rows drawn before), then review edits among every base item (a price ticked or unticked),
// each timed from the change to the second animation frame after it. The rows go in a piece
// a frame: the time to the frame after the last piece is printed too. Medians of 7.
// Goal: a review edit with every base item ≤ 300 ms in the window.
// Run: xvfb-run -a -s "-screen 0 1920x1080x24" node bench/window-hrg.js
import { execFileSync } from 'node:child_process'
import { loadavg } from 'node:os'
import { replaceState, setDB, seed } from '../ui/legacy/core/state.js'
import { initDB } from '../ui/legacy/core/db-merge.js'
import { DB } from '../ui/legacy/ahsp-db.js'
import { hsdList } from '../ui/legacy/api/prices.js'
import { launchBrowser, startHost } from '../tests/e2e/lib/harness.js'
import { blankProject } from './lib/legacy-page.js'
import { runWindow, PROBE_BLANK } from '../tests/desktop/lib.js'
import { priceList } from './lib/price-list.js'
import { goal } from './lib/goal.js'

const RUNS = 7
setDB(DB)
replaceState(seed())
initDB()
const text = priceList(hsdList(), 10000)

// Page code: the list pasted into the open import view, then the timings.
const REVIEW = `async (text, runs) => {
  const paint = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const H = document.getElementById('hrgHost')
  const until = async (fn, ms = 600000) => {
    const end = performance.now() + ms
    for (;;) {
      const v = fn()
      if (v) return v
      if (performance.now() > end) throw new Error('waited for ' + fn)
      await new Promise(r => setTimeout(r, 20))
    }
  }
  window.__shell.exec({ act: 'hrg:imp' })
  await until(() => H.querySelector('[data-paste]'))
  H.querySelector('[data-paste]').value = text
  H.querySelector('[data-act="paste"]').click()
  await until(() => H.querySelector('[data-act="all"]'))
  await paint()
  // The rows go in a piece a frame while the body is busy.
  const drawn = async () => {
    while (H.querySelector('.kn-main tbody[aria-busy]')) await paint()
  }
  // To the painted frame; \`whole\`: to the frame after the last piece.
  const timed = async (el, whole = false) => {
    const t0 = performance.now()
    el.dispatchEvent(new Event('change', { bubbles: true }))
    await paint()
    if (whole) await drawn()
    return performance.now() - t0
  }
  const all = on => {
    const b = H.querySelector('[data-act="all"]')
    b.checked = on
    return b
  }
  const first = await timed(all(true))
  await drawn()
  const again = [], every = [], edit = []
  for (let i = 0; i < runs; i++) {
    await timed(all(false))
    again.push(await timed(all(true)))
    await drawn()
    await timed(all(false))
    every.push(await timed(all(true), true))
  }
  for (let i = 0; i < runs; i++) {
    const tick = H.querySelectorAll('[data-tick]:not([disabled])')[10 + i]
    tick.checked = !tick.checked
    edit.push(await timed(tick))
  }
  return { first, again, every, edit, rows: H.querySelectorAll('.kn-main tbody tr').length }
}`

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]

async function inChromium() {
  const host = await startHost()
  const browser = await launchBrowser()
  try {
    const page = await blankProject(browser, host)
    return await page.evaluate(`(${REVIEW})(${JSON.stringify(text)}, ${RUNS})`)
  } finally {
    await browser.close()
    await host.stop({ clean: true })
  }
}

async function inWindow() {
  const probe = PROBE_BLANK + `return await (${REVIEW})(${JSON.stringify(text)}, ${RUNS})`
  const win = await runWindow({ probe, timeoutMs: 900000 })
  try {
    const r = win.result
    if (!r || r.probeError) throw new Error('no probe answer: ' + JSON.stringify(r) + win.stderr)
    return r
  } finally {
    await win.stop()
  }
}

const load = () => loadavg()[0].toFixed(1)
console.log(`price review, ${text.split('\n').length - 1} list lines; load ${load()}`)
const chromium = await inChromium()
const inWin = process.env.DISPLAY ? await inWindow() : null
console.log(
  `  every base item: ${chromium.rows} rows; load ${load()} (${execFileSync('nproc').toString().trim()} cores)`,
)
const peer = `Chromium ${median(chromium.edit).toFixed(0)} ms; load ${load()}`
if (inWin) {
  goal('review edit, every base item (window)', median(inWin.edit), 'ms', { max: 300, note: peer })
  goal('every base item shown, first time (window)', inWin.first, 'ms', {
    max: 300,
    note: `Chromium ${chromium.first.toFixed(0)} ms; load ${load()}`,
  })
  console.log(
    `  every base item shown again (window)          ${median(inWin.again).toFixed(0)} ms  (Chromium ${median(chromium.again).toFixed(0)} ms)`,
  )
  console.log(
    `  every row drawn, to its frame (window)        ${median(inWin.every).toFixed(0)} ms  (Chromium ${median(chromium.every).toFixed(0)} ms)`,
  )
} else {
  goal('review edit, every base item (Chromium)', median(chromium.edit), 'ms', { max: 300 })
  console.log('  no DISPLAY: the window part is skipped (run under xvfb-run)')
}
