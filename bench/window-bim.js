// The IFC reader against the bare engine in the desktop window under Xvfb, on the
// window's own JavaScript and WebAssembly engine: the same floor and the same read as
// bench/bim-bench.js (which measures them in node), side by side in one page, runs
// alternated, medians after a warm-up. Floor: web-ifc opening the model, reading
// every property and quantity line the reader reads and streaming every mesh with its
// arrays read out, in the page. Ours: the read as the application makes it, from the
// bytes handed over to the expanded element objects classified by the rebuild, in its
// reader workers (two at once for a large file; kept from run to run, as the floor's
// engine is, so neither pays for starting up). Beside it, the same read run in the
// page with one engine. Goal: ours ≤ 1.3 × floor on the largest sample and on the
// generated road model.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-bim.js
import { readFileSync } from 'node:fs'
import { runWindow } from '../tests/desktop/lib.js'
import { definitionLines, floorRead, streamArrays } from './bim/floor.js'
import { roadModel } from './bim/model-gen.js'

if (!process.env.DISPLAY) {
  console.log('window-bim: no DISPLAY (run under xvfb-run); skipped')
  process.exit(0)
}

const LARGEST = '/work/shared/samples/ifc/UT-Earthworks-01.ifc'
const sample = readFileSync(LARGEST).toString('base64')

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
  const api = new W.IfcAPI()
  api.SetWasmPath(at('vendor/web-ifc/'), true)
  await api.Init(undefined, true)
  api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)

  ${definitionLines}
  ${streamArrays}
  ${floorRead}
  const floor = bytes => floorRead(api, W, bytes)
  // the same worker for the same part from read to read (the line part, or the whole read, first)
  const workers = [makeReaderWorker(), makeReaderWorker()]
  let made = 0
  // the caller's own copy of the bytes is made before the clock starts
  async function ours(copy) {
    made = 0
    const data = await readInWorker(copy, { makeWorker: () => workers[made++], split: true }).done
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
      // the workers' read is the one-engine read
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

const win = await runWindow({ probe, timeoutMs: 600000 })
await win.stop()
const r = win.result
if (!r || r.probeError) throw new Error('no answer: ' + JSON.stringify(r) + win.stderr)
for (const [name, s] of [
  ['UT-Earthworks-01.ifc', r.ut],
  ['generated road model', r.road],
]) {
  const ratio = s.ours / s.floor
  console.log(
    `window, ${name} (${s.mb.toFixed(1)} MB, ${s.n} elements): floor ${s.floor.toFixed(0)} ms, ` +
      `ours ${s.ours.toFixed(0)} ms, ${ratio.toFixed(2)}× (runs ${s.lo.toFixed(2)}–${s.hi.toFixed(2)}×; ` +
      `goal ≤ 1.30×) ` +
      (ratio <= 1.3 ? 'ok' : 'OVER') +
      `; fastest runs ${s.best.toFixed(2)}×` +
      `; in the page with one engine ${s.inPage.toFixed(0)} ms, ${(s.inPage / s.floor).toFixed(2)}×`,
  )
}
