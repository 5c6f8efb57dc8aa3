// The viewer's geometry without the GPU: pieces merged into batches per colour,
// each element keeping its index ranges and box, so that appearance changes
// only reorder a batch's indices (one draw per appearance) and picking tests
// the few elements whose box the ray meets.
import { materialKey, OWN, HIDDEN } from './look.js'

// A batch is cut once it holds this many vertices, so a reorder touches little.
const BATCH_VERTICES = 1 << 19

// The elements the viewer draws, in columns: an element's box and its list of
// index ranges (linked through `next`) are rows of typed arrays, so a million
// elements cost a few arrays instead of a million objects. `get(id)` gives an
// element as {id, box, ranges: [{batch, start, count}]}, made when asked.
function elementColumns(batches) {
  const c = {
    ids: [],
    // ids that come in ascending order are found by halving; any other order makes a Map
    sorted: new Int32Array(1024),
    row: null,
    box: new Float32Array(6 * 1024),
    head: new Int32Array(1024),
    tail: new Int32Array(1024),
    // ranges: batch number, start (in the batch's added order), count, next range or -1
    rb: new Int32Array(1024),
    rs: new Int32Array(1024),
    rc: new Int32Array(1024),
    rn: new Int32Array(1024),
    nr: 0,
  }
  const grown = (a, need) => {
    if (need <= a.length) return a
    const b = new a.constructor(Math.max(need, a.length * 2))
    b.set(a)
    return b
  }
  c.rowOf = id => {
    if (c.row) return c.row.get(id)
    const a = c.sorted
    let lo = 0
    let hi = c.ids.length
    while (lo < hi) {
      const mid = (lo + hi) >>> 1
      if (a[mid] < id) lo = mid + 1
      else hi = mid
    }
    return lo < c.ids.length && a[lo] === id ? lo : undefined
  }
  c.add = id => {
    let r = c.rowOf(id)
    if (r !== undefined) return r
    r = c.ids.length
    const inOrder = typeof id === 'number' && (id | 0) === id && (!r || id > c.sorted[r - 1])
    if (!c.row && !inOrder) c.row = new Map(c.ids.map((x, i) => [x, i]))
    if (c.row) c.row.set(id, r)
    else (c.sorted = grown(c.sorted, r + 1))[r] = id
    c.ids.push(id)
    c.box = grown(c.box, 6 * r + 6)
    c.box.set(EMPTY_BOX, 6 * r)
    c.head = grown(c.head, r + 1)
    c.tail = grown(c.tail, r + 1)
    c.head[r] = -1
    c.tail[r] = -1
    return r
  }
  c.addRange = (r, batch, start, count) => {
    const x = c.nr++
    for (const k of ['rb', 'rs', 'rc', 'rn']) c[k] = grown(c[k], x + 1)
    c.rb[x] = batch
    c.rs[x] = start
    c.rc[x] = count
    c.rn[x] = -1
    if (c.tail[r] < 0) c.head[r] = x
    else c.rn[c.tail[r]] = x
    c.tail[r] = x
  }
  c.view = r => {
    const ranges = []
    for (let x = c.head[r]; x >= 0; x = c.rn[x])
      ranges.push({ batch: batches[c.rb[x]], start: c.rs[x], count: c.rc[x] })
    return { id: c.ids[r], box: Array.from(c.box.subarray(6 * r, 6 * r + 6)), ranges }
  }
  // the Map-like face the viewer and tests read
  c.get = id => {
    const r = c.rowOf(id)
    return r === undefined ? undefined : c.view(r)
  }
  c.has = id => c.rowOf(id) !== undefined
  c.keys = () => c.ids.values()
  c.values = function* () {
    for (let r = 0; r < c.ids.length; r++) yield c.view(r)
  }
  c.clear = () => {
    c.ids = []
    c.row = null
    c.nr = 0
  }
  Object.defineProperty(c, 'size', { get: () => c.ids.length })
  return c
}
const EMPTY_BOX = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity]

