// The IFC reader against the bare engine in the desktop window under Xvfb, on the
// window's own JavaScript and WebAssembly engine: the same floor and the same read as
// bench/bim-bench.js (which measures them in node), side by side in one page, runs
// alternated, medians after a warm-up. Floor: web-ifc opening the model, reading
// every property and quantity line the reader reads and streaming every mesh with its
// arrays read out, in the page. Ours: the read as the application makes it, from the
// bytes handed over to the expanded element objects classified by the rebuild, in its
// reader worker (one engine, as the import reads; kept from run to run, as the floor's
// engine is, so neither pays for starting up). Beside it, the same read run in the
// page with one engine. Goal: ours ≤ 1.3 × floor on the largest sample (of
// ../shared/samples/ifc beside the checkout, bench/lib/samples.js) and on the
// generated road model.
// Then the user's first import of the generated road model, each run in a cold window:
// from the click on "Impor" to the model loaded (its records there) and drawn, beside
// the bare engine's first read of the same file in a cold window (the file read
// through the host, the engine loaded and compiled, the floor's read), runs
// alternated, held to the reader's bound: ≤ 1.3 × that floor.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-bim.js [reader|first]
// (one part alone: the reads beside their floor, or the first import)
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { loadavg, tmpdir } from 'node:os'
import { join } from 'node:path'
import { PROBE_BLANK, runWindow } from '../tests/desktop/lib.js'
import { definitionLines, floorRead, streamArrays } from './bim/floor.js'
import { roadModel } from './bim/model-gen.js'
import { goal } from './lib/goal.js'
import { samplesOf } from './lib/samples.js'

if (!process.env.DISPLAY) {
  console.log('window-bim: no DISPLAY (run under xvfb-run); skipped')
  process.exit(0)
}

const largest = samplesOf('ifc').at(-1)
if (!largest) throw new Error('no IFC samples in ../shared/samples/ifc beside the checkout (or TJ_SAMPLES)')
const sample = readFileSync(largest.path).toString('base64')
const load = () => loadavg()[0].toFixed(1)
console.log(`window-bim: load ${load()}`)

// The engine started in the page as the reader's worker starts it (given `W` and
// `at`), and the floor's functions.
const engineInPage = `
  const api = new W.IfcAPI()
  api.SetWasmPath(at('vendor/web-ifc/'), true)
  await api.Init(undefined, true)
  api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)
  ${definitionLines}
  ${streamArrays}
  ${floorRead}
`

const probe = `
  for (;;) {
    if (document.querySelector('#start .card')) break
    await new Promise(r => setTimeout(r, 5))
  }
  const at = p => new URL(p, document.baseURI).href
  const W = await import(at('vendor/web-ifc/web-ifc-api.js'))
  const { readModel } = await import(at('bim/reader/read.js'))
  const { expandModel, makeReaderWorker, readInWorker } = await import(at('bim/reader/worker-read.js'))
  const { refine } = await import(at('bim/model/refine.js'))
  ${engineInPage}
  const floor = bytes => floorRead(api, W, bytes)
  // the same worker from read to read
  const worker = makeReaderWorker()
  // the caller's own copy of the bytes is made before the clock starts
  async function ours(copy) {
    const data = await readInWorker(copy, { makeWorker: () => worker }).done
    refine(data.elements, data.storeys)
    return data
  }
  function inPage(bytes) {
    let result = null
    readModel(api, W, bytes, m => {
      if (m.t === 'meta') result = m
      if (m.t === 'error') throw new Error(m.msg)
    }, { compact: true })
    const data = expandModel(result)
    refine(data.elements, data.storeys)
    return data
  }
  const median = a => [...a].sort((x, y) => x - y)[a.length >> 1]
  // warm-ups: a worker's engine is compiled in the worker and tiers up there, over
  // several reads of a small file. A run times 'each' reads one after the other: the
  // window's clock counts whole milliseconds.
  async function side(bytes, warm, runs, each) {
    let n = 0
    for (let k = 0; k < warm; k++) {
      floor(bytes)
      const data = await ours(bytes.slice())
      // the worker's read is the page's read
      if (JSON.stringify(data) !== JSON.stringify(inPage(bytes))) throw new Error('the reads differ')
      n = data.elements.length
    }
    const tf = [], to = [], tp = []
    for (let r = 0; r < runs; r++) {
      let t = performance.now()
      for (let k = 0; k < each; k++) floor(bytes)
      tf.push((performance.now() - t) / each)
      const copies = Array.from({ length: each }, () => bytes.slice())
      t = performance.now()
      for (const copy of copies) await ours(copy)
      to.push((performance.now() - t) / each)
      t = performance.now()
      for (let k = 0; k < each; k++) inPage(bytes)
      tp.push((performance.now() - t) / each)
      await new Promise(r => setTimeout(r, 0))
    }
    const ratios = to.map((x, r) => x / tf[r]).sort((a, b) => a - b)
    return {
      n,
      floor: median(tf),
      ours: median(to),
      inPage: median(tp),
      lo: ratios[0],
      hi: ratios[ratios.length - 1],
      // the fastest run of each: what noise on a shared machine least disturbs
      best: Math.min(...to) / Math.min(...tf),
      mb: bytes.length / 1e6,
    }
  }
  const b64 = '${sample}'
  const ut = Uint8Array.from(atob(b64), c => c.charCodeAt(0))
  const road = (${roadModel.toString()})(22).bytes
  return { ut: await side(ut, 30, 15, 5), road: await side(road, 2, 9, 1) }
`

