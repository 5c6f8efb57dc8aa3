// Start-up of the desktop window under Xvfb: the binary's size, the time
// from launch to the frame page's first paint (median of 5) and the peak
// memory of the idle host process. Run: xvfb-run -a node bench/window-start.js
import { statSync, readFileSync } from 'node:fs'
import { runWindow, WINDOW_BIN } from '../tests/desktop/lib.js'

if (!process.env.DISPLAY) {
  console.log('window-start: no DISPLAY (run under xvfb-run); skipped')
  process.exit(0)
}
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
const times = []
let peakKb = 0
for (let i = 0; i < 5; i++) {
  const launched = Date.now()
  const win = await runWindow({
    probe: `await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
            return { painted: Date.now() };`,
  })
  if (!win.result) throw new Error('no answer: ' + win.stderr)
  times.push(win.result.painted - launched)
  if (i === 4) {
    await new Promise(r => setTimeout(r, 5000)) // idle
    const status = readFileSync(`/proc/${win.child.pid}/status`, 'utf8')
    peakKb = Number(/VmHWM:\s+(\d+)/.exec(status)[1])
  }
  await win.stop()
}
console.log(`binary: ${(statSync(WINDOW_BIN).size / 1048576).toFixed(1)} MiB (${WINDOW_BIN})`)
console.log(`launch to first paint: median ${median(times)} ms of [${times.join(', ')}]`)
console.log(`idle host process peak memory (VmHWM): ${(peakKb / 1024).toFixed(1)} MiB`)