export function createStore() {
  const batches = []
  return { batches, elements: elementColumns(batches) }
}

function grow(box, b, pos) {
  for (let k = 0; k < pos.length; k += 3) {
    const x = pos[k], y = pos[k + 1], z = pos[k + 2] // prettier-ignore
    if (x < box[b]) box[b] = x
    if (y < box[b + 1]) box[b + 1] = y
    if (z < box[b + 2]) box[b + 2] = z
    if (x > box[b + 3]) box[b + 3] = x
    if (y > box[b + 4]) box[b + 4] = y
    if (z > box[b + 5]) box[b + 5] = z
  }
}

// Merges the pieces of items ([{id, pieces: [{pos, nor, idx, c}]}]) into new
// batches and returns them; pieces of a known id join that element. A batch holds
// its positions and normals in two arrays of its own; with `copy` false it lists
// the pieces' arrays instead (`sources`, from vertex `at` on), for a caller that
// hands them on as they are (batchArrays makes the two arrays when asked).
export function addItems(store, items, { copy = true } = {}) {
  const els = store.elements
  const open = new Map() // key -> pieces waiting for their batch
  const made = []
  const flush = key => {
    const list = open.get(key)
    open.delete(key)
    let nv = 0
    let ni = 0
    let runs = 0
    for (let p = 0; p < list.length; p++) {
      nv += list[p].piece.pos.length / 3
      ni += list[p].piece.idx.length
      if (!p || list[p - 1].el !== list[p].el) runs++
    }
    // One index array, in the order of its appearances; 16 bits where the vertices allow.
    const draw = nv <= 65536 ? new Uint16Array(ni) : new Uint32Array(ni)
    const number = store.batches.length
    const batch = {
      key,
      colour: list[0].piece.c,
      vertices: nv,
      pos: copy ? new Float32Array(nv * 3) : null,
      nor: copy ? new Float32Array(nv * 3) : null,
      sources: copy ? null : [],
      draw,
      // one run of an element's pieces: its id, start in the added order, count, place in draw
      ranges: {
        n: 0,
        id: new Array(runs),
        start: new Int32Array(runs),
        count: new Int32Array(runs),
        at: new Int32Array(runs),
      },
      looks: null,
      groups: [],
      get idx() {
        return addedOrder(this)
      },
    }
    const R = batch.ranges
    let v = 0
    let i = 0
    for (let p = 0; p < list.length; p++) {
      const { el, piece } = list[p]
      const nor = piece.nor && piece.nor.length === piece.pos.length ? piece.nor : null
      if (!copy) batch.sources.push({ pos: piece.pos, nor, at: v })
      else {
        batch.pos.set(piece.pos, v * 3)
        if (nor) batch.nor.set(nor, v * 3)
      }
      const src = piece.idx
      for (let k = 0; k < src.length; k++) draw[i + k] = src[k] + v
      if (p && list[p - 1].el === el) R.count[R.n - 1] += src.length
      else {
        R.id[R.n] = els.ids[el]
        R.start[R.n] = i
        R.at[R.n] = i
        R.count[R.n++] = src.length
      }
      els.addRange(el, number, i, src.length)
      v += piece.pos.length / 3
      i += src.length
    }
    store.batches.push(batch)
    made.push(batch)
  }
  for (const item of items) {
    const el = els.add(item.id)
    for (const piece of item.pieces || []) {
      if (!piece.pos || !piece.idx || !piece.idx.length) continue
      grow(els.box, 6 * el, piece.pos)
      const key = materialKey(piece.c || [0.8, 0.8, 0.8, 1])
      let list = open.get(key)
      if (!list) open.set(key, (list = []))
      list.push({ el, piece })
      list.vertices = (list.vertices || 0) + piece.pos.length / 3
      if (list.vertices >= BATCH_VERTICES) flush(key)
    }
  }
  for (const key of [...open.keys()]) flush(key)
  return made
}

