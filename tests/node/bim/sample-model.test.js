// The bundle's sample model: the committed file is what its generator
// writes, it is well-formed STEP with the inventory the start card promises,
// web-ifc reads it, and the BIM rules read it as a road and bridge should.
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { before, describe, test } from 'node:test'
import * as W from 'web-ifc'

import { FILE, sampleModel } from '../../../tools/sample-model/gen-sample.js'
import { readModel } from '../../../ui/bim/reader/read.js'
import { refine } from '../../../ui/bim/model/refine.js'
import { derivedElements } from '../../../ui/bim/model/derived.js'
import { buildGroups } from '../../../ui/bim/model/groups.js'
import { validate } from '../../../ui/bim/model/validate.js'
import { RECIPES } from '../../../ui/bim/model/recipes.js'
import { sizeRecipe } from '../../../ui/bim/model/size-recipe.js'

const ROOT = join(import.meta.dirname, '..', '..', '..')
const committed = readFileSync(join(ROOT, 'ui', 'contoh', FILE))

// Entity type counts of the inventory (upper case, as STEP writes them).
const INVENTORY = {
  IFCPROJECT: 1,
  IFCSITE: 1,
  IFCROAD: 1,
  IFCBRIDGE: 1,
  IFCROADPART: 5,
  IFCBRIDGEPART: 3,
  IFCALIGNMENT: 1,
  IFCALIGNMENTHORIZONTAL: 1,
  IFCALIGNMENTSEGMENT: 3,
  IFCCOURSE: 23,
  IFCEARTHWORKSFILL: 5,
  IFCSURFACEFEATURE: 21,
  IFCPIPESEGMENT: 7, // 2 U ditches, the culvert, 4 deck drains
  IFCRAILING: 6, // 4 guardrails, 2 bridge railings
  IFCSIGN: 4, // 2 warning signs, 2 name boards
  IFCCIVILELEMENT: 1, // the kilometre post
  IFCFOOTING: 2,
  IFCPILE: 12,
  IFCWALL: 8, // 2 breast walls, 2 back walls, 4 wing walls
  IFCSLAB: 5, // 2 approach slabs, the deck, 2 sidewalks
  IFCBEAM: 17, // 5 girders, 12 diaphragms
  IFCBEARING: 10,
  IFCBUILDINGELEMENTPROXY: 2, // expansion joints
}

