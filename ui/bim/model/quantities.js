// One element's quantity of a kind: base quantities first, then the mesh
// measures, then IFC attributes; and the sum over a group.
import { STEEL } from './mat-kind.js'
import { isMix } from './mix.js'

export const STEEL_DENSITY = 7850

const VOL = [/^NetVolume$/i, /^GrossVolume$/i, /^Volume$|^Volumen$/i, /volume|volumen/i]
const WALL_AREA = [/^NetSideArea$/i, /^GrossSideArea$/i]
const FLAT_AREA = [
  /^NetSurfaceArea$/i,
  /^NetArea$/i,
  /^GrossArea$/i,
  /^NetFootprintArea$/i,
  /^GrossFootprintArea$/i,
  /^Area$|^Fläche$/i,
  /^TopArea$/i,
]
const LENGTH = [/^Length$/i, /^Länge/i, /^NetLength$/i, /^GrossLength$/i, /^Span$/i]
const WEIGHT = [/^NetWeight$/i, /^GrossWeight$/i, /^Weight$/i, /gewicht|weight/i]
const THICK = [/^Thickness$/i, /^Depth$/i, /^NominalThickness$/i, /tebal/i]

// The first base quantity of the letter matching the first pattern that finds one.
export function baseQ(el, k, pats) {
  const q = (el.q || []).filter(x => x.k === k)
  for (const re of pats) {
    const hit = q.find(x => re.test(x.n))
    if (hit) return hit
  }
  return null
}

const named = (el, re) => (el.q || []).find(x => x.k === 'L' && re.test(x.n))
const pos = v => (Number.isFinite(v) && v > 0 ? v : 0)
const out = (v, src) => ({ v, src })

export function isVertical(el) {
  return (
    /^(IfcColumn|IfcPile|IfcDeepFoundation|IfcCaissonFoundation)$/i.test(el.cls || '') ||
    /^(Tiang|Cerucuk|Fondasi sumuran|Kolom)/.test(el.kat || '')
  )
}
const isWall = el => /^IfcWall/i.test(el.cls || '')

function volume(el, g) {
  const b = baseQ(el, 'V', VOL)
  if (b && b.v > 0) return out(b.v, 'qto')
  if (g && g.V > 0) return out(g.V, 'geo')
  const L = named(el, /^Length$/i)
  const W = named(el, /^Width$/i)
  const T = named(el, /^Thickness$/i) || named(el, /^Depth$/i)
  if (L && W && T && L.v * W.v * T.v > 0) return out(L.v * W.v * T.v, 'qto')
  return null
}

function area(el, g) {
  if (isWall(el)) {
    const b = baseQ(el, 'A', WALL_AREA)
    if (b && b.v > 0) return out(b.v, 'qto')
    const a = g ? wallArea(g) : 0
    return a > 0 ? out(a, 'geo') : null
  }
  const b = baseQ(el, 'A', FLAT_AREA)
  if (b && b.v > 0) return out(b.v, 'qto')
  const L = named(el, /^Length$/i)
  const W = named(el, /^Width$/i)
  if (L && W && L.v * W.v > 0) return out(L.v * W.v, 'qto')
  return g && g.At > 0 ? out(g.At, 'geo') : null
}

function length(el, g) {
  const b = baseQ(el, 'L', LENGTH)
  if (b) return b.v > 0 ? out(b.v, 'qto') : null
  if (el.bl > 0) return out(el.bl, 'attr')
  if (!g) return null
  const v = isVertical(el) ? g.dy : g.Lp > 0 ? g.Lp : Math.max(g.dx, g.dz)
  return v > 0 ? out(v, 'geo') : null
}

function weight(el, g) {
  const b = baseQ(el, 'W', WEIGHT)
  if (b) return out(b.v, 'qto')
  if (el.nd > 0 && el.bl > 0) return out(((STEEL_DENSITY * Math.PI) / 4) * el.nd * el.nd * el.bl, 'attr')
  const steel =
    /^Ifc(Reinforcing|Tendon)/i.test(el.cls || '') ||
    STEEL.test(el.mat || '') ||
    /baja|steel/i.test(el.kat || '')
  if (steel && g && g.V > 0) return out(g.V * STEEL_DENSITY, 'geo')
  return null
}

