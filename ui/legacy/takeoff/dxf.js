// ASCII DXF reader: measures each model-space layer of the ENTITIES section (length,
// enclosed area, objects, inserts per block). One pass over the text, no split into
// lines, so a drawing of tens of megabytes stays near its own size in memory.

// Metres per drawing unit, by $INSUNITS.
export const DXU = {
  1: [0.0254, 'inci'],
  2: [0.3048, 'kaki'],
  4: [0.001, 'mm'],
  5: [0.01, 'cm'],
  6: [1, 'm'],
}

export const ERR_BIN = 'File DXF biner belum didukung. Simpan ulang sebagai DXF ASCII.'
export const ERR_NOENT = 'Bagian ENTITIES tidak ditemukan. Pastikan file berformat DXF.'

// A number field; anything unreadable counts as 0, never NaN.
const fnum = v => {
  const x = parseFloat(v)
  return Number.isFinite(x) ? x : 0
}

// The leading integer of the code line text[i, n), or NaN.
function codeAt(s, i, n) {
  while (i < n && (s.charCodeAt(i) === 32 || s.charCodeAt(i) === 9)) i++
  let neg = false
  if (s.charCodeAt(i) === 45) {
    neg = true
    i++
  }
  let v = 0,
    digits = 0
  for (; i < n; i++) {
    const c = s.charCodeAt(i) - 48
    if (c < 0 || c > 9) break
    v = v * 10 + c
    digits++
  }
  return digits ? (neg ? -v : v) : NaN
}

// Pairs of (code, trimmed value), read in place from the text: each(code, value) is
// called per pair until it returns true.
function eachPair(text, each) {
  let at = 0
  const end = text.length
  while (at < end) {
    let nl = text.indexOf('\n', at)
    if (nl < 0) nl = end
    const code = codeAt(text, at, nl)
    at = nl + 1
    if (at > end) return
    nl = text.indexOf('\n', at)
    if (nl < 0) nl = end
    let a = at,
      z = nl
    while (a < z && text.charCodeAt(a) <= 32) a++
    while (z > a && text.charCodeAt(z - 1) <= 32) z--
    at = nl + 1
    if (Number.isNaN(code)) continue
    if (each(code, text.slice(a, z))) return
  }
}

function layerOf(map, name) {
  let L = map.get(name)
  if (!L) {
    // Block names come from the file: counted in a Map, made an object at the end.
    L = { n: name, len: 0, area: 0, cnt: 0, cl: 0, blk: new Map() }
    map.set(name, L)
  }
  return L
}

// Sweep in degrees of an arc from a0 to a1, in (0, 360]; equal angles are a full circle.
// Arithmetic, so an angle of 1e20 cannot keep a loop turning.
export function arcSweep(a0, a1) {
  const d = (a1 - a0) % 360
  if (Number.isNaN(d)) return NaN
  return d > 0 ? d : d + 360
}

// \U+XXXX escapes of R12-era text (characters outside the drawing's code page).
const unescapeU = v =>
  v.includes('\\U+') ? v.replace(/\\U\+([0-9A-Fa-f]{4})/g, (_, h) => String.fromCharCode(parseInt(h, 16))) : v

// Windows code pages a $DWGCODEPAGE value can name, as TextDecoder labels.
const CODEPAGES = {
  ANSI_874: 'windows-874',
  ANSI_932: 'shift_jis',
  ANSI_936: 'gbk',
  ANSI_949: 'euc-kr',
  ANSI_950: 'big5',
  ANSI_1250: 'windows-1250',
  ANSI_1251: 'windows-1251',
  ANSI_1252: 'windows-1252',
  ANSI_1253: 'windows-1253',
  ANSI_1254: 'windows-1254',
  ANSI_1255: 'windows-1255',
  ANSI_1256: 'windows-1256',
  ANSI_1257: 'windows-1257',
  ANSI_1258: 'windows-1258',
}

