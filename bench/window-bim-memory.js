// Memory of the window's web process while a generated model is imported, as the
// user meets it: the proportional set size of the WebKit web process (the page, its
// reader workers and their engines, the viewer's arrays, the GL driver's buffers)
// sampled from /proc every 50 ms. The level before the click: the same window with
// the BIM module open and empty, settled for a few seconds. Peak: the highest sample
// from the click until the model is loaded; held: the median of the last second of
// 40 idle seconds after it (a finished reader worker's memory went back within 5–25 s
// here, under load). Floor, in a window of its own in the same run: the bare engine
// started after the click, reading the same file in the page (bench/bim/floor.js).
// Goals: peak above the level before ≤ 200 MiB + 3 × the file; held ≤ 2 × the file.
// Measured here (Xvfb, software GL, load 45–54 on 8 cores), above the level before:
//   22 MB road model: bare engine peak +500 MiB; import peak +750 MiB, held +351 MiB
//   (without WebGL +775 / +178 MiB); 100 MB: bare engine +1785 MiB, import +1914 / +1227 MiB (held after 20 s).
//   The bare engine alone passes the peak goal; the floor's held figure is its engine
//   still in the page, not yet collected.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-bim-memory.js [22] [100] [--kerbs=MB] [--no-3d]
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs'
import { loadavg, tmpdir } from 'node:os'
import { join } from 'node:path'

import { PROBE_BLANK, runWindow } from '../tests/desktop/lib.js'
import { goal } from './lib/goal.js'
import { webProcessOf, windowPid } from './lib/proc-memory.js'
import { definitionLines, floorRead, streamArrays } from './bim/floor.js'
import { manyElements, roadModel } from './bim/model-gen.js'

if (!process.env.DISPLAY) {
  console.log('window-bim-memory: no DISPLAY (run under xvfb-run); skipped')
  process.exit(0)
}

const MiB = 2 ** 20
const IDLE_MS = 40000

// The web process of the window started with this home folder, or 0.
function webProcess(home) {
  const win = windowPid(home)
  return win ? webProcessOf(win) : 0
}

const pssOf = pid => {
  try {
    return Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]) * 1024
  } catch {
    return 0
  }
}

// --no-3d: a window without WebGL (the module works on without the viewer)
const no3d = process.argv.includes('--no-3d')
const PROBE = file => `
  const IDLE_MS = ${IDLE_MS}
  ${no3d ? 'HTMLCanvasElement.prototype.getContext = () => null' : ''}
  window.__shell.exec({ go: 'bim' })
  await until(() => document.querySelector('#bimHost .bim-empty-card'), 'kartu')
  window.__RAREVUZ__.dialog.open = async () => '${file}'
  // settle: start-up work and the first collections are over before the level is taken
  await new Promise(r => setTimeout(r, 4000))
  const click = Date.now()
  document.querySelector('#bimHost .bim-empty-card button[data-a="import"]').click()
  const end = Date.now() + 1800000
  while (!(window.__shell.bim.hasModel && !window.__shell.bim.busy)) {
    if (Date.now() > end) throw new Error('impor')
    await new Promise(r => setTimeout(r, 100))
  }
  const loaded = Date.now()
  await new Promise(r => setTimeout(r, IDLE_MS))
  return { click, loaded, idle: Date.now(), elements: window.__shell.bim.state.elements.length }
`

// The floor: the bare engine in the same window, started after the click, reading the
// same file the way bench/bim/floor.js does (open, property lines, every mesh's arrays).
const FLOOR = file => `
  const IDLE_MS = ${IDLE_MS}
  window.__shell.exec({ go: 'bim' })
  await until(() => document.querySelector('#bimHost .bim-empty-card'), 'kartu')
  await new Promise(r => setTimeout(r, 4000))
  const click = Date.now()
  const at = p => new URL(p, document.baseURI).href
  const W = await import(at('vendor/web-ifc/web-ifc-api.js'))
  ${definitionLines}
  ${streamArrays}
  ${floorRead}
  let bytes = new Uint8Array(await window.__RAREVUZ__.core.invoke('read_file_bytes', { path: '${file}' }))
  let api = new W.IfcAPI()
  api.SetWasmPath(at('vendor/web-ifc/'), true)
  await api.Init(undefined, true)
  api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)
  floorRead(api, W, bytes)
  api = bytes = null
  const loaded = Date.now()
  await new Promise(r => setTimeout(r, IDLE_MS))
  return { click, loaded, idle: Date.now(), elements: 0 }
`

async function run(name, bytes, probe) {
  const dir = mkdtempSync(join(tmpdir(), 'tj-bench-bimmem-'))
  const file = join(dir, name)
  writeFileSync(file, bytes)
  const home = mkdtempSync(join(tmpdir(), 'tj-bench-bimmem-home-'))
  const samples = []
  let pid = 0
  const timer = setInterval(() => {
    pid ||= webProcess(home)
    if (pid) samples.push([Date.now(), pssOf(pid)])
  }, 50)
  const win = await runWindow({ probe: PROBE_BLANK + probe(file), timeoutMs: 2000000, home })
  clearInterval(timer)
  await win.stop()
  const r = win.result
  if (!r || r.probeError) throw new Error('probe: ' + JSON.stringify(r) + win.stderr)
  const median = a => [...a].sort((x, y) => x - y)[a.length >> 1] || 0
  const within = (a, b) => samples.filter(([t]) => t >= a && t <= b).map(([, v]) => v)
  const before = median(within(r.click - 1500, r.click))
  return {
    before,
    peak: Math.max(...within(r.click, r.loaded + 500)) - before,
    held: median(within(r.idle - 1000, r.idle)) - before,
    took: r.loaded - r.click,
    elements: r.elements,
  }
}

// The floor's run, then ours, in one go.
async function measure(name, bytes) {
  const floor = await run(name, bytes, FLOOR)
  const ours = await run(name, bytes, PROBE)
  const mb = bytes.length
  const M = v => (v / MiB).toFixed(0) + ' MiB'
  console.log(
    `${name} (${(mb / 1e6).toFixed(1)} MB, ${ours.elements} elements), load ${loadavg()[0].toFixed(1)}: ` +
      `bare engine (floor) ${(floor.took / 1000).toFixed(1)} s, peak +${M(floor.peak)}, held +${M(floor.held)}; ` +
      `import ${(ours.took / 1000).toFixed(1)} s, web process before ${M(ours.before)}, peak +${M(ours.peak)}, held +${M(ours.held)}`,
  )
  goal(`${name}: peak above before`, ours.peak / MiB, 'MiB', {
    max: 200 + (3 * mb) / MiB,
    note: `${(ours.peak / mb).toFixed(2)} × the file; the bare engine ${(floor.peak / mb).toFixed(2)} ×`,
  })
  goal(`${name}: held after the import`, ours.held / mb, '× file', {
    max: 2,
    note: `the bare engine ${(floor.held / mb).toFixed(2)} ×`,
  })
}

const args = process.argv.slice(2)
if (no3d) console.log('without WebGL')
const kerbs = args.find(a => a.startsWith('--kerbs'))
const sizes = args.filter(a => /^\d+$/.test(a)).map(Number)
if (kerbs) await measure('kereb.ifc', manyElements(Number(kerbs.split('=')[1]) || 100).bytes)
for (const mb of sizes.length || kerbs ? sizes : [22, 100])
  await measure(`jalan-${mb}mb.ifc`, roadModel(mb).bytes)
