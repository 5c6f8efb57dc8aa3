// Writes a road model as IFC 4.3 STEP text: pavement courses along a curved
// axis as closed triangulated solids, with names, materials, property sets
// and base quantities, in road parts — about `mb` megabytes.

export function roadModel(mb = 22) {
  const out = []
  let n = 0
  const id = () => ++n
  const put = (body, k = id()) => (out.push(`#${k}= ${body};`), k)
  const gid = () => "'" + String(n).padStart(22, '0') + "'"
  const f = v => v.toFixed(4)

  const origin = put('IFCCARTESIANPOINT((0.,0.,0.))')
  const axis = put(`IFCAXIS2PLACEMENT3D(#${origin},$,$)`)
  const ctx = put(`IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#${axis},$)`)
  const units = [
    put('IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)'),
    put('IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.)'),
    put('IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.)'),
  ]
  const ua = put(`IFCUNITASSIGNMENT((${units.map(u => '#' + u).join(',')}))`)
  const project = put(`IFCPROJECT(${gid()},$,'Jalan Uji',$,$,'Ruas Jalan Uji',$,(#${ctx}),#${ua})`)
  const place = put(`IFCLOCALPLACEMENT($,#${axis})`)
  const road = put(`IFCROAD(${gid()},$,'Ruas Uji',$,$,#${place},$,$,$,$)`)
  put(`IFCRELAGGREGATES(${gid()},$,$,$,#${project},(#${road}))`)

  const LAYERS = [
    ['AC-WC', 'Aspal AC-WC', 0.05],
    ['AC-BC', 'Aspal AC-BC', 0.06],
    ['LPA Kelas A', 'Agregat Kelas A', 0.15],
    ['LPB Kelas B', 'Agregat Kelas B', 0.2],
  ]
  const mats = LAYERS.map(([, m]) => put(`IFCMATERIAL('${m}',$,$)`))
  const R = 800
  const SEG = 20 // metres per course piece
  const ST = 24 // stations per piece
  const W = 7
  let seg = 0
  let bytes = 0
  while (bytes < mb * 1e6) {
    const part = put(`IFCROADPART(${gid()},$,'Segmen ${seg + 1}',$,$,#${place},$,$,$,$,.CARRIAGEWAY.)`)
    put(`IFCRELAGGREGATES(${gid()},$,$,$,#${road},(#${part}))`)
    const members = []
    let top = 0
    LAYERS.forEach(([name, , t], li) => {
      // 4 points per station: bottom left/right, top left/right
      const pts = []
      for (let s = 0; s <= ST; s++) {
        const a = (seg * SEG + (s / ST) * SEG) / R
        const cx = R * Math.sin(a)
        const cy = R - R * Math.cos(a)
        const nx = -Math.sin(a)
        const ny = Math.cos(a)
        for (const [side, z] of [
          [-1, top - t],
          [1, top - t],
          [-1, top],
          [1, top],
        ])
          // prettier-ignore
          pts.push(`(${f(cx + side * nx * (W / 2))},${f(cy + side * ny * (W / 2))},${f(z)})`)
      }
      const tri = []
      const T = (a, b, c) => tri.push(`(${a + 1},${b + 1},${c + 1})`)
      for (let s = 0; s < ST; s++) {
        const a = s * 4
        const b = a + 4
        ;(T(a + 2, b + 3, b + 2), T(a + 2, a + 3, b + 3)) // top
        ;(T(a, b, b + 1), T(a, b + 1, a + 1)) // bottom
        ;(T(a, a + 2, b + 2), T(a, b + 2, b)) // left
        ;(T(a + 1, b + 1, b + 3), T(a + 1, b + 3, a + 3)) // right
      }
      const e = ST * 4
      ;(T(0, 1, 3), T(0, 3, 2), T(e, e + 2, e + 3), T(e, e + 3, e + 1)) // ends
      const list = put(`IFCCARTESIANPOINTLIST3D((${pts.join(',')}))`)
      const fs = put(`IFCTRIANGULATEDFACESET(#${list},$,.T.,(${tri.join(',')}),$)`)
      const rep = put(`IFCSHAPEREPRESENTATION(#${ctx},'Body','Tessellation',(#${fs}))`)
      const pds = put(`IFCPRODUCTDEFINITIONSHAPE($,$,(#${rep}))`)
      const el = put(
        `IFCCOURSE(${gid()},$,'${name} STA ${seg * SEG}',$,'${name}',#${place},#${pds},$,.PAVEMENT.)`,
      )
      const q1 = put(`IFCQUANTITYLENGTH('Length',$,$,${SEG}.,$)`)
      const q2 = put(`IFCQUANTITYLENGTH('Width',$,$,${W}.,$)`)
      const q3 = put(`IFCQUANTITYLENGTH('Thickness',$,$,${t},$)`)
      const qs = put(`IFCELEMENTQUANTITY(${gid()},$,'Qto_CourseBaseQuantities',$,$,(#${q1},#${q2},#${q3}))`)
      put(`IFCRELDEFINESBYPROPERTIES(${gid()},$,$,$,(#${el}),#${qs})`)
      const p1 = put(`IFCPROPERTYSINGLEVALUE('Mata Pembayaran',$,IFCLABEL('6.3.(4a1)'),$)`)
      const p2 = put(`IFCPROPERTYSINGLEVALUE('Keterangan',$,IFCTEXT('lapis ${name}'),$)`)
      const ps = put(`IFCPROPERTYSET(${gid()},$,'Pset_Uji',$,(#${p1},#${p2}))`)
      put(`IFCRELDEFINESBYPROPERTIES(${gid()},$,$,$,(#${el}),#${ps})`)
      put(`IFCRELASSOCIATESMATERIAL(${gid()},$,$,$,(#${el}),#${mats[li]})`)
      members.push(el)
      top -= t
    })
    put(`IFCRELCONTAINEDINSPATIALSTRUCTURE(${gid()},$,$,$,(${members.map(m => '#' + m).join(',')}),#${part})`)
    seg++
    bytes = out.reduce((s, l) => s + l.length + 1, 0)
  }
  const text =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('uji.ifc','2026-01-01T00:00:00',(''),(''),'','','');\n" +
    "FILE_SCHEMA(('IFC4X3_ADD2'));\nENDSEC;\nDATA;\n" +
    out.join('\n') +
    '\nENDSEC;\nEND-ISO-10303-21;\n'
  return { bytes: new TextEncoder().encode(text), elements: seg * LAYERS.length }
}

