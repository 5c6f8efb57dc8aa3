// The IFC reader against the bare engine, side by side in one run. Floor:
// web-ifc opening the model, reading every property and quantity line the reader
// reads (each property-definition relation, its set or element quantity and their
// single values and quantities, complex ones opened; each type object's property
// sets) and streaming every mesh (its geometry arrays read out), as any reader
// must. Ours: the worker's whole read (elements, properties, quantities, meshes
// with placement and metrics, axis) in the form the application asks for. Beside
// them, the engine reading every line the reader reads (not only the property and
// quantity lines) and the meshes, and the page's side of a read (its expansion of
// the result into element rows and the rebuild's classification), which the page
// does after the worker. Every public sample is read (../shared/samples/ifc beside
// the checkout, bench/lib/samples.js). Goals: ours ≤ 1.3 × floor on the largest
// sample and on a generated road model of at least 20 MB; the worker's peak memory
// at most 3 × the file size above the engine's own, also on a generated model of
// about 100 MB made of a million small elements. The page's element objects made
// from the result are measured beside it.
// Run: node bench/bim-bench.js
import { execFileSync } from 'node:child_process'
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs'
import { loadavg, tmpdir } from 'node:os'
import { join } from 'node:path'
import { performance } from 'node:perf_hooks'
import { fileURLToPath } from 'node:url'
import * as W from 'web-ifc'

import { readModel } from '../ui/bim/reader/read.js'
import { refine } from '../ui/bim/model/refine.js'
import { expandModel } from '../ui/bim/reader/worker-read.js'
import { floorRead, streamArrays } from './bim/floor.js'
import { manyElements, roadModel } from './bim/model-gen.js'
import { goal } from './lib/goal.js'
import { samplesOf } from './lib/samples.js'

const RUNS = 7
const SELF = fileURLToPath(import.meta.url)

async function engine() {
  const api = new W.IfcAPI()
  await api.Init(undefined, true)
  api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)
  return api
}

// Peaks of one read: the process's resident memory, and what the page's side
// holds (V8's heap and array buffers, the engine's wasm memory not counted).
let peak = 0
let jsPeak = 0
let deep = false
const sample = () => {
  const r = process.memoryUsage.rss()
  if (r > peak) peak = r
  if (deep) {
    const m = process.memoryUsage()
    const js = m.heapUsed + m.arrayBuffers
    if (js > jsPeak) jsPeak = js
  }
}

const floor = (api, bytes) => floorRead(api, W, bytes, sample)

// Beside the floor, for the closing note: the engine reading every line the
// reader reads (elements, relations, materials, types and more, by its own
// GetLine calls as one read records them) and the meshes, so that ours over it
// is what the reader's own code costs.
function readerLines(api, bytes) {
  const ids = []
  const own = api.GetLine
  api.GetLine = function (mid, id, ...rest) {
    ids.push(id)
    return own.call(this, mid, id, ...rest)
  }
  try {
    workerRead(api, bytes)
  } finally {
    api.GetLine = own
  }
  return ids
}

function everyLine(api, bytes, ids) {
  const mid = api.OpenModel(bytes, { COORDINATE_TO_ORIGIN: true })
  for (const id of ids) {
    try {
      api.GetLine(mid, id)
    } catch {
      // as the reader, which takes a line it cannot read as none
    }
  }
  streamArrays(api, mid, () => {})
  api.CloseModel(mid)
}

// The worker's read as the application asks for it: → its result message.
function workerRead(api, bytes) {
  let result = null
  readModel(
    api,
    W,
    bytes,
    m => {
      sample()
      if (m.t === 'meta') result = m
      if (m.t === 'error') throw new Error(m.msg)
    },
    { compact: true },
  )
  return result
}

// The page's side of a read: element objects with their measures, classified.
function pageSide(result) {
  const data = expandModel(result)
  sample()
  refine(data.elements, data.storeys)
  sample()
  return data
}

function ours(api, bytes) {
  return workerRead(api, bytes)
}

const median = a => [...a].sort((x, y) => x - y)[a.length >> 1]

