// Writes the bundle's sample model, ui/contoh/Jalan-Jembatan-Contoh.ifc: a
// 240 m road (140 m straight, then an arc of R 200 m over 100 m) with a 25.6 m
// PCI-girder bridge, as IFC 4.3 with closed solids whose volumes are the base
// quantities written beside them. Deterministic: run it again and the file is
// the same byte for byte.
//   node tools/sample-model/gen-sample.js           write the file
//   node tools/sample-model/gen-sample.js --out F   write it elsewhere
import { writeFileSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'

import { createStep, document, list, real, str } from './step.js'
import { bounds, box, circle, join as joinMesh, pile, sweep, tube, volume } from './solids.js'

export const FILE = 'Jalan-Jembatan-Contoh.ifc'

// The axis: plan point and direction at a station (metres from STA 0+000).
const STRAIGHT = 140
const R = 200
export function axisAt(s) {
  if (s <= STRAIGHT) return { p: [s, 0], d: [1, 0] }
  const a = (s - STRAIGHT) / R
  return { p: [STRAIGHT + R * Math.sin(a), R - R * Math.cos(a)], d: [Math.cos(a), Math.sin(a)] }
}
// Frames along the axis from s0 to s1 at height z, finer on the arc.
function frames(s0, s1, z = 0) {
  const parts = s1 > STRAIGHT ? Math.max(1, Math.ceil((s1 - Math.max(s0, STRAIGHT)) / 2.5)) : 0
  const stations = [s0]
  if (s0 < STRAIGHT && s1 > STRAIGHT) stations.push(STRAIGHT)
  const from = Math.max(s0, STRAIGHT)
  for (let k = 1; k < parts; k++) stations.push(from + ((s1 - from) * k) / parts)
  stations.push(s1)
  return stations.map(s => {
    const { p, d } = axisAt(s)
    return { p: [p[0], p[1], z], d }
  })
}
const band = (left, right, bottom, top) => [
  [right, bottom],
  [left, bottom],
  [left, top],
  [right, top],
]

function model() {
  const { put, gid, lines } = createStep()
  const origin = put('IFCCARTESIANPOINT((0.,0.,0.))')
  const axis3 = put(`IFCAXIS2PLACEMENT3D(${origin},$,$)`)
  const ctx = put(`IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,${axis3},$)`)
  const body = put(`IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,${ctx},$,.MODEL_VIEW.,$)`)
  const axisCtx = put(`IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Axis','Model',*,*,*,*,${ctx},$,.MODEL_VIEW.,$)`)
  const units = ['LENGTHUNIT.,$,.METRE.', 'AREAUNIT.,$,.SQUARE_METRE.', 'VOLUMEUNIT.,$,.CUBIC_METRE.'].map(
    u => put(`IFCSIUNIT(*,.${u})`),
  )
  units.push(put('IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)'))
  const ua = put(`IFCUNITASSIGNMENT(${list(units)})`)
  const project = put(
    `IFCPROJECT(${gid()},$,${str('Ruas Jalan & Jembatan Kali Contoh')},$,$,$,$,(${ctx}),${ua})`,
  )
  const place = put(`IFCLOCALPLACEMENT($,${axis3})`)
  const site = put(`IFCSITE(${gid()},$,${str('Lokasi Kali Contoh')},$,$,${place},$,$,.ELEMENT.,$,$,$,$,$)`)
  const road = put(
    `IFCROAD(${gid()},$,${str('Ruas Jalan Contoh STA 0+000 – 0+240')},$,$,${place},$,$,.ELEMENT.,$)`,
  )
  const bridge = put(
    `IFCBRIDGE(${gid()},$,${str('Jembatan Kali Contoh')},$,$,${place},$,$,.ELEMENT.,.GIRDER.)`,
  )
  put(`IFCRELAGGREGATES(${gid()},$,$,$,${project},(${site}))`)
  put(`IFCRELAGGREGATES(${gid()},$,$,$,${site},(${road},${bridge}))`)

  const roadPart = name =>
    put(`IFCROADPART(${gid()},$,${str(name)},$,$,${place},$,$,.PARTIAL.,.LONGITUDINAL.,.ROADSEGMENT.)`)
  const bridgePart = (name, kind) =>
    put(`IFCBRIDGEPART(${gid()},$,${str(name)},$,$,${place},$,$,.PARTIAL.,.LONGITUDINAL.,.${kind}.)`)
  const P = {
    s1: roadPart('Segmen 1 STA 0+000 – 0+084,8'),
    o1: roadPart('Oprit A1 STA 0+084,8 – 0+088,8'),
    o2: roadPart('Oprit A2 STA 0+116,2 – 0+120,2'),
    s2: roadPart('Segmen 2 STA 0+120,2 – 0+140'),
    s3: roadPart('Segmen 3 STA 0+140 – 0+240 (tikungan R 200 m)'),
    a1: bridgePart('Kepala Jembatan A1', 'ABUTMENT'),
    a2: bridgePart('Kepala Jembatan A2', 'ABUTMENT'),
    sup: bridgePart('Bangunan Atas Bentang 25,6 m', 'SUPERSTRUCTURE'),
  }
  put(`IFCRELAGGREGATES(${gid()},$,$,$,${road},${list([P.s1, P.o1, P.o2, P.s2, P.s3])})`)
  put(`IFCRELAGGREGATES(${gid()},$,$,$,${bridge},${list([P.a1, P.a2, P.sup])})`)

  // Alignment: design parameters and the curve they describe.
  const seg = (x, y, dir, r, L, kind) => {
    const pt = put(`IFCCARTESIANPOINT((${real(x)},${real(y)}))`)
    const dp = put(
      `IFCALIGNMENTHORIZONTALSEGMENT($,$,${pt},${real(dir, 6)},${real(r)},${real(r)},${real(L)},$,.${kind}.)`,
    )
    return put(`IFCALIGNMENTSEGMENT(${gid()},$,$,$,$,$,$,${dp})`)
  }
  const end = axisAt(240)
  const segs = [
    seg(0, 0, 0, 0, STRAIGHT, 'LINE'),
    seg(STRAIGHT, 0, 0, R, 100, 'CIRCULARARC'),
    seg(end.p[0], end.p[1], Math.atan2(end.d[1], end.d[0]), 0, 0, 'LINE'),
  ]
  const p2 = (x, y) => put(`IFCCARTESIANPOINT((${real(x)},${real(y)}))`)
  const d2 = (x, y) => put(`IFCDIRECTION((${real(x, 6)},${real(y, 6)}))`)
  const lineCurve = put(`IFCLINE(${p2(0, 0)},${put(`IFCVECTOR(${d2(1, 0)},1.)`)})`)
  const arcCurve = put(`IFCCIRCLE(${put(`IFCAXIS2PLACEMENT2D(${p2(STRAIGHT, R)},${d2(0, -1)})`)},${real(R)})`)
  const cs1 = put(
    `IFCCURVESEGMENT(.CONTINUOUS.,${put(`IFCAXIS2PLACEMENT2D(${p2(0, 0)},${d2(1, 0)})`)},IFCLENGTHMEASURE(0.),IFCLENGTHMEASURE(${real(STRAIGHT)}),${lineCurve})`,
  )
  const cs2 = put(
    `IFCCURVESEGMENT(.CONTINUOUS.,${put(`IFCAXIS2PLACEMENT2D(${p2(STRAIGHT, 0)},${d2(1, 0)})`)},IFCLENGTHMEASURE(0.),IFCLENGTHMEASURE(100.),${arcCurve})`,
  )
  const cc = put(`IFCCOMPOSITECURVE((${cs1},${cs2}),.F.)`)
  const axisRep = put(`IFCSHAPEREPRESENTATION(${axisCtx},'Axis','Curve2D',(${cc}))`)
  const alignment = put(
    `IFCALIGNMENT(${gid()},$,${str('Sumbu Jalan Contoh')},$,$,${place},${put(`IFCPRODUCTDEFINITIONSHAPE($,$,(${axisRep}))`)},$)`,
  )
  const horizontal = put(`IFCALIGNMENTHORIZONTAL(${gid()},$,$,$,$,${place},$)`)
  put(`IFCRELNESTS(${gid()},$,$,$,${alignment},(${horizontal}))`)
  put(`IFCRELNESTS(${gid()},$,$,$,${horizontal},${list(segs)})`)
  put(`IFCRELAGGREGATES(${gid()},$,$,$,${project},(${alignment}))`)
  put(`IFCRELREFERENCEDINSPATIALSTRUCTURE(${gid()},$,$,$,(${alignment}),${road})`)

  // Materials with their surface colours.
  const materials = new Map()
  const material = (name, rgb, category) => {
    if (materials.has(name)) return materials.get(name)
    const colour = put(`IFCCOLOURRGB($,${rgb.map(v => real(v, 3)).join(',')})`)
    const style = put(`IFCSURFACESTYLE(${str(name)},.BOTH.,(${put(`IFCSURFACESTYLESHADING(${colour},0.)`)}))`)
    const mat = put(`IFCMATERIAL(${str(name)},$,${str(category)})`)
    const rep = put(
      `IFCSTYLEDREPRESENTATION(${body},'Style','Material',(${put(`IFCSTYLEDITEM($,(${style}),$)`)}))`,
    )
    put(`IFCMATERIALDEFINITIONREPRESENTATION($,$,(${rep}),${mat})`)
    const m = { mat, style, users: [] }
    materials.set(name, m)
    return m
  }
  const M = {
    acwc: material('Laston AC-WC', [0.16, 0.16, 0.17], 'aspal'),
    acbc: material('Laston AC-BC', [0.24, 0.23, 0.23], 'aspal'),
    lpa: material('Agregat Kelas A', [0.62, 0.56, 0.46], 'agregat'),
    lpb: material('Agregat Kelas B', [0.7, 0.63, 0.5], 'agregat'),
    lps: material('Agregat Kelas S', [0.66, 0.6, 0.44], 'agregat'),
    soil: material('Tanah Timbunan Biasa', [0.55, 0.43, 0.3], 'tanah'),
    paint: material('Cat Marka Termoplastik Putih', [0.95, 0.95, 0.92], 'cat'),
    precast: material("Beton Pracetak fc' 30 MPa", [0.72, 0.72, 0.7], 'beton'),
    pipe: material("Beton Bertulang Pracetak fc' 30 MPa", [0.68, 0.68, 0.66], 'beton'),
    steel: material('Baja Galvanis', [0.75, 0.77, 0.8], 'baja'),
    sign: material('Pelat Aluminium Reflektif', [0.95, 0.78, 0.1], 'aluminium'),
    c35: material("Beton fc' 35 MPa", [0.74, 0.73, 0.7], 'beton'),
    c30: material("Beton fc' 30 MPa", [0.78, 0.77, 0.74], 'beton'),
    c50: material("Beton Pratekan fc' 50 MPa", [0.82, 0.8, 0.76], 'beton'),
    c20: material("Beton fc' 20 MPa", [0.8, 0.8, 0.78], 'beton'),
    rubber: material('Elastomer Karet Sintetis', [0.12, 0.12, 0.12], 'karet'),
    plug: material('Aspal Elastomer (Asphaltic Plug)', [0.1, 0.1, 0.1], 'aspal'),
    pvc: material('PVC', [0.6, 0.62, 0.66], 'plastik'),
  }

  const contained = new Map(Object.values(P).map(p => [p, []]))
  const inventory = []
  const r3 = v => Math.round(v * 1000) / 1000
  // One element: its class, names, part, material, solid and property sets.
  const element = ({ cls, name, type, pdt = '$', part, mat, mesh, qto, grade, extra = '' }) => {
    mesh.pts = mesh.pts.map(p => p.map(r3))
    const V = volume(mesh)
    const pl = put(`IFCCARTESIANPOINTLIST3D(${list(mesh.pts.map(p => list(p.map(v => real(v, 3)))))},$)`)
    const fs = put(
      `IFCTRIANGULATEDFACESET(${pl},$,.T.,${list(mesh.tris.map(t => list(t.map(i => i + 1))))},$)`,
    )
    put(`IFCSTYLEDITEM(${fs},(${mat.style}),$)`)
    const rep = put(`IFCSHAPEREPRESENTATION(${body},'Body','Tessellation',(${fs}))`)
    const shape = put(`IFCPRODUCTDEFINITIONSHAPE($,$,(${rep}))`)
    const pd = pdt === null ? '' : pdt === '$' ? ',$' : `,.${pdt}.`
    const id = put(
      `${cls.toUpperCase()}(${gid()},$,${str(name)},$,${type ? str(type) : '$'},${place},${shape},$${pd}${extra})`,
    )
    contained.get(part).push(id)
    mat.users.push(id)
    if (qto) {
      const qs = qto.list.map(([n, k, v]) => {
        const kind = { L: 'LENGTH', A: 'AREA', V: 'VOLUME' }[k]
        const value = v === 'V' ? V : typeof v === 'function' ? v(V) : v
        return put(`IFCQUANTITY${kind}(${str(n)},$,$,${real(value)},$)`)
      })
      const q = put(`IFCELEMENTQUANTITY(${gid()},$,${str(qto.set)},$,$,${list(qs)})`)
      put(`IFCRELDEFINESBYPROPERTIES(${gid()},$,$,$,(${id}),${q})`)
    }
    if (grade) {
      const pv = put(`IFCPROPERTYSINGLEVALUE('StrengthClass',$,IFCLABEL(${str(grade)}),$)`)
      const ps = put(`IFCPROPERTYSET(${gid()},$,'Pset_ConcreteElementGeneral',$,(${pv}))`)
      put(`IFCRELDEFINESBYPROPERTIES(${gid()},$,$,$,(${id}),${ps})`)
    }
    inventory.push({ cls, name, V })
    return id
  }
  // Classes whose constructor ends at Tag (no PredefinedType).
  const NO_PDT = new Set(['IfcCivilElement'])
  const el = def => element({ ...def, pdt: NO_PDT.has(def.cls) ? null : def.pdt })

  // Road: the cross-section (metres left of the axis; top of the wearing course at 0).
  const TOP = { wc: 0, bc: -0.04, lpa: -0.1, lpb: -0.25, fill: -0.45 }
  const GROUND = -1.45
  const courseQ = (L, W, D) => ({
    set: 'Qto_CourseBaseQuantities',
    list: [
      ['Length', 'L', L],
      ['Width', 'L', W],
      ['Depth', 'L', D],
      ['GrossVolume', 'V', 'V'],
    ],
  })
  const course = (part, name, mat, s0, s1, left, right, bottom, top) =>
    el({
      cls: 'IfcCourse',
      name,
      type: name.replace(/ (Kiri|Kanan)$/, ''),
      pdt: 'PAVEMENT',
      part,
      mat,
      mesh: sweep(band(left, right, bottom, top), frames(s0, s1)),
      qto: courseQ(s1 - s0, left - right, top - bottom),
    })
  const segments = [
    [P.s1, 0, 84.8, 'S1'],
    [P.s2, 120.2, 140, 'S2'],
    [P.s3, 140, 240, 'S3'],
  ]
  for (const [part, s0, s1] of segments) {
    course(part, 'LPB Kelas B t=20 cm', M.lpb, s0, s1, 3.5, -3.5, TOP.fill, TOP.lpb)
    course(part, 'LPA Kelas A t=15 cm', M.lpa, s0, s1, 3.5, -3.5, TOP.lpb, TOP.lpa)
    course(part, 'Bahu LPA Kelas S t=25 cm Kiri', M.lps, s0, s1, 5, 3.5, TOP.lpb, TOP.wc)
    course(part, 'Bahu LPA Kelas S t=25 cm Kanan', M.lps, s0, s1, -3.5, -5, TOP.lpb, TOP.wc)
    course(part, 'AC-BC t=6 cm', M.acbc, s0, s1, 3.5, -3.5, TOP.lpa, TOP.bc)
    course(part, 'AC-WC t=4 cm', M.acwc, s0, s1, 3.5, -3.5, TOP.bc, TOP.wc)
  }
  const approaches = [
    [P.o1, 84.8, 88.8, 'O1'],
    [P.o2, 116.2, 120.2, 'O2'],
  ]
  for (const [part, s0, s1] of approaches) {
    course(part, 'AC-BC t=6 cm', M.acbc, s0, s1, 3.5, -3.5, TOP.lpa, TOP.bc)
    course(part, 'AC-WC t=4 cm', M.acwc, s0, s1, 3.5, -3.5, TOP.bc, TOP.wc)
  }
  course(P.sup, 'AC-WC Lantai Jembatan t=5 cm', M.acwc, 89.4, 115.6, 3.5, -3.5, -0.05, 0)

  // Embankments: stepped top under carriageway and shoulders, slopes 1 : 2.
  const fill = (part, tag, s0, s1, topMid, topSide) => {
    const h = topSide - GROUND
    const step =
      topMid === topSide
        ? []
        : [
            [3.5, topSide],
            [3.5, topMid],
            [-3.5, topMid],
            [-3.5, topSide],
          ]
    const section = [[-5 - 2 * h, GROUND], [5 + 2 * h, GROUND], [5, topSide], ...step, [-5, topSide]]
    el({
      cls: 'IfcEarthworksFill',
      name: 'Timbunan Biasa ' + tag,
      type: 'Timbunan Biasa',
      pdt: 'EMBANKMENT',
      part,
      mat: M.soil,
      mesh: sweep(section, frames(s0, s1)),
    })
  }
  for (const [part, s0, s1, tag] of segments) fill(part, tag, s0, s1, TOP.fill, TOP.lpb)
  for (const [part, s0, s1, tag] of approaches) fill(part, tag, s0, s1, -0.35, -0.35)

  // Markings: 12 cm thermoplastic, 3 mm proud of the wearing course.
  const stripe = (s0, s1, at) => sweep(band(at + 0.06, at - 0.06, 0, 0.003), frames(s0, s1))
  const marking = (part, name, mesh) =>
    el({
      cls: 'IfcSurfaceFeature',
      name,
      type: 'Marka Termoplastik 12 cm',
      pdt: 'LINEMARKING',
      part,
      mat: M.paint,
      mesh,
    })
  const runs = [
    [P.s1, 0, 42.4],
    [P.s1, 42.4, 84.8],
    [P.o1, 84.8, 88.8],
    [P.sup, 89.4, 115.6],
    [P.o2, 116.2, 120.2],
    [P.s2, 120.2, 140],
    [P.s3, 140, 190],
    [P.s3, 190, 240],
  ]
  for (const [side, at] of [
    ['Kiri', 3.35],
    ['Kanan', -3.35],
  ])
    runs.forEach(([part, s0, s1]) =>
      marking(part, `Marka Garis Tepi ${side} STA ${sta(s0)}`, stripe(s0, s1, at)),
    )
  for (const [part, s0, s1] of [
    [P.s1, 0, 84.8],
    [P.o1, 84.8, 88.8],
    [P.o2, 116.2, 120.2],
    [P.s2, 120.2, 140],
    [P.s3, 140, 240],
  ]) {
    const dashes = []
    for (let s = s0 + 0.5; s + 3 <= s1 - 0.25; s += 8) dashes.push(stripe(s, s + 3, 0))
    if (!dashes.length) dashes.push(stripe(s0 + 0.5, s1 - 0.5, 0))
    marking(part, `Marka Garis Tengah Putus-putus STA ${sta(s0)}`, joinMesh(...dashes))
  }

  // Drainage: U ditches DS 2 along the curve, a concrete pipe culvert D60.
  const U = [
    [0.35, 0],
    [0.35, 0.6],
    [0.27, 0.6],
    [0.27, 0.08],
    [-0.27, 0.08],
    [-0.27, 0.6],
    [-0.35, 0.6],
    [-0.35, 0],
  ]
  for (const [side, off] of [
    ['Kiri', 8.8],
    ['Kanan', -8.8],
  ])
    el({
      cls: 'IfcPipeSegment',
      name: 'Saluran U Pracetak DS 2 ' + side,
      type: 'Saluran U Pracetak DS 2 (50 x 60 cm)',
      pdt: 'GUTTER',
      part: P.s3,
      mat: M.precast,
      mesh: sweep(
        U.map(([o, h]) => [o + off, h]),
        frames(140, 240, GROUND - 0.6),
      ),
    })
  {
    const { p, d } = axisAt(130)
    const left = [-d[1], d[0]]
    const a = [p[0] + left[0] * 9, p[1] + left[1] * 9]
    const b = [p[0] - left[0] * 9, p[1] - left[1] * 9]
    el({
      cls: 'IfcPipeSegment',
      name: 'Gorong-gorong Pipa Beton D60 STA 0+130',
      type: 'Gorong-gorong Pipa Beton D60',
      pdt: 'CULVERT',
      part: P.s2,
      mat: M.pipe,
      mesh: tube(a, b, GROUND + 0.37, 0.37, 0.3, 24),
      qto: {
        set: 'Qto_PipeSegmentBaseQuantities',
        list: [
          ['Length', 'L', 18],
          ['GrossCrossSectionArea', 'A', Math.PI * 0.37 * 0.37],
          ['NetCrossSectionArea', 'A', Math.PI * (0.37 * 0.37 - 0.3 * 0.3)],
        ],
      },
    })
  }

  // Road furniture.
  const post = (s, off, h, size = 0.08) => {
    const { p, d } = axisAt(s)
    const left = [-d[1], d[0]]
    return box([p[0] + left[0] * off, p[1] + left[1] * off, GROUND + 1], [size, size, h], d)
  }
  const rail = (s0, s1, off, z, h, w) => sweep(band(off + w / 2, off - w / 2, z, z + h), frames(s0, s1))
  const guardrail = (part, name, s0, s1, off) => {
    const posts = []
    for (let s = s0; s <= s1 - 0.1; s += 2) posts.push(post(s, off, 0.7, 0.15))
    el({
      cls: 'IfcRailing',
      name,
      type: 'Pagar Pengaman W-Beam',
      pdt: 'GUARDRAIL',
      part,
      mat: M.steel,
      mesh: joinMesh(rail(s0, s1, off, -0.1, 0.31, 0.08), ...posts),
    })
  }
  guardrail(P.s1, 'Pagar Pengaman W-Beam Kiri STA 0+064,8', 64.8, 84.8, 5.3)
  guardrail(P.s1, 'Pagar Pengaman W-Beam Kanan STA 0+064,8', 64.8, 84.8, -5.3)
  guardrail(P.s2, 'Pagar Pengaman W-Beam Kiri STA 0+120,2', 120.2, 140, 5.3)
  guardrail(P.s2, 'Pagar Pengaman W-Beam Kanan STA 0+120,2', 120.2, 140, -5.3)
  const plate = (s, off, z, w, h) => {
    const { p, d } = axisAt(s)
    const left = [-d[1], d[0]]
    return box([p[0] + left[0] * off, p[1] + left[1] * off, z], [0.03, w, h], d)
  }
  for (const [s, side, off] of [
    [130, 'Kiri', 6],
    [236, 'Kanan', -6],
  ])
    el({
      cls: 'IfcSign',
      name: `Rambu Peringatan Tikungan ${side} STA ${sta(s)}`,
      type: 'Rambu Peringatan 60 x 60 cm',
      pdt: 'PICTORAL',
      part: s < 140 ? P.s2 : P.s3,
      mat: M.sign,
      mesh: joinMesh(post(s, off, 2.4), plate(s + 0.08, off - 0.26, GROUND + 3.4, 0.6, 0.6)),
    })
  el({
    cls: 'IfcCivilElement',
    name: 'Patok Kilometer KM 0',
    type: 'Patok Kilometer Beton',
    part: P.s1,
    mat: M.c20,
    mesh: post(0.5, 6, 1.1, 0.2),
  })

  // Bridge: abutments A1 and A2, mirrored about the middle of the span.
  const MID = 102.5
  const at = (side, x) => (side === 1 ? x : 2 * MID - x)
  // A box from plan x0..x1 across y0..y1 and z0..z1, on the straight.
  const cube = (x0, x1, y0, y1, z0, z1) =>
    boxFrom(Math.min(x0, x1), Math.max(x0, x1), Math.min(y0, y1), Math.max(y0, y1), z0, z1)
  const CAP = { top: -4.0, bottom: -5.2 }
  for (const [side, part, tag] of [
    [1, P.a1, 'A1'],
    [2, P.a2, 'A2'],
  ]) {
    const cx = at(side, 90.0)
    el({
      cls: 'IfcFooting',
      name: `Pile Cap ${tag} 3,6 x 10 x 1,2 m`,
      type: 'Pile Cap 3,6 x 10 x 1,2 m',
      pdt: 'PILE_CAP',
      part,
      mat: M.c35,
      mesh: cube(cx - 1.8, cx + 1.8, -5, 5, CAP.bottom, CAP.top),
      grade: "fc' 35 MPa",
    })
    let k = 0
    for (const dx of [-1.0, 1.0])
      for (const y of [-3.6, 0, 3.6])
        el({
          cls: 'IfcPile',
          name: `Tiang Bor ${tag}-${++k} D800 L=12 m`,
          type: 'Tiang Bor Beton D800 L=12 m',
          pdt: 'BORED',
          part,
          mat: M.c30,
          mesh: pile([cx + dx, y, CAP.bottom], 0.4, 12, 24),
          qto: {
            set: 'Qto_PileBaseQuantities',
            list: [
              ['Length', 'L', 12],
              ['CrossSectionArea', 'A', V => V / 12],
              ['GrossVolume', 'V', 'V'],
            ],
          },
          grade: "fc' 30 MPa",
          extra: ',.CAST_IN_PLACE.',
        })
    // breast wall t = 180 cm, back wall t = 30 cm behind it, wing walls t = 40 cm
    el({
      cls: 'IfcWall',
      name: `Dinding Kepala Jembatan ${tag} t=180 cm`,
      type: 'Dinding Kepala Jembatan t=180 cm',
      pdt: 'SOLIDWALL',
      part,
      mat: M.c30,
      mesh: cube(at(side, 89.1), at(side, 90.9), -4.5, 4.5, CAP.top, -1.56),
      grade: "fc' 30 MPa",
    })
    el({
      cls: 'IfcWall',
      name: `Dinding Belakang Kepala Jembatan ${tag} t=30 cm`,
      type: 'Dinding Belakang Kepala Jembatan t=30 cm',
      pdt: 'SOLIDWALL',
      part,
      mat: M.c30,
      mesh: cube(at(side, 88.8), at(side, 89.1), -4.5, 4.5, -1.56, -0.35),
      grade: "fc' 30 MPa",
    })
    for (const [wing, y0, y1] of [
      ['Kiri', 4.5, 4.9],
      ['Kanan', -4.9, -4.5],
    ])
      el({
        cls: 'IfcWall',
        name: `Dinding Sayap ${tag} ${wing} t=40 cm`,
        type: 'Dinding Sayap t=40 cm',
        pdt: 'SOLIDWALL',
        part,
        mat: M.c30,
        mesh: cube(at(side, 85.8), at(side, 90.9), y0, y1, CAP.top, -0.35),
        grade: "fc' 30 MPa",
      })
    el({
      cls: 'IfcSlab',
      name: `Pelat Injak ${tag} t=25 cm`,
      type: 'Pelat Injak t=25 cm',
      pdt: 'APPROACH_SLAB',
      part,
      mat: M.c30,
      mesh: cube(at(side, 84.8), at(side, 88.8), -3.5, 3.5, -0.35, -0.1),
      grade: "fc' 30 MPa",
    })
  }

  // Superstructure: 5 PCI girders H-125 on elastomer bearings, diaphragms, deck.
  const GIRDER_Y = [-3.6, -1.8, 0, 1.8, 3.6]
  const I = [
    [0.325, -1.5],
    [0.325, -1.3],
    [0.1, -1.15],
    [0.1, -0.45],
    [0.4, -0.37],
    [0.4, -0.25],
    [-0.4, -0.25],
    [-0.4, -0.37],
    [-0.1, -0.45],
    [-0.1, -1.15],
    [-0.325, -1.3],
    [-0.325, -1.5],
  ]
  GIRDER_Y.forEach((y, k) =>
    el({
      cls: 'IfcBeam',
      name: `Gelagar PCI H-125 L=25,6 m G${k + 1}`,
      type: 'Gelagar PCI H-125 L=25,6 m',
      pdt: 'GIRDER_SEGMENT',
      part: P.sup,
      mat: M.c50,
      mesh: sweep(
        I.map(([o, h]) => [o + y, h]),
        [
          { p: [89.7, 0, 0], d: [1, 0] },
          { p: [115.3, 0, 0], d: [1, 0] },
        ],
      ),
      grade: "fc' 50 MPa",
    }),
  )
  let dia = 0
  for (const x of [90.0, MID, 115.0])
    for (let g = 0; g + 1 < GIRDER_Y.length; g++)
      el({
        cls: 'IfcBeam',
        name: `Diafragma 20/100 D${++dia}`,
        type: 'Diafragma 20/100',
        pdt: 'DIAPHRAGM',
        part: P.sup,
        mat: M.c30,
        mesh: cube(x - 0.1, x + 0.1, GIRDER_Y[g] + 0.1, GIRDER_Y[g + 1] - 0.1, -1.35, -0.35),
        grade: "fc' 30 MPa",
      })
  let brg = 0
  for (const x of [90.0, 115.0])
    for (const y of GIRDER_Y)
      el({
        cls: 'IfcBearing',
        name: `Landasan Elastomer 400x400x60 B${++brg}`,
        type: 'Landasan Elastomer 400 x 400 x 60 mm',
        pdt: 'ELASTOMERIC',
        part: P.sup,
        mat: M.rubber,
        mesh: cube(x - 0.2, x + 0.2, y - 0.2, y + 0.2, -1.56, -1.5),
      })
  el({
    cls: 'IfcSlab',
    name: 'Pelat Lantai Jembatan t=20 cm',
    type: 'Pelat Lantai Jembatan t=20 cm',
    pdt: 'FLOOR',
    part: P.sup,
    mat: M.c30,
    mesh: cube(89.4, 115.6, -4.5, 4.5, -0.25, -0.05),
    grade: "fc' 30 MPa",
  })
  for (const [side, y0, y1] of [
    ['Kiri', 3.5, 4.5],
    ['Kanan', -4.5, -3.5],
  ])
    el({
      cls: 'IfcSlab',
      name: `Trotoar Jembatan dengan Kereb ${side}`,
      type: 'Trotoar Jembatan dengan Kereb t=25 cm',
      pdt: 'SIDEWALK',
      part: P.sup,
      mat: M.c20,
      mesh: cube(89.4, 115.6, y0, y1, -0.05, 0.2),
      grade: "fc' 20 MPa",
    })
  for (const [side, y] of [
    ['Kiri', 4.4],
    ['Kanan', -4.4],
  ]) {
    const parts = [
      cube(89.4, 115.6, y - 0.04, y + 0.04, 1.1, 1.18),
      cube(89.4, 115.6, y - 0.04, y + 0.04, 0.6, 0.68),
    ]
    for (let x = 89.6; x < 115.6; x += 2.0)
      parts.push(cube(x - 0.05, x + 0.05, y - 0.05, y + 0.05, 0.2, 1.18))
    el({
      cls: 'IfcRailing',
      name: `Sandaran Pipa Galvanis ${side}`,
      type: 'Sandaran Pipa Galvanis 2 x Ø76 mm',
      pdt: 'HANDRAIL',
      part: P.sup,
      mat: M.steel,
      mesh: joinMesh(...parts),
    })
  }
  for (const [tag, x, y] of [
    ['A1', 89.0, 5.2],
    ['A2', 116.0, -5.2],
  ])
    el({
      cls: 'IfcSign',
      name: `Papan Nama Jembatan ${tag}`,
      type: 'Papan Nama Jembatan 80 x 40 cm',
      pdt: 'USERDEFINED',
      part: tag === 'A1' ? P.a1 : P.a2,
      mat: M.sign,
      mesh: joinMesh(
        cube(x - 0.04, x + 0.04, y - 0.04, y + 0.04, -0.35, 1.2),
        cube(x - 0.015, x + 0.015, y - 0.4, y + 0.4, 1.2, 1.6),
      ),
    })
  for (const [k, x] of [
    [1, 89.1],
    [2, 115.6],
  ])
    el({
      cls: 'IfcBuildingElementProxy',
      name: `Siar Muai Asphaltic Plug 30 cm J${k}`,
      type: 'Siar Muai Asphaltic Plug lebar 30 cm',
      pdt: 'USERDEFINED',
      part: P.sup,
      mat: M.plug,
      mesh: cube(x, x + 0.3, -3.5, 3.5, -0.1, 0),
    })
  let drain = 0
  for (const x of [95.0, 110.0])
    for (const y of [3.3, -3.3])
      el({
        cls: 'IfcPipeSegment',
        name: `Deck Drain Ø150 mm DD${++drain}`,
        type: 'Deck Drain PVC Ø150 mm',
        pdt: 'USERDEFINED',
        part: P.sup,
        mat: M.pvc,
        mesh: pile([x, y, -0.05], 0.075, 0.8, 12),
      })

  for (const [part, ids] of contained)
    if (ids.length) put(`IFCRELCONTAINEDINSPATIALSTRUCTURE(${gid()},$,$,$,${list(ids)},${part})`)
  for (const m of materials.values())
    if (m.users.length) put(`IFCRELASSOCIATESMATERIAL(${gid()},$,$,$,${list(m.users)},${m.mat})`)
  return { text: document(lines, FILE), inventory }
}

function boxFrom(x0, x1, y0, y1, z0, z1) {
  return box([x0, y0, z0], [x1 - x0, y1 - y0, z1 - z0])
}

// Station text as the names write it: 0+084,8.
function sta(s) {
  const m = Math.round(s * 10) / 10
  const km = Math.floor(m / 1000)
  const rest = m - km * 1000
  const whole = Math.floor(rest)
  const dec = Math.round((rest - whole) * 10)
  return `${km}+${String(whole).padStart(3, '0')}${dec ? ',' + dec : ''}`
}

export function sampleModel() {
  return model()
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const i = process.argv.indexOf('--out')
  const out =
    i > 0
      ? process.argv[i + 1]
      : join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'ui', 'contoh', FILE)
  const { text, inventory } = model()
  writeFileSync(out, text)
  console.log(`${out}: ${text.length} bytes, ${inventory.length} elements`)
}
