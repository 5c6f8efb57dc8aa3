// Test helpers for the IFC reader: the engine's node build, a read through the
// worker's own code path, small STEP files written by hand, and a zip writer.
import { crc32, deflateRawSync } from 'node:zlib'
import * as W from 'web-ifc'

import { readModel } from '../../../ui/bim/reader/read.js'

export { W }

let engine
export async function ifcApi() {
  if (engine) return engine
  const api = new W.IfcAPI()
  await api.Init(undefined, true)
  api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)
  engine = api
  return api
}

// Every message the worker would post, in order.
export async function read(bytes) {
  const api = await ifcApi()
  const msgs = []
  readModel(api, W, bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes), (m, transfer) =>
    msgs.push({ ...m, transfer }),
  )
  const meta = msgs.find(m => m.t === 'meta')
  const errors = msgs.filter(m => m.t === 'error')
  const meshes = msgs.filter(m => m.t === 'mesh').flatMap(m => m.items)
  return { msgs, meta, data: meta?.data, geo: meta?.geo, errors, meshes }
}

let gid = 0
export const g = () => "'" + String(++gid).padStart(22, '0') + "'"

// A STEP file from entity bodies: {1: "IFCPROJECT(...)", ...}.
export function step(schema, lines) {
  const body = Object.entries(lines)
    .map(([n, l]) => `#${n}= ${l};`)
    .join('\n')
  return new TextEncoder().encode(
    `ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n` +
      `FILE_NAME('t.ifc','2024-01-01T00:00:00',(''),(''),'','','');\nFILE_SCHEMA(('${schema}'));\nENDSEC;\n` +
      `DATA;\n${body}\nENDSEC;\nEND-ISO-10303-21;\n`,
  )
}

// Project #1 with the given unit entity ids (none: no unit assignment content).
export function project(unitIds) {
  return {
    1: `IFCPROJECT(${g()},$,'P',$,$,'Proyek Uji',$,(#3),#2)`,
    2: `IFCUNITASSIGNMENT((${unitIds.map(i => '#' + i).join(',')}))`,
    3: `IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#4,$)`,
    4: 'IFCAXIS2PLACEMENT3D(#5,$,$)',
    5: 'IFCCARTESIANPOINT((0.,0.,0.))',
    6: 'IFCLOCALPLACEMENT($,#4)',
  }
}

// A box-shaped slab of x × y (plan) × depth, in file units, as entities from id n.
export function slab(n, { x, y, depth, name = 'Pelat', cls = 'IFCSLAB', tail = '$,.FLOOR.' }) {
  return {
    [n]: `${cls}(${g()},$,'${name}',$,$,#6,#${n + 1},${tail})`,
    [n + 1]: `IFCPRODUCTDEFINITIONSHAPE($,$,(#${n + 2}))`,
    [n + 2]: `IFCSHAPEREPRESENTATION(#3,'Body','SweptSolid',(#${n + 3}))`,
    [n + 3]: `IFCEXTRUDEDAREASOLID(#${n + 4},#4,#${n + 6},${depth})`,
    [n + 4]: `IFCRECTANGLEPROFILEDEF(.AREA.,$,#${n + 5},${x},${y})`,
    [n + 5]: `IFCAXIS2PLACEMENT2D(#${n + 7},$)`,
    [n + 6]: 'IFCDIRECTION((0.,0.,1.))',
    [n + 7]: 'IFCCARTESIANPOINT((0.,0.))',
  }
}

// A quarter-circle kerb return as an exporter writes it: a closed triangulated
// solid of a w × h section centred on a radius R, in `seg` straight pieces,
// turning about (cx, cy), as entities from id n.
export function kerbReturn(n, { R, w = 0.15, h = 0.4, seg = 30, cx = 0, cy = 0, name = 'Kereb Radius' }) {
  const pts = []
  for (let k = 0; k <= seg; k++) {
    const a = ((k / seg) * Math.PI) / 2
    for (const [r, z] of [
      [R - w / 2, 0],
      [R + w / 2, 0],
      [R + w / 2, h],
      [R - w / 2, h],
    ])
      pts.push(`(${(cx + r * Math.cos(a)).toFixed(5)},${(cy + r * Math.sin(a)).toFixed(5)},${z.toFixed(5)})`)
  }
  const tri = []
  const T = (a, b, c) => tri.push(`(${a + 1},${b + 1},${c + 1})`)
  for (let k = 0; k < seg; k++)
    for (let e = 0; e < 4; e++) {
      const [a, b, c] = [k * 4 + e, k * 4 + 4 + e, k * 4 + 4 + ((e + 1) % 4)]
      T(a, b, c)
      T(a, c, k * 4 + ((e + 1) % 4))
    }
  const e = seg * 4
  T(0, 1, 2)
  T(0, 2, 3)
  T(e, e + 2, e + 1)
  T(e, e + 3, e + 2)
  return {
    [n]: `IFCKERB(${g()},$,'${name}',$,$,#6,#${n + 1},$,.T.)`,
    [n + 1]: `IFCPRODUCTDEFINITIONSHAPE($,$,(#${n + 2}))`,
    [n + 2]: `IFCSHAPEREPRESENTATION(#3,'Body','Tessellation',(#${n + 3}))`,
    [n + 3]: `IFCTRIANGULATEDFACESET(#${n + 4},$,.T.,(${tri.join(',')}),$)`,
    [n + 4]: `IFCCARTESIANPOINTLIST3D((${pts.join(',')}))`,
  }
}

// A zip archive of stored or deflated entries: [[name, bytes]], with their CRC-32.
export function zip(entries, deflate = true) {
  const enc = new TextEncoder()
  const locals = []
  const central = []
  let offset = 0
  for (const [name, data] of entries) {
    const nm = enc.encode(name)
    const body = deflate ? deflateRawSync(data) : data
    const lh = Buffer.alloc(30)
    lh.writeUInt32LE(0x04034b50, 0)
    lh.writeUInt16LE(20, 4)
    lh.writeUInt16LE(deflate ? 8 : 0, 8)
    lh.writeUInt32LE(crc32(data), 14)
    lh.writeUInt32LE(body.length, 18)
    lh.writeUInt32LE(data.length, 22)
    lh.writeUInt16LE(nm.length, 26)
    const ch = Buffer.alloc(46)
    ch.writeUInt32LE(0x02014b50, 0)
    ch.writeUInt16LE(20, 4)
    ch.writeUInt16LE(20, 6)
    ch.writeUInt16LE(deflate ? 8 : 0, 10)
    ch.writeUInt32LE(crc32(data), 16)
    ch.writeUInt32LE(body.length, 20)
    ch.writeUInt32LE(data.length, 24)
    ch.writeUInt16LE(nm.length, 28)
    ch.writeUInt32LE(offset, 42)
    locals.push(lh, nm, body)
    central.push(ch, nm)
    offset += 30 + nm.length + body.length
  }
  const cd = Buffer.concat(central)
  const end = Buffer.alloc(22)
  end.writeUInt32LE(0x06054b50, 0)
  end.writeUInt16LE(entries.length, 8)
  end.writeUInt16LE(entries.length, 10)
  end.writeUInt32LE(cd.length, 12)
  end.writeUInt32LE(offset, 16)
  return new Uint8Array(Buffer.concat([...locals, cd, end]))
}
