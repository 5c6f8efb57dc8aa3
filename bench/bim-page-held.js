// What the page holds of an imported model, part by part, in node: the
// worker's result as it crosses (columns, structured clone with transfer),
// the module's elements made from it, the rebuild (groups, index, validation),
// the stored elements record's JSON text, and the viewer's geometry store fed
// in the mesh feed's slices. Each figure is V8's heap plus array buffers after
// a full collection, above the step before. Node's heap has 8-byte pointers:
// object parts weigh about twice what they weigh in the window's web view.
// Goal: the page's part ≤ 3 × the file together with the worker's peak
// (bench/bim-bench.js); bench/bim-page-memory.js measures the page in Chromium.
// Run: node bench/bim-page-held.js [FILE.ifc]   (default: the 100 MB kerb model)
import { spawnSync } from 'node:child_process'
import { readFileSync } from 'node:fs'
import { performance } from 'node:perf_hooks'
import * as W from 'web-ifc'

import { emptyState, rebuild, recordText, stateFromRows } from '../ui/bim/model/model-state.js'
import { unpackMeshes } from '../ui/bim/reader/mesh-pack.js'
import { sliceItems } from '../ui/bim/viewer/mesh-feed.js'
import { readModel } from '../ui/bim/reader/read.js'
import { addItems, createStore } from '../ui/bim/viewer/batches.js'
import { expandModel } from '../ui/bim/reader/worker-read.js'
import { manyElements } from './bim/model-gen.js'

// The figures need full collections between the steps: a run without them (as
// scripts/bench.sh starts every benchmark) starts itself again with them.
if (!global.gc) {
  const again = spawnSync(process.execPath, ['--expose-gc', ...process.argv.slice(1)], { stdio: 'inherit' })
  process.exit(again.status ?? 1)
}
const file = process.argv[2]
const bytes = file ? new Uint8Array(readFileSync(file)) : manyElements(100).bytes
const api = new W.IfcAPI()
await api.Init(undefined, true)
api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)

const held = () => {
  global.gc()
  global.gc()
  const m = process.memoryUsage()
  return m.heapUsed + m.arrayBuffers
}
const MB = v => (v / 1e6).toFixed(1) + ' MB'
const x = v => (v / bytes.length).toFixed(2) + '×'
const rows = []
let last = held()
const base = last
const step = (name, t0) => {
  const now = held()
  rows.push([name, now - last, performance.now() - t0])
  last = now
}

// the worker's read: the page keeps its result and feeds the viewer its packs
let t = performance.now()
let store = createStore()
let meta = null
readModel(
  api,
  W,
  bytes.slice(),
  (m, transfer) => {
    const c = structuredClone(m, { transfer: transfer || [] })
    if (c.t === 'mesh') for (const slice of sliceItems(unpackMeshes(c.pack))) addItems(store, slice)
    if (c.t === 'meta') meta = c
  },
  { compact: true },
)
step('worker result and viewer store', t)
t = performance.now()
let data = expandModel(meta)
step('element objects', t)
t = performance.now()
let st = emptyState()
st.model = { file: 'x.ifc' }
st.storeys = data.storeys
st.elements = data.elements
rebuild(st)
step('rebuild (groups, index, validation)', t)
t = performance.now()
const text = recordText(st, 'elements')
step('elements record text', t)
const total = last - base

console.log(
  `file ${MB(bytes.length)}, ${st.elements.length} elements, ${store.batches.length} viewer batches`,
)
for (const [name, v, ms] of rows) console.log(`  ${name}: ${MB(v)} = ${x(v)} (${(ms / 1000).toFixed(1)} s)`)
let geo = 0
// (an index array of the added order besides the drawn one counts where a batch keeps it)
for (const b of store.batches)
  geo +=
    b.pos.byteLength +
    b.nor.byteLength +
    b.draw.byteLength +
    (Object.getOwnPropertyDescriptor(b, 'idx')?.value?.byteLength || 0)
console.log(`  of which the viewer's vertex and index arrays: ${MB(geo)} = ${x(geo)}`)
// in a window with WebGL the normals leave the page once uploaded (node has no GPU)
let normals = 0
for (const b of store.batches) normals += b.nor ? b.nor.byteLength : 0
console.log(
  `    of which normals, which the viewer lets go once the GPU holds them: ${MB(normals)} = ${x(normals)}`,
)
// the viewer's own columns of its elements and ranges, where it keeps them in typed arrays
let cols = 0
for (const v of Object.values(store.elements)) if (ArrayBuffer.isView(v)) cols += v.byteLength
for (const b of store.batches)
  for (const v of Object.values(b.ranges || {})) if (ArrayBuffer.isView(v)) cols += v.byteLength
let kept = 0
for (const part of [meta.table, meta.geo, meta.table.texts.gid, meta.table.texts.name])
  for (const v of Object.values(part)) if (ArrayBuffer.isView(v)) kept += v.byteLength
kept += meta.table.texts.gid.chunks.reduce((s, c) => s + c.length, 0)
kept += meta.table.texts.name.chunks.reduce((s, c) => s + c.length, 0)
console.log(
  `  of which the viewer's typed columns of elements and ranges: ${MB(cols)}; the worker's columns: ${MB(kept)} = ${x(kept)}`,
)
console.log(`  held in all: ${MB(total)} = ${x(total)}; without the record text: ${x(total - text.length)}`)

// Reopening: the state from the stored rows alone, above the record text itself.
const records = ['model', 'storeys'].map(key => ({ key, value: recordText(st, key) }))
records.push({ key: 'elements', value: text })
const geoBytes = geo
st = data = meta = store = null
const before = held()
t = performance.now()
const again = stateFromRows(records)
const reopened = held() - before
const same = recordText(again, 'elements') === text
console.log(
  `reopen: ${MB(reopened)} = ${x(reopened)} held besides the stored text (${((performance.now() - t) / 1000).toFixed(1)} s), ` +
    `its elements record written again ${same ? 'identical' : 'DIFFERENT'}; the viewer adds ${x(geoBytes)} of arrays again`,
)
