// A batch of transformed meshes in a few shared arrays: one run of positions,
// normals and indices for all its pieces, and per piece its element, ranges and
// colour. Small elements by the million then cost no typed array of their own,
// and a batch crosses from the worker as four buffers.

const PIECE = 5 // element id, first vertex float, vertex floats, first index, indices

// `room`: the least size worth making, when a grows at all.
function grown(a, need, room = 0) {
  if (need <= a.length) return a
  const b = new a.constructor(Math.max(need, a.length * 2, room))
  b.set(a)
  return b
}

// The first n values of a batch's array as the page's own: the array itself when
// it is nearly full (no copy), else a trimmed copy, so the page never holds much
// room left empty. → [the page's array, the pack's array from now on (an empty
// one when handed over, made on the next piece, so the last batch leaves none),
// the room to make then: about this batch's size, the next one's likely size].
function handOver(a, n) {
  const room = Math.max(1 << 16, n + (n >> 4))
  if (n * 8 >= a.length * 7) return [a.subarray(0, n), new a.constructor(0), room]
  return [a.slice(0, n), a.length * 8 > n * 9 ? new a.constructor(0) : a, room]
}

export function meshPack() {
  let pos = new Float32Array(0)
  let nor = new Float32Array(0)
  let idx = new Uint32Array(0)
  let vRoom = 1 << 16
  let iRoom = 1 << 16
  let piece = new Int32Array(PIECE * 256)
  let color = new Float64Array(4 * 256)
  let nv = 0
  let ni = 0
  let np = 0
  return {
    // Room for one piece of `floats` vertex floats and `count` indices: views to fill.
    reserve(id, floats, count, c) {
      if (nv + floats > pos.length) {
        pos = grown(pos, nv + floats, vRoom)
        nor = grown(nor, nv + floats, vRoom)
      }
      idx = grown(idx, ni + count, iRoom)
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
    // The batch so far and its buffers; the pack starts empty again.
    take() {
      const [p, nextPos, room] = handOver(pos, nv)
      const [n, nextNor] = handOver(nor, nv)
      const [i, nextIdx, indexRoom] = handOver(idx, ni)
      const out = { pos: p, nor: n, idx: i, piece: piece.slice(0, np * PIECE), color: color.slice(0, np * 4) }
      pos = nextPos
      nor = nextNor
      idx = nextIdx
      vRoom = room
      iRoom = indexRoom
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