// A batch's positions and normals as its own two arrays (normals 0 where a piece had none).
export function batchArrays(batch) {
  if (batch.pos) return { pos: batch.pos, nor: batch.nor }
  const pos = new Float32Array(batch.vertices * 3)
  const nor = new Float32Array(batch.vertices * 3)
  for (const s of batch.sources) {
    pos.set(s.pos, s.at * 3)
    if (s.nor) nor.set(s.nor, s.at * 3)
  }
  return { pos, nor }
}

// How many elements have something drawn.
export function drawnCount(store) {
  const { head, ids } = store.elements
  let n = 0
  for (let r = 0; r < ids.length; r++) if (head[r] >= 0) n++
  return n
}

// A batch's indices in the order its pieces were added.
function addedOrder(batch) {
  const out = new batch.draw.constructor(batch.draw.length)
  const R = batch.ranges
  for (let r = 0; r < R.n; r++) out.set(batch.draw.subarray(R.at[r], R.at[r] + R.count[r]), R.start[r])
  return out
}

// Where index `start` (in the added order) of a batch is in its drawn order.
function drawnAt(batch, start) {
  const R = batch.ranges
  let lo = 0
  let hi = R.n - 1
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1
    if (R.start[mid] <= start) lo = mid
    else hi = mid - 1
  }
  return R.at[lo] + start - R.start[lo]
}

// Orders a batch's indices by appearance; answers whether anything changed.
// batch.groups becomes [{start, count, look}] for the shown appearances.
export function orderBatch(batch, lookOf) {
  const R = batch.ranges
  const n = R.n
  const looks = new Uint8Array(n)
  for (let r = 0; r < n; r++) looks[r] = lookOf(R.id[r])
  const before = batch.looks
  if (before && before.length === n) {
    let same = true
    for (let r = 0; r < n && same; r++) same = before[r] === looks[r]
    if (same) return false
  }
  batch.looks = looks
  const groups = []
  const was = batch.draw.slice()
  let at = 0
  const put = r => {
    batch.draw.set(was.subarray(R.at[r], R.at[r] + R.count[r]), at)
    R.at[r] = at
    at += R.count[r]
  }
  for (let look = OWN; look < HIDDEN; look++) {
    const start = at
    for (let r = 0; r < n; r++) if (looks[r] === look) put(r)
    if (at > start) groups.push({ start, count: at - start, look })
  }
  // the hidden stay in the array after the shown ones, drawn by no group
  for (let r = 0; r < n; r++) if (looks[r] >= HIDDEN) put(r)
  batch.groups = groups
  return true
}

// The box around the given ids (every element that `shown` accepts when none
// are given), as [minx, miny, minz, maxx, maxy, maxz], or null when empty.
export function boxOf(store, ids, shown) {
  const { rowOf, head, box: boxes, ids: all } = store.elements
  const box = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity]
  const rows = ids && ids.length ? ids.map(rowOf) : all.map((id, r) => (shown(id) ? r : undefined))
  let any = false
  for (const r of rows) {
    if (r === undefined || head[r] < 0) continue
    any = true
    for (let k = 0; k < 3; k++) {
      if (boxes[6 * r + k] < box[k]) box[k] = boxes[6 * r + k]
      if (boxes[6 * r + k + 3] > box[k + 3]) box[k + 3] = boxes[6 * r + k + 3]
    }
  }
  return any ? box : null
}

// Where the camera goes to frame a box.
export function fitView(box) {
  const centre = [0, 1, 2].map(k => (box[k] + box[k + 3]) / 2)
  const r = Math.max(0.5, box[3] - box[0], box[4] - box[1], box[5] - box[2])
  const d = Math.hypot(1, 0.75, 1)
  const dir = [1 / d, 0.75 / d, 1 / d]
  return {
    position: centre.map((c, k) => c + r * 1.6 * dir[k]),
    target: centre,
    near: Math.max(0.01, r / 500),
    far: r * 50,
  }
}

