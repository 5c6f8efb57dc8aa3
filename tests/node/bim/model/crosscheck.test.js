// The BIM volumes of real files against a second computation that shares
// nothing with the reader but the engine's tessellation: the file's own
// IfcElementQuantity values read from its STEP text, else the signed volume of
// the streamed meshes placed here in double precision (lib/bim-crosscheck.js).
import assert from 'node:assert/strict'
import { readFileSync, readdirSync } from 'node:fs'
import { describe, it } from 'node:test'

import { roadModel } from '../../../../bench/bim/model-gen.js'
import { agree, crossCheck } from '../../lib/bim-crosscheck.js'
import { SAMPLES } from '../../lib/bim-module.js'

const file = path => new Uint8Array(readFileSync(path))

describe('BIM volumes agree with the file and the mesh, computed a second way', () => {
  // name → bytes
  const MODELS = [
    ...readdirSync(SAMPLES)
      .filter(f => f.endsWith('.ifc'))
      .map(f => [f, () => file(SAMPLES + f)]),
    ['model contoh', () => file(new URL('../../../../ui/contoh/Jalan-Jembatan-Contoh.ifc', import.meta.url))],
    ['model jalan buatan (benchmark)', () => road.bytes],
  ]
  const road = roadModel(2)
  // how many counted elements have a volume and how many none
  const COUNTS = {
    // the generated model states every course's size and carries its solid
    'model jalan buatan (benchmark)': [road.elements, 0],
    'MCON-2.ifc': [0, 51],
    'DrainageSystem-1-1.ifc': [13, 0],
    'LinearPlacement-3.ifc': [33, 0],
    'model contoh': [123, 0],
  }
  for (const [name, bytes] of MODELS) {
    it(name, async () => {
      const rows = await crossCheck(bytes())
      for (const r of rows) {
        const what = `${name} #${r.el.id} ${r.el.cls} "${r.el.name}"`
        assert.ok(agree(r.app, r.second), `${what}: volume ${r.app} against ${r.second}`)
        if (r.mesh > 1e-9) assert.ok(agree(r.appMesh, r.mesh), `${what}: mesh ${r.appMesh} against ${r.mesh}`)
        else assert.equal(r.appMesh, null, what)
      }
      const counts = [rows.filter(r => r.second !== null).length, rows.filter(r => r.second === null).length]
      if (COUNTS[name]) assert.deepEqual(counts, COUNTS[name])
    })
  }
})
