// Start-up of the desktop window under Xvfb, side by side with its floor: a
// bare GTK 4 + WebKitGTK 6.0 window loading a trivial page from a custom
// scheme (bench/bare_window.cc, target tj_bare_window). Runs alternate; each
// is timed from launch to its page drawn (for the application: the start
// page's cards present and two animation frames later), and its memory is the
// proportional set size summed over every process of the window. The bare
// window composites as the application does (no accelerated compositing under
// a software rasterizer). The application's idle memory is also taken with a
// 5,000-row project open (the realistic bill, its bill tab drawn): 2 s after it is drawn,
// when idle, and when idle after volumes typed into it. Each goal is printed against the bare
// window of the same run, with the load before and after every round. Beside them, the same
// bill in a window whose engine runs without its JIT (`JSC_useJIT=false`): what the page
// itself holds (its data, markup and heap) without the code the engine compiles for it.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-start.js
import { spawn, execFileSync } from 'node:child_process'
import { statSync, mkdtempSync, existsSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, WINDOW_BIN } from '../tests/desktop/lib.js'
import { treePssKb } from './lib/proc-memory.js'
import { BUILD } from '../tests/e2e/lib/harness.js'
import { realBillText } from './lib/real-bill.js'
import { goal } from './lib/goal.js'
import { loadNow } from './lib/busy.js'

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

// After the start page: a blank project given the realistic 5,000-row bill, its bill tab drawn
// (the blank project's own schedule settings: the interface keeps them to the schedule tab).
const BILL = `
  ;[...document.querySelectorAll('#start .card')].find(c => c.textContent.includes('Proyek kosong')).click()
  for (;;) {
    const w = window.__shell.state.legacy
    if (w?.TKS && document.querySelector('#ntree .nitem') && !window.__shell.state.busy) break
    await new Promise(r => setTimeout(r, 20))
  }
  const w = window.__shell.state.legacy, T = w.TKS
  const { TPL } = await import(new URL('tpl-data.js', w.document.baseURI).href)
  T.hsdSet(T.hsdList().map((h, i) => ({ k: h.k, h: 1000 + ((i * 7919) % 250000) })))
  let real = (${realBillText})(TPL, k => !!T.ahspInfo(k), 5000)
  const names = new Map(real.bag.map(b => [b.id, b.n]))
  await T.addRab(real.rab.map(r => ({ a: r.a, v: r.v, u: r.u, bag: names.get(r.b) })), {})
  // The window keeps the probe's scope alive: the bill built here must not count as the page's.
  real = null
  T.go('rab')
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  out.rows = T.summary().items
`

// Then, on the bill as drawn: volumes typed into the first rows one after another, each left
// long enough to be saved and kept as an undo step.
const EDITS = 20
const TYPE = `
  for (let e = 0; e < ${EDITS}; e++) {
    const doc = w.document
    const el = doc.querySelectorAll('.rabv input.vin:not([readonly])')[e]
    el.focus()
    el.value = String(100 + e) + ',5'
    el.dispatchEvent(new w.Event('input', { bubbles: true }))
    el.dispatchEvent(new w.Event('change', { bubbles: true }))
    await new Promise(r => setTimeout(r, 1200))
  }
`

// `what`: '' (start page), 'bill' or 'edits'. Memory is taken 2 s after the probe's answer
// and again when the page is idle: 10 s after it, past its own deferred work on the change
// (the audit point at 2 s, the automatic version at 4 s, their writes to the project file).
async function runApp(what = '', env = {}) {
  const launched = Date.now()
  const win = await runWindow({
    env,
    probe: `for (;;) {
              if (document.querySelector('#start .card')) break
              await new Promise((r) => setTimeout(r, 5))
            }
            await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))
            const out = { painted: Date.now() }
            ${what ? BILL : ''}
            ${what === 'edits' ? TYPE : ''}
            return out`,
    timeoutMs: 180000,
  })
  if (!win.result?.painted) throw new Error('no answer: ' + JSON.stringify(win.result) + win.stderr)
  const answered = Date.now()
  await settle()
  const memory = treePssKb(win.child.pid)
  let idle = null
  if (what) {
    await new Promise(r => setTimeout(r, 10000 - (Date.now() - answered)))
    idle = treePssKb(win.child.pid)
  }
  await win.stop()
  rmSync(win.dir, { recursive: true, force: true })
  return { ms: win.result.painted - launched, rows: win.result.rows, ...memory, idle }
}

