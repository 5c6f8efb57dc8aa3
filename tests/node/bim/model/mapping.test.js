// Mapping rules of the BIM module on a small hand-made model: stable line
// ids, ticks, factors, detailed rebar, status against the estimate, category
// overrides and the stored records read back.
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { describe, it } from 'node:test'

import { IGNORED, categoryOf } from '../../../../ui/bim/model/classify.js'
import {
  choosePayItem,
  deleteLine,
  resetRecipe,
  setCategory,
  setFactor,
  setRebarInput,
  setRebarMode,
  setTick,
} from '../../../../ui/bim/model/edits.js'
import {
  groupStatus,
  isTicked,
  lineValue,
  linesOf,
  readFactor,
  shortName,
} from '../../../../ui/bim/model/mapping.js'
import {
  emptyState,
  groupByKey,
  rebuild,
  recordText,
  stateFromRows,
} from '../../../../ui/bim/model/model-state.js'
import { compactGeo } from '../../../../ui/bim/model/geo-form.js'
import { RECIPES } from '../../../../ui/bim/model/recipes.js'
import { box } from '../../lib/bim-module.js'
import { W, ifcApi } from '../../lib/bim-ifc.js'
import { readModel } from '../../../../ui/bim/reader/read.js'
import { estimateLines } from '../../../../ui/bim/transfer/transfer.js'

// A box whose base lies at height y0.
const lifted = (x0, y0, z0, dx, dy, dz) => {
  const b = box(x0, dx, dy, dz, z0)
  b.min[1] = y0
  b.max[1] = y0 + dy
  return b
}
// As the reader makes them: the first category from class, name and material.
const el = (id, cls, name, type, g, extra = {}) => {
  const e = {
    id,
    gid: 'G' + id,
    cls,
    name,
    type,
    pdt: '',
    storey: 1,
    mat: 'Beton',
    q: [],
    ext: false,
    lb: false,
    ahsp: '',
    fc: 0,
    g,
    ...extra,
  }
  e.kat = categoryOf(e)
  return e
}

function model() {
  const st = emptyState()
  st.model = {
    file: 'uji.ifc',
    size: 1,
    schema: 'IFC4',
    project: '',
    units: { len: 1 },
    imported: 0,
    align: null,
  }
  st.storeys = [{ id: 1, name: 'Pilar P1', elev: 0, kind: 'part', ty: 'PIER' }]
  st.elements = [
    el(10, 'IfcBeam', 'Pier head P1', 'Pier head 1,2 x 1,5', lifted(0, 5, 0, 8, 1.5, 1.2)),
    el(11, 'IfcBeam', 'Pier head P2', 'Pier head 1,2 x 1,5', lifted(20, 5, 0, 8, 1.5, 1.2)),
    el(12, 'IfcReinforcingBar', 'Besi D16', 'Tulangan D16', lifted(0, 5, 0, 8, 0.016, 0.016), {
      mat: 'Baja',
      nd: 0.016,
      bl: 8,
    }),
  ]
  rebuild(st)
  return st
}
const pierHead = st => st.groups.find(g => g.kat === 'Balok kepala pilar')

