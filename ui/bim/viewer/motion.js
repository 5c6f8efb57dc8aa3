// What the viewer draws while the camera moves: a software rasterizer cannot
// draw every triangle of a large model several times a second, so each frame of
// a motion shows boxes instead. A tree over the model's elements is walked from
// the top: a piece of the model that covers few pixels shows as the box around
// it, so a far carpet of bolts stays a carpet; near enough, its elements show as
// their own boxes; whatever lies outside the view is skipped. Highlighted,
// selected and revision-coloured elements always show as their own boxes. The
// full model is drawn again once the motion stops.

// Up to this many triangles the model itself is drawn while moving.
export const FULL_WHILE_MOVING = 400000
// Boxes a moving frame draws at most (besides the urgent ones).
export const BOX_BUDGET = 6000
// A piece of the model smaller than this on screen (pixels across) shows as one box.
export const CELL_PX = 12
// The full model is drawn once no move followed a moving frame for this long.
export const SETTLE_MS = 120

// Pixels per unit at distance 1 for a view `heightPx` high under a vertical field of `fovDeg`.
export const pixelScale = (heightPx, fovDeg) => heightPx / (2 * Math.tan((fovDeg * Math.PI) / 360))

const LEAF = 8
// rows per tree: the row rides below a 30-bit curve code in one float
const ROWS = 2 ** 22
const EMPTY = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity]

// A tree over the elements, built once for a set of them: rows sorted along a
// space-filling curve through their centres, halved until a range holds at most
// LEAF rows, so that every node is a compact piece of the model.
export function buildTree(boxes, n) {
  const lo = [Infinity, Infinity, Infinity]
  const hi = [-Infinity, -Infinity, -Infinity]
  const centre = (r, k) => (boxes[6 * r + k] + boxes[6 * r + k + 3]) / 2
  for (let r = 0; r < n; r++)
    for (let k = 0; k < 3; k++) {
      const c = centre(r, k)
      if (c < lo[k]) lo[k] = c
      if (c > hi[k]) hi[k] = c
    }
  // 10 bits an axis, interleaved; the row rides below the code so that a plain sort orders both
  const spread = x => {
    x = (x | (x << 16)) & 0x030000ff
    x = (x | (x << 8)) & 0x0300f00f
    x = (x | (x << 4)) & 0x030c30c3
    return (x | (x << 2)) & 0x09249249
  }
  const keys = new Float64Array(n)
  for (let r = 0; r < n; r++) {
    let code = 0
    for (let k = 0; k < 3; k++) {
      const span = hi[k] - lo[k]
      const q =
        span > 0 && Number.isFinite(span)
          ? Math.min(1023, Math.floor(((centre(r, k) - lo[k]) / span) * 1024))
          : 0
      code |= spread(q >= 0 ? q : 0) << k
    }
    keys[r] = (code >>> 0) * ROWS + r
  }
  keys.sort()
  const order = new Int32Array(n)
  for (let i = 0; i < n; i++) order[i] = keys[i] % ROWS
  // halving leaves fewer than 2 × n ÷ LEAF leaves, so fewer than 4 × n ÷ LEAF nodes
  const most = 4 * Math.ceil(n / LEAF) + 1
  const start = new Int32Array(most)
  const end = new Int32Array(most)
  const left = new Int32Array(most).fill(-1)
  let count = 1
  end[0] = n
  // children come after their parent, so a walk from the last node back sums them up
  for (let x = 0; x < count; x++) {
    if (end[x] - start[x] <= LEAF) continue
    const mid = (start[x] + end[x]) >> 1
    left[x] = count
    start[count] = start[x]
    end[count++] = mid
    start[count] = mid
    end[count++] = end[x]
  }
  return { n, order, start, end, left, count }
}

// What each node shows under the current looks: the box of its solid members
// and the colour of the largest of them, the same for its see-through members;
// the urgent rows apart. kind: per row 0 solid, 1 see-through, 2 urgent, 3 not drawn.
export function summarize(tree, boxes, slots, kind) {
  const { count, start, end, left, order } = tree
  const solid = new Float32Array(6 * count)
  const faded = new Float32Array(6 * count)
  const slotOf = [new Int32Array(count).fill(-1), new Int32Array(count).fill(-1)]
  const big = [new Float32Array(count), new Float32Array(count)]
  const urgent = []
  const into = [solid, faded]
  for (let x = count - 1; x >= 0; x--) {
    solid.set(EMPTY, 6 * x)
    faded.set(EMPTY, 6 * x)
    const take = (f, src, s, size, slot) => {
      const box = into[f]
      for (let k = 0; k < 3; k++) {
        if (src[s + k] < box[6 * x + k]) box[6 * x + k] = src[s + k]
        if (src[s + k + 3] > box[6 * x + k + 3]) box[6 * x + k + 3] = src[s + k + 3]
      }
      if (slot >= 0 && size > big[f][x]) ((big[f][x] = size), (slotOf[f][x] = slot))
    }
    if (left[x] < 0) {
      for (let i = start[x]; i < end[x]; i++) {
        const r = order[i]
        if (kind[r] === 2) urgent.push(r)
        if (kind[r] > 1) continue
        const b = 6 * r
        const size = Math.max(
          boxes[b + 3] - boxes[b],
          boxes[b + 4] - boxes[b + 1],
          boxes[b + 5] - boxes[b + 2],
        )
        take(kind[r], boxes, b, size, slots[r])
      }
      continue
    }
    for (const c of [left[x], left[x] + 1])
      for (let f = 0; f < 2; f++) take(f, into[f], 6 * c, big[f][c], slotOf[f][c])
  }
  return { solid, faded, slotOf, urgent, kind }
}

