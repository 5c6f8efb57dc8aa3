// Measures of one element's tessellated mesh: volume, areas by facing, box,
// path length and closure. Pure; runs in the reader's worker.

// Placement applied to a part (4 × 4, column-major). A mirroring placement
// (negative determinant) turns the triangles inside out, so their winding is
// reversed here to keep normals, areas and volumes facing the right way.
// `into` ({pos, nor, idx} of the right lengths, reused) receives the result in
// place of new arrays.
export function transformPart({ v, i, t }, into = null) {
  const n = (v.length / 6) | 0
  const pos = into ? into.pos : new Float32Array(n * 3)
  const nor = into ? into.nor : new Float32Array(n * 3)
  // the engine hands the matrix over as an object with indexed getters: read it once
  const m0 = +t[0], m1 = +t[1], m2 = +t[2], m4 = +t[4], m5 = +t[5], m6 = +t[6] // prettier-ignore
  const m8 = +t[8], m9 = +t[9], m10 = +t[10], m12 = +t[12], m13 = +t[13], m14 = +t[14] // prettier-ignore
  // A rigid placement (orthonormal rotation) keeps the engine's unit normals unit.
  const dot = (a, b, c, d, e, f) => a * d + b * e + c * f
  const rigid =
    Math.abs(dot(m0, m1, m2, m0, m1, m2) - 1) < 1e-9 &&
    Math.abs(dot(m4, m5, m6, m4, m5, m6) - 1) < 1e-9 &&
    Math.abs(dot(m8, m9, m10, m8, m9, m10) - 1) < 1e-9 &&
    Math.abs(dot(m0, m1, m2, m4, m5, m6)) < 1e-9 &&
    Math.abs(dot(m0, m1, m2, m8, m9, m10)) < 1e-9 &&
    Math.abs(dot(m4, m5, m6, m8, m9, m10)) < 1e-9
  matrix.set([m0, m1, m2, m4, m5, m6, m8, m9, m10, m12, m13, m14])
  placeVertices(v, pos, nor, n, rigid)
  const det = m0 * (m5 * m10 - m9 * m6) - m4 * (m1 * m10 - m9 * m2) + m8 * (m1 * m6 - m5 * m2)
  let idx
  if (into) (idx = into.idx).set(i)
  else idx = i instanceof Uint32Array ? i.slice() : Uint32Array.from(i)
  if (det < 0) {
    for (let k = 0; k + 2 < idx.length; k += 3) {
      const b = idx[k + 1]
      idx[k + 1] = idx[k + 2]
      idx[k + 2] = b
    }
  }
  return {
    pos,
    nor,
    idx,
    min: [out[0], out[1], out[2]],
    max: [out[3], out[4], out[5]],
    sx: out[6],
    sz: out[7],
  }
}

// transformPart's loops over the vertices, functions of typed arrays alone, so
// they stay optimised however often their caller runs: the placement comes in
// `matrix`, and the box of the stored (32-bit) positions and the plan sums
// planLength starts from (added in its order), taken on the way, go out in `out`.
// Positions and normals go in two loops: in one, the engine kept too few of
// the values in registers and the loop ran at half the speed.
const matrix = new Float64Array(12)
const out = new Float64Array(8)
function placeVertices(v, pos, nor, n, rigid) {
  placePositions(v, pos, n)
  // Math.min and Math.max made the box three times as fast as comparisons where
  // the vertices come along a path. They differ from comparisons only on NaN
  // (kept) and on which zero is kept of 0 and −0: a box with either is taken
  // again by comparisons.
  if (!(out[0] * out[1] * out[2] * out[3] * out[4] * out[5])) boxOf(pos, n)
  if (!rigid || !unitNormals(v, nor, n)) placeNormals(v, nor, n, rigid)
}

