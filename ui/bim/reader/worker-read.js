// One read of a model in its own reader worker: progress and mesh batches go
// to the callers as they arrive, the parsed model is the promise's answer.
import { elementRows } from '../model/element-rows.js'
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

// bytes: a Uint8Array whose buffer is handed to the worker. With `back` it comes
// back as the answer's `bytes`, so a caller that needs the file after the read
// keeps no copy of its own meanwhile. `viewOnly` reads for the viewer alone: the
// answer holds no elements in the compact form, and elements without geometry in
// the plain one. onMeshes(items, spent): `spent()` once nothing reads the items'
// arrays any more.
export function readInWorker(
  bytes,
  { makeWorker = makeReaderWorker, onProgress, onMeshes, viewOnly = false, back = false } = {},
) {
  const worker = makeWorker()
  let settle
  let open = true
  const done = new Promise((resolve, reject) => {
    settle = (err, value) => {
      if (!open) return
      open = false
      worker.onmessage = null
      worker.onerror = null
      if (err) reject(err)
      else resolve(value)
    }
  })
  worker.onmessage = ({ data: m }) => {
    if (!m || typeof m !== 'object') return
    if (m.t === 'progress') onProgress?.(Math.round((Number(m.p) || 0) * 100), String(m.msg ?? ''))
    else if (m.t === 'mesh') onMeshes?.(m.pack ? unpackMeshes(m.pack) : m.items || [], () => giveBack(m.pack))
    else if (m.t === 'error') settle(new Error(String(m.msg || WORKER_FAILED)))
    else if (m.t === 'meta') answer(m)
  }
  const answer = m => {
    // without its file the caller could not store the model it was given
    if (back && !(m.bytes instanceof ArrayBuffer)) return settle(new Error(WORKER_FAILED))
    const model = m.table ? expandModel(m, viewOnly) : plain(m, viewOnly)
    if (back) model.bytes = new Uint8Array(m.bytes)
    settle(null, model)
  }
  worker.onerror = e => {
    e?.preventDefault?.()
    settle(new Error((e && e.message) || WORKER_FAILED))
  }
  // A batch's buffers, once drawn, go back to the worker, which lets them be: they
  // end with it, at once, where in the page they waited for a collection that an
  // idle page may not make for a long time (the page's collector never counted them).
  const giveBack = pack => {
    if (!pack) return
    const buffers = [...new Set(['pos', 'nor', 'idx', 'piece', 'color'].map(k => pack[k]?.buffer))]
    try {
      worker.postMessage(
        { cmd: 'spent' },
        buffers.filter(b => b && b.byteLength),
      )
    } catch {
      // a worker already gone: they go with the page's next collection
    }
  }
  // the worker reads the whole buffer
  const own = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength ? bytes : bytes.slice()
  worker.postMessage({ cmd: 'open', bytes: own.buffer, compact: true, back }, [own.buffer])
  // Ending the read also ends its promise, so no caller waits for ever.
  const stop = () => {
    worker.terminate()
    settle(new Error(STOPPED))
  }
  return { worker: { terminate: stop }, done }
}