// Length of the valid UTF-8 sequence at b[i] (a byte of 0x80 or more), 0 when there is none.
function utf8Len(b, i) {
  const c = b[i],
    n = b.length
  const cont = k => i + k < n && (b[i + k] & 0xc0) === 0x80
  if (c >= 0xc2 && c <= 0xdf) return cont(1) ? 2 : 0
  if (c >= 0xe0 && c <= 0xef) {
    const d = b[i + 1]
    if (c === 0xe0 ? d < 0xa0 : c === 0xed ? d > 0x9f : false) return 0
    return cont(1) && cont(2) ? 3 : 0
  }
  if (c >= 0xf0 && c <= 0xf4) {
    const d = b[i + 1]
    if (c === 0xf0 ? d < 0x90 : c === 0xf4 ? d > 0x8f : false) return 0
    return cont(1) && cont(2) && cont(3) ? 4 : 0
  }
  return 0
}

// UTF-8 where the bytes are UTF-8, the code page's reading for every run that is not.
function utf8Or(b, label) {
  const utf8 = new TextDecoder('utf-8'),
    cp = new TextDecoder(label)
  let out = '',
    from = 0,
    i = 0
  while (i < b.length) {
    if (b[i] < 0x80) i++
    else {
      const len = utf8Len(b, i)
      if (len) {
        i += len
        continue
      }
      let j = i + 1
      while (j < b.length && b[j] >= 0x80 && !utf8Len(b, j)) j++
      out += utf8.decode(b.subarray(from, i)) + cp.decode(b.subarray(i, j))
      from = i = j
    }
  }
  return out + utf8.decode(b.subarray(from))
}

// Bytes of a drawing to text: UTF-16 or UTF-8 by a byte-order mark. Drawings before 2007
// ($ACADVER below AC1021) are written in the code page their header names ($DWGCODEPAGE),
// Windows-1252 when it names none; later ones in UTF-8, in which bytes that are no UTF-8
// are read in that code page too. Text without a version is UTF-8 when all of it is.
export function dxfText(bytes) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes)
  if (b[0] === 0xff && b[1] === 0xfe) return new TextDecoder('utf-16le').decode(b)
  if (b[0] === 0xfe && b[1] === 0xff) return new TextDecoder('utf-16be').decode(b)
  if (b[0] === 0xef && b[1] === 0xbb && b[2] === 0xbf) return new TextDecoder('utf-8').decode(b.subarray(3))
  const head = new TextDecoder('latin1').decode(b.subarray(0, 1 << 16))
  const cp = /\$DWGCODEPAGE\s*\r?\n\s*3\s*\r?\n\s*(\S+)/i.exec(head)?.[1].toUpperCase()
  const label = cp && Object.hasOwn(CODEPAGES, cp) ? CODEPAGES[cp] : 'windows-1252'
  const ver = /\$ACADVER\s*\r?\n\s*1\s*\r?\n\s*(AC\d{4})/i.exec(head)?.[1].toUpperCase()
  if (ver && ver < 'AC1021') return new TextDecoder(label).decode(b)
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(b)
  } catch {
    return ver ? utf8Or(b, label) : new TextDecoder(label).decode(b)
  }
}

// Length and signed area (shoelace plus bulge segments) of a vertex run [x, y, bulge,
// exact area between a piece's chord and its curve, when it is one].
export function polyMeasure(vs, closed) {
  let len = 0,
    area = 0
  const m = vs.length
  const segs = closed ? m : m - 1
  for (let i = 0; i < segs; i++) {
    const a = vs[i],
      b = vs[(i + 1) % m]
    const dx = b[0] - a[0],
      dy = b[1] - a[1]
    const c = Math.hypot(dx, dy)
    area += (a[0] * b[1] - b[0] * a[1]) / 2 + (a[3] || 0)
    const bu = a[2] || 0
    if (!bu || !c) {
      len += c
      continue
    }
    const th = 4 * Math.atan(Math.abs(bu))
    const r = c / (2 * Math.sin(th / 2))
    len += r * th
    area += ((Math.sign(bu) * r * r) / 2) * (th - Math.sin(th))
  }
  return { len, area }
}

