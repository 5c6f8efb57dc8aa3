// One read of a model in its own reader worker: progress and mesh batches go
// to the callers as they arrive, the parsed model is the promise's answer.
import { elementRows } from '../model/element-rows.js'
import { isZip } from './ifczip.js'
import { unpackMeshes } from './mesh-pack.js'
import { compactGeo } from '../model/geo-form.js'

export const WORKER_FAILED = 'Pembaca IFC gagal dimuat.'
export const STOPPED = 'Pembacaan model dihentikan.'

export const makeReaderWorker = () =>
  new Worker(new URL('./bim-worker.js', import.meta.url), { type: 'module' })

// The model from the worker's tables: its elements stay in the columns, each
// one a row object that reads them (see element-rows.js).
// A read only for the viewer makes none: its caller holds the elements already.
export function expandModel({ data, table, geo }, viewOnly = false) {
  const elements = viewOnly ? [] : elementRows(table, geo)
  const { schema, units, storeys, align, ...rest } = data
  return { schema, units, storeys, elements, align, ...rest }
}

function plain({ data, geo = {} }, viewOnly) {
  if (!viewOnly) for (const el of data.elements) el.g = compactGeo(geo[el.id])
  return data
}

// A file within these sizes (not zipped: its size inside is unknown) is read by
// two engines at once (reader/read-split.js). In a smaller one the lines take a
// few milliseconds, less than the second engine costs; each engine holds the
// whole model, about six times the file, so a larger one is read by one.
export const SPLIT_MIN = 4e6
export const SPLIT_MAX = 48e6

// bytes: a Uint8Array whose buffer is handed to the worker (the caller keeps
// its own copy). `viewOnly` reads for the viewer alone: the answer holds no
// elements in the compact form, and elements without geometry in the plain one.
// `split`: read in two workers at once where the file allows.
export function readInWorker(
  bytes,
  { makeWorker = makeReaderWorker, onProgress, onMeshes, viewOnly = false, split = false } = {},
) {
  const workers = [makeWorker()]
  if (
    split &&
    bytes.length >= SPLIT_MIN &&
    bytes.length <= SPLIT_MAX &&
    !isZip(bytes) &&
    typeof MessageChannel === 'function'
  ) {
    try {
      workers.push(makeWorker())
    } catch {
      // one worker reads it all
    }
  }
  let settle
  let open = true
  const done = new Promise((resolve, reject) => {
    settle = (err, value) => {
      if (!open) return
      open = false
      for (const w of workers) {
        w.onmessage = null
        w.onerror = null
      }
      if (err) reject(err)
      else resolve(value)
    }
  })
  // the two parts report progress side by side: the bar only moves forward
  let shown = -1
  // a split read ends with the result and the mesh part's end, in either order
  let result = null
  let meshesEnded = workers.length === 1
  const answer = () => {
    if (result && meshesEnded)
      settle(null, result.table ? expandModel(result, viewOnly) : plain(result, viewOnly))
  }
  const onMessage = ({ data: m }) => {
    if (!m || typeof m !== 'object') return
    if (m.t === 'progress') {
      const p = Math.round((Number(m.p) || 0) * 100)
      if (p >= shown) {
        shown = p
        onProgress?.(p, String(m.msg ?? ''))
      }
    } else if (m.t === 'mesh') onMeshes?.(m.pack ? unpackMeshes(m.pack) : m.items || [])
    else if (m.t === 'error') settle(new Error(String(m.msg || WORKER_FAILED)))
    else if (m.t === 'meta') {
      result = m
      answer()
    } else if (m.t === 'end') {
      meshesEnded = true
      answer()
    }
  }
  const onError = e => {
    e?.preventDefault?.()
    settle(new Error((e && e.message) || WORKER_FAILED))
  }
  for (const w of workers) {
    w.onmessage = onMessage
    w.onerror = onError
  }
  if (workers.length === 2) {
    const { port1, port2 } = new MessageChannel()
    const copy = bytes.slice()
    const start = (w, b, part, port) =>
      w.postMessage({ cmd: 'open', bytes: b.buffer, compact: true, part, port }, [b.buffer, port])
    start(workers[1], copy, 'meshes', port2)
    start(workers[0], bytes, 'lines', port1)
  } else workers[0].postMessage({ cmd: 'open', bytes: bytes.buffer, compact: true }, [bytes.buffer])
  // Ending the read also ends its promise, so no caller waits for ever.
  const stop = () => {
    for (const w of workers) w.terminate()
    settle(new Error(STOPPED))
  }
  return { worker: { terminate: stop }, done }
}
