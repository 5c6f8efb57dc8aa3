// The page's elements kept in the reader's columns: row objects read, write
// and store exactly as the plain element objects did, and the id index
// answers as a Map filled in the same order.
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { describe, test } from 'node:test'

import { elementIndex } from '../../../../ui/bim/model/element-index.js'
import { elementRows, storedGeoAt } from '../../../../ui/bim/model/element-rows.js'
import { elementAt, elementTable } from '../../../../ui/bim/model/element-table.js'
import { geoAt, geoTable } from '../../../../ui/bim/model/geo-table.js'
import { setCategory } from '../../../../ui/bim/model/edits.js'
import { compactGeo } from '../../../../ui/bim/model/geo-form.js'
import { emptyState, rebuild, recordText, stateFromRows } from '../../../../ui/bim/model/model-state.js'
import { arraySlices, storedRows } from '../../../../ui/bim/model/stored-rows.js'
import { readModel } from '../../../../ui/bim/reader/read.js'
import { groupValue, qValue } from '../../../../ui/bim/model/quantities.js'
import { W, ifcApi } from '../../lib/bim-ifc.js'
import { box as cube } from '../../lib/bim-module.js'

const base = (id, more = {}) => ({
  id,
  gid: 'G' + id,
  cls: 'IfcCourse',
  name: 'Lapis ' + id,
  type: 'AC-WC',
  pdt: '',
  storey: 7,
  mat: 'Aspal',
  q: [],
  ext: false,
  lb: false,
  ahsp: '',
  fc: 0,
  kat: 'Laston lapis aus (AC-WC)',
  ...more,
})
// a box of the test kit lifted to height y
const box = (x, y, dx, dy, dz, more = {}) => ({
  ...cube(x, dx, dy, dz),
  min: [x, y, 0],
  max: [x + dx, y + dy, dz],
  ...more,
})

// Rows and the plain objects main's page made from the same tables.
function both(els, measures) {
  const t = elementTable(els.length)
  for (const el of els) t.add(el)
  const { table } = t.done()
  const gt = geoTable(els.length)
  measures.forEach((m, r) => m && gt.set(r, m))
  const { geo } = gt.done()
  const plain = els.map((_, r) => ({ ...elementAt(table, r), g: compactGeo(geoAt(geo, r)) }))
  return { rows: elementRows(structuredClone(table), structuredClone(geo)), plain, geo }
}

const ELS = [
  base(1),
  base(2, { storey: null, fc: 24.9, ext: true, lb: true, ahsp: '6.3.(4a1)' }),
  { ...base(3, { cls: 'IfcDoor', kat: 'Pintu' }), ow: 0.9, oh: 2.1, skip: true, parts: 4 },
  base(4, {
    q: [
      { n: 'Length', k: 'L', v: 20, set: 'Qto_CourseBaseQuantities' },
      { n: 'Width', k: 'L', v: 7, set: '' },
    ],
  }),
  // values of another type than their column, and no name at all
  base(5, { fc: '25', storey: -1, kat: 7, gid: 12 }),
  (({ name, ...rest }) => rest)(base(6)),
  base(7, { name: 'Ä — 名前 …', type: 'Tipe A', id: 2 ** 40 }),
  base(8, { cls: 'IfcCourse', kat: 'Laston lapis antara (AC-BC)', type: 'AC-BC' }),
]
const MEASURES = [
  box(0, 0.2, 20, 0.05, 7, { Lp: 20, open: false }),
  null,
  box(3, 0, 1, 2, 0.1, { open: true, mv: { 'Qto:NetVolume': 1.0000004 } }),
  // no plan length, no closure
  (({ Lp, open, ...rest }) => rest)(box(0.1, 0, 0.3, 0.2, 0.4)),
  // a box not of 32-bit values
  box(0.1, 0.2, 0.3, 0.4, 0.5),
  box(-5.5, -1, 2, 1, 2, { Lp: 1.23456789 }),
  null,
  box(0, 0.1, 20, 0.06, 7, { Lp: 20, open: false }),
]

