import { describe, it } from 'node:test'
import assert from 'node:assert/strict'

import {
  elementMetrics,
  isClosed,
  metricsFrom,
  planLength,
  transformPart,
} from '../../../../ui/bim/reader/metrics.js'

const I4 = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]
const near = (a, b, tol = 1e-6) => assert.ok(Math.abs(a - b) <= tol, `${a} ≉ ${b}`)

// An axis-aligned box as a mesh part (outward winding), y up.
function box([x0, y0, z0], [x1, y1, z1], drop = -1) {
  const P = [
    [x0, y0, z0], [x1, y0, z0], [x1, y1, z0], [x0, y1, z0],
    [x0, y0, z1], [x1, y0, z1], [x1, y1, z1], [x0, y1, z1],
  ] // prettier-ignore
  const faces = [
    [0, 3, 2, 1], [4, 5, 6, 7], [0, 1, 5, 4], [3, 7, 6, 2], [0, 4, 7, 3], [1, 2, 6, 5],
  ] // prettier-ignore
  const idx = []
  faces.forEach(([a, b, c, d], f) => {
    if (f !== drop) idx.push(a, b, c, a, c, d)
  })
  return { pos: new Float32Array(P.flat()), nor: new Float32Array(24), idx: new Uint32Array(idx) }
}

// A course of width w and height h following a plan path of points [x, z].
function ribbon(path, w, h) {
  const pos = []
  const idx = []
  path.forEach(([x, z], k) => {
    const [px, pz] = path[Math.max(0, k - 1)]
    const [nx, nz] = path[Math.min(path.length - 1, k + 1)]
    const dx = nx - px
    const dz = nz - pz
    const L = Math.hypot(dx, dz)
    const ox = (-dz / L) * (w / 2)
    const oz = (dx / L) * (w / 2)
    pos.push(x + ox, 0, z + oz, x - ox, 0, z - oz, x + ox, h, z + oz, x - ox, h, z - oz)
  })
  for (let k = 0; k + 1 < path.length; k++) {
    const a = k * 4
    const b = a + 4
    idx.push(a + 2, b + 2, b + 3, a + 2, b + 3, a + 3) // top
    idx.push(a, a + 1, b + 1, a, b + 1, b) // bottom
  }
  return { pos: new Float32Array(pos), nor: new Float32Array(pos.length), idx: new Uint32Array(idx) }
}

// A member swept along a path of [x, y, z] points: its section (points [a, b]
// across and up, around the path) square to the path at every point, the ends
// closed by fans.
function sweep(path, section) {
  const pos = []
  const idx = []
  const n = section.length
  path.forEach((p, k) => {
    const a = path[Math.max(0, k - 1)]
    const b = path[Math.min(path.length - 1, k + 1)]
    const t = [b[0] - a[0], b[1] - a[1], b[2] - a[2]]
    const tl = Math.hypot(...t)
    const T = t.map(v => v / tl)
    // across: level and square to the path; up: square to both
    const hl = Math.hypot(T[0], T[2])
    const N = [-T[2] / hl, 0, T[0] / hl]
    const B = [N[1] * T[2] - N[2] * T[1], N[2] * T[0] - N[0] * T[2], N[0] * T[1] - N[1] * T[0]]
    for (const [u, v] of section) pos.push(...[0, 1, 2].map(d => p[d] + u * N[d] + v * B[d]))
  })
  for (let k = 0; k + 1 < path.length; k++)
    for (let e = 0; e < n; e++) {
      const a = k * n + e
      const b = k * n + ((e + 1) % n)
      idx.push(a, a + n, b + n, a, b + n, b)
    }
  const last = (path.length - 1) * n
  for (let e = 1; e + 1 < n; e++) idx.push(0, e + 1, e, last, last + e, last + e + 1)
  return { pos: new Float32Array(pos), nor: new Float32Array(pos.length), idx: new Uint32Array(idx) }
}
const polyLength = path =>
  path.slice(1).reduce((s, p, k) => s + Math.hypot(...p.map((v, d) => v - path[k][d])), 0)
const arc = (R, turn, steps, rise = 0, at = [0, 0]) =>
  Array.from({ length: steps + 1 }, (_, k) => {
    const a = (k / steps) * turn
    return [at[0] + R * Math.sin(a), (k / steps) * rise, at[1] + R - R * Math.cos(a)]
  })
