// Streams every wanted element's meshes out of the engine: transformed pieces
// packed in batches bounded by their bytes, and each element's measures.
import { meshPack } from './mesh-pack.js'
import { elementMetrics, transformPart } from './metrics.js'

export const BATCH_BYTES = 8000000

// The engine's arrays read in place: transformPart copies what it keeps before
// the engine is called again, so the copy its own getters make is saved. The
// heap is looked up on every call, as a grown memory replaces its views.
const heapView = (api, heap, ptr, size) => api.wasmModule[heap].subarray(ptr / 4, ptr / 4 + size)

// An element's pieces are placed and measured in scratch arrays reused from
// element to element, then copied into the batch: placing them straight into
// the batch's fresh arrays and measuring them there cost far more than the copy.
const scratch = {
  pos: new Float32Array(1 << 16),
  nor: new Float32Array(1 << 16),
  idx: new Uint32Array(1 << 16),
}
let vUsed = 0
let iUsed = 0

// Room in the scratch arrays for one piece, after the element's earlier pieces.
// Grown arrays are new ones, so the earlier pieces keep theirs.
function room(floats, count) {
  if (vUsed + floats > scratch.pos.length) {
    const n = Math.max(floats, scratch.pos.length * 2)
    scratch.pos = new Float32Array(n)
    scratch.nor = new Float32Array(n)
    vUsed = 0
  }
  if (iUsed + count > scratch.idx.length) {
    scratch.idx = new Uint32Array(Math.max(count, scratch.idx.length * 2))
    iUsed = 0
  }
  const out = {
    pos: scratch.pos.subarray(vUsed, vUsed + floats),
    nor: scratch.nor.subarray(vUsed, vUsed + floats),
    idx: scratch.idx.subarray(iUsed, iUsed + count),
  }
  vUsed += floats
  iUsed += count
  return out
}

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
    const colors = []
    vUsed = iUsed = 0
    const placed = mesh.geometries
    for (let k = 0, n = placed.size(); k < n; k++) {
      const pg = placed.get(k)
      const g = api.GetGeometry(mid, pg.geometryExpressID)
      let part = null
      try {
        const i = heapView(api, 'HEAPU32', g.GetIndexData(), g.GetIndexDataSize())
        if (i.length) {
          const v = heapView(api, 'HEAPF32', g.GetVertexData(), g.GetVertexDataSize())
          const floats = ((v.length / 6) | 0) * 3
          part = transformPart({ v, i, t: pg.flatTransformation }, room(floats, i.length))
          const c = pg.color
          colors.push([c.x, c.y, c.z, c.w])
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
    for (let k = 0; k < parts.length; k++) {
      const p = parts[k]
      const into = pack.reserve(id, p.pos.length, p.idx.length, colors[k])
      into.pos.set(p.pos)
      into.nor.set(p.nor)
      into.idx.set(p.idx)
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