describe('mapping lines', () => {
  it('a group starts with its recipe lines, ids d0, d1, … that an edit keeps', () => {
    const st = model()
    const g = pierHead(st)
    const lines = linesOf(st, g)
    assert.deepEqual(
      lines.map(l => [l.id, l.a, l.q, l.f]),
      RECIPES['Balok kepala pilar'].map((l, i) => ['d' + i, l.a, l.q, l.f]),
    )
    assert.deepEqual(setFactor(st, g, 1, '150'), ['maps'])
    assert.deepEqual(
      st.maps[g.key].map(l => l.id),
      ['d0', 'd1'],
    )
    choosePayItem(st, g, null, { k: '7.1.(5a1)', n: 'Beton', s: 'm3', hs: 1 }, 1700000000000)
    assert.equal(st.maps[g.key].at(-1).id, 'u' + (1700000000000).toString(36))
    assert.deepEqual(st.maps[g.key].at(-1), {
      id: 'u' + (1700000000000).toString(36),
      a: '7.1.(5a1)',
      q: 'vol',
      f: 1,
      note: '',
    })
    // a code of another dimension gives the line that dimension's default kind
    choosePayItem(st, g, 0, { k: '9.2.(14a1)', n: 'Rel', s: "m'", hs: 1 })
    assert.equal(st.maps[g.key][0].q, 'len')
    choosePayItem(st, g, 0, { k: '7.1.(4a3)', n: 'Beton', s: 'm3', hs: 1 })
    assert.equal(st.maps[g.key][0].q, 'vol')
  })

  it('a never-edited group follows a newer recipe; an edited one keeps its stored lines', () => {
    const st = model()
    const g = pierHead(st)
    const other = st.groups.find(x => x.kat === 'Balok kepala pilar' && x !== g)
    assert.equal(other, undefined)
    setFactor(st, g, 1, '160')
    const saved = RECIPES['Balok kepala pilar']
    try {
      RECIPES['Balok kepala pilar'] = [{ a: '7.1.(4a2)', q: 'vol', f: 1, note: '' }]
      rebuild(st) // as a newer edition's page does when it opens the project
      assert.deepEqual(
        linesOf(st, g).map(l => l.f),
        [1, 160],
      )
      resetRecipe(st, g)
      assert.deepEqual(
        linesOf(st, g).map(l => l.a),
        ['7.1.(4a2)'],
      )
    } finally {
      RECIPES['Balok kepala pilar'] = saved
    }
  })

  it('factors are read the Indonesian way; refused ones change nothing', () => {
    const cases = [
      ['2.315', 2315],
      ['2,315', 2.315],
      ['1.234,5', 1234.5],
      [' 0,15 ', 0.15],
      ['0', 0],
      ['-1', null],
      ['abc', null],
      ['', null],
      ['1,2,3', null],
    ]
    for (const [text, want] of cases) assert.equal(readFactor(text), want, text)
    const st = model()
    const g = pierHead(st)
    assert.equal(setFactor(st, g, 0, '-2'), null)
    assert.deepEqual(st.maps, {})
    setFactor(st, g, 0, '2.315')
    assert.equal(st.maps[g.key][0].f, 2315)
  })

  it("a line's value is the group quantity × factor to 0.001; a factor that is no number gives 0", () => {
    const st = model()
    const g = pierHead(st)
    const [concrete, ratio] = linesOf(st, g)
    assert.equal(lineValue(st, g, concrete), 28.8) // 2 × 8 × 1.5 × 1.2
    assert.equal(lineValue(st, g, ratio), 5040)
    assert.equal(lineValue(st, g, { ...concrete, f: 1 / 3 }), 9.6)
    assert.equal(lineValue(st, g, { ...concrete, f: 'x' }), 0)
  })

  it('ticks: mapped groups are ticked, modelled bars are not, a stored tick wins', () => {
    const st = model()
    const g = pierHead(st)
    const bars = st.groups.find(x => x.kat === 'Baja tulangan (dimodelkan)')
    assert.ok(bars && linesOf(st, bars).length > 0)
    assert.equal(isTicked(st, g), true)
    assert.equal(isTicked(st, bars), false)
    setTick(st, [bars.key], true)
    setTick(st, [g.key], false)
    assert.equal(isTicked(st, bars), true)
    assert.equal(isTicked(st, g), false)
    assert.deepEqual(st.sel, { [bars.key]: true, [g.key]: false })
  })
})

