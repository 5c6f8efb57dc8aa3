// One whole read on an initialised engine: open, extract, stream meshes, axis,
// close. `post` receives the worker protocol's messages (with a transfer list),
// so the worker and node run the same code. Two forms: `compact` posts mesh
// batches as packs ({t: 'mesh', pack}) and the result as tables ({t: 'meta',
// data, table, geo}: element-table.js, geo-table.js), which the application's
// page expands; the plain form posts {t: 'mesh', items} and {t: 'meta', data
// with its elements, geo by id}.
import { elementAt } from '../model/element-table.js'
import { geoAt, geoTable } from '../model/geo-table.js'
import { unpackMeshes } from './mesh-pack.js'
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

function closeIfc(api, mid) {
  if (mid < 0) return
  try {
    api.CloseModel(mid)
  } catch {
    // the model is gone either way
  }
}

// The engine's model of `bytes`. Whatever the engine cannot open or name a
// schema for is no IFC file.
function openIfc(api, bytes) {
  let mid
  try {
    mid = api.OpenModel(bytes, { COORDINATE_TO_ORIGIN: true })
  } catch {
    mid = -1
  }
  if (mid >= 0 && schemaOf(api, mid)) return mid
  closeIfc(api, mid)
  throw new Error(NOT_IFC)
}

// The model opened, checked and read but for its geometry: → {mid, model, table,
// rowOf} (extract.js). A failure closes the model again.
function readLines(api, W, bytes, progress) {
  progress(0.03, 'Membuka file IFC…')
  const mid = openIfc(api, bytes)
  try {
    const { problem, long } = scanStep(bytes)
    if (problem) throw new Error(problem)
    return { mid, ...extractModel(api, W, mid, progress, long) }
  } catch (e) {
    closeIfc(api, mid)
    throw e
  }
}

function stylesOf(api, W, mid) {
  try {
    return styleMap(api, W, mid)
  } catch {
    return new Map()
  }
}

// The compact form's result message: the element rows and their measures as columns.
function compactMeta(data, rows, geo) {
  const t = rows.done()
  const g = geo.done()
  return [{ t: 'meta', data, table: t.table, geo: g.geo }, [...t.transfer, ...g.transfer]]
}

// The plain form of a read: elements as objects, measures by element id.
function plainForm(data, table, geoRows) {
  const elements = []
  const geo = {}
  for (let r = 0; r < table.n; r++) {
    const el = elementAt(table, r)
    elements.push(el)
    const m = geoAt(geoRows, r)
    if (m) geo[el.id] = m
  }
  const { schema, units, storeys, align, ...rest } = data
  return { data: { schema, units, storeys, elements, align, ...rest }, geo }
}

const errText = e => (e && e.message) || String(e) || NOT_IFC

// `post` with the caller's file (`buffer`, transferred) back in the result message,
// so that the page holds no copy of its own while the engine reads it. The read
// is over by then: the engine took the bytes in when it opened the model.
export const withFileBack =
  (post, buffer) =>
  (msg, transfer = []) =>
    msg.t === 'meta' ? post({ ...msg, bytes: buffer }, [...transfer, buffer]) : post(msg, transfer)

export function readModel(api, W, bytes, post, { compact = false } = {}) {
  const progress = (p, msg) => post({ t: 'progress', p, msg })
  let mid = -1
  try {
    const lines = readLines(api, W, bytes, progress)
    mid = lines.mid
    const { model: data, table: rows, rowOf } = lines
    const styles = stylesOf(api, W, mid)
    progress(0.32, 'Membaca geometri…')
    const geo = geoTable(rows.rows())
    streamMeshes(
      api,
      mid,
      rowOf,
      styles,
      compact
        ? (pack, transfer) => post({ t: 'mesh', pack }, transfer)
        : (pack, transfer) => post({ t: 'mesh', items: unpackMeshes(pack) }, transfer),
      progress,
      geo.set,
    )
    data.align = withAxis(api, mid, data.align)
    if (compact) post(...compactMeta(data, rows, geo))
    else {
      const t = rows.done()
      post({ t: 'meta', ...plainForm(data, t.table, geo.done().geo) })
    }
  } catch (e) {
    post({ t: 'error', msg: errText(e) })
  } finally {
    closeIfc(api, mid)
  }
}
