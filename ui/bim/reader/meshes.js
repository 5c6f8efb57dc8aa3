// Streams every wanted element's meshes out of the engine: transformed pieces
// in batches bounded by an estimate of their bytes, and each element's measures.
import { elementMetrics, transformPart } from '../metrics.js'

export const BATCH_BYTES = 8000000

// The engine's arrays read in place: transformPart copies what it keeps before
// the engine is called again, so the copy its own getters make is saved. The
// heap is looked up on every call, as a grown memory replaces its views.
const heapView = (api, heap, ptr, size) => api.wasmModule[heap].subarray(ptr / 4, ptr / 4 + size)

// onBatch(items, transfer) receives each batch; returns {element id: GeometryMetrics}.
export function streamMeshes(api, mid, wanted, styles, onBatch, onProgress = () => {}) {
  const geo = {}
  let items = []
  let transfer = []
  let size = 0
  api.StreamAllMeshes(mid, (mesh, index, total) => {
    const id = mesh.expressID
    if (!wanted.has(id)) return
    const parts = []
    const names = []
    const pieces = []
    const placed = mesh.geometries
    for (let k = 0, n = placed.size(); k < n; k++) {
      const pg = placed.get(k)
      const g = api.GetGeometry(mid, pg.geometryExpressID)
      let part = null
      try {
        const i = heapView(api, 'HEAPU32', g.GetIndexData(), g.GetIndexDataSize())
        if (i.length) {
          const v = heapView(api, 'HEAPF32', g.GetVertexData(), g.GetVertexDataSize())
          part = transformPart({ v, i, t: pg.flatTransformation })
        }
      } finally {
        g.delete()
      }
      if (!part) continue
      parts.push(part)
      names.push(styles.get(pg.geometryExpressID) || '')
      const c = pg.color
      pieces.push({ pos: part.pos, nor: part.nor, idx: part.idx, c: [c.x, c.y, c.z, c.w] })
      transfer.push(part.pos.buffer, part.nor.buffer, part.idx.buffer)
      size += part.pos.byteLength * 2 + part.idx.byteLength
    }
    if (parts.length) {
      const m = elementMetrics(parts, names)
      if (m) geo[id] = m
      items.push({ id, pieces })
    }
    if (size > BATCH_BYTES) {
      onBatch(items, transfer)
      items = []
      transfer = []
      size = 0
    }
    if (index % 25 === 0) {
      onProgress(0.32 + (0.63 * index) / Math.max(1, total), 'Membaca geometri… ' + index + '/' + total)
    }
  })
  if (items.length) onBatch(items, transfer)
  return geo
}