const first = (e, code) => {
  const i = e.c.indexOf(code)
  return i < 0 ? undefined : e.v[i]
}
const fv = (e, code) => fnum(first(e, code))

// An arc from its centre as a bulge segment: start point, end point, bulge.
function arcVerts(cx, cy, r, a0, a1, ccw) {
  const rad = Math.PI / 180
  // Clockwise hatch arcs keep their angles mirrored about the x axis.
  if (!ccw) {
    a0 = -a0
    a1 = -a1
  }
  const sweep = ccw ? arcSweep(a0, a1) : arcSweep(a1, a0)
  const p0 = [cx + r * Math.cos(a0 * rad), cy + r * Math.sin(a0 * rad)]
  const bu = Math.tan((sweep * rad) / 4) * (ccw ? 1 : -1)
  if (sweep >= 360) {
    // A full circle: two half circles.
    const p1 = [cx - (p0[0] - cx), cy - (p0[1] - cy)]
    return [
      [p0[0], p0[1], ccw ? 1 : -1],
      [p1[0], p1[1], ccw ? 1 : -1],
    ]
  }
  return [[p0[0], p0[1], bu]]
}

// An elliptic edge as a fine polygon (for nesting tests); each piece carries the exact
// area between its chord and the curve (Green's theorem), so the area stays exact.
function ellipseVerts(cx, cy, mx, my, ratio, a0, a1, ccw) {
  const rad = Math.PI / 180
  if (!ccw) [a0, a1] = [360 - a1, 360 - a0]
  // Stored angles are geometric; the curve is walked by its parameter.
  const param = a => Math.atan2(Math.sin(a * rad) / (ratio || 1), Math.cos(a * rad))
  let t0 = param(a0),
    t1 = param(a1)
  while (t1 <= t0) t1 += 2 * Math.PI
  const steps = Math.max(8, Math.ceil(((t1 - t0) / rad) * 2))
  const ts = []
  for (let k = 0; k <= steps; k++) ts.push(t0 + ((t1 - t0) * k) / steps)
  if (!ccw) ts.reverse()
  const bx = -my * ratio,
    by = mx * ratio
  const at = t => [cx + mx * Math.cos(t) + bx * Math.sin(t), cy + my * Math.cos(t) + by * Math.sin(t)]
  const cCA = cx * my - cy * mx,
    cCB = cx * by - cy * bx,
    cAB = mx * by - my * bx
  const out = []
  for (let k = 0; k < steps; k++) {
    const [u, w] = [ts[k], ts[k + 1]]
    const p = at(u),
      q = at(w)
    const exact = (cCA * (Math.cos(w) - Math.cos(u)) + cCB * (Math.sin(w) - Math.sin(u)) + cAB * (w - u)) / 2
    out.push([p[0], p[1], 0, exact - (p[0] * q[1] - q[0] * p[1]) / 2])
  }
  return out
}