describe('detailed rebar', () => {
  it('replaces the ratio line at its place by main bars and stirrups, and back', () => {
    const st = model()
    const g = pierHead(st)
    assert.deepEqual(setRebarMode(st, g, 'detail'), ['rebar', 'maps'])
    const lines = linesOf(st, g)
    assert.deepEqual(
      lines.map(l => [l.id, l.a, l.q]),
      [
        ['d0', '7.1.(4a3)', 'vol'],
        ['rbm', '7.3.(3b)', 'rb_main'],
        ['rbs', '7.3.(3b)', 'rb_stir'],
      ],
    )
    assert.equal(lines[1].note, 'tulangan pokok 24D25')
    assert.equal(lines[2].note, 'sengkang Ø13-150')
    assert.ok(lineValue(st, g, lines[1]) > 0)

    // no stirrups (0 is allowed for them only); a thin bar takes the plain code
    assert.deepEqual(setRebarInput(st, g, 'ds', '0'), ['rebar', 'maps'])
    assert.deepEqual(
      linesOf(st, g).map(l => l.id),
      ['d0', 'rbm'],
    )
    assert.equal(setRebarInput(st, g, 'D', '0'), null)
    assert.equal(setRebarInput(st, g, 'D', 'abc'), null)
    setRebarInput(st, g, 'D', '12')
    assert.equal(linesOf(st, g)[1].a, '7.3.(1)')
    assert.equal(linesOf(st, g)[1].note, 'tulangan pokok 24D12')

    setRebarMode(st, g, 'ratio')
    assert.deepEqual(
      linesOf(st, g).map(l => [l.id, l.a, l.q, l.f]),
      [
        ['d0', '7.1.(4a3)', 'vol', 1],
        ['d1', '7.3.(3b)', 'vol', 175],
      ],
    )
    assert.deepEqual(st.rebar, {})
  })

  it('a detailed kind without its detail counts every element as missing', () => {
    const st = model()
    const g = pierHead(st)
    assert.equal(lineValue(st, g, { id: 'rbm', a: '7.3.(3b)', q: 'rb_main', f: 1 }), 0)
  })
})

// Every line's code known to the estimator, as a loaded one answers.
const known = st => {
  for (const g of st.groups)
    for (const l of linesOf(st, g)) if (l.a) st.info[l.a] = { k: l.a, s: '', hs: 1000 }
  return st
}

describe('status against the estimate', () => {
  it('"ok" when every line was sent with its volume, "ubah" after a factor change or a missing row', () => {
    const st = known(model())
    const g = pierHead(st)
    assert.equal(groupStatus(st, g), null)
    const lines = linesOf(st, g)
    const sent = () =>
      new Map(
        lines.map(l => [g.key + '::' + l.id, { ifk: g.key + '::' + l.id, a: l.a, v: lineValue(st, g, l) }]),
      )
    st.rab = sent()
    assert.equal(groupStatus(st, g), 'ok')
    st.rab.get(g.key + '::d0').v += 0.0004
    assert.equal(groupStatus(st, g), 'ok')
    setFactor(st, g, 1, '180')
    assert.equal(groupStatus(st, g), 'ubah')
    st.rab = sent()
    st.rab.delete(g.key + '::d1')
    assert.equal(groupStatus(st, g), 'ubah')
    st.rab = sent()
    st.rab.get(g.key + '::d0').a = '7.1.(4a2)'
    assert.equal(groupStatus(st, g), 'ubah')
  })

  it('a line no send carries is not missing: the sample sent once reads "ok" in every group', async () => {
    const api = await ifcApi()
    const bytes = new Uint8Array(
      readFileSync(new URL('../../../../ui/contoh/Jalan-Jembatan-Contoh.ifc', import.meta.url)),
    )
    let meta = null
    readModel(api, W, bytes, m => m.t === 'meta' && (meta = m))
    const st = emptyState()
    st.model = { file: 'Jalan-Jembatan-Contoh.ifc' }
    st.storeys = meta.data.storeys
    st.elements = meta.data.elements.map(e => ({ ...e, g: compactGeo(meta.geo[e.id]) }))
    rebuild(st)
    known(st)
    // one line code the estimator lacks, in a group that sends its others
    const pier = st.groups.find(g => g.kat === 'Tiang bor beton')
    st.maps[pier.key] = [...linesOf(st, pier), { id: 'u1', a: '9.9.(9)', q: 'cnt', f: 1, note: '' }]
    // the estimator keeps what the send carried, under its keys
    const sent = estimateLines(st, st.groups)
    st.rab = new Map(sent.map(({ item }) => [item.ifk, { ifk: item.ifk, a: item.a, v: item.v }]))
    const asphalt = st.groups.filter(g => /^Laston/.test(g.kat))
    const zero = asphalt.filter(g => linesOf(st, g).some(l => l.a && lineValue(st, g, l) === 0))
    assert.ok(
      asphalt.length >= 10 && zero.length === asphalt.length,
      'every asphalt group has a line worth 0',
    )
    const status = new Map(st.groups.map(g => [g.key, groupStatus(st, g)]))
    for (const g of st.groups)
      if (sent.some(l => l.g === g)) assert.equal(status.get(g.key), 'ok', g.key)
      else assert.equal(status.get(g.key), null, g.key)
    // a line that was sent and is now worth 0 still asks for a send
    const wc = asphalt[0]
    const line = linesOf(st, wc).find(l => st.rab.has(wc.key + '::' + l.id))
    setFactor(st, wc, linesOf(st, wc).indexOf(line), '0')
    assert.equal(groupStatus(st, wc), 'ubah')
  })
})

