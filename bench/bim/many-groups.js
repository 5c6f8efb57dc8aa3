// Writes a road model of `parts` road parts, each with `perGroup` pieces of
// four courses (AC-WC, AC-BC, LPA, LPB) side by side along x: 4 × parts BOQ
// groups, 4 × parts × perGroup elements, every course a closed box.
import { createStep, document, list, real, str } from '../../tools/sample-model/step.js'
import { box } from '../../tools/sample-model/solids.js'

const LAYERS = [
  ['AC-WC t=4 cm', 'Laston AC-WC', 0.04, 0],
  ['AC-BC t=6 cm', 'Laston AC-BC', 0.06, -0.04],
  ['LPA Kelas A t=15 cm', 'Agregat Kelas A', 0.15, -0.1],
  ['LPB Kelas B t=20 cm', 'Agregat Kelas B', 0.2, -0.25],
]

export function manyGroups(parts, perGroup) {
  const { put, gid, lines } = createStep()
  const origin = put('IFCCARTESIANPOINT((0.,0.,0.))')
  const axis = put(`IFCAXIS2PLACEMENT3D(${origin},$,$)`)
  const ctx = put(`IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,${axis},$)`)
  const units = ['LENGTHUNIT.,$,.METRE.', 'AREAUNIT.,$,.SQUARE_METRE.', 'VOLUMEUNIT.,$,.CUBIC_METRE.'].map(
    u => put(`IFCSIUNIT(*,.${u})`),
  )
  const project = put(
    `IFCPROJECT(${gid()},$,'Uji banyak grup',$,$,$,$,(${ctx}),${put(`IFCUNITASSIGNMENT(${list(units)})`)})`,
  )
  const place = put(`IFCLOCALPLACEMENT($,${axis})`)
  const road = put(`IFCROAD(${gid()},$,'Ruas Uji',$,$,${place},$,$,.ELEMENT.,$)`)
  put(`IFCRELAGGREGATES(${gid()},$,$,$,${project},(${road}))`)
  const mats = LAYERS.map(([, m]) => put(`IFCMATERIAL(${str(m)},$,$)`))
  const users = LAYERS.map(() => [])
  const partIds = []
  const L = 10
  for (let p = 0; p < parts; p++) {
    const part = put(
      `IFCROADPART(${gid()},$,${str('Segmen ' + (p + 1))},$,$,${place},$,$,.PARTIAL.,.LONGITUDINAL.,.ROADSEGMENT.)`,
    )
    partIds.push(part)
    const inPart = []
    for (let k = 0; k < perGroup; k++) {
      const x = (p * perGroup + k) * L
      LAYERS.forEach(([name, , t, top], li) => {
        const mesh = box([x, -3.5, top - t], [L, 7, t])
        const pl = put(`IFCCARTESIANPOINTLIST3D(${list(mesh.pts.map(q => list(q.map(v => real(v, 3)))))},$)`)
        const fs = put(
          `IFCTRIANGULATEDFACESET(${pl},$,.T.,${list(mesh.tris.map(tr => list(tr.map(i => i + 1))))},$)`,
        )
        const rep = put(`IFCSHAPEREPRESENTATION(${ctx},'Body','Tessellation',(${fs}))`)
        const el = put(
          `IFCCOURSE(${gid()},$,${str(name + ' ' + (k + 1))},$,${str(name)},${place},${put(`IFCPRODUCTDEFINITIONSHAPE($,$,(${rep}))`)},$,.PAVEMENT.)`,
        )
        const qs = [
          put(`IFCQUANTITYLENGTH('Length',$,$,${real(L)},$)`),
          put(`IFCQUANTITYLENGTH('Width',$,$,7.,$)`),
          put(`IFCQUANTITYLENGTH('Depth',$,$,${real(t)},$)`),
          put(`IFCQUANTITYVOLUME('GrossVolume',$,$,${real(L * 7 * t)},$)`),
        ]
        put(
          `IFCRELDEFINESBYPROPERTIES(${gid()},$,$,$,(${el}),${put(`IFCELEMENTQUANTITY(${gid()},$,'Qto_CourseBaseQuantities',$,$,${list(qs)})`)})`,
        )
        inPart.push(el)
        users[li].push(el)
      })
    }
    put(`IFCRELCONTAINEDINSPATIALSTRUCTURE(${gid()},$,$,$,${list(inPart)},${part})`)
  }
  put(`IFCRELAGGREGATES(${gid()},$,$,$,${road},${list(partIds)})`)
  mats.forEach((m, i) => put(`IFCRELASSOCIATESMATERIAL(${gid()},$,$,$,${list(users[i])},${m})`))
  return document(lines, 'uji-banyak-grup.ifc')
}
