// The non-geometric read of one opened model: units, parts, elements (as an
// element table, with the row of each id), axis.
// Takes the opened engine, its module (type-code constants) and the model id.
import { categoryOf } from '../model/classify.js'
import { elementTable } from '../model/element-table.js'
import { readAlignment } from './alignment.js'
import { applyProps } from './grade.js'
import { idMap, maxIdOf } from './id-map.js'
import { readMaterials } from './materials.js'
import { readParts, readRelations, storeyOf } from './parts.js'
import { firstOf, readDefinitions, typeProps } from './psets.js'
import { cutTypeName, readTypes } from './types.js'
import { readUnits } from './units.js'
import { clsName, code, line, listIds, num, text } from './values.js'

const SKIP = new Set(
  [
    'IfcSite',
    'IfcBuilding',
    'IfcBuildingStorey',
    'IfcOpeningElement',
    'IfcOpeningStandardCase',
    'IfcAnnotation',
    'IfcSpace',
    'IfcVirtualElement',
    'IfcGrid',
    'IfcDistributionPort',
    'IfcPort',
    'IfcSpatialZone',
    'IfcExternalSpatialElement',
    'IfcProxy',
    'IfcFacility',
    'IfcBridge',
    'IfcRoad',
    'IfcRailway',
    'IfcMarineFacility',
    'IfcAlignment',
    'IfcReferent',
    'IfcFacilityPart',
    'IfcBridgePart',
    'IfcRoadPart',
    'IfcRailwayPart',
    'IfcFacilityPartCommon',
    'IfcSpatialElement',
    'IfcVoidingFeature',
  ].map(s => s.toUpperCase()),
)
const SKIP_PREFIX = /^IFC(STRUCTURAL|LINEARPOSITIONING|ALIGNMENT|LINEARELEMENT|REFERENT)|SPATIAL/

export function skippedClass(cls) {
  const u = String(cls).toUpperCase()
  return SKIP.has(u) || SKIP_PREFIX.test(u)
}

// Whether the classes of a type code are left out (or have no name), by code.
const SKIPPED = new Map()
function skippedCode(api, type) {
  let s = SKIPPED.get(type)
  if (s === undefined) {
    const cls = clsName(api, type)
    SKIPPED.set(type, (s = !cls || skippedClass(cls)))
  }
  return s
}

// Whether the line's class is one left out (false when the engine cannot say).
function skipped(api, mid, id) {
  let type
  try {
    type = api.GetLineType(mid, id)
  } catch {
    return false
  }
  return skippedCode(api, type)
}

const UNSET = new Set(['NOTDEFINED', 'USERDEFINED'])
const pdtOf = l => {
  const v = text(l?.PredefinedType).toUpperCase()
  return UNSET.has(v) ? '' : v
}
const pos = (x, f) => {
  const v = num(x)
  return v > 0 ? v * f : 0
}

// A text the engine could not hold whole ends in "…", so it is not passed off as whole.
export const CUT = '…'
const whole = (t, id, cut) => (cut.has(id) ? t + CUT : t)

// cut: ids of the entities whose texts the engine cut (from the file scan).
export function extractModel(api, W, mid, progress = () => {}, cut = new Set()) {
  const schema = String(api.GetModelSchema(mid) || '')
  const unitCache = new Map()
  const { units, project } = readUnits(api, W, mid, unitCache)
  const rel = readRelations(api, W, mid)
  const { storeys } = readParts(api, W, mid, units, rel)
  const listed = new Set(storeys.map(s => s.id))
  progress(0.05, 'Membaca struktur fasilitas…')

  const types = readTypes(api, W, mid)
  const mats = readMaterials(api, W, mid)
  progress(0.1, 'Membaca base quantities…')
  const defs = readDefinitions(api, W, mid, units, unitCache)
  const typeCache = new Map()
  progress(0.2, 'Membaca elemen…')

  const products = listIds(api, W, mid, code(W, 'IFCPRODUCT'), true)
  const table = elementTable(products.length)
  const rows = idMap(maxIdOf(api, mid))
  for (const id of products) {
    // a class left out is told by its type code, without reading the line
    if (skipped(api, mid, id)) continue
    const l = line(api, mid, id)
    if (!l) continue
    if (skippedCode(api, l.type)) continue
    const cls = clsName(api, l.type)
    const ty = types.get(id)
    let pdt = pdtOf(l)
    if (!pdt && ty) {
      try {
        pdt = pdtOf(line(api, mid, ty.id))
      } catch {
        pdt = ''
      }
    }
    const el = {
      id,
      gid: text(l.GlobalId),
      cls,
      name: whole(text(l.Name), id, cut),
      type: ty?.name
        ? whole(cutTypeName(ty.name), ty.id, cut)
        : whole(cutTypeName(text(l.ObjectType)), id, cut),
      pdt,
      storey: storeyOf(rel, id, listed),
      mat: mats.get(id) ?? (ty ? mats.get(ty.id) || '' : ''),
      q: (defs.qty.get(id) || []).slice(),
      ext: false,
      lb: false,
      ahsp: '',
      fc: 0,
    }
    const U = cls.toUpperCase()
    if (U === 'IFCDOOR' || U === 'IFCWINDOW') {
      el.ow = pos(l.OverallWidth, units.len)
      el.oh = pos(l.OverallHeight, units.len)
    }
    if (U === 'IFCREINFORCINGBAR') {
      el.nd = pos(l.NominalDiameter, units.len)
      el.bl = pos(l.BarLength, units.len)
    }
    const typeP = ty ? typeProps(api, mid, ty.id, typeCache) : []
    applyProps(el, [...typeP, ...firstOf(defs.props.get(id) || [])])
    el.kat = categoryOf(el)
    rows.set(id, table.add(el))
  }
  for (const [p, kids] of rel.children) {
    const row = rows.get(p)
    if (row === undefined) continue
    const n = kids.filter(k => rows.has(k)).length
    if (n) {
      table.mark(row, 'skip', true)
      table.mark(row, 'parts', n)
    }
  }
  progress(0.3, 'Data elemen selesai dibaca.')

  let align = null
  try {
    align = readAlignment(api, W, mid, units)
  } catch {
    align = null
  }
  const model = { schema, units, storeys, align }
  if (project !== undefined) model.project = project
  return { model, table, rowOf: id => rows.get(id) ?? -1 }
}
