// Start-up of the frame in the desktop window under Xvfb: time from launch to
// the drawn start page, and from a click on "Proyek kosong" to a ready
// estimator (medians of 5). Run: xvfb-run -a node bench/frame-start.js
//
// Measured here (Xvfb, llvmpipe): launch to start page 1557 ms; "Proyek
// kosong" to ready estimator 589 ms (goal 400 ms, not met). Of that, about
// 120 ms pass before the estimator iframe starts and about 340 ms until its
// DOMContentLoaded (97 modules in 6 import levels); module preload links for
// the whole graph measured 507-626 ms over runs, within the noise.
import { runWindow } from '../tests/desktop/lib.js'

if (!process.env.DISPLAY) {
  console.log('frame-start: no DISPLAY (run under xvfb-run); skipped')
  process.exit(0)
}

const PROBE = `
  const until = async fn => { for (;;) { const v = fn(); if (v) return v; await new Promise(r => setTimeout(r, 5)) } }
  await until(() => document.querySelector('#start .card'))
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const startPage = Date.now()
  const t0 = performance.now()
  ;[...document.querySelectorAll('#start .card')].find(c => c.textContent.includes('Proyek kosong')).click()
  await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem') && !window.__shell.state.busy)
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  return { startPage, ready: performance.now() - t0 }
`

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
const starts = []
const readies = []
for (let i = 0; i < 5; i++) {
  const launched = Date.now()
  const win = await runWindow({ probe: PROBE, timeoutMs: 90000 })
  await win.stop()
  if (!win.result || win.result.probeError)
    throw new Error('no answer: ' + JSON.stringify(win.result) + win.stderr)
  starts.push(win.result.startPage - launched)
  readies.push(Math.round(win.result.ready))
}
console.log(`launch to start page: median ${median(starts)} ms of [${starts.join(', ')}]`)
console.log(`"Proyek kosong" to ready estimator: median ${median(readies)} ms of [${readies.join(', ')}]`)