describe('element rows', () => {
  test('read and store as the plain objects: fields, order, measures, quantity lists', () => {
    const { rows, plain } = both(ELS, MEASURES)
    assert.equal(JSON.stringify(rows), JSON.stringify(plain))
    for (const [r, el] of rows.entries()) {
      for (const k of [...Object.keys(plain[r]), 'kat0', 'under', 'sx', 'nd'])
        assert.deepEqual(el[k], plain[r][k], k)
      assert.deepEqual(Object.keys(el.toJSON()), Object.keys(plain[r]))
    }
  })

  test('writes keep their place, new fields come after, deleted ones go, as on plain objects', () => {
    const { rows, plain } = both(ELS, MEASURES)
    const edit = (el, i) => {
      if (i === 5) el.extra = 'first'
      el.kat0 = el.kat
      el.kat = i % 2 ? 'Kereb' : 5
      if (i === 1) el.skip = true
      el.under = 'tack'
      el.lowest = true
      delete el.under
      el.onDeck = i === 3
      el.under = 'prime'
      if (i === 2) el.g = null
      if (i === 4) el.name = { odd: true }
      el.kat0 = 'Lagi ' + i
    }
    rows.forEach(edit)
    plain.forEach(edit)
    assert.equal(JSON.stringify(rows), JSON.stringify(plain))
    rows.forEach((el, i) => {
      assert.equal(el.kat, plain[i].kat)
      assert.equal(el.kat0, plain[i].kat0)
      assert.equal(el.lowest, true)
    })
  })

  test('the stored measures of a row equal compactGeo(geoAt()) for every kind of row', () => {
    const { geo } = both(ELS, MEASURES)
    for (let r = 0; r < ELS.length; r++) assert.deepEqual(storedGeoAt(geo, r), compactGeo(geoAt(geo, r)))
  })

  test('a sample read in columns rebuilds, takes an override and stores as the plain read', async () => {
    const api = await ifcApi()
    const bytes = new Uint8Array(
      readFileSync(new URL('../../../../ui/contoh/Jalan-Jembatan-Contoh.ifc', import.meta.url)),
    )
    const run = compact => {
      let meta = null
      readModel(api, W, bytes.slice(), m => m.t === 'meta' && (meta = structuredClone(m)), { compact })
      const st = emptyState()
      st.model = { file: 'x.ifc' }
      st.storeys = meta.data.storeys
      st.elements = compact
        ? elementRows(meta.table, meta.geo)
        : meta.data.elements.map(el => ({ ...el, g: compactGeo(meta.geo[el.id]) }))
      rebuild(st)
      const g = st.groups.find(x => !x.derived)
      setCategory(st, g, 'Beton struktur lain')
      return st
    }
    const a = run(true)
    const b = run(false)
    assert.ok(typeof a.elements[0].toJSON === 'function')
    assert.equal(recordText(a, 'elements'), recordText(b, 'elements'))
    assert.equal(JSON.stringify(a.groups), JSON.stringify(b.groups))
    assert.equal(JSON.stringify(a.val), JSON.stringify(b.val))
    assert.equal(JSON.stringify(a.derived), JSON.stringify(b.derived))
  })
})

describe('element index', () => {
  const cases = {
    'ids in order': [1, 2, 5, 9, 100],
    'ids out of order, repeated (the last wins)': [9, 3, 3, 7, -2, 9, 0],
    'ids no 32-bit integer beside others': [4, '4', 1.5, 2 ** 40, -0, 0, null, 4],
    none: [],
  }
  for (const [name, ids] of Object.entries(cases))
    test(name, () => {
      const els = ids.map((id, at) => ({ id, at }))
      const index = elementIndex(els)
      const map = new Map(els.map(e => [e.id, e]))
      for (const id of [...ids, 6, -1, '9', undefined, 2 ** 31]) {
        assert.equal(index.get(id), map.get(id), String(id))
        assert.equal(index.has(id), map.has(id), String(id))
      }
      assert.equal(index.size, map.size)
      const later = { id: 3, at: 'later' }
      index.set(3, later)
      map.set(3, later)
      index.set(-7, later)
      map.set(-7, later)
      assert.equal(index.get(3), later)
      assert.equal(index.get(-7), later)
      assert.equal(index.size, map.size)
    })
})