async function timeBoth(name, bytes, { runs = RUNS, isGoal = false } = {}) {
  const api = await engine()
  const ids = readerLines(api, bytes)
  floor(api, bytes)
  everyLine(api, bytes, ids)
  pageSide(ours(api, bytes)) // warm all four
  const tf = []
  const te = []
  const to = []
  const tp = []
  for (let r = 0; r < runs; r++) {
    let t = performance.now()
    floor(api, bytes)
    tf.push(performance.now() - t)
    t = performance.now()
    everyLine(api, bytes, ids)
    te.push(performance.now() - t)
    t = performance.now()
    const result = ours(api, bytes)
    to.push(performance.now() - t)
    t = performance.now()
    pageSide(result)
    tp.push(performance.now() - t)
  }
  const f = median(tf)
  const e = median(te)
  const o = median(to)
  const p = median(tp)
  // the spread of the per-run ratios, as the machine may be loaded
  const ratios = to.map((x, r) => x / tf[r]).sort((a, b) => a - b)
  const spread = `runs ${ratios[0].toFixed(2)}–${ratios[ratios.length - 1].toFixed(2)}×`
  const label = `${name} (${(bytes.length / 1e6).toFixed(1)} MB)`
  // the fastest run of each: what a loaded machine disturbs least
  const best = `fastest runs ${(Math.min(...to) / Math.min(...tf)).toFixed(2)}×`
  const beside =
    `floor ${f.toFixed(1)} ms, ours ${o.toFixed(1)} ms, ${spread}, ${best}; the engine reading all ` +
    `${new Set(ids).size} lines the reader reads and the meshes ${e.toFixed(1)} ms (ours ${(o / e).toFixed(2)}× that); ` +
    `the page's side after it ${p.toFixed(1)} ms`
  if (isGoal) goal(`reader ÷ floor, ${label}`, o / f, '×', { max: 1.3, note: beside })
  else console.log(`  ${label}: ${(o / f).toFixed(2)}× (${beside})`)
}

// Peak memory of one read in a process of its own, so the engine's heap
// starts empty: `node bim-bench.js --peak floor|ours FILE`.
async function childPeak(kind, file) {
  const bytes = new Uint8Array(readFileSync(file))
  const api = await engine()
  global.gc?.()
  const base = process.memoryUsage.rss()
  const m = process.memoryUsage()
  const jsBase = m.heapUsed + m.arrayBuffers
  peak = base
  jsPeak = jsBase
  deep = true
  let keep = null
  if (kind === 'floor') floor(api, bytes)
  else keep = workerRead(api, bytes)
  sample()
  const out = { base, peak, js: jsPeak - jsBase }
  if (keep) {
    // the page's objects, above what the worker's result holds
    global.gc?.()
    const m = process.memoryUsage()
    const before = m.heapUsed + m.arrayBuffers
    jsPeak = before
    keep = pageSide(keep)
    out.page = jsPeak - before
  }
  process.stdout.write(JSON.stringify(out))
}

// Resident memory moves with what V8 compiles and how it sizes its heaps on
// the way, a few MB whatever the file; the page side's own peak does not.
function memory(name, file, size) {
  const run = kind =>
    JSON.parse(execFileSync(process.execPath, ['--expose-gc', SELF, '--peak', kind, file]).toString())
  const f = run('floor')
  const o = run('ours')
  const mb = x => (x / 1e6).toFixed(1) + ' MB'
  const extra = o.peak - o.base - (f.peak - f.base)
  const jsExtra = o.js - f.js
  goal(`worker memory above the engine ÷ file, ${name}`, Math.max(extra, jsExtra) / size, '×', {
    max: 3,
    note:
      `resident peak: bare engine ${mb(f.peak - f.base)}, reader ${mb(o.peak - o.base)}, above the engine ` +
      `${mb(extra)} = ${(extra / size).toFixed(2)}×; heap and buffers above the engine's ${mb(jsExtra)} = ` +
      `${(jsExtra / size).toFixed(2)}×; the page's element objects from it ${mb(o.page)} = ${(o.page / size).toFixed(2)}×`,
  })
}

if (process.argv[2] === '--peak') {
  await childPeak(process.argv[3], process.argv[4])
} else {
  const dir = mkdtempSync(join(tmpdir(), 'tj-bim-bench-'))
  try {
    const samples = samplesOf('ifc')
    if (!samples.length)
      throw new Error('no IFC samples in ../shared/samples/ifc beside the checkout (or TJ_SAMPLES)')
    const largest = samples[samples.length - 1]
    const gen = roadModel(22)
    const genFile = join(dir, 'jalan-uji.ifc')
    writeFileSync(genFile, gen.bytes)
    console.log(
      `load ${loadavg()
        .map(x => x.toFixed(1))
        .join(' ')}; generated road model: ${gen.elements} courses`,
    )
    console.log('the other public samples (no goal):')
    for (const s of samples.slice(0, -1)) await timeBoth(s.name, new Uint8Array(readFileSync(s.path)))
    await timeBoth(largest.name + ', the largest sample', new Uint8Array(readFileSync(largest.path)), {
      isGoal: true,
    })
    await timeBoth('generated road model', gen.bytes, { isGoal: true })
    memory(largest.name, largest.path, largest.size)
    memory('generated road model', genFile, gen.bytes.length)
    const many = manyElements(100)
    const manyFile = join(dir, 'kereb-uji.ifc')
    writeFileSync(manyFile, many.bytes)
    memory(`generated model of ${many.elements} kerb pieces`, manyFile, many.bytes.length)
    console.log(
      `load ${loadavg()
        .map(x => x.toFixed(1))
        .join(' ')}`,
    )
  } finally {
    rmSync(dir, { recursive: true, force: true })
  }
}
