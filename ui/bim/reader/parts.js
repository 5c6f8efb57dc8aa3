// The model's part list (storeys, facility parts or whole facilities) and the
// spatial relations that tie elements to it.
import { idMap, maxIdOf } from './id-map.js'
import { code, line, listIds, num, ref, refs, text } from './values.js'

export const PART_ID = {
  ABUTMENT: 'Kepala jembatan',
  PIER: 'Pilar',
  DECK: 'Lantai',
  DECK_SEGMENT: 'Segmen lantai',
  SUPERSTRUCTURE: 'Bangunan atas',
  SUBSTRUCTURE: 'Bangunan bawah',
  FOUNDATION: 'Fondasi',
  SURFACESTRUCTURE: 'Bangunan permukaan',
  PIER_SEGMENT: 'Segmen pilar',
  PYLON: 'Pilon',
  APPROACH_SLAB: 'Pelat injak',
  CARRIAGEWAY: 'Jalur lalu lintas',
  SHOULDER: 'Bahu',
  SIDEWALK: 'Trotoar',
  CENTRALRESERVE: 'Median',
  ROADSEGMENT: 'Segmen jalan',
  ROADSIDE: 'Sisi jalan',
  ROADSIDEPART: 'Sisi jalan',
  HARDSHOULDER: 'Bahu diperkeras',
  SOFTSHOULDER: 'Bahu tanah',
  TRAFFICLANE: 'Lajur',
  INTERSECTION: 'Persimpangan',
  BUS_STOP: 'Halte',
  PASSINGBAY: 'Teluk',
  TOLLPLAZA: 'Gerbang tol',
  BICYCLECROSSING: 'Penyeberangan sepeda',
  PEDESTRIAN_CROSSING: 'Penyeberangan',
  ROUNDABOUT: 'Bundaran',
  LAYBY: 'Tempat henti',
  RAILWAYCROSSING: 'Perlintasan KA',
  PARKINGBAY: 'Parkir',
  REFUGEISLAND: 'Pulau lalu lintas',
}

const FACILITIES = ['IFCROAD', 'IFCBRIDGE', 'IFCRAILWAY', 'IFCFACILITY', 'IFCMARINEFACILITY']
const PARTS = ['IFCROADPART', 'IFCBRIDGEPART', 'IFCRAILWAYPART', 'IFCFACILITYPART']
const UNSET = new Set(['NOTDEFINED', 'USERDEFINED'])

function enumText(x) {
  const v = text(x).toUpperCase()
  return UNSET.has(v) ? '' : v
}

// A part's kind text: its PredefinedType, else its UsageType.
function partType(p) {
  return enumText(p.PredefinedType) || enumText(p.UsageType)
}

function collect(api, W, mid, names) {
  const seen = new Set()
  const out = []
  for (const n of names) {
    for (const id of listIds(api, W, mid, code(W, n))) {
      if (seen.has(id)) continue
      seen.add(id)
      const l = line(api, mid, id)
      if (l) out.push({ id, l, cls: n })
    }
  }
  return out.sort((a, b) => a.id - b.id)
}

// Aggregation, containment and (where the schema has it) spatial reference.
// The related lists are walked in place: one containment may hold a million.
export function readRelations(api, W, mid) {
  const maxId = maxIdOf(api, mid)
  const parent = idMap(maxId)
  const children = new Map()
  const container = idMap(maxId)
  for (const rid of listIds(api, W, mid, code(W, 'IFCRELAGGREGATES'))) {
    const r = line(api, mid, rid)
    if (!r) continue
    const p = ref(r.RelatingObject)
    const kids = refs(r.RelatedObjects)
    for (const k of kids) parent.set(k, p)
    if (p) children.set(p, (children.get(p) || []).concat(kids))
  }
  for (const rid of listIds(api, W, mid, code(W, 'IFCRELCONTAINEDINSPATIALSTRUCTURE'))) {
    const r = line(api, mid, rid)
    if (!r) continue
    const s = ref(r.RelatingStructure)
    const list = r.RelatedElements
    if (!Array.isArray(list)) continue
    for (let k = 0; k < list.length; k++) {
      const e = ref(list[k])
      if (e) container.set(e, s)
    }
  }
  return { parent, children, container }
}