// A model of many small elements, as a detailed road-furniture export writes it: kerb
// pieces sharing one shape, each with its own name and place in a road part — about `mb`
// megabytes at roughly a hundred bytes per element.
export function manyElements(mb = 100) {
  const lines = []
  let n = 0
  const put = body => (lines.push(`#${++n}= ${body};`), n)
  const gid = () => "'" + String(n).padStart(22, '0') + "'"
  const origin = put('IFCCARTESIANPOINT((0.,0.,0.))')
  const axis = put(`IFCAXIS2PLACEMENT3D(#${origin},$,$)`)
  const ctx = put(`IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#${axis},$)`)
  const ua = put(`IFCUNITASSIGNMENT((${put('IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)')}))`.replace('((', '((#'))
  const project = put(`IFCPROJECT(${gid()},$,'Jalan Uji',$,$,$,$,(#${ctx}),#${ua})`)
  const place = put(`IFCLOCALPLACEMENT($,#${axis})`)
  const road = put(`IFCROAD(${gid()},$,'Ruas Uji',$,$,#${place},$,$,$,$)`)
  put(`IFCRELAGGREGATES(${gid()},$,$,$,#${project},(#${road}))`)
  const part = put(`IFCROADPART(${gid()},$,'Segmen 1',$,$,#${place},$,$,$,$,.CARRIAGEWAY.)`)
  put(`IFCRELAGGREGATES(${gid()},$,$,$,#${road},(#${part}))`)
  const p2 = put('IFCCARTESIANPOINT((0.,0.))')
  const a2 = put(`IFCAXIS2PLACEMENT2D(#${p2},$)`)
  const prof = put(`IFCRECTANGLEPROFILEDEF(.AREA.,$,#${a2},0.5,0.15)`)
  const dir = put('IFCDIRECTION((0.,0.,1.))')
  const solid = put(`IFCEXTRUDEDAREASOLID(#${prof},#${axis},#${dir},1.)`)
  const rep = put(`IFCSHAPEREPRESENTATION(#${ctx},'Body','SweptSolid',(#${solid}))`)
  const shape = put(`IFCPRODUCTDEFINITIONSHAPE($,$,(#${rep}))`)
  const members = []
  let bytes = lines.reduce((s, l) => s + l.length + 1, 0)
  while (bytes < mb * 1e6) {
    const k = members.length + 1
    const el = put(`IFCKERB(${gid()},$,'Kereb ${k}',$,$,#${place},#${shape},$,.T.)`)
    members.push('#' + el)
    bytes += lines[lines.length - 1].length + 1 + String(el).length + 2
  }
  put(`IFCRELCONTAINEDINSPATIALSTRUCTURE(${gid()},$,$,$,(${members.join(',')}),#${part})`)
  const text =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('uji.ifc','2026-01-01T00:00:00',(''),(''),'','','');\n" +
    "FILE_SCHEMA(('IFC4X3_ADD2'));\nENDSEC;\nDATA;\n" +
    lines.join('\n') +
    '\nENDSEC;\nEND-ISO-10303-21;\n'
  return { bytes: new TextEncoder().encode(text), elements: members.length }
}