// One boundary path of a hatch, read from pair index i; returns the vertex run and the
// index after it.
function hatchPath(e, i) {
  const C = e.c,
    V = e.v
  const flag = fnum(V[i])
  i++
  const vs = []
  if (flag & 2) {
    let bulged = 0,
      nv = 0
    for (; i < C.length && C[i] !== 93; i++) if (C[i] === 72) bulged = fnum(V[i])
    if (i < C.length) nv = fnum(V[i++])
    for (let k = 0; k < nv && i < C.length;) {
      if (C[i] === 10) {
        const v = [fnum(V[i]), 0, 0]
        i++
        if (C[i] === 20) v[1] = fnum(V[i++])
        if (bulged && C[i] === 42) v[2] = fnum(V[i++])
        vs.push(v)
        k++
      } else if (C[i] === 92 || C[i] === 97) break
      else i++
    }
  } else {
    let ne = 0
    if (C[i] === 93) ne = fnum(V[i++])
    for (let k = 0; k < ne && i < C.length; k++) {
      while (i < C.length && C[i] !== 72) i++
      const type = fnum(V[i++])
      const at = {}
      // An edge's fields run until the next edge, its source objects or the next path.
      while (i < C.length && C[i] !== 72 && C[i] !== 97 && C[i] !== 92) {
        if (type === 4 && (C[i] === 10 || C[i] === 20 || C[i] === 11 || C[i] === 21)) {
          ;(at['p' + C[i]] ||= []).push(fnum(V[i]))
        } else if (!(C[i] in at)) at[C[i]] = fnum(V[i])
        i++
      }
      if (type === 1) vs.push([at[10] || 0, at[20] || 0, 0])
      else if (type === 2)
        vs.push(...arcVerts(at[10] || 0, at[20] || 0, at[40] || 0, at[50] || 0, at[51] || 0, at[73] !== 0))
      else if (type === 3)
        vs.push(
          ...ellipseVerts(
            at[10] || 0,
            at[20] || 0,
            at[11] || 0,
            at[21] || 0,
            at[40] || 0,
            at[50] || 0,
            at[51] || 0,
            at[73] !== 0,
          ),
        )
      else if (type === 4) {
        // Fit points when given, else the control polygon.
        const xs = at.p11?.length ? at.p11 : at.p10 || [],
          ys = at.p11?.length ? at.p21 : at.p20 || []
        for (let q = 0; q < xs.length - 1; q++) vs.push([xs[q], ys[q] || 0, 0])
      }
    }
  }
  while (i < C.length && C[i] !== 92 && C[i] !== 75) i++
  return { vs, flag, i }
}

function inside(pt, vs) {
  let c = false
  for (let i = 0, j = vs.length - 1; i < vs.length; j = i++) {
    const a = vs[i],
      b = vs[j]
    if (a[1] > pt[1] !== b[1] > pt[1] && pt[0] < ((b[0] - a[0]) * (pt[1] - a[1])) / (b[1] - a[1]) + a[0])
      c = !c
  }
  return c
}

// Filled area of a hatch: its boundary paths by nesting depth, as its style says
// (0 alternate, 1 outermost ring with its first islands, 2 outermost only).
export function hatchArea(e) {
  const paths = []
  const C = e.c
  let i = C.indexOf(91)
  if (i < 0) return 0
  const np = fnum(e.v[i])
  i++
  for (let k = 0; k < np; k++) {
    while (i < C.length && C[i] !== 92) i++
    if (i >= C.length) break
    const p = hatchPath(e, i)
    i = p.i
    if (p.vs.length >= 2) paths.push({ ...p, a: Math.abs(polyMeasure(p.vs, true).area) })
  }
  const style = fv(e, 75)
  let area = 0
  for (const p of paths) {
    const pt = p.vs[0]
    const depth = paths.filter(q => q !== p && q.a > p.a && inside(pt, q.vs)).length
    if (style === 2 && depth > 0) continue
    if (style === 1 && depth > 1) continue
    area += depth % 2 ? -p.a : p.a
  }
  return Math.max(0, area)
}

// Adds one measured object to its layer, unless a figure of it is not finite (coordinates
// near the limits of a double): then it is left out and counted in `bad`.
function add(L, res, len, area, closed) {
  if (!Number.isFinite(len) || !Number.isFinite(area)) {
    res.bad++
    return
  }
  L.len += len
  L.area += area
  L.cnt++
  if (closed) L.cl++
}

