// Stored BIM records of a made-up road model, as an import writes them:
// `n` elements in `groups` types spread over road parts, each with base
// quantities and compacted geometry. Self-contained, so that a window probe
// can carry its source.
export function bimRecords(n = 50000, groups = 500) {
  const LAYERS = [
    ['AC-WC', 'Aspal AC-WC', 0.04],
    ['AC-BC', 'Aspal AC-BC', 0.06],
    ['LPA Kelas A', 'Agregat Kelas A', 0.15],
    ['LPB Kelas B', 'Agregat Kelas B', 0.2],
  ]
  const r6 = v => Math.round(v * 1e6) / 1e6
  const parts = Math.max(1, Math.ceil(groups / LAYERS.length / 5))
  const storeys = Array.from({ length: parts }, (_, i) => ({
    id: 1000000 + i,
    name: `Ruas Uji · Segmen ${i + 1}`,
    elev: i * 0.001,
    kind: 'part',
    ty: 'ROADSEGMENT',
  }))
  const elements = []
  for (let i = 0; i < n; i++) {
    const grp = i % groups
    const [layer, mat, t] = LAYERS[grp % LAYERS.length]
    const part = storeys[grp % parts]
    // each type its own strip of road, pieces of 20 m along it, courses of a
    // strip's four types stacked
    const x = Math.floor(i / groups) * 20
    const z0 = Math.floor(grp / LAYERS.length) * 8 - 3.5
    const y = -LAYERS.findIndex(l => l[0] === layer) * 0.2
    const V = r6(20 * 7 * t)
    elements.push({
      id: 10 + i,
      gid: String(i).padStart(22, '0'),
      cls: 'IfcCourse',
      name: `${layer} STA ${Math.round(x)}`,
      type: `${layer} t=${t * 100} cm tipe ${Math.floor(grp / LAYERS.length)}`,
      pdt: 'PAVEMENT',
      storey: part.id,
      mat,
      q: [
        { n: 'Length', k: 'L', v: 20, set: 'Qto_CourseBaseQuantities' },
        { n: 'Width', k: 'L', v: 7, set: 'Qto_CourseBaseQuantities' },
        { n: 'Thickness', k: 'L', v: t, set: 'Qto_CourseBaseQuantities' },
      ],
      ext: false,
      lb: false,
      ahsp: '',
      fc: 0,
      kat: layer.startsWith('AC') ? 'Laston ' + layer : 'Lapis fondasi agregat kelas ' + layer.slice(-1),
      g: {
        V,
        As: r6(2 * 20 * t + 2 * 7 * t),
        At: 140,
        Ab: 140,
        dx: 20,
        dy: t,
        dz: 7,
        Lp: 20,
        open: false,
        min: [r6(x), r6(y - t), z0],
        max: [r6(x + 20), r6(y), z0 + 7],
      },
    })
  }
  const model = {
    file: 'uji-besar.ifc',
    size: 0,
    schema: 'IFC4X3_ADD2',
    project: 'Ruas Uji',
    units: { len: 1, area: 1, vol: 1, mass: 1, names: {} },
    imported: 0,
    align: null,
  }
  return { model, storeys, elements }
}