/**
 * The boxes of one moving frame, from the tree and its summary.
 * boxes, slots: per element row its box [minx, miny, minz, maxx, maxy, maxz] and slot.
 * cam: {eye: [x, y, z], planes: [[nx, ny, nz, d] × 6] (inside where n·p + d ≥ 0),
 * scale: pixelScale of the view}.
 * A node smaller on screen than cellPx shows as its boxes; a leaf larger than that
 * shows each member as its own box; urgent elements always show as their own box.
 * Whatever lies outside the view is left out. When more than `budget` boxes come
 * out, the cells grow until they fit.
 * Answers {count, singles, boxes: Float32Array(6 × count), slots: Int32Array(count)}.
 */
export function chooseMoving(tree, sum, boxes, slots, cam, opts = {}) {
  const { budget = BOX_BUDGET, cellPx = CELL_PX } = opts
  const [ex, ey, ez] = cam.eye
  const planes = Float64Array.from(cam.planes.flat())
  const { scale } = cam
  // the view of a box at b in src: 0 outside, else its size on screen in pixels
  const seen = (src, b) => {
    if (!(src[b] <= src[b + 3])) return 0
    const cx = (src[b] + src[b + 3]) / 2
    const cy = (src[b + 1] + src[b + 4]) / 2
    const cz = (src[b + 2] + src[b + 5]) / 2
    const dx = src[b + 3] - src[b]
    const dy = src[b + 4] - src[b + 1]
    const dz = src[b + 5] - src[b + 2]
    const rad = Math.sqrt(dx * dx + dy * dy + dz * dz) / 2
    for (let p = 0; p < planes.length; p += 4)
      if (planes[p] * cx + planes[p + 1] * cy + planes[p + 2] * cz + planes[p + 3] < -rad) return 0
    const ox = cx - ex
    const oy = cy - ey
    const oz = cz - ez
    const far = Math.max(Math.sqrt(ox * ox + oy * oy + oz * oz) - rad, 1e-6)
    return Math.max((2 * rad * scale) / far, 1e-9)
  }
  const { order, start, end, left } = tree
  const kinds = [sum.solid, sum.faded]
  for (let cell = cellPx; ; cell *= 2) {
    let out = new Float32Array(6 * (budget + sum.urgent.length + 64))
    let outSlots = new Int32Array(out.length / 6)
    let count = 0
    const put = (src, b, slot) => {
      if (count === outSlots.length) {
        const more = new Float32Array(out.length * 2)
        more.set(out)
        out = more
        const slotsMore = new Int32Array(outSlots.length * 2)
        slotsMore.set(outSlots)
        outSlots = slotsMore
      }
      for (let k = 0; k < 6; k++) out[6 * count + k] = src[b + k]
      outSlots[count++] = slot
    }
    for (const r of sum.urgent) if (seen(boxes, 6 * r)) put(boxes, 6 * r, slots[r])
    const singles = count
    const stack = [0]
    while (stack.length && count <= budget + singles) {
      const x = stack.pop()
      let size = 0
      for (let f = 0; f < 2; f++) size = Math.max(size, seen(kinds[f], 6 * x))
      if (!size) continue
      if (size < cell) {
        for (let f = 0; f < 2; f++) if (seen(kinds[f], 6 * x)) put(kinds[f], 6 * x, sum.slotOf[f][x])
      } else if (left[x] >= 0) stack.push(left[x] + 1, left[x])
      else
        for (let i = start[x]; i < end[x]; i++) {
          const r = order[i]
          if (sum.kind[r] < 2 && seen(boxes, 6 * r)) put(boxes, 6 * r, slots[r])
        }
    }
    if (count <= budget + singles || cell > 1e6)
      return { count, singles, boxes: out.subarray(0, 6 * count), slots: outSlots.subarray(0, count) }
  }
}