const part = process.argv[2] || ''
// a hang guard: on a loaded machine the reads above take many minutes
const win = part === 'first' ? null : await runWindow({ probe, timeoutMs: 1800000 })
await win?.stop()
const r = win ? win.result : { skipped: true }
if (!r || r.probeError) throw new Error('no answer: ' + JSON.stringify(r) + win.stderr)
for (const [name, s] of r.skipped
  ? []
  : [
      [largest.name + ', the largest sample', r.ut],
      ['generated road model', r.road],
    ]) {
  goal(`window, reader ÷ floor, ${name} (${s.mb.toFixed(1)} MB)`, s.ours / s.floor, '×', {
    max: 1.3,
    note:
      `${s.n} elements: floor ${s.floor.toFixed(0)} ms, ours ${s.ours.toFixed(0)} ms ` +
      `(runs ${s.lo.toFixed(2)}–${s.hi.toFixed(2)}×, fastest runs ${s.best.toFixed(2)}×); ` +
      `in the page with one engine ${s.inPage.toFixed(0)} ms, ${(s.inPage / s.floor).toFixed(2)}×`,
  })
}

// The first import as the user makes it, and the engine's first read beside it, each
// in a window of its own from the same blank project in the BIM view.
const home = mkdtempSync(join(tmpdir(), 'tj-bench-first-'))
const file = join(home, 'jalan-22mb.ifc')
const road = roadModel(22)
writeFileSync(file, road.bytes)
const inBim = `
  window.__shell.exec({ go: 'bim' })
  const card = await until(() => document.querySelector('#bimHost .bim-empty-card button[data-a="import"]'), 'kartu kosong')
  const at = p => new URL(p, document.baseURI).href
`
const importProbe =
  PROBE_BLANK +
  inBim +
  `
  window.__RAREVUZ__.dialog.open = async () => ${JSON.stringify(file)}
  const bim = window.__shell.bim
  const t0 = performance.now()
  card.click()
  for (;;) {
    if (bim.hasModel && !bim.busy) break
    await new Promise(r => setTimeout(r, 10))
  }
  const loaded = performance.now() - t0
  const st = bim.state
  for (;;) {
    if (st.meshLoaded && st.viewer && st.viewer.count() > 0) break
    await new Promise(r => setTimeout(r, 10))
  }
  // the frame that shows it
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  return { loaded, drawn: performance.now() - t0, elements: st.elements.length }
`
const floorProbe =
  PROBE_BLANK +
  inBim +
  `
  const t0 = performance.now()
  const bytes = new Uint8Array(await window.__RAREVUZ__.core.invoke('read_file_bytes', { path: ${JSON.stringify(file)} }))
  const W = await import(at('vendor/web-ifc/web-ifc-api.js'))
  ${engineInPage}
  floorRead(api, W, bytes)
  return { read: performance.now() - t0 }
`
const RUNS = part === 'reader' ? 0 : 3
// One cold window's answer; a window that gives none (on a loaded machine one may
// hang while it starts) is tried once more, and said so.
async function cold(kind, probe) {
  for (let attempt = 1; ; attempt++) {
    const w = await runWindow({ probe, timeoutMs: 300000 })
    await w.stop()
    rmSync(w.dir, { recursive: true, force: true })
    const a = w.result
    if (a && !a.probeError && !a.error) return a
    const why = kind + ': no answer: ' + JSON.stringify(a) + w.stderr.slice(-400)
    if (attempt === 2) throw new Error(why)
    console.log('  (again, ' + why.replace(/\s+/g, ' ') + ')')
  }
}
const first = { floor: [], loaded: [], drawn: [] }
try {
  for (let k = 0; k < RUNS; k++) {
    first.floor.push((await cold('floor', floorProbe)).read)
    const a = await cold('import', importProbe)
    first.loaded.push(a.loaded)
    first.drawn.push(a.drawn)
  }
} finally {
  rmSync(home, { recursive: true, force: true })
}
const median = a => [...a].sort((x, y) => x - y)[a.length >> 1]
const sec = x => (x / 1000).toFixed(1) + ' s'
const f = median(first.floor)
if (RUNS) {
  const loaded = median(first.loaded)
  console.log(
    `  first import of the generated road model (${(road.bytes.length / 1e6).toFixed(1)} MB, ${road.elements} courses), ` +
      `cold window, median of ${RUNS}, load ${load()}: click → model loaded ${sec(loaded)}, → drawn ${sec(median(first.drawn))} ` +
      `(${(median(first.drawn) / f).toFixed(2)}× the floor); floor, the bare engine's first read in a cold window ${sec(f)} ` +
      `(runs: floor ${first.floor.map(sec).join(', ')}; loaded ${first.loaded.map(sec).join(', ')}; ` +
      `drawn ${first.drawn.map(sec).join(', ')})`,
  )
  // the reader's bound, applied to the import as the user meets it
  goal('window, first import ÷ floor, cold, click → loaded', loaded / f, '×', {
    max: 1.3,
    note: `${sec(loaded)} against the bare engine's ${sec(f)}, same run`,
  })
}
console.log(`window-bim: load ${load()}`)