function measure(e, map, res, poly) {
  const t = e.t
  // The vertices and end of an old-style polyline belong to it, not objects of their own.
  if (t !== 'VERTEX' && t !== 'SEQEND') res.n++
  if (first(e, 67) === '1') {
    if (t !== 'VERTEX' && t !== 'SEQEND') res.skip++
    return
  }
  const layer = () => layerOf(map, unescapeU(first(e, 8) ?? '0'))
  if (t === 'LINE') {
    add(layer(), res, Math.hypot(fv(e, 11) - fv(e, 10), fv(e, 21) - fv(e, 20)), 0, false)
  } else if (t === 'LWPOLYLINE') {
    const vs = []
    for (let i = 0; i < e.c.length; i++) {
      const c = e.c[i]
      if (c === 10) vs.push([fnum(e.v[i]), 0, 0])
      else if (vs.length && c === 20) vs[vs.length - 1][1] = fnum(e.v[i])
      else if (vs.length && c === 42) vs[vs.length - 1][2] = fnum(e.v[i])
    }
    addPoly(layer(), res, vs, fv(e, 70) & 1)
  } else if (t === 'POLYLINE') {
    const f = fv(e, 70)
    poly.open = f & 80 ? { skip: true } : { L: layer(), closed: f & 1, vs: [] }
  } else if (t === 'VERTEX') {
    if (poly.open && !poly.open.skip) poly.open.vs.push([fv(e, 10), fv(e, 20), fv(e, 42)])
  } else if (t === 'SEQEND') {
    const p = poly.open
    poly.open = null
    if (p && !p.skip) addPoly(p.L, res, p.vs, p.closed)
  } else if (t === 'ARC') {
    add(layer(), res, (fv(e, 40) * arcSweep(fv(e, 50), fv(e, 51)) * Math.PI) / 180, 0, false)
  } else if (t === 'CIRCLE') {
    const r = fv(e, 40)
    add(layer(), res, 2 * Math.PI * r, Math.PI * r * r, true)
  } else if (t === 'INSERT') {
    const b = unescapeU(first(e, 2) || '?')
    const L = layer()
    L.blk.set(b, (L.blk.get(b) || 0) + 1)
  } else if (t === 'HATCH') {
    add(layer(), res, 0, hatchArea(e), true)
  }
}

function addPoly(L, res, vs, closed) {
  if (vs.length < 2) return
  const m = polyMeasure(vs, closed)
  add(L, res, m.len, closed ? Math.abs(m.area) : 0, closed)
}

// text → {ins, L: layers by name, skip, n, bad (objects left out for figures out of
// range)} or {err}.
export function dxfParse(text) {
  text = String(text ?? '')
  if (text.startsWith('AutoCAD Binary DXF')) return { err: ERR_BIN }
  let ins = 0,
    insSeen = false,
    wantIns = false,
    prev = null,
    inEnt = false,
    sections = 0
  const map = new Map()
  const res = { ins: 0, L: [], skip: 0, n: 0, bad: 0 }
  const poly = { open: null }
  let e = null
  eachPair(text, (code, v) => {
    if (!inEnt) {
      if (wantIns) {
        if (code === 70) ins = fnum(v)
        wantIns = false
      }
      if (!insSeen && code === 9 && v === '$INSUNITS') {
        insSeen = true
        wantIns = true
      }
      if (code === 0 && v === 'SECTION') sections++
      if (code === 2 && v === 'ENTITIES' && prev === 'SECTION') inEnt = true
      prev = v
      return false
    }
    if (code === 0) {
      if (e) measure(e, map, res, poly)
      e = null
      if (v === 'ENDSEC') return true
      e = { t: v, c: [], v: [] }
    } else if (e) {
      e.c.push(code)
      e.v.push(v)
    }
    return false
  })
  if (e) measure(e, map, res, poly)
  // A drawing of sections without ENTITIES (only block definitions) has an empty model
  // space; only text that has no section at all is not a DXF.
  if (!inEnt && !sections) return { err: ERR_NOENT }
  res.ins = ins
  res.L = [...map.values()].sort((a, b) => a.n.localeCompare(b.n))
  for (const L of res.L) L.blk = Object.fromEntries(L.blk)
  return res
}
