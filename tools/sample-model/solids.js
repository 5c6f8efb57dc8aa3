// Closed triangle meshes for the sample model: swept sections along a path,
// boxes and tubes. A mesh is {pts: [[x, y, z]], tris: [[a, b, c]]} with
// outward, counter-clockwise triangles; `volume` checks what they enclose.

// Ear clipping of a simple polygon [[u, v]] given counter-clockwise.
export function triangulate(poly) {
  const idx = poly.map((_, i) => i)
  const out = []
  const cross = (a, b, c) => (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
  const inside = (p, a, b, c) => cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0
  let guard = 0
  while (idx.length > 3 && guard++ < 10000) {
    let cut = false
    for (let k = 0; k < idx.length; k++) {
      const i0 = idx[(k + idx.length - 1) % idx.length]
      const i1 = idx[k]
      const i2 = idx[(k + 1) % idx.length]
      const [a, b, c] = [poly[i0], poly[i1], poly[i2]]
      if (cross(a, b, c) <= 1e-12) continue
      if (idx.some(j => j !== i0 && j !== i1 && j !== i2 && inside(poly[j], a, b, c))) continue
      out.push([i0, i1, i2])
      idx.splice(k, 1)
      cut = true
      break
    }
    if (!cut) throw new Error('polygon cannot be triangulated')
  }
  out.push([idx[0], idx[1], idx[2]])
  return out
}

// Sweeps a section [[offset to the left, height]] (counter-clockwise when
// seen looking along the path) through frames [{p: [x, y, z], d: [dx, dy]}].
export function sweep(section, frames) {
  if (area(section) < 0) section = [...section].reverse()
  const n = section.length
  const pts = []
  for (const { p, d } of frames) {
    const left = [-d[1], d[0]]
    for (const [o, h] of section) pts.push([p[0] + left[0] * o, p[1] + left[1] * o, p[2] + h])
  }
  const tris = []
  for (let f = 0; f + 1 < frames.length; f++) {
    for (let k = 0; k < n; k++) {
      const a = f * n + k
      const b = f * n + ((k + 1) % n)
      const c = a + n
      const e = b + n
      tris.push([a, b, e], [a, e, c])
    }
  }
  const cap = triangulate(section.map(([o, h]) => [o, h]))
  const last = (frames.length - 1) * n
  for (const [a, b, c] of cap) {
    tris.push([a, c, b])
    tris.push([last + a, last + b, last + c])
  }
  return orient({ pts, tris })
}

const area = poly =>
  poly.reduce((s, [u, v], k) => {
    const [u1, v1] = poly[(k + 1) % poly.length]
    return s + u * v1 - u1 * v
  }, 0) / 2

// Makes the triangles face outward (the enclosed volume positive).
function orient(mesh) {
  if (volume(mesh) < 0) mesh.tris = mesh.tris.map(([a, b, c]) => [a, c, b])
  return mesh
}

export function volume({ pts, tris }) {
  let v = 0
  for (const [a, b, c] of tris) {
    const [p, q, r] = [pts[a], pts[b], pts[c]]
    v +=
      p[0] * (q[1] * r[2] - q[2] * r[1]) -
      p[1] * (q[0] * r[2] - q[2] * r[0]) +
      p[2] * (q[0] * r[1] - q[1] * r[0])
  }
  return v / 6
}

// A straight piece from a to b (plan points, z of the section's zero).
export const straight = (a, b, z = 0) => {
  const L = Math.hypot(b[0] - a[0], b[1] - a[1])
  const d = [(b[0] - a[0]) / L, (b[1] - a[1]) / L]
  return [
    { p: [a[0], a[1], z], d },
    { p: [b[0], b[1], z], d },
  ]
}

// A box from its lower corner, its sizes along a plan direction, across and up.
export function box([x, y, z], [along, across, up], d = [1, 0]) {
  const left = [-d[1], d[0]]
  const end = [x + d[0] * along, y + d[1] * along]
  return sweep(
    [
      [0, 0],
      [-across, 0],
      [-across, up],
      [0, up],
    ].map(([o, h]) => [o, h]),
    straight(
      [x + left[0] * across, y + left[1] * across],
      end.map((v, k) => v + left[k] * across),
      z,
    ),
  )
}

// A circle as a section: n points of radius r around (o, h).
export const circle = (r, n, o = 0, h = 0) =>
  Array.from({ length: n }, (_, k) => [
    o + r * Math.cos((2 * Math.PI * k) / n),
    h + r * Math.sin((2 * Math.PI * k) / n),
  ])

// A vertical cylinder (pile): top centre, radius, length down, sides.
export function pile([x, y, z], r, L, n) {
  const pts = []
  for (const h of [z - L, z]) for (const [u, v] of circle(r, n)) pts.push([x + u, y + v, h])
  const tris = []
  for (let k = 0; k < n; k++) {
    const k1 = (k + 1) % n
    tris.push([k, k1, n + k1], [k, n + k1, n + k])
  }
  for (let k = 1; k + 1 < n; k++) tris.push([0, k + 1, k], [n, n + k, n + k + 1])
  return orient({ pts, tris })
}

// A tube between two plan points at height z: outer and inner radius.
export function tube(a, b, z, ro, ri, n) {
  const frames = straight(a, b, z)
  const pts = []
  for (const { p, d } of frames) {
    const left = [-d[1], d[0]]
    for (const r of [ro, ri])
      for (const [o, h] of circle(r, n)) pts.push([p[0] + left[0] * o, p[1] + left[1] * o, p[2] + h])
  }
  const ring = (f, inner) => f * 2 * n + (inner ? n : 0)
  const tris = []
  for (let k = 0; k < n; k++) {
    const k1 = (k + 1) % n
    for (const inner of [false, true]) {
      const a0 = ring(0, inner), a1 = ring(1, inner) // prettier-ignore
      if (!inner) tris.push([a0 + k, a0 + k1, a1 + k1], [a0 + k, a1 + k1, a1 + k])
      else tris.push([a0 + k, a1 + k1, a0 + k1], [a0 + k, a1 + k, a1 + k1])
    }
    for (const f of [0, 1]) {
      const o = ring(f, false), i = ring(f, true) // prettier-ignore
      if (f === 0) tris.push([o + k, i + k1, o + k1], [o + k, i + k, i + k1])
      else tris.push([o + k, o + k1, i + k1], [o + k, i + k1, i + k])
    }
  }
  return orient({ pts, tris })
}

// Several closed meshes as one.
export function join(...meshes) {
  const pts = []
  const tris = []
  for (const m of meshes) {
    const base = pts.length
    pts.push(...m.pts)
    for (const [a, b, c] of m.tris) tris.push([a + base, b + base, c + base])
  }
  return { pts, tris }
}

export function bounds({ pts }) {
  const lo = [Infinity, Infinity, Infinity]
  const hi = [-Infinity, -Infinity, -Infinity]
  for (const p of pts)
    for (let k = 0; k < 3; k++) {
      lo[k] = Math.min(lo[k], p[k])
      hi[k] = Math.max(hi[k], p[k])
    }
  return { lo, hi }
}
