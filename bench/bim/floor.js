// The bare engine's share of an IFC read, the floor the reader is measured against:
// opening the model, reading every property and quantity line the reader reads and
// streaming every mesh with its arrays read out. Each function names nothing outside
// itself but the others here, so the window's benchmark runs this same text in its page.

// The property and quantity lines, by the engine's own calls.
export function definitionLines(api, W, mid) {
  const ids = type => {
    const v = api.GetLineIDsWithType(mid, type)
    const out = []
    for (let i = 0, n = v.size(); i < n; i++) out.push(v.get(i))
    return out
  }
  const refs = x => (Array.isArray(x) ? x.map(r => r?.value).filter(Boolean) : [])
  const read = id => api.GetLine(mid, id)
  const values = list => {
    for (const id of list) {
      const q = read(id)
      if (q?.HasQuantities) values(refs(q.HasQuantities))
    }
  }
  for (const rid of ids(W.IFCRELDEFINESBYPROPERTIES)) {
    const d = read(read(rid).RelatingPropertyDefinition?.value)
    values(refs(d?.HasProperties ?? d?.Quantities))
  }
  for (const rid of ids(W.IFCRELDEFINESBYTYPE)) {
    const t = read(read(rid).RelatingType?.value)
    for (const sid of refs(t?.HasPropertySets)) values(refs(read(sid)?.HasProperties))
  }
}

// Every mesh with its geometry arrays read out; `each()` after each mesh.
export function streamArrays(api, mid, each) {
  api.StreamAllMeshes(mid, mesh => {
    const placed = mesh.geometries
    for (let k = 0, n = placed.size(); k < n; k++) {
      const g = api.GetGeometry(mid, placed.get(k).geometryExpressID)
      api.GetVertexArray(g.GetVertexData(), g.GetVertexDataSize())
      api.GetIndexArray(g.GetIndexData(), g.GetIndexDataSize())
      g.delete()
    }
    each()
  })
}

export function floorRead(api, W, bytes, each = () => {}) {
  const mid = api.OpenModel(bytes, { COORDINATE_TO_ORIGIN: true })
  definitionLines(api, W, mid)
  streamArrays(api, mid, each)
  api.CloseModel(mid)
}
