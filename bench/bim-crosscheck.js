// BIM quantities against a second computation (tests/node/lib/bim-crosscheck.js):
// every counted element's volume from the file's own IfcElementQuantity values
// read from the STEP text, else from the signed tetrahedra of the engine's meshes
// placed in double precision; and the lengths of curved and sloping members
// against their centre lines (kerb returns: volume ÷ the 0.06 m² section; pipes:
// their extrusion depth). Goal: every figure within 0.5 %, the lengths within 0.2 %.
// Not a timing: prints the worst difference per model.
// Run: node bench/bim-crosscheck.js
import { readFileSync, readdirSync } from 'node:fs'

import { compactGeo } from '../ui/bim/model/geo-form.js'
import { qValue } from '../ui/bim/model/quantities.js'
import { roadModel } from './bim/model-gen.js'
import { agree, crossCheck } from '../tests/node/lib/bim-crosscheck.js'
import { kerbReturn, project, read, step } from '../tests/node/lib/bim-ifc.js'
import { number, ref, refs, stepEntities, str } from '../tests/node/lib/step-text.js'

const SAMPLES = '/work/shared/samples/ifc/'
const pct = x => (x * 100).toFixed(4).replace('.', ',') + ' %'
const m3 = x => x.toLocaleString('id-ID', { maximumFractionDigits: 3 })

const models = [
  ...readdirSync(SAMPLES)
    .filter(f => f.endsWith('.ifc'))
    .map(f => [f, new Uint8Array(readFileSync(SAMPLES + f))]),
  [
    'ui/contoh/Jalan-Jembatan-Contoh.ifc',
    new Uint8Array(readFileSync(new URL('../ui/contoh/Jalan-Jembatan-Contoh.ifc', import.meta.url))),
  ],
  ['roadModel(22)', roadModel(22).bytes],
]
let failed = 0
for (const [name, bytes] of models) {
  const rows = await crossCheck(bytes)
  let worst = 0
  let sumApp = 0
  let sumSecond = 0
  const has = rows.filter(r => r.app !== null).length
  const second = rows.filter(r => r.second !== null).length
  const off = rows.filter(r => !agree(r.app, r.second)).length
  for (const r of rows) {
    if (r.app === null || r.second === null) continue
    worst = Math.max(worst, Math.abs(r.app / r.second - 1))
    sumApp += r.app
    sumSecond += r.second
  }
  failed += off
  console.log(
    `${name}: ${rows.length} elements, a volume for ${has} here and ${second} the second way ` +
      `(Σ ${m3(sumApp)} m³ against ${m3(sumSecond)} m³); worst ${pct(worst)}; outside 0,5 %: ${off}`,
  )
}

// The two shapes: quarter-circle kerb returns and the drainage pipes (one steep).
const kerbs = step('IFC4X3_ADD2', {
  ...project([10]),
  10: 'IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)',
  ...kerbReturn(20, { R: 9.28 / (Math.PI / 2) }),
  ...kerbReturn(40, { R: 18.913 / (Math.PI / 2), cx: 50 }),
})
const k = await read(kerbs)
for (const el of k.data.elements) {
  const g = compactGeo(k.geo[el.id])
  const len = qValue({ ...el, g }, 'len').v
  const want = g.V / 0.06
  if (Math.abs(len / want - 1) > 0.002) failed++
  console.log(`kerb return #${el.id}: ${m3(len)} m against V ÷ 0,06 = ${m3(want)} m (${pct(len / want - 1)})`)
}
const drain = new Uint8Array(readFileSync(SAMPLES + 'DrainageSystem-1-1.ifc'))
const ents = stepEntities(drain)
const d = await read(drain)
for (const el of d.data.elements.filter(e => e.cls === 'IfcPipeSegment')) {
  const shape = ents.get(ref(ents.get(el.id).args[6]))
  const body = refs(shape.args[2])
    .map(r => ents.get(r))
    .find(r => str(r.args[1]) === 'Body')
  const depth = number(ents.get(refs(body.args[3])[0]).args[3])
  const len = qValue({ ...el, g: compactGeo(d.geo[el.id]) }, 'len').v
  if (Math.abs(len / depth - 1) > 0.002) failed++
  console.log(
    `pipe "${el.name}": ${m3(len)} m against its extrusion ${m3(depth)} m (${pct(len / depth - 1)})`,
  )
}
console.log(failed ? `${failed} figures outside their goal` : 'every figure within its goal')