const geo = (g, f) => (g && g[f] > 0 ? out(g[f], 'geo') : null)

export function qValue(el, kind) {
  const g = el.g
  switch (kind) {
    case 'cnt':
      return out(1, 'count')
    case 'vol':
    case 'vol_t':
    case 'vol_kg':
      return volume(el, g)
    case 'area':
      return area(el, g)
    case 'top':
    case 'top_l':
      return geo(g, 'At') || area(el, g)
    case 'bot':
      return geo(g, 'Ab') || area(el, g)
    case 'side':
      return geo(g, 'As')
    case 'bot_prime':
    case 'bot_tack': {
      const on =
        kind === 'bot_tack' ? el.under === 'tack' : el.under === 'prime' || (isMix(el.kat) && !el.under)
      return on ? geo(g, 'Ab') || geo(g, 'At') || area(el, g) : null
    }
    case 'len':
    case 'len_n':
      return length(el, g)
    case 'dig': {
      if (!g) return null
      const base = g.Ab > 0 ? g.Ab : g.dx * g.dz
      const v = base * Math.min(3, Math.max(0.3, g.dy))
      return v > 0 ? out(v, 'geo') : null
    }
    case 'wt':
      return weight(el, g)
    case 'wt_t': {
      const w = weight(el, g)
      return w && out(w.v * 0.001, w.src)
    }
    default:
      return null
  }
}

export function groupValue(group, byId, kind) {
  let v = 0
  let missing = 0
  const src = []
  const partial = kind === 'bot_prime' || kind === 'bot_tack'
  // a Map or the state's element index, else a plain {id: element}
  const byKey = typeof byId?.get === 'function'
  for (const id of group.ids) {
    const el = byKey ? byId.get(id) : byId[id]
    const q = el ? qValue(el, kind) : null
    if (!q) {
      if (!partial) missing++
      continue
    }
    v += q.v
    if (!src.includes(q.src)) src.push(q.src)
  }
  return { v, missing, src }
}

export function section(el) {
  const g = el.g
  if (!g || !(g.dx > 0 && g.dy > 0 && g.dz > 0)) return null
  if (isVertical(el)) {
    const L = g.dy
    let b = Math.min(g.dx, g.dz)
    let h = Math.max(g.dx, g.dz)
    if (g.V > 0 && b * h * L > 1.2 * g.V) {
      const s = Math.sqrt(g.V / (b * h * L))
      b *= s
      h *= s
    }
    return { L, b, h }
  }
  const h = g.dy
  const q = named(el, /^(Length|Länge)$/i)
  const L = q && q.v > 0 ? q.v : g.Lp > 0 ? g.Lp : Math.max(g.dx, g.dz)
  let b = Math.min(g.dx, g.dz)
  if (g.V > 0 && L > 0 && h > 0) {
    const fit = Math.max(0.05, g.V / (L * h))
    if (fit < b) b = fit
  }
  return { L, b, h }
}

export function wallArea(g) {
  const t = Math.min(g.dx, g.dz)
  const len = g.Lp > 0 ? g.Lp : Math.max(g.dx, g.dz)
  if (g.V > 0 && t >= 0.05 && t <= 1.2 && len > 3 * t && g.dy > 0) {
    const a = g.V / t
    if (a <= (1.05 * g.As) / 2) return a
  }
  return pos(g.As) / 2
}

export function thickOf(el) {
  const b = baseQ(el, 'L', THICK)
  if (b && b.v > 0 && b.v < 2) return b.v
  const g = el.g
  if (g && g.V > 0) {
    const a = g.At > 0 ? g.At : g.Ab
    if (a > 0) return g.V / a
  }
  return 0
}
