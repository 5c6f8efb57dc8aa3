// Property sets and element quantities, read once per relation.
import { WANTED } from './grade.js'
import { unitFactor } from './units.js'
import { clsUpper, code, line, listIds, num, ref, refs, text, val } from './values.js'

// Selected single values of one property set: [[name, value]], first of a name kept.
// Dimensions a property set states (NominalLength, …) are properties, never base
// quantities: those come only from element quantity sets.
export function readPset(api, mid, ps) {
  const P = []
  const seen = new Set()
  for (const pid of refs(ps.HasProperties)) {
    const p = line(api, mid, pid)
    if (!p || clsUpper(api, p.type) !== 'IFCPROPERTYSINGLEVALUE') continue
    const name = text(p.Name)
    const v = val(p.NominalValue)
    if (v == null || String(v).trim() === '') continue
    if (!WANTED.test(name) || seen.has(name)) continue
    seen.add(name)
    P.push([name, v])
  }
  return P
}

const KIND = {
  IFCQUANTITYVOLUME: ['V', 'VolumeValue', 'vol'],
  IFCQUANTITYAREA: ['A', 'AreaValue', 'area'],
  IFCQUANTITYLENGTH: ['L', 'LengthValue', 'len'],
  IFCQUANTITYCOUNT: ['C', 'CountValue', null],
  IFCQUANTITYWEIGHT: ['W', 'WeightValue', 'mass'],
}

// Base quantities of one element quantity set, complex quantities opened to 4 levels.
export function readQuantities(api, mid, ids, units, setName, unitCache, out = [], depth = 0) {
  for (const qid of ids) {
    const q = line(api, mid, qid)
    if (!q) continue
    const cls = clsUpper(api, q.type)
    if (cls === 'IFCPHYSICALCOMPLEXQUANTITY') {
      if (depth < 4)
        readQuantities(api, mid, refs(q.HasQuantities), units, setName, unitCache, out, depth + 1)
      continue
    }
    const kind = KIND[cls]
    if (!kind) continue
    const raw = num(q[kind[1]])
    if (!Number.isFinite(raw)) continue
    let f = kind[2] ? units[kind[2]] : 1
    const own = ref(q.Unit)
    if (own) {
      const uf = unitFactor(api, mid, own, 0, unitCache)
      if (uf != null && Number.isFinite(uf)) f = uf
    }
    out.push({ n: text(q.Name).trim(), k: kind[0], v: raw * f, set: setName })
  }
  return out
}

// An object's list so far followed by one relation's: the relation's own list while it
// is the first (shared by its objects, so never changed in place afterwards).
const joined = (had, list) => (had ? had.concat(list) : list)

// Walks every property-definition relation once: quantities and selected
// properties per related object.
export function readDefinitions(api, W, mid, units, unitCache) {
  const qty = new Map()
  const props = new Map()
  for (const rid of listIds(api, W, mid, code(W, 'IFCRELDEFINESBYPROPERTIES'))) {
    const r = line(api, mid, rid)
    if (!r) continue
    const d = line(api, mid, ref(r.RelatingPropertyDefinition))
    if (!d) continue
    const cls = clsUpper(api, d.type)
    const objs = refs(r.RelatedObjects)
    if (cls === 'IFCELEMENTQUANTITY') {
      const list = readQuantities(api, mid, refs(d.Quantities), units, text(d.Name), unitCache)
      if (!list.length) continue
      for (const o of objs) qty.set(o, joined(qty.get(o), list))
    } else if (cls === 'IFCPROPERTYSET') {
      const P = readPset(api, mid, d)
      if (P.length) for (const o of objs) props.set(o, joined(props.get(o), P))
    }
  }
  return { qty, props }
}

// Properties of a type object's own sets (cached per type).
export function typeProps(api, mid, tid, cache) {
  if (cache.has(tid)) return cache.get(tid)
  let P = []
  try {
    const t = line(api, mid, tid)
    const seen = new Set()
    for (const sid of refs(t?.HasPropertySets)) {
      const s = line(api, mid, sid)
      if (!s || clsUpper(api, s.type) !== 'IFCPROPERTYSET') continue
      for (const [n, v] of readPset(api, mid, s)) {
        if (seen.has(n)) continue
        seen.add(n)
        P.push([n, v])
      }
    }
  } catch {
    P = []
  }
  cache.set(tid, P)
  return P
}

// An object's properties: first value of a name across its sets.
export function firstOf(P) {
  const seen = new Set()
  return P.filter(([n]) => (seen.has(n) ? false : (seen.add(n), true)))
}
