// Streams every wanted element's meshes out of the engine: transformed pieces
// packed in batches bounded by their bytes, and each element's measures.
import { meshPack } from './mesh-pack.js'
import { elementMetrics, transformPart } from './metrics.js'

export const BATCH_BYTES = 8000000

// The engine's arrays read in place: transformPart copies what it keeps before
// the engine is called again, so the copy its own getters make is saved. The
// heap is looked up on every call, as a grown memory replaces its views.
const heapView = (api, heap, ptr, size) => api.wasmModule[heap].subarray(ptr / 4, ptr / 4 + size)

// rowOf(id): the element's row, or −1 for a mesh not wanted. onBatch(pack, transfer)
// receives each batch (see mesh-pack.js); onMetrics(row, GeometryMetrics) each measure.
export function streamMeshes(api, mid, rowOf, styles, onBatch, onProgress, onMetrics) {
  const pack = meshPack()
  api.StreamAllMeshes(mid, (mesh, index, total) => {
    const id = mesh.expressID
    const row = rowOf(id)
    if (row < 0) return
    const parts = []
    const names = []
    const placed = mesh.geometries
    for (let k = 0, n = placed.size(); k < n; k++) {
      const pg = placed.get(k)
      const g = api.GetGeometry(mid, pg.geometryExpressID)
      let part = null
      try {
        const i = heapView(api, 'HEAPU32', g.GetIndexData(), g.GetIndexDataSize())
        if (i.length) {
          const v = heapView(api, 'HEAPF32', g.GetVertexData(), g.GetVertexDataSize())
          const c = pg.color
          const floats = ((v.length / 6) | 0) * 3
          part = transformPart(
            { v, i, t: pg.flatTransformation },
            pack.reserve(id, floats, i.length, [c.x, c.y, c.z, c.w]),
          )
        }
      } finally {
        g.delete()
      }
      if (!part) continue
      parts.push(part)
      names.push(styles.get(pg.geometryExpressID) || '')
    }
    if (parts.length) {
      const m = elementMetrics(parts, names)
      if (m) onMetrics(row, m)
    }
    if (pack.bytes() > BATCH_BYTES) {
      const { pack: p, transfer } = pack.take()
      onBatch(p, transfer)
    }
    if (index % 25 === 0) {
      onProgress(0.32 + (0.63 * index) / Math.max(1, total), 'Membaca geometri… ' + index + '/' + total)
    }
  })
  if (pack.pieces()) {
    const { pack: p, transfer } = pack.take()
    onBatch(p, transfer)
  }
}