describe('stored elements read back into columns', () => {
  const isObj = v => !!v && typeof v === 'object' && !Array.isArray(v)
  const stored = [
    { ...base(1), g: compactGeo(MEASURES[0]), kat0: 'Lapis', under: 'tack', lowest: true },
    { ...base(2), g: null, kat0: 'Kereb', onDeck: true, lowest: false, skip: true },
    // measures of an older form, a first category that is no text, fields of their own
    { ...base(3), g: { V: 1, min: [0, 0] }, kat0: 4, ow: 0.9 },
    { ...base(4, { name: 'Teks "dikutip", [kurung] {kurawal} \\ garis' }), kat0: 'A' },
    7,
    null,
    ['daftar'],
    { id: 5, g: compactGeo(MEASURES[2]), lowest: true, kat0: 'setelah' },
    { ...base(6), g: compactGeo(MEASURES[4]), kat0: 'Lapis', under: 'prime', mid: 1, lowest: true },
  ]
  const text = JSON.stringify(stored)

  test('the rows store as the parsed objects, also after the rebuild moves fields', () => {
    const rows = storedRows(text)
    const plain = JSON.parse(text).filter(isObj)
    assert.equal(rows.length, plain.length)
    assert.equal(JSON.stringify(rows), JSON.stringify(plain))
    const edit = el => {
      if (el.kat0 === undefined) el.kat0 = el.kat
      else el.kat = el.kat0
      delete el.under
      delete el.lowest
      if (el.id % 2) el.under = 'tack'
      el.lowest = el.id === 1
    }
    rows.forEach(edit)
    plain.forEach(edit)
    assert.equal(JSON.stringify(rows), JSON.stringify(plain))
    for (const [i, el] of rows.entries()) assert.deepEqual(el.g, plain[i].g)
  })

  test('slices of any size give the same elements', () => {
    const many = JSON.stringify(Array.from({ length: 50 }, (_, i) => stored[i % stored.length]))
    const whole = JSON.parse(many).filter(isObj)
    for (const size of [1, 2, 7, 49, 50, 51]) {
      const parts = []
      assert.equal(
        arraySlices(many, size).each(list => parts.push(...list)),
        true,
      )
      assert.equal(JSON.stringify(parts.filter(isObj)), JSON.stringify(whole), String(size))
    }
  })

  test('a text that is no JSON array of elements is left to the whole parse', () => {
    for (const bad of ['', '{}', '"[1]"', '[', '[1,]', '[,1]', '[1] x', '[{"a":1},{]', '[{"a":"]"}', '[1 2]'])
      assert.equal(storedRows(bad), undefined, bad)
    assert.deepEqual(storedRows(' [ ] '), [])
    assert.deepEqual(storedRows('[1, "x", null]'), [])
  })

  test("a stored course with an earlier reader's property-set sizes opens without them", () => {
    // as the reader stored MCON-2's shoulders: Pset sizes under the names of base quantities
    const pset = [
      { n: 'Length', k: 'L', v: 13.18, set: 'Pset_CourseCommon' },
      { n: 'Thickness', k: 'L', v: 0.05, set: 'Pset_CourseCommon' },
      { n: 'Width', k: 'L', v: 6.8, set: 'Pset_PavementCommon' },
    ]
    const qto = [
      { n: 'Length', k: 'L', v: 20, set: 'Qto_CourseBaseQuantities' },
      { n: 'Width', k: 'L', v: 0.25, set: 'Qto_CourseBaseQuantities' },
      { n: 'Depth', k: 'L', v: 0.05, set: 'Qto_CourseBaseQuantities' },
    ]
    const course = (id, q) => ({ ...base(id, { kat: 'Lapis fondasi agregat kelas S (bahu)', q }), g: null })
    const st = stateFromRows([
      { key: 'model', value: JSON.stringify({ file: 'MCON-2.ifc' }) },
      {
        key: 'elements',
        value: JSON.stringify([course(1, pset), course(2, qto), course(3, [...pset, qto[0]])]),
      },
    ])
    const [a, b, c] = st.elements
    assert.deepEqual(a.q, [])
    assert.equal(qValue(a, 'vol'), null)
    assert.deepEqual(b.q, qto)
    assert.deepEqual(qValue(b, 'vol'), { v: 20 * 0.25 * 0.05, src: 'qto' })
    assert.deepEqual(c.q, [qto[0]])
    const g = st.groups.find(x => x.ids.includes(1))
    assert.deepEqual(groupValue(g, st.byId, 'vol'), { v: 0.25, missing: 2, src: ['qto'] })
    assert.ok(st.val.some(f => f.id === 1 && f.lv === 'bad'))
    // stored again without them
    assert.deepEqual(JSON.parse(recordText(st, 'elements'))[0].q, [])
  })

  test('a reopened project keeps its elements in rows, as the stored text was', () => {
    const real = JSON.stringify([stored[0], stored[1], stored[3], stored[8]])
    const rows = [
      { key: 'model', value: JSON.stringify({ file: 'x.ifc' }) },
      { key: 'elements', value: real },
    ]
    const st = stateFromRows(rows)
    assert.ok(st.elements.every(el => typeof el.toJSON === 'function'))
    // a later row that does not parse leaves the earlier one, as a row read whole does
    const again = stateFromRows([rows[0], { key: 'elements', value: real }, { key: 'elements', value: '[' }])
    assert.equal(recordText(st, 'elements'), recordText(again, 'elements'))
  })
})
