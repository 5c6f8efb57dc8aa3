// Unit factors to SI from the project's unit assignment.
import { code, line, listIds, num, ref, refs, text } from './values.js'

export const PREFIX = {
  EXA: 1e18,
  PETA: 1e15,
  TERA: 1e12,
  GIGA: 1e9,
  MEGA: 1e6,
  KILO: 1e3,
  HECTO: 1e2,
  DECA: 10,
  DECI: 0.1,
  CENTI: 0.01,
  MILLI: 1e-3,
  MICRO: 1e-6,
  NANO: 1e-9,
  PICO: 1e-12,
}

// Factor of one SI unit by prefix and name; null for a unit without a name.
export function siFactor(prefix, name) {
  if (!name) return null
  const p = PREFIX[String(prefix || '').toUpperCase()] ?? 1
  const n = String(name).toUpperCase()
  if (n === 'METRE') return p
  if (n === 'SQUARE_METRE') return p * p
  if (n === 'CUBIC_METRE') return p * p * p
  if (n === 'GRAM') return p * 0.001
  return p
}

// Factor of a unit entity (SI or conversion based), at most 5 levels deep.
// `read`: the unit's line when the caller holds it already.
export function unitFactor(api, mid, id, depth = 0, cache, read = null) {
  if (!id || depth > 5) return null
  if (cache && cache.has(id)) return cache.get(id)
  const u = read || line(api, mid, id)
  let f = null
  if (u) {
    if (u.ConversionFactor) {
      const mwu = line(api, mid, ref(u.ConversionFactor))
      const v = mwu ? num(mwu.ValueComponent) : NaN
      if (Number.isFinite(v)) {
        const inner = ref(mwu.UnitComponent)
        const fi = inner ? unitFactor(api, mid, inner, depth + 1, cache) : 1
        f = fi == null ? null : v * fi
      }
    } else if (u.Name != null) {
      f = siFactor(text(u.Prefix), text(u.Name))
    }
  }
  if (cache) cache.set(id, f)
  return f
}

const label = u => text(u.Prefix) + text(u.Name)

const SLOT = { LENGTHUNIT: 'len', AREAUNIT: 'area', VOLUMEUNIT: 'vol', MASSUNIT: 'mass' }

export function readUnits(api, W, mid, cache = new Map()) {
  const projects = listIds(api, W, mid, code(W, 'IFCPROJECT'))
  if (!projects.length) {
    return {
      units: { len: 1, area: 1, vol: 1, mass: 1, names: { len: '', area: '', vol: '', mass: '' } },
      project: undefined,
    }
  }
  const p = line(api, mid, projects[0]) || {}
  const units = {
    len: 1,
    area: null,
    vol: null,
    mass: 0.001,
    names: { len: '', area: '', vol: '', mass: '' },
  }
  const ua = line(api, mid, ref(p.UnitsInContext))
  for (const uid of refs(ua?.Units)) {
    const u = line(api, mid, uid)
    const slot = u && SLOT[text(u.UnitType).toUpperCase()]
    if (!slot) continue
    const f = unitFactor(api, mid, uid, 0, cache, u)
    if (f == null || !Number.isFinite(f)) continue
    units[slot] = f
    units.names[slot] = label(u)
  }
  if (units.area == null) units.area = units.len * units.len
  if (units.vol == null) units.vol = units.len * units.len * units.len
  return { units, project: text(p.LongName) || text(p.Name) }
}
