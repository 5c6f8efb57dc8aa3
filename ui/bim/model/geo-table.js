// The mesh measures of a read model in columns, one row per element row of
// its element table. `geoAt` gives back the measures as elementMetrics made them.
// The box is of the mesh's own 32-bit positions, so 32 bits hold it exactly.

const HAS = 1
const LP = 2
const OPEN = 4
const OPEN_TRUE = 8
// for readers of the columns beside geoAt
export const GEO_FLAGS = { HAS, LP, OPEN, OPEN_TRUE }

export function geoTable(n) {
  const g = {
    n,
    flags: new Uint8Array(n),
    V: new Float64Array(n),
    As: new Float64Array(n),
    At: new Float64Array(n),
    Ab: new Float64Array(n),
    Lp: null, // made for the first element with a plan length
    box: new Float32Array(n * 6),
    mv: new Map(),
    wide: new Map(),
  }
  function set(row, m) {
    let f = HAS
    g.V[row] = m.V
    g.As[row] = m.As
    g.At[row] = m.At
    g.Ab[row] = m.Ab
    for (let d = 0; d < 3; d++) {
      g.box[row * 6 + d] = m.min[d]
      g.box[row * 6 + 3 + d] = m.max[d]
    }
    // a box not of 32-bit values (measures made elsewhere) is kept as it is
    if (m.min.some((v, d) => Math.fround(v) !== v || Math.fround(m.max[d]) !== m.max[d]))
      g.wide.set(row, [m.min, m.max])
    if (m.Lp !== undefined) {
      f |= LP
      ;(g.Lp ||= new Float64Array(n))[row] = m.Lp
    }
    if (m.open !== undefined) f |= m.open ? OPEN | OPEN_TRUE : OPEN
    if (m.mv !== undefined) g.mv.set(row, m.mv)
    g.flags[row] = f
  }
  function done() {
    const transfer = []
    for (const v of Object.values(g)) if (ArrayBuffer.isView(v)) transfer.push(v.buffer)
    return { geo: g, transfer }
  }
  return { set, done }
}

// The measures of one row (null when it has none), keys in elementMetrics' order.
export function geoAt(g, row) {
  const f = g.flags[row]
  if (!(f & HAS)) return null
  const b = row * 6
  const wide = g.wide.get(row)
  const min = wide ? [...wide[0]] : [g.box[b], g.box[b + 1], g.box[b + 2]]
  const max = wide ? [...wide[1]] : [g.box[b + 3], g.box[b + 4], g.box[b + 5]]
  const m = {
    V: g.V[row],
    As: g.As[row],
    At: g.At[row],
    Ab: g.Ab[row],
    dx: max[0] - min[0],
    dy: max[1] - min[1],
    dz: max[2] - min[2],
    min,
    max,
  }
  if (f & LP) m.Lp = g.Lp[row]
  if (f & OPEN) m.open = (f & OPEN_TRUE) !== 0
  const mv = g.mv.get(row)
  if (mv !== undefined) m.mv = mv
  return m
}