// Distance along the ray (origin o, direction d) to where it enters the box at b, or null.
function enters(box, b, o, d) {
  let t0 = 0
  let t1 = Infinity
  for (let k = 0; k < 3; k++) {
    if (Math.abs(d[k]) < 1e-12) {
      if (o[k] < box[b + k] || o[k] > box[b + k + 3]) return null
      continue
    }
    let a = (box[b + k] - o[k]) / d[k]
    let c = (box[b + k + 3] - o[k]) / d[k]
    if (a > c) [a, c] = [c, a]
    if (a > t0) t0 = a
    if (c < t1) t1 = c
    if (t0 > t1) return null
  }
  return t0
}

// Both faces count: the elements are drawn two-sided.
function hitTriangle(pos, a, b, c, o, d) {
  const ax = pos[a * 3], ay = pos[a * 3 + 1], az = pos[a * 3 + 2] // prettier-ignore
  const e1x = pos[b * 3] - ax, e1y = pos[b * 3 + 1] - ay, e1z = pos[b * 3 + 2] - az // prettier-ignore
  const e2x = pos[c * 3] - ax, e2y = pos[c * 3 + 1] - ay, e2z = pos[c * 3 + 2] - az // prettier-ignore
  const px = d[1] * e2z - d[2] * e2y, py = d[2] * e2x - d[0] * e2z, pz = d[0] * e2y - d[1] * e2x // prettier-ignore
  const det = e1x * px + e1y * py + e1z * pz
  if (Math.abs(det) < 1e-14) return null
  const inv = 1 / det
  const sx = o[0] - ax, sy = o[1] - ay, sz = o[2] - az // prettier-ignore
  const u = (sx * px + sy * py + sz * pz) * inv
  if (u < 0 || u > 1) return null
  const qx = sy * e1z - sz * e1y, qy = sz * e1x - sx * e1z, qz = sx * e1y - sy * e1x // prettier-ignore
  const v = (d[0] * qx + d[1] * qy + d[2] * qz) * inv
  if (v < 0 || u + v > 1) return null
  const t = (e2x * qx + e2y * qy + e2z * qz) * inv
  return t > 0 ? t : null
}

// The positions the indices start … start + count − 1 of a batch use, from v0 on:
// the batch's own array, or those read back from the GPU (batch.readPos) once
// the page has handed them over.
function positionsOf(batch, start, count) {
  if (batch.pos) return { pos: batch.pos, v0: 0 }
  const idx = batch.draw
  let lo = Infinity
  let hi = -1
  for (let k = start; k < start + count; k++) {
    if (idx[k] < lo) lo = idx[k]
    if (idx[k] > hi) hi = idx[k]
  }
  return hi < lo ? { pos: new Float32Array(0), v0: 0 } : { pos: batch.readPos(lo, hi + 1 - lo), v0: lo }
}

// The nearest element the ray hits among those `hittable` accepts, or null.
export function pickRay(store, o, d, hittable) {
  const els = store.elements
  const near = []
  for (let r = 0; r < els.ids.length; r++) {
    if (els.head[r] < 0 || !hittable(els.ids[r])) continue
    const t = enters(els.box, 6 * r, o, d)
    if (t !== null) near.push([t, r])
  }
  near.sort((a, b) => a[0] - b[0])
  let best = Infinity
  let found = null
  for (const [t, r] of near) {
    if (t > best) break
    for (let x = els.head[r]; x >= 0; x = els.rn[x]) {
      const batch = store.batches[els.rb[x]]
      const idx = batch.draw
      const start = drawnAt(batch, els.rs[x])
      const count = els.rc[x]
      const { pos, v0 } = positionsOf(batch, start, count)
      for (let k = start; k < start + count; k += 3) {
        const h = hitTriangle(pos, idx[k] - v0, idx[k + 1] - v0, idx[k + 2] - v0, o, d)
        if (h !== null && h < best) ((best = h), (found = els.ids[r]))
      }
    }
  }
  return found
}

// Forgets every element and batch.
export function clearStore(store) {
  store.batches.length = 0
  store.elements.clear()
}