const bare = []
const app = []
const big = []
const edited = []
const NO_JIT = { JSC_useJIT: 'false' }
const bigNoJit = []
const editedNoJit = []
const loads = [loadNow()]
for (let i = 0; i < RUNS; i++) {
  bare.push(await runBare())
  app.push(await runApp())
  if (i < 3) big.push(await runApp('bill'))
  if (i < 3) edited.push(await runApp('edits'))
  if (i < 3) bigNoJit.push(await runApp('bill', NO_JIT))
  if (i < 3) editedNoJit.push(await runApp('edits', NO_JIT))
  loads.push(loadNow())
}
const line = (name, runs) =>
  `${name}: launch to drawn median ${median(runs.map(r => r.ms))} ms of [${runs.map(r => r.ms).join(', ')}]; ` +
  `memory (PSS, ${runs[0].processes} processes) median ${mib(median(runs.map(r => r.kb)))} MiB`
console.log(`binary: ${(statSync(WINDOW_BIN).size / 1048576).toFixed(1)} MiB (${WINDOW_BIN})`)
console.log(line('bare window', bare))
console.log(line('application', app))
console.log(`runs interleaved, the bare window first in each; ${loads.join(' → ')}`)
goal(
  'start-up, launch to drawn, × the bare window',
  median(app.map(r => r.ms)) / median(bare.map(r => r.ms)),
  '×',
  {
    max: 1.15,
  },
)
const pss = runs => median(runs.map(r => r.kb))
const rss = runs => median(runs.map(r => r.rssKb))
// Each process's own (anonymous) memory, median over the runs: the shared libraries' part of the
// proportional set size moves with whatever else runs on the machine.
const anon = runs =>
  Object.keys(runs[0].anon)
    .filter(n => median(runs.map(r => r.anon[n] || 0)) > 1024)
    .map(n => `${n} ${mib(median(runs.map(r => r.anon[n] || 0)))}`)
    .join(', ')
const spread = runs => `${mib(pss(runs))} of [${runs.map(r => mib(r.kb)).join(', ')}] MiB`
const held = (name, runs) => {
  goal(name, pss(runs) / pss(bare), '×', {
    max: 1.25,
    note: `${spread(runs)} against the bare window's ${mib(pss(bare))}; resident ${(rss(runs) / rss(bare)).toFixed(2)}×`,
  })
  console.log(`    own memory MiB: ${anon(runs)}`)
}
console.log(`own memory MiB, bare window: ${anon(bare)}; application, start page: ${anon(app)}`)
const idle = runs => runs.map(r => r.idle)
console.log(`PSS of every process of the window, median, × the bare window's:`)
held(`${big[0].rows}-row project open, 2 s after drawn`, big)
held(`${big[0].rows}-row project open, idle (10 s)`, idle(big))
held(`the same after ${EDITS} typed volumes, idle`, idle(edited))
// Not goals: what is left of the same two once the engine keeps no compiled code.
const floor = (name, runs) => {
  console.log(
    `  ${name.padEnd(44)} ${(pss(runs) / pss(bare)).toFixed(2).padStart(7)} ×   ` +
      `(${spread(runs)}; own memory MiB: ${anon(runs)})`,
  )
}
console.log(`the same in an engine without its JIT (the page's own share), × the bare window's:`)
floor(`${big[0].rows}-row project open, idle (10 s)`, idle(bigNoJit))
floor(`the same after ${EDITS} typed volumes, idle`, idle(editedNoJit))