// A reference to a part overrides a missing containment or one in a facility.
export function applyReferences(api, W, mid, rel, partIds, facilityIds) {
  for (const rid of listIds(api, W, mid, code(W, 'IFCRELREFERENCEDINSPATIALSTRUCTURE'))) {
    const r = line(api, mid, rid)
    if (!r) continue
    const s = ref(r.RelatingStructure)
    if (!partIds.has(s)) continue
    for (const e of refs(r.RelatedElements)) {
      const c = rel.container.get(e)
      if (c == null || facilityIds.has(c)) rel.container.set(e, s)
    }
  }
}

function up(rel, id) {
  return rel.parent.get(id) ?? rel.container.get(id)
}

function facilityOf(rel, id, facilityIds) {
  let cur = id
  for (let i = 0; i < 12 && cur; i++) {
    cur = up(rel, cur)
    if (facilityIds.has(cur)) return cur
  }
  return 0
}

// Appends " 1", " 2", ... to names that occur more than once, in list order.
export function numberTwins(list) {
  const count = new Map()
  for (const s of list) count.set(s.name, (count.get(s.name) || 0) + 1)
  const seen = new Map()
  for (const s of list) {
    if (count.get(s.name) < 2) continue
    const n = (seen.get(s.name) || 0) + 1
    seen.set(s.name, n)
    s.name = s.name + ' ' + n
  }
}

export function readParts(api, W, mid, units, rel) {
  const facilities = collect(api, W, mid, FACILITIES).map(f => ({
    id: f.id,
    name: text(f.l.Name) || text(f.l.LongName) || cap(f.cls),
  }))
  const facilityIds = new Set(facilities.map(f => f.id))
  const storeys = []
  for (const id of listIds(api, W, mid, code(W, 'IFCBUILDINGSTOREY'))) {
    const s = line(api, mid, id)
    if (!s) continue
    const e = num(s.Elevation)
    storeys.push({
      id,
      name: text(s.Name) || text(s.LongName) || 'Lantai #' + id,
      elev: Number.isFinite(e) ? e * units.len : 0,
      kind: 'storey',
      ty: '',
    })
  }
  const parts = collect(api, W, mid, PARTS)
  parts.forEach((p, i) => {
    const ty = partType(p.l)
    storeys.push({
      id: p.id,
      name: text(p.l.Name) || text(p.l.LongName) || PART_ID[ty] || 'Bagian #' + p.id,
      elev: i * 0.001,
      kind: 'part',
      ty,
    })
  })
  const partIds = new Set(parts.map(p => p.id))
  applyReferences(api, W, mid, rel, partIds, facilityIds)
  if (facilities.length > 1) {
    const names = new Map(facilities.map(f => [f.id, f.name]))
    for (const s of storeys) {
      if (s.kind !== 'part') continue
      const f = facilityOf(rel, s.id, facilityIds)
      if (f) s.name = names.get(f) + ' · ' + s.name
    }
  }
  numberTwins(storeys)
  if (!parts.length && facilities.length > 1) {
    facilities.forEach((f, i) =>
      storeys.push({ id: f.id, name: f.name, elev: i * 0.001, kind: 'facility', ty: '' }),
    )
  }
  storeys.sort((a, b) => a.elev - b.elev)
  return { storeys, facilityIds, partIds }
}

function cap(cls) {
  const names = { IFCROAD: 'Road', IFCBRIDGE: 'Bridge', IFCRAILWAY: 'Railway', IFCFACILITY: 'Facility' }
  return names[cls] || 'MarineFacility'
}

// The part-list entry an element belongs to: containment first, then
// aggregation, at most 12 steps.
export function storeyOf(rel, id, listed) {
  let cur = id
  for (let i = 0; i < 12 && cur; i++) {
    cur = rel.container.get(cur) ?? rel.parent.get(cur)
    if (cur && listed.has(cur)) return cur
  }
  return null
}
