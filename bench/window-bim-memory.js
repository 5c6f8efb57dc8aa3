// Memory of the window's web process while a generated model is imported, as the
// user meets it: the proportional set size of the WebKit web process (the page, its
// reader workers and their engines, the viewer's arrays, the GL driver's buffers)
// sampled from /proc every 50 ms. The level before the click: the same window with
// the BIM module open and empty, settled for a few seconds. Peak: the highest sample
// from the click until the model is loaded; held: the median of the last second of
// 40 idle seconds after it (a finished reader worker's memory went back within 5–25 s
// here, under load). Goals: peak above the level before ≤ 200 MiB + 3 × the file;
// held ≤ 2 × the file. Each in a window of its own, in one run:
// - ours with the 3D view, and ours in a window without WebGL (the module's own share:
//   its columns and state, no meshes) three times, the median held: what the import
//   left as garbage goes at the page's next full collection, which its collector
//   makes when it chooses (while the page kept a copy of the file besides the
//   reader's, in about one run of three none had come 40 s after the import, the page
//   some 90 MiB above the other runs);
// - the engine's floor: the bare engine started after the click, reading the same file
//   in the page (bench/bim/floor.js);
// - the GL floor: the same meshes drawn once by bare three.js, the page's copies let
//   go (bench/bim/gl-floor.js). Under software GL the driver keeps them in the web process.
// Measured here (Xvfb, llvmpipe, 8 cores), above the level before, peak / held:
//   22 MB road model (idle): import +777 / +229 MiB, without WebGL +750 / +35, +36, +36 (the
//   viewer's 3D engine not loaded where it cannot draw; +42, +44, +43 with it loaded);
//   bare engine peak +555; GL floor held +185. 100 MB (load 3): import +1794 / +553 MiB
//   (59.6 s), without WebGL +1645 / +108, +113, +123; bare engine peak +1831; GL floor
//   held +450. The peak is the engine's; with the 3D view the held memory is the GL
//   driver's (the mesh buffers and what it needs to draw them).
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-bim-memory.js [22] [100] [--kerbs=MB]
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs'
import { loadavg, tmpdir } from 'node:os'
import { join } from 'node:path'

import { PROBE_BLANK, runWindow } from '../tests/desktop/lib.js'
import { goal } from './lib/goal.js'
import { webProcessOf, windowPid } from './lib/proc-memory.js'
import { definitionLines, floorRead, streamArrays } from './bim/floor.js'
import { glFloor } from './bim/gl-floor.js'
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

// no3d: a window without WebGL (the module works on without the viewer)
const PROBE = (file, { no3d = false } = {}) => `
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
  const v = window.__shell.bim.state.viewer
  const canvas = v?.usable ? [v.canvas.clientWidth, v.canvas.clientHeight] : null
  return { click, loaded, idle: Date.now(), elements: window.__shell.bim.state.elements.length, mesh: v?.meshBytes, canvas }
`

// A floor's probe: the empty BIM view settled, the clock at the "click", `body` (given
// `at` and the file's path), then the idle wait.
const floorProbe = body => file => `
  const IDLE_MS = ${IDLE_MS}
  window.__shell.exec({ go: 'bim' })
  await until(() => document.querySelector('#bimHost .bim-empty-card'), 'kartu')
  await new Promise(r => setTimeout(r, 4000))
  const click = Date.now()
  const at = p => new URL(p, document.baseURI).href
  const bytesOf = async () => new Uint8Array(await window.__RAREVUZ__.core.invoke('read_file_bytes', { path: '${file}' }))
  ${body}
  const loaded = Date.now()
  await new Promise(r => setTimeout(r, IDLE_MS))
  return { click, loaded, idle: Date.now(), elements: 0 }
`

// The engine's floor: the bare engine in the same window, started after the click, reading
// the same file the way bench/bim/floor.js does (open, property lines, every mesh's arrays).
const FLOOR = floorProbe(`
  const W = await import(at('vendor/web-ifc/web-ifc-api.js'))
  ${definitionLines}
  ${streamArrays}
  ${floorRead}
  let bytes = await bytesOf()
  let api = new W.IfcAPI()
  api.SetWasmPath(at('vendor/web-ifc/'), true)
  await api.Init(undefined, true)
  api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)
  floorRead(api, W, bytes)
  api = bytes = null
`)

