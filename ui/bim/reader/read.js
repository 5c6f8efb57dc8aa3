// One whole read on an initialised engine: open, extract, stream meshes, axis,
// close. `post` receives the worker protocol's messages (with a transfer list
// for mesh batches), so the worker and node run the same code.
import { withAxis } from './alignment.js'
import { extractModel } from './extract.js'
import { scanStep } from './integrity.js'
import { streamMeshes } from './meshes.js'
import { styleMap } from './styles.js'

export const NOT_IFC = 'File tidak bisa dibaca sebagai IFC.'

function schemaOf(api, mid) {
  try {
    return String(api.GetModelSchema(mid) || '')
  } catch {
    return ''
  }
}

const errText = e => (e && e.message) || String(e) || NOT_IFC

export function readModel(api, W, bytes, post) {
  const progress = (p, msg) => post({ t: 'progress', p, msg })
  let mid = -1
  try {
    progress(0.03, 'Membuka file IFC…')
    // Whatever the engine cannot open or name a schema for is no IFC file.
    try {
      mid = api.OpenModel(bytes, { COORDINATE_TO_ORIGIN: true })
    } catch {
      mid = -1
    }
    if (!(mid >= 0) || !schemaOf(api, mid)) throw new Error(NOT_IFC)
    const { problem, long } = scanStep(bytes)
    if (problem) throw new Error(problem)
    const data = extractModel(api, W, mid, progress, long)
    const wanted = new Set(data.elements.map(e => e.id))
    let styles
    try {
      styles = styleMap(api, W, mid)
    } catch {
      styles = new Map()
    }
    progress(0.32, 'Membaca geometri…')
    const geo = streamMeshes(
      api,
      mid,
      wanted,
      styles,
      (items, transfer) => post({ t: 'mesh', items }, transfer),
      progress,
    )
    data.align = withAxis(api, mid, data.align)
    post({ t: 'meta', data, geo })
  } catch (e) {
    post({ t: 'error', msg: errText(e) })
  } finally {
    if (mid >= 0) {
      try {
        api.CloseModel(mid)
      } catch {
        // the model is gone either way
      }
    }
  }
}