function placePositions(v, pos, n) {
  const m0 = matrix[0], m1 = matrix[1], m2 = matrix[2], m4 = matrix[3], m5 = matrix[4], m6 = matrix[5] // prettier-ignore
  const m8 = matrix[6], m9 = matrix[7], m10 = matrix[8], m12 = matrix[9], m13 = matrix[10], m14 = matrix[11] // prettier-ignore
  let x0 = Infinity, y0 = Infinity, z0 = Infinity, x1 = -Infinity, y1 = -Infinity, z1 = -Infinity // prettier-ignore
  let sx = 0, sz = 0 // prettier-ignore
  for (let k = 0; k < n; k++) {
    const x = v[k * 6], y = v[k * 6 + 1], z = v[k * 6 + 2] // prettier-ignore
    pos[k * 3] = m0 * x + m4 * y + m8 * z + m12
    pos[k * 3 + 1] = m1 * x + m5 * y + m9 * z + m13
    pos[k * 3 + 2] = m2 * x + m6 * y + m10 * z + m14
    const px = pos[k * 3], py = pos[k * 3 + 1], pz = pos[k * 3 + 2] // prettier-ignore
    x0 = Math.min(x0, px)
    x1 = Math.max(x1, px)
    y0 = Math.min(y0, py)
    y1 = Math.max(y1, py)
    z0 = Math.min(z0, pz)
    z1 = Math.max(z1, pz)
    sx += px
    sz += pz
  }
  keepBox(x0, y0, z0, x1, y1, z1)
  out[6] = sx
  out[7] = sz
}

// The box by comparisons, the first of equal values kept, NaN passed over.
function boxOf(pos, n) {
  let x0 = Infinity, y0 = Infinity, z0 = Infinity, x1 = -Infinity, y1 = -Infinity, z1 = -Infinity // prettier-ignore
  for (let k = 0; k < n; k++) {
    const px = pos[k * 3], py = pos[k * 3 + 1], pz = pos[k * 3 + 2] // prettier-ignore
    if (px < x0) x0 = px
    if (px > x1) x1 = px
    if (py < y0) y0 = py
    if (py > y1) y1 = py
    if (pz < z0) z0 = pz
    if (pz > z1) z1 = pz
  }
  keepBox(x0, y0, z0, x1, y1, z1)
}

// The box into out[0..5], its low corner first.
function keepBox(x0, y0, z0, x1, y1, z1) {
  out[0] = x0
  out[1] = y0
  out[2] = z0
  out[3] = x1
  out[4] = y1
  out[5] = z1
}

// A rigid placement's normals as they come, when every one of them stays a unit
// vector (the usual case): → whether they all did. Else placeNormals writes every one.
function unitNormals(v, nor, n) {
  const m0 = matrix[0], m1 = matrix[1], m2 = matrix[2], m4 = matrix[3], m5 = matrix[4], m6 = matrix[5] // prettier-ignore
  const m8 = matrix[6], m9 = matrix[7], m10 = matrix[8] // prettier-ignore
  let worst = 0
  for (let k = 0; k < n; k++) {
    const a = v[k * 6 + 3], b = v[k * 6 + 4], c = v[k * 6 + 5] // prettier-ignore
    const nx = m0 * a + m4 * b + m8 * c
    const ny = m1 * a + m5 * b + m9 * c
    const nz = m2 * a + m6 * b + m10 * c
    nor[k * 3] = nx
    nor[k * 3 + 1] = ny
    nor[k * 3 + 2] = nz
    // a NaN one makes worst NaN, and placeNormals does them all
    worst = Math.max(worst, Math.abs(nx * nx + ny * ny + nz * nz - 1))
  }
  return worst < 1e-6
}

// Every normal, a zero one where it has no direction.
function placeNormals(v, nor, n, rigid) {
  const m0 = matrix[0], m1 = matrix[1], m2 = matrix[2], m4 = matrix[3], m5 = matrix[4], m6 = matrix[5] // prettier-ignore
  const m8 = matrix[6], m9 = matrix[7], m10 = matrix[8] // prettier-ignore
  for (let k = 0; k < n; k++) {
    const a = v[k * 6 + 3], b = v[k * 6 + 4], c = v[k * 6 + 5] // prettier-ignore
    const nx = m0 * a + m4 * b + m8 * c
    const ny = m1 * a + m5 * b + m9 * c
    const nz = m2 * a + m6 * b + m10 * c
    const q = nx * nx + ny * ny + nz * nz
    if (rigid && Math.abs(q - 1) < 1e-6) {
      nor[k * 3] = nx
      nor[k * 3 + 1] = ny
      nor[k * 3 + 2] = nz
    } else if (q > 0) {
      const len = Math.sqrt(q)
      nor[k * 3] = nx / len
      nor[k * 3 + 1] = ny / len
      nor[k * 3 + 2] = nz / len
    } else nor[k * 3] = nor[k * 3 + 1] = nor[k * 3 + 2] = 0
  }
}