describe('category overrides', () => {
  it('apply to every element of the type, rebuild, and can be taken back', () => {
    const st = model()
    const g = pierHead(st)
    assert.deepEqual(setCategory(st, g, IGNORED), ['ov'])
    assert.deepEqual(Object.values(st.ov), [IGNORED])
    const now = groupByKey(st, st.active)
    assert.equal(now.kat, IGNORED)
    assert.deepEqual(now.ids, [10, 11])
    assert.ok(st.open.has(now.key))
    setCategory(st, now, null)
    assert.deepEqual(st.ov, {})
    assert.equal(groupByKey(st, st.active).kat, 'Balok kepala pilar')
  })
})

describe('stored records', () => {
  it('round-trip through their JSON rows; an unreadable row counts as absent', () => {
    const st = model()
    const g = pierHead(st)
    setFactor(st, g, 0, '1,1')
    setRebarMode(st, g, 'detail')
    setTick(st, [g.key], false)
    setCategory(
      st,
      st.groups.find(x => x.kat === 'Baja tulangan (dimodelkan)'),
      'Elemen lain',
    )
    const rows = ['model', 'storeys', 'elements', 'maps', 'rebar', 'sel', 'ov', 'diff']
      .map(key => ({ ns: 'bim', key, value: recordText(st, key) }))
      .filter(r => r.value != null)
    rows.push({ ns: 'bim', key: 'diff', value: '{kaput' })
    const back = stateFromRows(rows)
    assert.deepEqual(
      back.groups.map(x => x.key),
      st.groups.map(x => x.key),
    )
    assert.deepEqual(back.maps, st.maps)
    assert.deepEqual(back.rebar, st.rebar)
    assert.deepEqual(back.sel, st.sel)
    assert.deepEqual(back.ov, st.ov)
    assert.equal(back.diff, null)
    assert.deepEqual(
      linesOf(back, groupByKey(back, g.key)).map(l => lineValue(back, groupByKey(back, g.key), l)),
      linesOf(st, g).map(l => lineValue(st, g, l)),
    )
    const empty = stateFromRows([{ ns: 'bim', key: 'model', value: 'nicht json' }])
    assert.equal(empty.model, null)
    assert.deepEqual(empty.groups, [])
  })

  it('geometry is kept to 1e-6 with only the fields that are there', () => {
    assert.deepEqual(compactGeo({ V: 1.23456789, min: [0.1234567, 2, 3], mv: { a: 0.0000004 }, extra: 5 }), {
      V: 1.234568,
      min: [0.123457, 2, 3],
      mv: { a: 0 },
    })
    assert.equal(compactGeo(null), null)
  })

  it('deleting a line removes it; short pay-item names lose their leading verb and unit', () => {
    const st = model()
    const g = pierHead(st)
    deleteLine(st, g, 0)
    assert.deepEqual(
      st.maps[g.key].map(l => l.id),
      ['d1'],
    )
    assert.equal(shortName('Pembuatan 1 m3 Beton struktur fc 30 MPa'), 'Beton struktur fc 30 MPa')
    assert.equal(shortName("Pemasangan 1 m' Pipa beton D60"), 'Pipa beton D60')
    assert.equal(shortName('Pemasangan Pipa Inklinometer'), 'Pemasangan Pipa Inklinometer')
    assert.equal(shortName('x'.repeat(90)).length, 70)
  })
})
