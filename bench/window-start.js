// Start-up of the desktop window under Xvfb, side by side with its floor: a
// bare GTK 4 + WebKitGTK 6.0 window loading a trivial page from a custom
// scheme (bench/bare_window.cc, target tj_bare_window). Runs alternate; each
// is timed from launch to its page drawn (for the application: the start
// page's cards present and two animation frames later), and its memory is the
// proportional set size summed over every process of the window.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-start.js
//
// Measured here (Xvfb, Mesa llvmpipe, medians of 5):
//   before, accelerated compositing as WebKit's default: application 2636 ms,
//   412 MiB against the bare window 2125 ms, 392 MiB (1.24x);
//   with the policy "never" under software GL: application 1526 ms, 320 MiB
//   against the bare window 2124 ms, 393 MiB (0.72x; goal <= 1.15x).
import { spawn, execFileSync } from 'node:child_process'
import { statSync, mkdtempSync, existsSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, WINDOW_BIN } from '../tests/desktop/lib.js'
import { treePssKb } from './lib/proc-memory.js'
import { BUILD } from '../tests/e2e/lib/harness.js'

if (!process.env.DISPLAY) {
  console.log('window-start: no DISPLAY (run under xvfb-run); skipped')
  process.exit(0)
}
const BARE_BIN = join(BUILD, 'tj_bare_window')
if (!existsSync(BARE_BIN)) execFileSync('cmake', ['--build', BUILD, '--target', 'tj_bare_window'])

const RUNS = 5
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
const mib = kb => (kb / 1024).toFixed(0)

const settle = () => new Promise(r => setTimeout(r, 2000))

async function runBare() {
  const dir = mkdtempSync(join(tmpdir(), 'tj-bare-'))
  const env = {
    ...process.env,
    HOME: dir,
    XDG_DATA_HOME: join(dir, 'data'),
    XDG_CACHE_HOME: join(dir, 'cache'),
    GDK_BACKEND: 'x11',
    GTK_A11Y: 'none',
    NO_AT_BRIDGE: '1',
  }
  const launched = Date.now()
  const child = spawn(BARE_BIN, [], { env, stdio: ['ignore', 'pipe', 'ignore'] })
  const painted = await new Promise((resolve, reject) => {
    let out = ''
    child.stdout.on('data', d => {
      out += d
      if (out.includes('\n')) resolve(Number(out.trim()))
    })
    child.once('exit', code => reject(new Error('bare window exited with ' + code)))
  })
  await settle()
  const memory = treePssKb(child.pid)
  const exited = new Promise(r => child.once('exit', r))
  child.kill('SIGTERM')
  await exited
  rmSync(dir, { recursive: true, force: true })
  return { ms: painted - launched, ...memory }
}

async function runApp() {
  const launched = Date.now()
  const win = await runWindow({
    probe: `for (;;) {
              if (document.querySelector('#start .card')) break
              await new Promise((r) => setTimeout(r, 5))
            }
            await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))
            return { painted: Date.now() }`,
    timeoutMs: 90000,
  })
  if (!win.result?.painted) throw new Error('no answer: ' + JSON.stringify(win.result) + win.stderr)
  await settle()
  const memory = treePssKb(win.child.pid)
  await win.stop()
  rmSync(win.dir, { recursive: true, force: true })
  return { ms: win.result.painted - launched, ...memory }
}

const bare = []
const app = []
for (let i = 0; i < RUNS; i++) {
  bare.push(await runBare())
  app.push(await runApp())
}
const line = (name, runs) =>
  `${name}: launch to drawn median ${median(runs.map(r => r.ms))} ms of [${runs.map(r => r.ms).join(', ')}]; ` +
  `memory (PSS, ${runs[0].processes} processes) median ${mib(median(runs.map(r => r.kb)))} MiB`
console.log(`binary: ${(statSync(WINDOW_BIN).size / 1048576).toFixed(1)} MiB (${WINDOW_BIN})`)
console.log(line('bare window', bare))
console.log(line('application', app))
const ratio = median(app.map(r => r.ms)) / median(bare.map(r => r.ms))
console.log(`ratio: ${ratio.toFixed(2)}x the bare window (goal <= 1.15x)`)
