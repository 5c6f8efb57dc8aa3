// A batch of transformed meshes in a few shared arrays: one run of positions,
// normals and indices for all its pieces, and per piece its element, ranges and
// colour. Small elements by the million then cost no typed array of their own,
// and a batch crosses from the worker as four buffers.

const PIECE = 5 // element id, first vertex float, vertex floats, first index, indices

function grown(a, need) {
  if (need <= a.length) return a
  const b = new a.constructor(Math.max(need, a.length * 2))
  b.set(a)
  return b
}

export function meshPack() {
  // sizes the arrays start from, grown to what a whole batch took
  let size = { v: 1 << 16, i: 1 << 16, p: 256 }
  let pos, nor, idx, piece, color
  const fresh = () => {
    pos = new Float32Array(size.v)
    nor = new Float32Array(size.v)
    idx = new Uint32Array(size.i)
    piece = new Int32Array(size.p * PIECE)
    color = new Float64Array(size.p * 4)
  }
  fresh()
  let nv = 0
  let ni = 0
  let np = 0
  return {
    // Room for one piece of `floats` vertex floats and `count` indices: views to fill.
    reserve(id, floats, count, c) {
      if (!pos) fresh()
      if (nv + floats > pos.length) {
        pos = grown(pos, nv + floats)
        nor = grown(nor, nv + floats)
      }
      idx = grown(idx, ni + count)
      piece = grown(piece, (np + 1) * PIECE)
      color = grown(color, (np + 1) * 4)
      const at = np * PIECE
      piece[at] = id
      piece[at + 1] = nv
      piece[at + 2] = floats
      piece[at + 3] = ni
      piece[at + 4] = count
      for (let k = 0; k < 4; k++) color[np * 4 + k] = c[k]
      np++
      const out = {
        pos: pos.subarray(nv, nv + floats),
        nor: nor.subarray(nv, nv + floats),
        idx: idx.subarray(ni, ni + count),
      }
      nv += floats
      ni += count
      return out
    },
    bytes: () => nv * 8 + ni * 4,
    pieces: () => np,
    // The batch so far and its buffers, handed over whole (views of the used
    // part, no copy); the next piece starts new arrays of the sizes this batch took.
    take() {
      const out = {
        pos: pos.subarray(0, nv),
        nor: nor.subarray(0, nv),
        idx: idx.subarray(0, ni),
        piece: piece.subarray(0, np * PIECE),
        color: color.subarray(0, np * 4),
      }
      size = { v: pos.length, i: idx.length, p: piece.length / PIECE }
      pos = null
      nv = ni = np = 0
      const transfer = [out.pos.buffer, out.nor.buffer, out.idx.buffer, out.piece.buffer, out.color.buffer]
      return { pack: out, transfer }
    },
  }
}

// The pack as the viewer's items: [{id, pieces: [{pos, nor, idx, c}]}], in order.
export function unpackMeshes(pack) {
  const items = []
  const { pos, nor, idx, piece, color } = pack
  let item = null
  for (let p = 0; p * PIECE < piece.length; p++) {
    const [id, v0, vn, i0, n] = piece.subarray(p * PIECE, p * PIECE + PIECE)
    if (!item || item.id !== id) items.push((item = { id, pieces: [] }))
    item.pieces.push({
      pos: pos.subarray(v0, v0 + vn),
      nor: nor.subarray(v0, v0 + vn),
      idx: idx.subarray(i0, i0 + n),
      c: Array.from(color.subarray(p * 4, p * 4 + 4)),
    })
  }
  return items
}
