// Measures of one element's tessellated mesh: volume, areas by facing, box,
// plan path length and closure. Pure; runs in the reader's worker.

// Placement applied to a part (4 × 4, column-major). A mirroring placement
// (negative determinant) turns the triangles inside out, so their winding is
// reversed here to keep normals, areas and volumes facing the right way.
export function transformPart({ v, i, t }) {
  const n = (v.length / 6) | 0
  const pos = new Float32Array(n * 3)
  const nor = new Float32Array(n * 3)
  for (let k = 0; k < n; k++) {
    const x = v[k * 6], y = v[k * 6 + 1], z = v[k * 6 + 2] // prettier-ignore
    pos[k * 3] = t[0] * x + t[4] * y + t[8] * z + t[12]
    pos[k * 3 + 1] = t[1] * x + t[5] * y + t[9] * z + t[13]
    pos[k * 3 + 2] = t[2] * x + t[6] * y + t[10] * z + t[14]
    const a = v[k * 6 + 3], b = v[k * 6 + 4], c = v[k * 6 + 5] // prettier-ignore
    const nx = t[0] * a + t[4] * b + t[8] * c
    const ny = t[1] * a + t[5] * b + t[9] * c
    const nz = t[2] * a + t[6] * b + t[10] * c
    const len = Math.hypot(nx, ny, nz)
    if (len > 0) {
      nor[k * 3] = nx / len
      nor[k * 3 + 1] = ny / len
      nor[k * 3 + 2] = nz / len
    }
  }
  const det =
    t[0] * (t[5] * t[10] - t[9] * t[6]) -
    t[4] * (t[1] * t[10] - t[9] * t[2]) +
    t[8] * (t[1] * t[6] - t[5] * t[2])
  let idx = i instanceof Uint32Array ? i.slice() : Uint32Array.from(i)
  if (det < 0) {
    for (let k = 0; k + 2 < idx.length; k += 3) {
      const b = idx[k + 1]
      idx[k + 1] = idx[k + 2]
      idx[k + 2] = b
    }
  }
  return { pos, nor, idx }
}

function triCount(parts) {
  let n = 0
  for (const p of parts) n += (p.idx.length / 3) | 0
  return n
}

export function metricsFrom(parts, checkClosed = true) {
  const min = [Infinity, Infinity, Infinity]
  const max = [-Infinity, -Infinity, -Infinity]
  let As = 0, At = 0, Ab = 0, vol = 0, counted = 0 // prettier-ignore
  for (const { pos, idx } of parts) {
    for (let k = 0; k < pos.length; k += 3) {
      for (let d = 0; d < 3; d++) {
        const c = pos[k + d]
        if (c < min[d]) min[d] = c
        if (c > max[d]) max[d] = c
      }
    }
    for (let k = 0; k + 2 < idx.length; k += 3) {
      const a = idx[k] * 3, b = idx[k + 1] * 3, c = idx[k + 2] * 3 // prettier-ignore
      const ax = pos[a], ay = pos[a + 1], az = pos[a + 2] // prettier-ignore
      const ux = pos[b] - ax, uy = pos[b + 1] - ay, uz = pos[b + 2] - az // prettier-ignore
      const wx = pos[c] - ax, wy = pos[c + 1] - ay, wz = pos[c + 2] - az // prettier-ignore
      const cx = uy * wz - uz * wy
      const cy = uz * wx - ux * wz
      const cz = ux * wy - uy * wx
      const len = Math.hypot(cx, cy, cz)
      if (!(len > 0)) continue
      counted++
      const area = len / 2
      const up = cy / len
      if (up > 0.3) At += area
      else if (up < -0.3) Ab += area
      else As += area
      // a · (b × c) = a · ((b − a) × (c − a)): the same signed tetrahedron
      vol += (ax * cx + ay * cy + az * cz) / 6
    }
  }
  if (!counted) return null
  const g = {
    V: Math.abs(vol),
    As,
    At,
    Ab,
    dx: max[0] - min[0],
    dy: max[1] - min[1],
    dz: max[2] - min[2],
    min,
    max,
  }
  const Lp = planLength(parts)
  if (Lp > 0) g.Lp = Lp
  if (checkClosed && triCount(parts) < 40000) g.open = !isClosed(parts)
  return g
}

const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v))