// metricsFrom's loop over one part's triangles, the running sums carried in and
// out (through `sums`), so the order of every addition stays that of one loop.
const sums = new Float64Array(5)
function facesOf(pos, idx, As, At, Ab, vol, counted) {
  for (let k = 0; k + 2 < idx.length; k += 3) {
    const a = idx[k] * 3, b = idx[k + 1] * 3, c = idx[k + 2] * 3 // prettier-ignore
    const ax = pos[a], ay = pos[a + 1], az = pos[a + 2] // prettier-ignore
    const ux = pos[b] - ax, uy = pos[b + 1] - ay, uz = pos[b + 2] - az // prettier-ignore
    const wx = pos[c] - ax, wy = pos[c + 1] - ay, wz = pos[c + 2] - az // prettier-ignore
    const cx = uy * wz - uz * wy
    const cy = uz * wx - ux * wz
    const cz = ux * wy - uy * wx
    const len = Math.sqrt(cx * cx + cy * cy + cz * cz)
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
  sums[0] = As
  sums[1] = At
  sums[2] = Ab
  sums[3] = vol
  sums[4] = counted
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
  for (const { pos, idx, min: pmin, max: pmax } of parts) {
    // a part placed by transformPart brings its box along
    if (pmin && pmax) {
      for (let d = 0; d < 3; d++) {
        if (pmin[d] < min[d]) min[d] = pmin[d]
        if (pmax[d] > max[d]) max[d] = pmax[d]
      }
    } else {
      for (let k = 0; k < pos.length; k += 3) {
        for (let d = 0; d < 3; d++) {
          const c = pos[k + d]
          if (c < min[d]) min[d] = c
          if (c > max[d]) max[d] = c
        }
      }
    }
    facesOf(pos, idx, As, At, Ab, vol, counted)
    As = sums[0]
    At = sums[1]
    Ab = sums[2]
    vol = sums[3]
    counted = sums[4]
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

// Scratch arrays reused from element to element (the reader measures one
// element at a time), so measuring many small meshes allocates next to nothing.
const scratch = {}
function buf(name, Type, n) {
  let b = scratch[name]
  if (!b || b.length < n) b = scratch[name] = new Type(Math.max(n, 2 * (b ? b.length : 0), 256))
  return b
}

// The passes of planLength over one part's positions, as functions of plain
// numbers and typed arrays (kept optimised whatever the caller), results in `acc`.
const acc = new Float64Array(4)

function sumsOf(pos, sx, sz) {
  for (let k = 0; k < pos.length; k += 3) {
    sx += pos[k]
    sz += pos[k + 2]
  }
  acc[0] = sx
  acc[1] = sz
}

function spreadOf(pos, mx, mz, Sxx, Szz, Sxz) {
  for (let k = 0; k < pos.length; k += 3) {
    const x = pos[k] - mx
    const z = pos[k + 2] - mz
    Sxx += x * x
    Szz += z * z
    Sxz += x * z
  }
  acc[0] = Sxx
  acc[1] = Szz
  acc[2] = Sxz
}

function rangeOf(pos, mx, mz, co, si, t0, t1, s0, s1) {
  for (let k = 0; k < pos.length; k += 3) {
    const x = pos[k] - mx
    const z = pos[k + 2] - mz
    const t = x * co + z * si
    const s = -x * si + z * co
    // by Math.min and Math.max, as in placeVertices. A NaN t comes only from a
    // NaN or infinite plan coordinate, which makes the mean or the direction NaN
    // and so every t: the path is 0 then, as it was by comparisons.
    t0 = Math.min(t0, t)
    t1 = Math.max(t1, t)
    s0 = Math.min(s0, s)
    s1 = Math.max(s1, s)
  }
  acc[0] = t0
  acc[1] = t1
  acc[2] = s0
  acc[3] = s1
}

// The cuts across the main direction the centre line is taken at: about one
// per metre and at least 16, so that a quarter circle is followed to well
// within 0.2 %; at most 400.
const cutsFor = L => clamp(Math.round(L), 16, 400)

// Where the triangles' edges cross the cuts (the planes t = t0 + (k + ½)·step):
// each cut section's extent across (s) and in height (y). The section is read
// off the surface itself, so it does not depend on where the vertices lie.
// Positions along the main direction are counted in cut spacings (cut k at k),
// so a triangle between two cuts, as most of a fine mesh are, is passed over at
// once: its three corners share one cut spacing, none of them on its cut.
// A corner's spacing is its position rounded down, a small integer (positions
// run from −½ to N − ½, the cuts being spread over the element's own length;
// a NaN one comes out 0 and crosses nothing), so the smallest and largest of
// them are taken without a branch: Math.min and Math.max branch, and which
// corner comes first is a coin toss.
function cutSections(pos, idx, mx, mz, co, si, t0, step, N, sLo, sHi, yLo, yHi) {
  const per = 1 / step
  for (let k = 0; k + 2 < idx.length; k += 3) {
    const a = idx[k] * 3, b = idx[k + 1] * 3, c = idx[k + 2] * 3 // prettier-ignore
    const xa = pos[a] - mx, za = pos[a + 2] - mz // prettier-ignore
    const xb = pos[b] - mx, zb = pos[b + 2] - mz // prettier-ignore
    const xc = pos[c] - mx, zc = pos[c + 2] - mz // prettier-ignore
    const ua = (xa * co + za * si - t0) * per - 0.5
    const ub = (xb * co + zb * si - t0) * per - 0.5
    const uc = (xc * co + zc * si - t0) * per - 0.5
    const ga = Math.floor(ua) | 0, gb = Math.floor(ub) | 0, gc = Math.floor(uc) | 0 // prettier-ignore
    if (ga === gb && ga === gc && ua !== ga && ub !== ga && uc !== ga) continue
    const sa = -xa * si + za * co, sb = -xb * si + zb * co, sc = -xc * si + zc * co // prettier-ignore
    const ya = pos[a + 1], yb = pos[b + 1], yc = pos[c + 1] // prettier-ignore
    crossings(ua, ga, sa, ya, ub, gb, sb, yb, N, sLo, sHi, yLo, yHi)
    crossings(ub, gb, sb, yb, uc, gc, sc, yc, N, sLo, sHi, yLo, yHi)
    crossings(uc, gc, sc, yc, ua, ga, sa, ya, N, sLo, sHi, yLo, yHi)
  }
}

// One edge's crossings of the cuts, from (u, s, y) at one end to the other, g
// each end's spacing. An edge from a NaN position crosses at NaN, which no
// comparison below keeps.
function crossings(up, gp, sp, yp, uq, gq, sq, yq, N, sLo, sHi, yLo, yHi) {
  if (up === uq) return
  // the smaller spacing, and the first cut at or after the lower end
  const d = gp - gq
  const m = d >> 31
  const g0 = gq + (d & m)
  let j0 = g0 + 1 - ((up === g0) | (uq === g0))
  let j1 = gp - (d & m)
  if (j0 < 0) j0 = 0
  if (j1 > N - 1) j1 = N - 1
  const inv = 1 / (uq - up)
  for (let j = j0; j <= j1; j++) {
    const f = (j - up) * inv
    const s = sp + f * (sq - sp)
    const y = yp + f * (yq - yp)
    if (s < sLo[j]) sLo[j] = s
    if (s > sHi[j]) sHi[j] = s
    if (y < yLo[j]) yLo[j] = y
    if (y > yHi[j]) yHi[j] = y
  }
}

// How far the element reaches beyond the centre line's two ends, along the
// directions leading out of them: the largest projection of the vertices beyond
// each end's cut. `e` holds, per end, the end's t, s and y and the direction's
// t, s and y (start, then end); results in acc[0] (start) and acc[1] (end).
function endReach(pos, mx, mz, co, si, e, ea, eb) {
  const ta = e[0], sa = e[1], ya = e[2], ua = e[3], va = e[4], wa = e[5] // prettier-ignore
  const tb = e[6], sb = e[7], yb = e[8], ub = e[9], vb = e[10], wb = e[11] // prettier-ignore
  for (let k = 0; k < pos.length; k += 3) {
    const x = pos[k] - mx
    const z = pos[k + 2] - mz
    const t = x * co + z * si
    if (t < ta) {
      const r = (t - ta) * ua + (-x * si + z * co - sa) * va + (pos[k + 1] - ya) * wa
      if (r > ea) ea = r
    } else if (t > tb) {
      const r = (t - tb) * ub + (-x * si + z * co - sb) * vb + (pos[k + 1] - yb) * wb
      if (r > eb) eb = r
    }
  }
  acc[0] = ea
  acc[1] = eb
}

// The plan direction out of the centre line's end e (f and g the points before
// it, g -1 when there is none), into out[at], out[at + 1]: the last stretch's
// direction turned on by half the turn from the stretch before, as the
// stretch's own direction is the tangent half-way along it.
function endTangent(ct, cs, e, f, g, out, at) {
  let u = ct[e] - ct[f]
  let v = cs[e] - cs[f]
  let l = Math.hypot(u, v)
  u /= l
  v /= l
  if (g >= 0) {
    const p = ct[f] - ct[g]
    const q = cs[f] - cs[g]
    const m = Math.hypot(p, q)
    u = 1.5 * u - (0.5 * p) / m
    v = 1.5 * v - (0.5 * q) / m
    l = Math.hypot(u, v)
    u /= l
    v /= l
  }
  out[at] = u
  out[at + 1] = v
}

// The median of a's first m values (m > 0).
function median(a, m) {
  const b = buf('med', Float64Array, m).subarray(0, m)
  b.set(a.subarray(0, m))
  return b.sort()[m >> 1]
}

// The length of a long element's path: its centre line followed through the
// bends in plan and up or down its grade, so a sloping pipe or beam is measured
// along its axis. 0 when the element is not long in plan.
export function planLength(parts) {
  let n = 0, sx = 0, sz = 0 // prettier-ignore
  // one part placed by transformPart brings its sums along (those of several
  // parts are not added part by part, which would round otherwise)
  if (parts.length === 1 && typeof parts[0].sx === 'number') {
    n = ((parts[0].pos.length + 2) / 3) | 0
    sx = parts[0].sx
    sz = parts[0].sz
  } else {
    for (const { pos } of parts) {
      sumsOf(pos, sx, sz)
      sx = acc[0]
      sz = acc[1]
      n += ((pos.length + 2) / 3) | 0
    }
  }
  if (n < 4) return 0
  const mx = sx / n
  const mz = sz / n
  let Sxx = 0, Szz = 0, Sxz = 0 // prettier-ignore
  for (const { pos } of parts) {
    spreadOf(pos, mx, mz, Sxx, Szz, Sxz)
    Sxx = acc[0]
    Szz = acc[1]
    Sxz = acc[2]
  }
  const th = 0.5 * Math.atan2(2 * Sxz, Sxx - Szz)
  const co = Math.cos(th)
  const si = Math.sin(th)
  // along (t) and across (s) the main direction; worked out again in each pass
  // below rather than kept, which would hold two doubles per vertex
  let t0 = Infinity, t1 = -Infinity, s0 = Infinity, s1 = -Infinity // prettier-ignore
  for (const { pos } of parts) {
    rangeOf(pos, mx, mz, co, si, t0, t1, s0, s1)
    t0 = acc[0]
    t1 = acc[1]
    s0 = acc[2]
    s1 = acc[3]
  }
  const L = t1 - t0
  const Wd = s1 - s0
  if (!(L > 0.5) || L < 3 * Wd) return 0

  // The centre of every cut section, with its width across the path and its height.
  const N = cutsFor(L)
  const step = L / N
  const sLo = buf('sLo', Float64Array, N).fill(Infinity, 0, N)
  const sHi = buf('sHi', Float64Array, N).fill(-Infinity, 0, N)
  const yLo = buf('yLo', Float64Array, N).fill(Infinity, 0, N)
  const yHi = buf('yHi', Float64Array, N).fill(-Infinity, 0, N)
  for (const { pos, idx } of parts) cutSections(pos, idx, mx, mz, co, si, t0, step, N, sLo, sHi, yLo, yHi)
  // kept in place: t, centre across, centre height, width across, height
  const ct = buf('ct', Float64Array, N)
  const cs = buf('cs', Float64Array, N)
  const cy = buf('cy', Float64Array, N)
  const cw = buf('cw', Float64Array, N)
  const ch = buf('ch', Float64Array, N)
  let m = 0
  for (let k = 0; k < N; k++) {
    if (!(sHi[k] >= sLo[k])) continue
    ct[m] = t0 + (k + 0.5) * step
    cs[m] = (sLo[k] + sHi[k]) / 2
    cy[m] = (yLo[k] + yHi[k]) / 2
    cw[m] = sHi[k] - sLo[k]
    ch[m++] = yHi[k] - yLo[k]
  }
  if (m < 2) return L
  // widths square to the path (the cut runs across it obliquely where it bends)
  for (let k = 0; k < m; k++) {
    const a = k > 0 ? k - 1 : 0
    const b = k < m - 1 ? k + 1 : m - 1
    cw[k] /= Math.hypot(1, (cs[b] - cs[a]) / (ct[b] - ct[a]))
  }
  // A cut through an end face, where the end is not square to the main
  // direction (a bend, a slope), holds only part of the section: its centre is
  // off the path, so such cuts near the ends are passed over.
  const w = median(cw, m)
  const h = median(ch, m)
  const zone = 2 * Math.max(w, h)
  const partial = k => cw[k] < 0.9 * w || ch[k] < 0.9 * h
  const most = Math.floor(m / 4)
  let i0 = 0
  let i1 = m - 1
  while (i0 < most && ct[i0] - t0 < zone && partial(i0)) i0++
  while (m - 1 - i1 < most && t1 - ct[i1] < zone && partial(i1)) i1--

  // The path in plan through the centres, and its grade: a straight fit of the
  // centres' heights along it (a member's posts or a varying section make the
  // heights scatter; a sloping pipe or beam rises evenly).
  const d = buf('d', Float64Array, m)
  d[0] = 0
  for (let k = i0 + 1; k <= i1; k++)
    d[k - i0] = d[k - i0 - 1] + Math.hypot(ct[k] - ct[k - 1], cs[k] - cs[k - 1])
  let md = 0
  let my = 0
  for (let k = i0; k <= i1; k++) {
    md += d[k - i0]
    my += cy[k]
  }
  md /= i1 - i0 + 1
  my /= i1 - i0 + 1
  let Sdd = 0
  let Sdy = 0
  for (let k = i0; k <= i1; k++) {
    Sdd += (d[k - i0] - md) * (d[k - i0] - md)
    Sdy += (d[k - i0] - md) * (cy[k] - my)
  }
  const grade = Sdd > 0 ? Sdy / Sdd : 0
  const rise = Math.hypot(1, grade)
  const D = d[i1 - i0]
  // out of each end along its tangent, falling or rising with the grade
  const e = buf('ends', Float64Array, 12)
  e[0] = ct[i0]
  e[1] = cs[i0]
  e[2] = my - grade * md
  endTangent(ct, cs, i0, i0 + 1, i0 + 2 <= i1 ? i0 + 2 : -1, e, 3)
  e[5] = -grade
  e[6] = ct[i1]
  e[7] = cs[i1]
  e[8] = e[2] + grade * D
  endTangent(ct, cs, i1, i1 - 1, i1 - 2 >= i0 ? i1 - 2 : -1, e, 9)
  e[11] = grade
  for (const k of [3, 4, 5, 9, 10, 11]) e[k] /= rise
  let ea = 0
  let eb = 0
  for (const { pos } of parts) {
    endReach(pos, mx, mz, co, si, e, ea, eb)
    ea = acc[0]
    eb = acc[1]
  }
  return Math.round((D * rise + ea + eb) * 1000) / 1000
}

// Closed when every welded edge is used as often in one direction as in the
// other: each face's neighbour runs along their shared edge the other way, so
// a shell wound inconsistently is not closed (its volume would be wrong), and
// parts touching along an edge still count as closed. Welded points are kept in
// an open-addressing table of typed arrays (no key strings, no packing limit).
// Engine meshes repeat each point for every face it bounds, so the welded
// points are a fraction of the vertices: their table starts small and grows.
const pow2 = n => {
  let c = 16
  while (c < n) c <<= 1
  return c
}
const pointHash = (x, y, z) => Math.imul(x, 73856093) ^ Math.imul(y, 19349663) ^ Math.imul(z, 83492791)

// The welded points' table grown to twice its size, rehashed: → its new size.
// (Top-level, so the loops below keep their tables in locals, not in a closure.)
function growWeld(cap, welded) {
  const keep = scratch.key.subarray(0, welded * 3).slice()
  cap <<= 1
  const key = buf('key', Int32Array, (cap / 2) * 3 + 3)
  key.set(keep)
  const slot = buf('slot', Int32Array, cap).fill(-1, 0, cap)
  for (let w = 0; w < welded; w++) {
    let h = pointHash(key[w * 3], key[w * 3 + 1], key[w * 3 + 2]) & (cap - 1)
    while (slot[h] >= 0) h = (h + 1) & (cap - 1)
    slot[h] = w
  }
  return cap
}

export function isClosed(parts) {
  let nv = 0
  let nt = 0
  for (const p of parts) {
    nv += p.pos.length / 3
    nt += (p.idx.length / 3) | 0
  }
  let cap = pow2(nv / 2)
  let slot = buf('slot', Int32Array, cap).fill(-1, 0, cap)
  // welded points' rounded coordinates, three by three
  let key = buf('key', Int32Array, (cap / 2) * 3 + 3)
  let welded = 0
  // every part's vertices as welded points, one run after the other
  const ids = buf('ids', Int32Array, nv)
  let at = 0
  for (const { pos } of parts) {
    const nvp = pos.length / 3
    for (let k = 0; k < nvp; k++) {
      // Math.floor(v + 0.5) is Math.round, several times cheaper in V8
      const x = Math.floor(pos[k * 3] * 1e4 + 0.5)
      const y = Math.floor(pos[k * 3 + 1] * 1e4 + 0.5)
      const z = Math.floor(pos[k * 3 + 2] * 1e4 + 0.5)
      let h = pointHash(x, y, z) & (cap - 1)
      for (;;) {
        const w = slot[h]
        if (w < 0) {
          slot[h] = welded
          key[welded * 3] = x
          key[welded * 3 + 1] = y
          key[welded * 3 + 2] = z
          ids[at + k] = welded++
          if (welded * 2 > cap) {
            cap = growWeld(cap, welded)
            slot = scratch.slot
            key = scratch.key
          }
          break
        }
        if (key[w * 3] === x && key[w * 3 + 1] === y && key[w * 3 + 2] === z) {
          ids[at + k] = w
          break
        }
        h = (h + 1) & (cap - 1)
      }
    }
    at += nvp
  }
  return balanced(parts, ids, welded, nt)
}

// Every welded edge used as often each way. The smaller end of each edge and
// the sign of its direction are worked out without a branch: the two ends'
// order is a coin toss from edge to edge, and a mispredicted branch on it cost
// more than all the rest of the loop. Few points (and fewer triangles than a
// 16-bit balance could overflow on): the balances in a square of every pair;
// else each edge listed under its smaller end, and each end's list balanced.
function balanced(parts, ids, W, nt) {
  if (W <= 256 && nt < 32768) return balancedSquare(parts, ids, W)
  const run = buf('run', Int32Array, W + 1).fill(0, 0, W + 1)
  let at = 0
  for (const { pos, idx } of parts) {
    countEdges(ids, at, idx, run)
    at += pos.length / 3
  }
  let s = 0
  for (let u = 0; u <= W; u++) {
    const c = run[u]
    run[u] = s
    s += c
  }
  const list = buf('list', Int32Array, s)
  at = 0
  for (const { pos, idx } of parts) {
    listEdges(ids, at, idx, run, list)
    at += pos.length / 3
  }
  // run[u] is now where u's list ends and the next one's begins
  return listsBalanced(run, list, buf('bal32', Int32Array, W).fill(0, 0, W), W)
}

// The smaller of a and b is b + (d & (d >> 31)) with d = a − b (ids are far
// below 2³⁰, so d cannot overflow); d >> 31 is −1 when a < b, else 0.
function balancedSquare(parts, ids, W) {
  const bal = buf('bal', Int16Array, 256 * 256).fill(0, 0, W * W)
  let unbalanced = 0
  let at = 0
  for (const { pos, idx } of parts) {
    for (let k = 0; k + 2 < idx.length; k += 3) {
      const a = ids[at + idx[k]], b = ids[at + idx[k + 1]], c = ids[at + idx[k + 2]] // prettier-ignore
      if (a === b || b === c || a === c) continue
      unbalanced += squareUse(bal, W, a, b) + squareUse(bal, W, b, c) + squareUse(bal, W, c, a)
    }
    at += pos.length / 3
  }
  return unbalanced === 0
}

// One use of the edge p → q in the square (+1 from the smaller point to the larger,
// −1 the other way): → how the number of unbalanced edges changes.
function squareUse(bal, W, p, q) {
  const d = p - q
  const m = d >> 31
  const e = (q + (d & m)) * W + (p - (d & m))
  const was = bal[e]
  const now = was - 1 - 2 * m
  bal[e] = now
  return (now !== 0) - (was !== 0)
}

// How many edges have each point as their smaller end, into `run`.
function countEdges(ids, at, idx, run) {
  for (let k = 0; k + 2 < idx.length; k += 3) {
    const a = ids[at + idx[k]], b = ids[at + idx[k + 1]], c = ids[at + idx[k + 2]] // prettier-ignore
    if (a === b || b === c || a === c) continue
    let d = a - b
    run[b + (d & (d >> 31))]++
    d = b - c
    run[c + (d & (d >> 31))]++
    d = c - a
    run[a + (d & (d >> 31))]++
  }
}

// Each edge under its smaller end, as larger end × 2 + (1 when it runs from the
// larger to the smaller): `run` from where each list starts to where it ends.
function listEdges(ids, at, idx, run, list) {
  for (let k = 0; k + 2 < idx.length; k += 3) {
    const a = ids[at + idx[k]], b = ids[at + idx[k + 1]], c = ids[at + idx[k + 2]] // prettier-ignore
    if (a === b || b === c || a === c) continue
    let d = a - b
    let m = d >> 31
    list[run[b + (d & m)]++] = ((a - (d & m)) << 1) | (m + 1)
    d = b - c
    m = d >> 31
    list[run[c + (d & m)]++] = ((b - (d & m)) << 1) | (m + 1)
    d = c - a
    m = d >> 31
    list[run[a + (d & m)]++] = ((c - (d & m)) << 1) | (m + 1)
  }
}

// Every point's list adds up to 0 for each larger end. `bal` (zero) is left zero
// when the answer is yes.
function listsBalanced(end, list, bal, W) {
  let from = 0
  for (let u = 0; u < W; u++) {
    const to = end[u]
    for (let k = from; k < to; k++) bal[list[k] >> 1] += 1 - ((list[k] & 1) << 1)
    for (let k = from; k < to; k++) if (bal[list[k] >> 1] !== 0) return false
    from = to
  }
  return true
}

// Volume of one part alone, or null when it holds no triangle of non-zero area.
function partVolume({ pos, idx }) {
  let v = 0
  let any = false
  for (let k = 0; k + 2 < idx.length; k += 3) {
    const a = idx[k] * 3, b = idx[k + 1] * 3, c = idx[k + 2] * 3 // prettier-ignore
    const ux = pos[b] - pos[a], uy = pos[b + 1] - pos[a + 1], uz = pos[b + 2] - pos[a + 2] // prettier-ignore
    const wx = pos[c] - pos[a], wy = pos[c + 1] - pos[a + 1], wz = pos[c + 2] - pos[a + 2] // prettier-ignore
    const cx = uy * wz - uz * wy
    const cy = uz * wx - ux * wz
    const cz = ux * wy - uy * wx
    if (!(cx || cy || cz)) continue
    any = true
    v += (pos[a] * cx + pos[a + 1] * cy + pos[a + 2] * cz) / 6
  }
  return any ? Math.abs(v) : null
}

export const NO_STYLE = '(tanpa material)'

export function elementMetrics(parts, names) {
  const g = metricsFrom(parts)
  if (!g || !names || !names.length) return g
  const keys = names.map(n => n || NO_STYLE)
  // one style for every part: no split to make
  if (keys.every(k => k === keys[0])) return g
  const mv = {}
  parts.forEach((p, k) => {
    const v = partVolume(p)
    if (v !== null) mv[keys[k]] = (mv[keys[k]] || 0) + v
  })
  const seen = Object.keys(mv)
  if (seen.length >= 2) {
    g.mv = {}
    for (const k of seen) g.mv[k] = Math.round(mv[k] * 1e6) / 1e6
  }
  return g
}
