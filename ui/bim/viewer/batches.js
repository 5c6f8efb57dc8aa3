// The viewer's geometry without the GPU: pieces merged into batches per colour,
// each element keeping its index ranges and box, so that appearance changes
// only reorder a batch's indices (one draw per appearance) and picking tests
// the few elements whose box the ray meets.
import { materialKey, OWN, HIDDEN } from './look.js'

// A batch is cut once it holds this many vertices, so a reorder touches little.
const BATCH_VERTICES = 1 << 19

export function createStore() {
  return { batches: [], elements: new Map() }
}

function element(store, id) {
  let e = store.elements.get(id)
  if (!e) {
    e = { id, box: [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity], ranges: [] }
    store.elements.set(id, e)
  }
  return e
}

function grow(box, pos) {
  for (let k = 0; k < pos.length; k += 3) {
    const x = pos[k], y = pos[k + 1], z = pos[k + 2] // prettier-ignore
    if (x < box[0]) box[0] = x
    if (y < box[1]) box[1] = y
    if (z < box[2]) box[2] = z
    if (x > box[3]) box[3] = x
    if (y > box[4]) box[4] = y
    if (z > box[5]) box[5] = z
  }
}

// Merges the pieces of items ([{id, pieces: [{pos, nor, idx, c}]}]) into new
// batches and returns them; pieces of a known id join that element.
export function addItems(store, items) {
  const open = new Map() // key -> pieces waiting for their batch
  const made = []
  const flush = key => {
    const list = open.get(key)
    open.delete(key)
    let nv = 0
    let ni = 0
    for (const p of list) ((nv += p.piece.pos.length / 3), (ni += p.piece.idx.length))
    // One index array, in the order of its appearances; 16 bits where the vertices allow.
    const draw = nv <= 65536 ? new Uint16Array(ni) : new Uint32Array(ni)
    const batch = {
      key,
      colour: list[0].piece.c,
      pos: new Float32Array(nv * 3),
      nor: new Float32Array(nv * 3),
      draw,
      ranges: [], // {el, start, count, at}: `start` in the added order, `at` in draw
      looks: null,
      groups: [],
      get idx() {
        return addedOrder(this)
      },
    }
    let v = 0
    let i = 0
    for (const { el, piece } of list) {
      batch.pos.set(piece.pos, v * 3)
      if (piece.nor && piece.nor.length === piece.pos.length) batch.nor.set(piece.nor, v * 3)
      const src = piece.idx
      for (let k = 0; k < src.length; k++) draw[i + k] = src[k] + v
      const last = batch.ranges[batch.ranges.length - 1]
      if (last && last.el === el) last.count += src.length
      else batch.ranges.push({ el, start: i, count: src.length, at: i })
      el.ranges.push({ batch, start: i, count: src.length })
      v += piece.pos.length / 3
      i += src.length
    }
    store.batches.push(batch)
    made.push(batch)
  }
  for (const item of items) {
    const el = element(store, item.id)
    for (const piece of item.pieces || []) {
      if (!piece.pos || !piece.idx || !piece.idx.length) continue
      grow(el.box, piece.pos)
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

// A batch's indices in the order its pieces were added.
function addedOrder(batch) {
  const out = new batch.draw.constructor(batch.draw.length)
  for (const r of batch.ranges) out.set(batch.draw.subarray(r.at, r.at + r.count), r.start)
  return out
}

// Where index `start` (in the added order) of a batch is in its drawn order.
function drawnAt(batch, start) {
  const rs = batch.ranges
  let lo = 0
  let hi = rs.length - 1
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1
    if (rs[mid].start <= start) lo = mid
    else hi = mid - 1
  }
  return rs[lo].at + start - rs[lo].start
}

// Orders a batch's indices by appearance; answers whether anything changed.
// batch.groups becomes [{start, count, look}] for the shown appearances.
export function orderBatch(batch, lookOf) {
  const n = batch.ranges.length
  const looks = new Uint8Array(n)
  for (let r = 0; r < n; r++) looks[r] = lookOf(batch.ranges[r].el.id)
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
    const range = batch.ranges[r]
    batch.draw.set(was.subarray(range.at, range.at + range.count), at)
    range.at = at
    at += range.count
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
  const box = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity]
  const list = ids && ids.length ? ids : [...store.elements.keys()].filter(shown)
  let any = false
  for (const id of list) {
    const e = store.elements.get(id)
    if (!e || !e.ranges.length) continue
    any = true
    for (let k = 0; k < 3; k++) {
      if (e.box[k] < box[k]) box[k] = e.box[k]
      if (e.box[k + 3] > box[k + 3]) box[k + 3] = e.box[k + 3]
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

// Distance along the ray (origin o, direction d) to where it enters the box, or null.
function enters(box, o, d) {
  let t0 = 0
  let t1 = Infinity
  for (let k = 0; k < 3; k++) {
    if (Math.abs(d[k]) < 1e-12) {
      if (o[k] < box[k] || o[k] > box[k + 3]) return null
      continue
    }
    let a = (box[k] - o[k]) / d[k]
    let b = (box[k + 3] - o[k]) / d[k]
    if (a > b) [a, b] = [b, a]
    if (a > t0) t0 = a
    if (b < t1) t1 = b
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

// The nearest element the ray hits among those `hittable` accepts, or null.
export function pickRay(store, o, d, hittable) {
  const near = []
  for (const e of store.elements.values()) {
    if (!e.ranges.length || !hittable(e.id)) continue
    const t = enters(e.box, o, d)
    if (t !== null) near.push([t, e])
  }
  near.sort((a, b) => a[0] - b[0])
  let best = Infinity
  let found = null
  for (const [t, e] of near) {
    if (t > best) break
    for (const { batch, start: from, count } of e.ranges) {
      const { pos, draw: idx } = batch
      const start = drawnAt(batch, from)
      for (let k = start; k < start + count; k += 3) {
        const h = hitTriangle(pos, idx[k], idx[k + 1], idx[k + 2], o, d)
        if (h !== null && h < best) ((best = h), (found = e.id))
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