const rect = (w, h) => [
  [-w / 2, -h / 2],
  [w / 2, -h / 2],
  [w / 2, h / 2],
  [-w / 2, h / 2],
]
const circle = (d, n = 16) =>
  Array.from({ length: n }, (_, k) => [
    (d / 2) * Math.cos((2 * Math.PI * k) / n),
    (d / 2) * Math.sin((2 * Math.PI * k) / n),
  ])

describe('mesh metrics', () => {
  it('unit cube', () => {
    const g = metricsFrom([box([0, 0, 0], [1, 1, 1])])
    for (const [k, v] of Object.entries({ V: 1, At: 1, Ab: 1, As: 4, dx: 1, dy: 1, dz: 1 })) near(g[k], v)
    assert.equal(g.open, false)
    assert.equal('Lp' in g, false)
    assert.deepEqual(g.min, [0, 0, 0])
  })

  it('closure: an open cube, two cubes on an edge, and the large-mesh skip', () => {
    assert.equal(metricsFrom([box([0, 0, 0], [1, 1, 1], 1)]).open, true)
    const two = [box([0, 0, 0], [1, 1, 1]), box([1, 1, 0], [2, 2, 1])]
    assert.equal(isClosed(two), true)
    assert.equal(metricsFrom(two).open, false)
    assert.equal('open' in metricsFrom([box([0, 0, 0], [1, 1, 1])], false), false)
    // 40,000 triangles and more: no test, no field
    const many = []
    for (let k = 0; k < 3334; k++) many.push(box([k * 2, 0, 0], [k * 2 + 1, 1, 1]))
    assert.equal('open' in metricsFrom(many), false)
  })

  it('closure: a shell wound inconsistently is open, one turned inside out is closed', () => {
    const flip = (part, faces) => {
      const idx = part.idx.slice()
      for (const f of faces)
        for (let t = f * 2; t < f * 2 + 2; t++)
          [idx[t * 3 + 1], idx[t * 3 + 2]] = [idx[t * 3 + 2], idx[t * 3 + 1]]
      return { ...part, idx }
    }
    const cube = box([0, 0, 0], [3, 2, 5])
    // Every edge still has two faces, but one face runs the wrong way round.
    for (const faces of [[0], [2], [1, 3]]) {
      const bad = flip(cube, faces)
      assert.equal(isClosed([bad]), false, 'faces ' + faces)
      assert.equal(metricsFrom([bad]).open, true, 'faces ' + faces)
    }
    const inside = flip(cube, [0, 1, 2, 3, 4, 5])
    assert.equal(isClosed([inside]), true)
    near(metricsFrom([inside]).V, 30)
    // few welded points and many (past 256 the edges are counted another way)
    for (const n of [3, 40]) {
      const cubes = Array.from({ length: n }, (_, k) => box([k * 2, 0, 0], [k * 2 + 1, 1, 1]))
      assert.equal(isClosed(cubes), true, n + ' cubes')
      assert.equal(isClosed([...cubes.slice(1), flip(cubes[0], [4])]), false, n + ' cubes, one face turned')
      assert.equal(
        isClosed([...cubes.slice(1), box([0, 0, 0], [1, 1, 1], 3)]),
        false,
        n + ' cubes, one face gone',
      )
      // the same cube twice runs each edge twice each way
      assert.equal(isClosed([...cubes, cubes[n - 1]]), true, n + ' cubes, one twice')
    }
  })

  it('plan length of straight and curved courses', () => {
    near(metricsFrom([box([0, 0, 0], [20, 0.3, 3])]).Lp, 20, 1e-3)
    assert.equal('Lp' in metricsFrom([box([0, 0, 0], [5, 0.3, 3])]), false)
    assert.equal(planLength([box([0, 0, 0], [0.4, 0.1, 0.1])]), 0)
    // arcs of a 200 m radius: the path follows the bend, not the chord; the
    // square ends of the 3.5 m wide course add a little at each end
    const R = 200
    for (const [len, chord] of [
      [100, 2 * R * Math.sin(100 / R / 2)],
      [300, 2 * R * Math.sin(300 / R / 2)],
    ]) {
      const path = []
      for (let k = 0; k <= 100; k++) {
        const a = (k / 100) * (len / R)
        path.push([R * Math.sin(a), R - R * Math.cos(a)])
      }
      const course = ribbon(path, 3.5, 0.05)
      const Lp = planLength([course])
      assert.ok(Math.abs(Lp - len) < 0.01 * len, `arc ${len}: Lp ${Lp}`)
      assert.ok(Math.abs(Lp - len) < Math.abs(Lp - chord), `arc ${len}: nearer the chord ${chord}`)
      // placed far off, with the sums placement brings along: to the last bit
      // what the positions alone give, alone and beside a second part
      const v = new Float32Array(course.pos.length * 2)
      for (let k = 0; k < course.pos.length / 3; k++) v.set(course.pos.subarray(k * 3, k * 3 + 3), k * 6)
      const far = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4321.123, 0, -987.6, 1]
      const placed = transformPart({ v, i: course.idx, t: far })
      const bare = { pos: placed.pos, idx: placed.idx }
      assert.equal(planLength([placed]), planLength([bare]))
      assert.equal(planLength([placed, placed]), planLength([bare, bare]))
    }
  })

  it('plan length: a part starting exactly on a cut counts in that cut, as it does a hair before', () => {
    // a 20 m slab is cut every metre, at x = 0,5, 1,5 and on; a block stands on it
    // from a cut, one shorter than a cut spacing among them
    const slab = box([0, 0, 0], [20, 0.3, 3])
    for (const [name, from, len] of [
      ['short block', 0.5, 0.6],
      ['block', 0.5, 2.5],
      ['block past the end', 19.5, 2.5],
    ]) {
      const Lp = a => planLength([slab, box([a, 0, 1], [a + len, 2, 2])])
      assert.equal(Lp(from), Lp(from - 1e-4), name)
      assert.notEqual(Lp(from), Lp(from + 1e-4), name + ': the cut tells the two apart')
    }
  })

  it('path length of curved and sloping members follows the member', () => {
    const r1 = arc(9.28 / (Math.PI / 2), Math.PI / 2, 30)
    const r2 = arc(18.913 / (Math.PI / 2), Math.PI / 2, 30)
    const up = arc(9.28 / (Math.PI / 2), Math.PI / 2, 30, 0.6)
    const slope = (26 * Math.PI) / 180
    const pipe = [
      [0, 0, 0],
      [3.086 * Math.cos(slope) * 0.6, 3.086 * Math.sin(slope), 3.086 * Math.cos(slope) * 0.8],
    ]
    // a rail on posts every 2 m, one element: the heights of its cuts scatter
    const posts = Array.from({ length: 11 }, (_, k) =>
      box([k * 2 - 0.075, 0, -0.075], [k * 2 + 0.075, 0.8, 0.075]),
    )
    const rail = box([-0.075, 0.5, -0.1], [20.075, 0.8, 0.1])
    for (const [name, parts, want] of [
      // quarter-circle kerb returns (0.15 × 0.40 m, 0.06 m²): the length of their centre line
      ['kerb return R 5,91 m', [sweep(r1, rect(0.15, 0.4))], polyLength(r1)],
      ['kerb return R 12,04 m', [sweep(r2, rect(0.15, 0.4))], polyLength(r2)],
      ['kerb return rising 0,6 m', [sweep(up, rect(0.15, 0.4))], polyLength(up)],
      ['pipe Ø0,239 m at 26°', [sweep(pipe, circle(0.239))], 3.086],
      ['rail on posts', [rail, ...posts], 20.15],
    ]) {
      const Lp = planLength(parts)
      assert.ok(Math.abs(Lp - want) <= 0.002 * want, `${name}: ${Lp} against ${want}`)
      assert.equal(metricsFrom(parts).Lp, Lp, name)
    }
  })

  it('degenerate meshes give null', () => {
    const flat = {
      pos: new Float32Array([0, 0, 0, 1, 0, 0, 2, 0, 0]),
      nor: new Float32Array(9),
      idx: new Uint32Array([0, 1, 2, 0, 0, 1]),
    }
    assert.equal(metricsFrom([flat]), null)
    assert.equal(metricsFrom([]), null)
    assert.equal(elementMetrics([flat], ['Beton']), null)
  })

  it('material volumes per surface style', () => {
    const parts = [box([0, 0, 0], [1, 1, 1]), box([2, 0, 0], [3, 2, 1]), box([4, 0, 0], [5, 1, 1])]
    const g = elementMetrics(parts, ['Beton', 'Beton', ''])
    assert.deepEqual(g.mv, { Beton: 3, '(tanpa material)': 1 })
    near(g.V, 4)
    assert.equal('mv' in elementMetrics(parts, ['Beton', 'Beton', 'Beton']), false)
    assert.equal('mv' in elementMetrics(parts, []), false)
  })

  it('placement: position by the full matrix, normals by its rotation, unit length', () => {
    // 90° about y and a move of (10, 2, 0)
    const t = [0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 10, 2, 0, 1]
    const p = transformPart({ v: new Float32Array([1, 0, 0, 0, 0, 2]), i: [0, 0, 0], t })
    assert.deepEqual([...p.pos], [10, 2, -1])
    assert.deepEqual([...p.nor], [1, 0, 0])
    const z = transformPart({ v: new Float32Array([0, 0, 0, 0, 0, 0]), i: [0, 0, 0], t: I4 })
    assert.deepEqual([...z.nor], [0, 0, 0])
  })

  it('placement: the box passes over NaN and keeps the first of 0 and −0; normals into used arrays', () => {
    const vertex = (x, y, z, a = 0, b = 0, c = 1) => [x, y, z, a, b, c]
    const shift = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0, -0, -0, 1]
    const cases = [
      {
        v: [vertex(NaN, 0, 0), vertex(1, 2, 3), vertex(-1, -2, -3)],
        t: I4,
        min: [-1, -2, -3],
        max: [1, 2, 3],
      },
      // moved by −0: (0, −1, −1) lands on x = 0, (−0, −1, −1) on x = −0
      {
        v: [vertex(0, -1, -1), vertex(-0, -1, -1), vertex(-0, -2, -2)],
        t: shift,
        min: [0, -2, -2],
        max: [0, -1, -1],
      },
      { v: [vertex(-0, -1, -1), vertex(0, -1, -1)], t: shift, min: [-0, -1, -1], max: [-0, -1, -1] },
    ]
    for (const { v, t, min, max } of cases) {
      const p = transformPart({ v: new Float32Array(v.flat()), i: [0, 0, 0], t })
      min.forEach((m, d) => assert.ok(Object.is(p.min[d], m), `min ${d}: ${p.min[d]}`))
      max.forEach((m, d) => assert.ok(Object.is(p.max[d], m), `max ${d}: ${p.max[d]}`))
    }
    // a rigid placement whose normals are not all unit ones: each is made one,
    // one without a direction is zero, also in arrays that held an earlier element's values
    const normals = [
      vertex(0, 0, 0, 0, 0.6, 0.8),
      vertex(1, 0, 0, 0, 0, 2),
      vertex(0, 1, 0, 0, 0, 0),
      vertex(0, 0, 1, NaN, 0, 0),
    ]
    const v = new Float32Array(normals.flat())
    const into = {
      pos: new Float32Array(12).fill(7),
      nor: new Float32Array(12).fill(7),
      idx: new Uint32Array(3),
    }
    const fresh = transformPart({ v, i: [0, 1, 2], t: I4 })
    const used = transformPart({ v, i: [0, 1, 2], t: I4 }, into)
    const unit = [...new Float32Array([0, 0.6, 0.8, 0, 0, 1, 0, 0, 0, 0, 0, 0])]
    for (const p of [fresh, used]) assert.deepEqual([...p.nor], unit)
  })

  it('a mirroring placement keeps volumes and areas facing the right way', () => {
    const cube = box([0, 0, 0], [1, 1, 1])
    const v = new Float32Array(cube.pos.length * 2)
    for (let k = 0; k < cube.pos.length / 3; k++) v.set(cube.pos.subarray(k * 3, k * 3 + 3), k * 6)
    const mirrorX = [-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1]
    const flipY = [1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 3, 0, 1]
    const plain = transformPart({ v, i: cube.idx, t: I4 })
    const a = transformPart({ v, i: cube.idx, t: mirrorX })
    const b = transformPart({ v, i: cube.idx, t: flipY })
    // one plain and one mirrored piece must add up, not cancel
    const g = metricsFrom([plain, a])
    near(g.V, 2)
    const up = metricsFrom([b])
    near(up.At, 1)
    near(up.Ab, 1)
    near(up.V, 1)
    assert.equal(up.open, false)
  })
})
