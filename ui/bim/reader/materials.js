// Material names of objects: associations, with the type object's as fallback.
import { clsUpper, code, line, listIds, num, ref, refs, text } from './values.js'

// Name of a material definition by its kind, at most 6 steps deep (cached).
export function materialName(api, mid, id, cache, depth = 0) {
  if (!id || depth > 6) return ''
  if (cache.has(id)) return cache.get(id)
  const m = line(api, mid, id)
  let name = ''
  if (m) {
    const kind = clsUpper(api, m.type)
    const next = x => materialName(api, mid, x, cache, depth + 1)
    if (kind === 'IFCMATERIAL') name = text(m.Name)
    else if (kind === 'IFCMATERIALLAYERSETUSAGE') name = next(ref(m.ForLayerSet))
    else if (kind === 'IFCMATERIALLAYERSET') {
      let best = null
      let thick = -Infinity
      for (const lid of refs(m.MaterialLayers)) {
        const l = line(api, mid, lid)
        const t = l ? num(l.LayerThickness) : NaN
        if (l && Number.isFinite(t) && t > thick) {
          thick = t
          best = lid
        }
      }
      name = (best && next(best)) || text(m.LayerSetName)
    } else if (kind === 'IFCMATERIALLAYER') name = next(ref(m.Material))
    else if (kind === 'IFCMATERIALLIST') name = refs(m.Materials).map(next).filter(Boolean).join(' / ')
    else if (kind === 'IFCMATERIALPROFILESETUSAGE') name = next(ref(m.ForProfileSet))
    else if (kind === 'IFCMATERIALPROFILESET') {
      const first = line(api, mid, refs(m.MaterialProfiles)[0])
      name = (first && next(ref(first.Material))) || text(m.Name)
    } else if (kind === 'IFCMATERIALCONSTITUENTSET') {
      const first = line(api, mid, refs(m.MaterialConstituents)[0])
      name = (first && next(ref(first.Material))) || text(m.Name)
    } else name = text(m.Name)
  }
  cache.set(id, name)
  return name
}

// Object id -> material name; a later association overrides an earlier one.
export function readMaterials(api, W, mid) {
  const cache = new Map()
  const out = new Map()
  for (const rid of listIds(api, W, mid, code(W, 'IFCRELASSOCIATESMATERIAL'))) {
    const r = line(api, mid, rid)
    if (!r) continue
    const name = materialName(api, mid, ref(r.RelatingMaterial), cache)
    for (const o of refs(r.RelatedObjects)) out.set(o, name)
  }
  return out
}