export function planLength(parts) {
  let n = 0, sx = 0, sz = 0 // prettier-ignore
  for (const { pos } of parts) {
    for (let k = 0; k < pos.length; k += 3) {
      sx += pos[k]
      sz += pos[k + 2]
      n++
    }
  }
  if (n < 4) return 0
  const mx = sx / n
  const mz = sz / n
  let Sxx = 0, Szz = 0, Sxz = 0 // prettier-ignore
  for (const { pos } of parts) {
    for (let k = 0; k < pos.length; k += 3) {
      const x = pos[k] - mx
      const z = pos[k + 2] - mz
      Sxx += x * x
      Szz += z * z
      Sxz += x * z
    }
  }
  const th = 0.5 * Math.atan2(2 * Sxz, Sxx - Szz)
  const co = Math.cos(th)
  const si = Math.sin(th)
  const T = new Float64Array(n)
  const Sv = new Float64Array(n)
  let j = 0
  let t0 = Infinity, t1 = -Infinity, s0 = Infinity, s1 = -Infinity // prettier-ignore
  for (const { pos } of parts) {
    for (let k = 0; k < pos.length; k += 3) {
      const x = pos[k] - mx
      const z = pos[k + 2] - mz
      const t = x * co + z * si
      const s = -x * si + z * co
      T[j] = t
      Sv[j++] = s
      if (t < t0) t0 = t
      if (t > t1) t1 = t
      if (s < s0) s0 = s
      if (s > s1) s1 = s
    }
  }
  const L = t1 - t0
  const Wd = s1 - s0
  if (!(L > 0.5) || L < 3 * Wd) return 0
  const slice = (t, N) => Math.min(N - 1, Math.floor(((t - t0) / L) * N))

  // At most one fine slice per 8 vertices, so a slice holds whole cross-sections:
  // a slice with only one edge of a section would read its spread as 0, and the
  // centre line would then zigzag from edge to edge.
  const Nf = clamp(Math.round(L / 2), 2, Math.max(2, Math.min(400, Math.floor(n / 8))))
  const lo = new Float64Array(Nf).fill(Infinity)
  const hi = new Float64Array(Nf).fill(-Infinity)
  for (let k = 0; k < n; k++) {
    const b = slice(T[k], Nf)
    if (Sv[k] < lo[b]) lo[b] = Sv[k]
    if (Sv[k] > hi[b]) hi[b] = Sv[k]
  }
  const spreads = []
  for (let b = 0; b < Nf; b++) if (hi[b] >= lo[b]) spreads.push(hi[b] - lo[b])
  spreads.sort((a, b) => a - b)
  const w = spreads.length ? spreads[Math.floor(spreads.length / 2)] : Wd

  const N = clamp(Math.round(L / Math.max(2, 1.5 * w)), 2, 300)
  const st = new Float64Array(N)
  const ss = new Float64Array(N)
  const cnt = new Uint32Array(N)
  for (let k = 0; k < n; k++) {
    const b = slice(T[k], N)
    st[b] += T[k]
    ss[b] += Sv[k]
    cnt[b]++
  }
  const pts = []
  for (let b = 0; b < N; b++) if (cnt[b]) pts.push([st[b] / cnt[b], ss[b] / cnt[b]])
  if (pts.length < 2) return L
  pts[0][0] = t0
  pts[pts.length - 1][0] = t1
  let len = 0
  for (let k = 1; k < pts.length; k++) len += Math.hypot(pts[k][0] - pts[k - 1][0], pts[k][1] - pts[k - 1][1])
  return Math.round(len * 1000) / 1000
}

// Closed when every welded edge is used an even number of times, so parts
// touching along an edge still count as closed.
export function isClosed(parts) {
  const weld = new Map()
  const edges = new Map()
  for (const { pos, idx } of parts) {
    const ids = new Int32Array(pos.length / 3)
    for (let k = 0; k < ids.length; k++) {
      const key =
        Math.round(pos[k * 3] * 1e4) +
        ',' +
        Math.round(pos[k * 3 + 1] * 1e4) +
        ',' +
        Math.round(pos[k * 3 + 2] * 1e4)
      let w = weld.get(key)
      if (w === undefined) weld.set(key, (w = weld.size))
      ids[k] = w
    }
    for (let k = 0; k + 2 < idx.length; k += 3) {
      const a = ids[idx[k]], b = ids[idx[k + 1]], c = ids[idx[k + 2]] // prettier-ignore
      if (a === b || b === c || a === c) continue
      for (const [p, q] of [
        [a, b],
        [b, c],
        [c, a],
      ]) {
        const e = Math.min(p, q) * 4194304 + Math.max(p, q)
        edges.set(e, (edges.get(e) || 0) + 1)
      }
    }
  }
  for (const c of edges.values()) if (c % 2) return false
  return true
}

export const NO_STYLE = '(tanpa material)'

export function elementMetrics(parts, names) {
  const g = metricsFrom(parts)
  if (!g || !names || !names.length) return g
  const mv = {}
  parts.forEach((p, k) => {
    const m = metricsFrom([p], false)
    if (!m) return
    const key = names[k] || NO_STYLE
    mv[key] = (mv[key] || 0) + m.V
  })
  const keys = Object.keys(mv)
  if (keys.length >= 2) {
    g.mv = {}
    for (const k of keys) g.mv[k] = Math.round(mv[k] * 1e6) / 1e6
  }
  return g
}
