// The BIM quantities of a model computed a second way, apart from the reader:
// each element's volume from the file's own IfcElementQuantity values, read
// straight from the STEP text, else from the signed tetrahedra of the engine's
// streamed meshes, placed here in double precision. The app's side is the
// reader's read, stored as the module stores it, rebuilt, and the quantity rules.
import * as W from 'web-ifc'

import { compactGeo } from '../../../ui/bim/model/geo-form.js'
import { emptyState, rebuild } from '../../../ui/bim/model/model-state.js'
import { qValue } from '../../../ui/bim/model/quantities.js'
import { read } from './bim-ifc.js'
import { number, ref, refs, stepEntities, str } from './step-text.js'

// A second engine of its own, so nothing of the reader's opened state is shared.
let engine
async function ownEngine() {
  if (engine) return engine
  const api = new W.IfcAPI()
  await api.Init(undefined, true)
  api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)
  return (engine = api)
}

// Express id → |Σ a·(b × c) ÷ 6| over the element's placed triangles.
export async function meshVolumes(bytes) {
  const api = await ownEngine()
  const mid = api.OpenModel(bytes, { COORDINATE_TO_ORIGIN: true })
  const out = new Map()
  try {
    api.StreamAllMeshes(mid, mesh => {
      let v = 0
      const placed = mesh.geometries
      for (let k = 0; k < placed.size(); k++) {
        const pg = placed.get(k)
        const geo = api.GetGeometry(mid, pg.geometryExpressID)
        const vs = api.GetVertexArray(geo.GetVertexData(), geo.GetVertexDataSize())
        const ix = api.GetIndexArray(geo.GetIndexData(), geo.GetIndexDataSize())
        geo.delete()
        const m = Array.from(pg.flatTransformation)
        const at = i => {
          const x = vs[i * 6]
          const y = vs[i * 6 + 1]
          const z = vs[i * 6 + 2]
          return [0, 1, 2].map(r => m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r])
        }
        // a mirroring placement turns the triangles inside out
        const det =
          m[0] * (m[5] * m[10] - m[9] * m[6]) -
          m[4] * (m[1] * m[10] - m[9] * m[2]) +
          m[8] * (m[1] * m[6] - m[5] * m[2])
        let s = 0
        for (let t = 0; t + 2 < ix.length; t += 3) {
          const [a, b, c] = [at(ix[t]), at(ix[t + 1]), at(ix[t + 2])]
          s +=
            (a[0] * (b[1] * c[2] - b[2] * c[1]) -
              a[1] * (b[0] * c[2] - b[2] * c[0]) +
              a[2] * (b[0] * c[1] - b[1] * c[0])) /
            6
        }
        v += det < 0 ? -s : s
      }
      out.set(mesh.expressID, Math.abs(v))
    })
  } finally {
    api.CloseModel(mid)
  }
  return out
}

const PREFIX = { KILO: 1e3, HECTO: 1e2, DECA: 10, DECI: 0.1, CENTI: 0.01, MILLI: 1e-3, MICRO: 1e-6 }

// Express id → {quantity name: value in SI} of the element quantity sets related to it.
export function fileQuantities(bytes) {
  const ents = stepEntities(bytes)
  let len = 1
  let vol = null
  for (const e of ents.values()) {
    if (e.type !== 'IFCSIUNIT') continue
    const f = PREFIX[e.args[2].replace(/\./g, '')] ?? 1
    if (e.args[1] === '.LENGTHUNIT.') len = f
    if (e.args[1] === '.VOLUMEUNIT.') vol = f ** 3
  }
  vol ??= len ** 3
  const out = new Map()
  const take = (ids, into) => {
    for (const id of ids) {
      const q = ents.get(id)
      if (!q) continue
      if (q.type === 'IFCPHYSICALCOMPLEXQUANTITY') {
        take(refs(q.args[2]), into)
        continue
      }
      if (q.args[2] !== '$') throw new Error('a quantity with its own unit: #' + id)
      const f = q.type === 'IFCQUANTITYVOLUME' ? vol : q.type === 'IFCQUANTITYLENGTH' ? len : 0
      if (f && Number.isFinite(number(q.args[3]))) into[str(q.args[0]).trim()] ??= number(q.args[3]) * f
    }
  }
  for (const r of ents.values()) {
    if (r.type !== 'IFCRELDEFINESBYPROPERTIES') continue
    const d = ents.get(ref(r.args[5]))
    if (d?.type !== 'IFCELEMENTQUANTITY') continue
    for (const o of refs(r.args[4])) {
      const into = out.get(o) || {}
      take(refs(d.args[5]), into)
      out.set(o, into)
    }
  }
  return out
}

// The volume of an element the second way: the file's own volume, else the
// mesh's, else length × width × thickness as the file states them; null for none.
export function volumeOf(q = {}, mesh) {
  const names = Object.keys(q)
  const named =
    ['NetVolume', 'GrossVolume', 'Volume'].find(n => q[n] > 0) ??
    names.find(n => /volume/i.test(n) && q[n] > 0)
  if (named) return q[named]
  if (mesh > 0) return mesh
  const T = q.Thickness ?? q.Depth
  return q.Length > 0 && q.Width > 0 && T > 0 ? q.Length * q.Width * T : null
}

// Every counted element of the model with the app's volume, the second way's,
// and the mesh volumes of both sides.
export async function crossCheck(bytes) {
  const [r, meshes] = await Promise.all([read(bytes), meshVolumes(bytes)])
  if (r.errors.length) throw new Error(r.errors[0].msg)
  const file = fileQuantities(bytes)
  const st = emptyState()
  st.model = { file: 'model.ifc' }
  st.storeys = r.data.storeys
  st.elements = r.data.elements.map(e => ({ ...e, g: compactGeo(r.geo[e.id]) }))
  rebuild(st)
  return st.elements
    .filter(e => !e.skip)
    .map(e => ({
      el: e,
      app: qValue(e, 'vol')?.v ?? null,
      second: volumeOf(file.get(e.id), meshes.get(e.id)),
      appMesh: e.g?.V ?? null,
      mesh: meshes.get(e.id) ?? null,
      q: file.get(e.id) || {},
    }))
}

// Whether two volumes agree within `rel` (both none, or both there and close).
export const agree = (a, b, rel = 0.005) =>
  a === null || b === null ? a === b : Math.abs(a - b) <= rel * Math.max(Math.abs(b), 1e-9)