// The GL floor, on a canvas of the viewer's size (w × h).
const GL_FLOOR = (w, h) =>
  floorProbe(`
  ${glFloor}
  window.__keep = await glFloor(at, await bytesOf(), ${w}, ${h})
`)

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
    mesh: r.mesh,
    canvas: r.canvas,
  }
}

const MiB_ = v => (v / MiB).toFixed(0) + ' MiB'
const times = (v, mb) => (v / mb).toFixed(2) + ' ×'

// Ours with the 3D view, the GL floor on its canvas's size, ours without WebGL, the engine's floor.
async function measure(name, bytes) {
  const ours = await run(name, bytes, PROBE)
  const [w, h] = ours.canvas || [1100, 700]
  const gl = await run(name, bytes, GL_FLOOR(w, h))
  const without = () => run(name, bytes, file => PROBE(file, { no3d: true }))
  const no3dRuns = [await without()]
  const floor = await run(name, bytes, FLOOR)
  no3dRuns.push(await without(), await without())
  const no3d = [...no3dRuns].sort((a, b) => a.held - b.held)[1]
  const mb = bytes.length
  const mesh = ours.mesh || { page: 0, gpu: 0 }
  console.log(
    `${name} (${(mb / 1e6).toFixed(1)} MB, ${ours.elements} elements), load ${loadavg()[0].toFixed(1)}, above the level before: ` +
      `import with the 3D view ${(ours.took / 1000).toFixed(1)} s, before ${MiB_(ours.before)}, peak +${MiB_(ours.peak)}, held +${MiB_(ours.held)} ` +
      `(mesh arrays: ${MiB_(mesh.page)} in the page, ${MiB_(mesh.gpu)} handed to GL on a ${w} × ${h} canvas); ` +
      `without WebGL (3 runs) peak +${no3dRuns.map(r => MiB_(r.peak)).join(', +')}, held +${no3dRuns.map(r => MiB_(r.held)).join(', +')}; ` +
      `the bare engine (floor) ${(floor.took / 1000).toFixed(1)} s, peak +${MiB_(floor.peak)}, held +${MiB_(floor.held)}; ` +
      `the same meshes drawn by bare three.js (GL floor) peak +${MiB_(gl.peak)}, held +${MiB_(gl.held)}`,
  )
  const goalPeak = 200 + (3 * mb) / MiB
  const above = floor.peak / MiB > goalPeak ? '; the bare engine alone is above the goal' : ''
  goal(`${name}: peak above before`, ours.peak / MiB, 'MiB', {
    max: goalPeak,
    note: `${times(ours.peak, mb)} the file; the bare engine (same run) +${MiB_(floor.peak)} = ${times(floor.peak, mb)}${above}`,
  })
  goal(`${name}: held, 3D view`, ours.held / mb, '× file', {
    max: 2,
    note: `the GL floor (same meshes, bare three.js) ${times(gl.held, mb)}${gl.held / mb > 2 ? ', above the goal' : ''}`,
  })
  goal(`${name}: held, without WebGL`, no3d.held / mb, '× file', {
    max: 2,
    note: `the module's own share: columns and state, no meshes; the median of 3 runs (${no3dRuns.map(r => times(r.held, mb)).join(', ')}); the bare engine's page ${times(floor.held, mb)}`,
  })
}

const args = process.argv.slice(2)
const kerbs = args.find(a => a.startsWith('--kerbs'))
const sizes = args.filter(a => /^\d+$/.test(a)).map(Number)
if (kerbs) await measure('kereb.ifc', manyElements(Number(kerbs.split('=')[1]) || 100).bytes)
for (const mb of sizes.length || kerbs ? sizes : [22, 100])
  await measure(`jalan-${mb}mb.ifc`, roadModel(mb).bytes)
