// The IFC reader against the bare engine in the desktop window under Xvfb, on the
// window's own JavaScript and WebAssembly engine: the same floor and the same read as
// bench/bim-bench.js (which measures them in node), side by side in one page, runs
// alternated, medians of 7 after a warm-up. Floor: web-ifc opening the model, reading
// every property and quantity line the reader reads and streaming every mesh with its
// arrays read out. Ours: the worker's whole read in the application's form, the page's
// expansion into element objects and the rebuild's classification. Goal: ours ≤ 1.3 ×
// floor on the largest sample and on the generated road model.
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
  const { expandModel } = await import(at('bim/worker-read.js'))
  const { refine } = await import(at('bim/refine.js'))
  const api = new W.IfcAPI()
  api.SetWasmPath(at('vendor/web-ifc/'), true)
  await api.Init(undefined, true)
  api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)

  ${definitionLines}
  ${streamArrays}
  ${floorRead}
  const floor = bytes => floorRead(api, W, bytes)
  function ours(bytes) {
    let result = null
    readModel(api, W, bytes, m => {
      if (m.t === 'meta') result = m
      if (m.t === 'error') throw new Error(m.msg)
    }, { compact: true })
    const data = expandModel(result)
    refine(data.elements, data.storeys)
    return data.elements.length
  }
  const median = a => [...a].sort((x, y) => x - y)[a.length >> 1]
  async function side(bytes) {
    floor(bytes)
    const n = ours(bytes)
    const tf = [], to = []
    for (let r = 0; r < 7; r++) {
      let t = performance.now()
      floor(bytes)
      tf.push(performance.now() - t)
      t = performance.now()
      ours(bytes)
      to.push(performance.now() - t)
      await new Promise(r => setTimeout(r, 0))
    }
    const runs = to.map((x, r) => x / tf[r]).sort((a, b) => a - b)
    return { n, floor: median(tf), ours: median(to), lo: runs[0], hi: runs[runs.length - 1], mb: bytes.length / 1e6 }
  }
  const b64 = '${sample}'
  const ut = Uint8Array.from(atob(b64), c => c.charCodeAt(0))
  const road = (${roadModel.toString()})(22).bytes
  return { ut: await side(ut), road: await side(road) }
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
      (ratio <= 1.3 ? 'ok' : 'OVER'),
  )
}