// A test-side reader of STEP data: entity name and the references of every
// instance, strings skipped as the standard writes them.
function parseStep(text) {
  const data = text.slice(text.indexOf('\nDATA;\n') + 7, text.lastIndexOf('\nENDSEC;'))
  const entities = new Map()
  for (const line of data.split('\n')) {
    const m = line.match(/^#(\d+)=([A-Z0-9_]+)\((.*)\);$/)
    assert.ok(m, 'not one instance a line: ' + line.slice(0, 80))
    const [, id, name, args] = m
    assert.ok(!entities.has(+id), 'id twice: #' + id)
    const outside = args.replace(/'(?:[^']|'')*'/g, "''")
    entities.set(+id, { name, refs: [...outside.matchAll(/#(\d+)/g)].map(r => +r[1]) })
  }
  return entities
}

describe('the sample model file', () => {
  test('the generator writes the committed file byte for byte', () => {
    assert.ok(Buffer.from(sampleModel().text).equals(committed))
  })

  test('STEP of IFC4X3_ADD2, about 280 kB, every reference resolves, the inventory is complete', () => {
    const text = committed.toString('latin1')
    assert.match(text, /^ISO-10303-21;\nHEADER;\n/)
    assert.match(text, /FILE_SCHEMA\(\('IFC4X3_ADD2'\)\);/)
    assert.ok(committed.length > 240000 && committed.length < 320000, String(committed.length))
    assert.ok(/^[\x0a\x20-\x7e]*$/.test(text), 'plain ASCII, other characters encoded')
    const entities = parseStep(text)
    for (const [id, e] of entities)
      for (const r of e.refs) assert.ok(entities.has(r), `#${id} ${e.name} refers to missing #${r}`)
    const count = {}
    for (const e of entities.values()) count[e.name] = (count[e.name] || 0) + 1
    for (const [name, n] of Object.entries(INVENTORY)) assert.equal(count[name] || 0, n, name)
    // every element is contained in a part and has one closed solid
    assert.equal(count.IFCTRIANGULATEDFACESET, 123)
    const ids = [...entities].filter(([, e]) => e.name === 'IFCRELCONTAINEDINSPATIALSTRUCTURE')
    const inParts = ids.reduce((s, [, e]) => s + e.refs.length - 1, 0)
    assert.equal(inParts, 123)
    assert.match(text, /IFCTRIANGULATEDFACESET\(#\d+,\$,\.T\.,/)
  })
})

describe('the sample model read', () => {
  let api, meta, els, groups
  before(async () => {
    api = new W.IfcAPI()
    await api.Init(undefined, true)
    api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)
    readModel(api, W, new Uint8Array(committed), m => {
      if (m.t === 'meta') meta = m
      if (m.t === 'error') throw new Error(m.msg)
    })
    els = meta.data.elements
    for (const e of els) e.g = meta.geo[e.id]
    refine(els, meta.data.storeys)
    els = els.concat(derivedElements(els))
    groups = buildGroups(els, meta.data.storeys)
  })

  test('web-ifc counts the inventory and meshes every element', () => {
    const mid = api.OpenModel(new Uint8Array(committed))
    try {
      assert.equal(api.GetModelSchema(mid), 'IFC4X3_ADD2')
      for (const [name, n] of Object.entries(INVENTORY))
        assert.equal(api.GetLineIDsWithType(mid, W[name]).size(), n, name)
      let meshed = 0
      api.StreamAllMeshes(mid, () => meshed++)
      assert.equal(meshed, 123)
    } finally {
      api.CloseModel(mid)
    }
  })

  test('parts, courses with their coats, size-dependent codes, derived works and the axis', () => {
    const d = meta.data
    assert.equal(d.project, 'Ruas Jalan & Jembatan Kali Contoh')
    assert.deepEqual(
      d.storeys.map(s => s.name.replace(/^.* · /, '')),
      [
        'Segmen 1 STA 0+000 – 0+084,8',
        'Oprit A1 STA 0+084,8 – 0+088,8',
        'Oprit A2 STA 0+116,2 – 0+120,2',
        'Segmen 2 STA 0+120,2 – 0+140',
        'Segmen 3 STA 0+140 – 0+240 (tikungan R 200 m)',
        'Kepala Jembatan A1',
        'Kepala Jembatan A2',
        'Bangunan Atas Bentang 25,6 m',
      ],
    )
    assert.equal(d.align.name, 'Sumbu Jalan Contoh')
    assert.equal(d.align.len, 240)
    assert.deepEqual(
      d.align.segs.map(s => [s.t, s.L, s.R]),
      [
        ['LINE', 140, 0],
        ['CIRCULARARC', 100, 200],
      ],
    )
    assert.ok(Math.abs(d.align.plen - 240) < 0.1, 'the engine draws the axis too: ' + d.align.plen)

    const n = kat => els.filter(e => e.kat === kat).length
    assert.equal(n('Gelagar beton pratekan') + n('Diafragma'), 17)
    assert.equal(n('Tiang bor beton'), 12)
    assert.equal(els.filter(e => e.cls === 'IfcCourse').length, 23)
    const coats = new Set(els.filter(e => e.under).map(e => e.under))
    assert.deepEqual([...coats].sort(), ['prime', 'tack'])
    for (const kat of [
      'Penyiapan badan jalan (turunan)',
      'Pembersihan lahan (turunan)',
      'Galian struktur (turunan)',
    ])
      assert.equal(n(kat), 1, kat)

    const codeOf = kat => {
      const g = groups.find(x => x.kat === kat)
      return sizeRecipe(
        g,
        g.ids.map(id => els.find(e => e.id === id)),
      )?.[0].a
    }
    assert.equal(codeOf('Tiang bor beton'), '7.6.(18a)')
    assert.equal(codeOf('Gorong-gorong pipa beton'), '2.3.(4a)')
    assert.equal(codeOf('Saluran U pracetak'), '2.3.(22a)')
    assert.equal(codeOf('Gelagar beton pratekan'), '7.2.(5b)')
    assert.equal(codeOf('Landasan elastomer'), '7.12.(3).400.400.60')
  })

  test('every element is known, measured and closed; the rules find nothing to report', () => {
    const real = els.filter(e => !e.sx)
    assert.deepEqual(
      real.filter(e => !RECIPES[e.kat]).map(e => e.name),
      [],
    )
    assert.deepEqual(
      real.filter(e => !(e.g && e.g.V > 0) || e.g.open).map(e => e.name),
      [],
    )
    // base-quantity volumes agree with the solids they describe
    for (const e of real) {
      const q = e.q.find(x => x.n === 'GrossVolume')
      if (q) assert.ok(Math.abs(q.v - e.g.V) <= 0.001 * q.v + 1e-4, `${e.name}: ${q.v} ≠ ${e.g.V}`)
    }
    assert.deepEqual(validate(els, meta.data.storeys), [])
  })
})
