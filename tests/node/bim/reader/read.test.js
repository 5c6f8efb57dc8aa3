import { describe, it } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'

import { maxIdOf } from '../../../../ui/bim/reader/id-map.js'
import { NOT_IFC } from '../../../../ui/bim/reader/read.js'
import { INCOMPLETE, LONG_TEXT, duplicateId, scanStep } from '../../../../ui/bim/reader/integrity.js'
import { ifcBytes, NO_IFC_IN_ZIP } from '../../../../ui/bim/reader/unzip.js'
import { qValue } from '../../../../ui/bim/model/quantities.js'
import { compactGeo } from '../../../../ui/bim/model/geo-form.js'
import { groupQty, linesOf } from '../../../../ui/bim/model/mapping.js'
import { emptyState, rebuild } from '../../../../ui/bim/model/model-state.js'
import { estimateLines } from '../../../../ui/bim/transfer/transfer.js'
import { g, ifcApi, kerbReturn, project, read, slab, step, zip } from '../../lib/bim-ifc.js'
import { number, ref, refs, stepEntities, str } from '../../lib/step-text.js'

const SAMPLES = '/work/shared/samples/ifc/'
const sample = name => new Uint8Array(readFileSync(SAMPLES + name))
const count = (list, f) => list.filter(f).length

describe('reader over the public IFC 4.3 samples', () => {
  // name -> what a sensible read of it yields
  const EXPECT = {
    'MCON-2.ifc': { elements: 60, courses: 51, pavements: 9, storeys: 39, align: true },
    'SpatialStructure-4.ifc': { elements: 0, storeys: 17 },
    'DrainageSystem-1-1.ifc': { elements: 13, meshes: 13 },
    'Earthworks-12d-1.ifc': { elements: 1, meshes: 1 },
    'UT-Earthworks-01.ifc': { elements: 1, meshes: 1 },
    'LinearPlacement-3.ifc': { elements: 55, meshes: 33, align: true },
    'Alignment-12d-1.ifc': { elements: 0, align: true },
    'Properties-1.ifc': { elements: 1 },
  }
  for (const [file, want] of Object.entries(EXPECT)) {
    it(file, async () => {
      const r = await read(sample(file))
      assert.equal(r.errors.length, 0, r.errors[0]?.msg)
      assert.equal(r.msgs.at(-1).t, 'meta')
      assert.equal(r.data.schema, 'IFC4X3_RC3')
      assert.equal(r.data.elements.length, want.elements)
      if (want.storeys != null) assert.equal(r.data.storeys.length, want.storeys)
      if (want.meshes != null) assert.equal(r.meshes.length, want.meshes)
      assert.equal(!!r.data.align?.pts, !!want.align)
      for (const m of r.meshes)
        for (const p of m.pieces) {
          assert.ok(p.pos instanceof Float32Array && p.idx instanceof Uint32Array && p.c.length === 4)
          assert.ok(p.idx.length > 0 && p.idx.length % 3 === 0)
        }
      // every mesh buffer is in a transfer list
      const moved = new Set(r.msgs.flatMap(m => m.transfer || []))
      for (const m of r.meshes)
        for (const p of m.pieces) assert.ok(moved.has(p.pos.buffer) && moved.has(p.idx.buffer))
    })
  }

  it('MCON-2: 51 courses in their parts and the road axis; their property-set sizes are no quantities', async () => {
    const { data, geo } = await read(sample('MCON-2.ifc'))
    const courses = data.elements.filter(e => e.cls === 'IfcCourse')
    assert.equal(courses.length, 51)
    // no mesh and no element quantity: NominalLength/Width/Thickness of the
    // course and pavement property sets give neither quantities nor a volume
    for (const c of courses) {
      assert.deepEqual(c.q, [], 'base quantities of #' + c.id)
      assert.equal(geo[c.id], undefined)
      for (const kind of ['vol', 'area', 'len']) assert.equal(qValue(c, kind), null, kind + ' of #' + c.id)
      assert.ok(c.storey != null, 'part of #' + c.id)
    }
    const wc = courses.find(c => c.id === 216)
    assert.equal(wc.kat, 'Laston AC-WC')
    assert.equal(wc.mat, 'Asphalt 22/120')
    // the pavements are assemblies of their courses
    const pav = data.elements.filter(e => e.cls === 'IfcPavement')
    assert.equal(pav.length, 9)
    assert.ok(pav.every(p => p.skip && p.parts > 0 && p.q.length === 0))
    // two roads: every part is named after its road
    assert.ok(data.storeys.every(s => /^(Sammalammintie|Road2) · /.test(s.name)))
    assert.ok(data.align.len > 600 && data.align.segs.length > 0 && data.align.n === 2)
    assert.ok(data.align.pts.length > 10 && data.align.pts.length <= 2001)
    assert.ok(Math.abs(data.align.plen - data.align.len) < 1)
  })

  it('MCON-2 in the BOQ: the shoulders and every other course count as missing and are not sent', async () => {
    const { data, geo } = await read(sample('MCON-2.ifc'))
    const st = emptyState()
    st.model = { file: 'MCON-2.ifc' }
    st.storeys = data.storeys
    st.elements = data.elements.map(e => ({ ...e, g: compactGeo(geo[e.id]) }))
    rebuild(st)
    const courses = st.groups.filter(g => g.ids.some(id => st.byId.get(id).cls === 'IfcCourse'))
    assert.equal(
      courses.reduce((n, g) => n + g.ids.length, 0),
      51,
    )
    const shoulders = courses.filter(g => g.kat === 'Lapis fondasi agregat kelas S (bahu)')
    assert.equal(
      shoulders.reduce((n, g) => n + g.ids.length, 0),
      16,
    )
    // every line of every course group: nothing, every element missing
    st.info = {}
    for (const g of courses)
      for (const line of linesOf(st, g)) {
        st.info[line.a] = { n: 'Uji ' + line.a, s: 'm3', hs: 1000 }
        assert.deepEqual(groupQty(st, g, line).v, 0, g.key + ' ' + line.a)
        if (!['bot_prime', 'bot_tack'].includes(line.q))
          assert.equal(groupQty(st, g, line).missing, g.ids.length, g.key + ' ' + line.a)
      }
    assert.deepEqual(estimateLines(st, courses, []), [])
    // the gravel base course under the asphalt is a covered base; Road2's gravel surface is not
    assert.equal(st.byId.get(227).kat, 'Lapis fondasi agregat kelas A')
    assert.equal(st.byId.get(1208).kat, 'Lapis agregat tanpa penutup aspal')
    // and the validation tells why, course by course
    const bad = st.val.filter(
      f => f.lv === 'bad' && /^Tidak ada base quantities dan tidak ada geometri/.test(f.m),
    )
    assert.equal(bad.length, 51)
  })

  it('earthworks fill yields a closed volume; drainage its pipes and chambers', async () => {
    for (const f of ['Earthworks-12d-1.ifc', 'UT-Earthworks-01.ifc']) {
      const { data, geo } = await read(sample(f))
      const fill = data.elements[0]
      assert.equal(fill.cls, 'IfcEarthworksFill')
      assert.match(fill.kat, /^Timbunan/)
      assert.ok(geo[fill.id].V > 1, f)
      assert.equal(geo[fill.id].open, false)
    }
    const { data } = await read(sample('DrainageSystem-1-1.ifc'))
    assert.equal(
      count(data.elements, e => e.kat === 'Catch basin / inlet'),
      7,
    )
    assert.equal(
      count(data.elements, e => e.cls === 'IfcPipeSegment'),
      6,
    )
  })

  it('a steep pipe is measured along its axis: every pipe as long as its extrusion', async () => {
    const bytes = sample('DrainageSystem-1-1.ifc')
    const { data, geo } = await read(bytes)
    // each pipe's body is one extrusion: its depth, as the file states it
    const ents = stepEntities(bytes)
    const depthOf = id => {
      const shape = ents.get(ref(ents.get(id).args[6]))
      const body = refs(shape.args[2])
        .map(r => ents.get(r))
        .find(r => str(r.args[1]) === 'Body')
      const solid = ents.get(refs(body.args[3])[0])
      assert.equal(solid.type, 'IFCEXTRUDEDAREASOLID')
      return number(solid.args[3])
    }
    const pipes = data.elements.filter(e => e.cls === 'IfcPipeSegment')
    assert.equal(pipes.length, 6)
    for (const p of pipes) {
      const len = qValue({ ...p, g: geo[p.id] }, 'len')
      const want = depthOf(p.id)
      assert.equal(len.src, 'geo')
      assert.ok(Math.abs(len.v - want) <= 0.002 * want, `pipe ${p.name}: ${len.v} against ${want}`)
    }
    // the steep one (#250 rises 1,35 m over 2,77 m): not its length in plan
    const steep = geo[250]
    assert.ok(steep.dy > 1.3 && Math.abs(steep.Lp - 3.086) < 0.005, String(steep.Lp))
  })

  it('quarter-circle kerb returns are as long as their centre line', async () => {
    const file = {
      ...project([10]),
      10: 'IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)',
      ...kerbReturn(20, { R: 9.28 / (Math.PI / 2) }),
      ...kerbReturn(40, { R: 18.913 / (Math.PI / 2), cx: 50 }),
    }
    const { data, geo } = await read(step('IFC4X3_ADD2', file))
    assert.equal(data.elements.length, 2)
    for (const k of data.elements) {
      const g = geo[k.id]
      assert.equal(k.kat, 'Kereb')
      assert.equal(g.open, false)
      // the kerb's own section is 0.15 × 0.40 = 0.06 m²
      const want = g.V / 0.06
      const len = qValue({ ...k, g }, 'len_n')
      assert.ok(Math.abs(len.v - want) <= 0.002 * want, `kerb #${k.id}: ${len.v} against ${want}`)
    }
  })

  it('progress runs the fixed steps in order and ends before the result', async () => {
    const { msgs } = await read(sample('DrainageSystem-1-1.ifc'))
    const ps = msgs.filter(m => m.t === 'progress').map(m => m.p)
    assert.deepEqual(ps.slice(0, 6), [0.03, 0.05, 0.1, 0.2, 0.3, 0.32])
    assert.ok(ps.every((p, i) => i === 0 || p >= ps[i - 1]))
    assert.ok(msgs.some(m => m.t === 'progress' && /^Membaca geometri… 0\/\d+$/.test(m.msg)))
  })

  it('ids numbered sparsely are kept in maps, not in arrays as long as the highest id', async () => {
    const api = await ifcApi()
    // Properties-1 numbers 77 lines up to #999999; MCON-2 its 1296 lines up to #1302
    for (const [file, want] of [
      ['Properties-1.ifc', 0],
      ['MCON-2.ifc', 1302],
    ]) {
      const mid = api.OpenModel(sample(file))
      try {
        assert.equal(maxIdOf(api, mid), want, file)
      } finally {
        api.CloseModel(mid)
      }
    }
  })

  it('a file the engine cannot open gives exactly one error', async () => {
    for (const bytes of [new TextEncoder().encode('bukan file IFC'), new Uint8Array(0)]) {
      const r = await read(bytes)
      assert.deepEqual(
        r.msgs.map(m => m.t),
        ['progress', 'error'],
      )
      assert.equal(r.errors[0].msg, NOT_IFC)
    }
  })
})

describe('reader on small files written here', () => {
  const metre = { 10: 'IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)' }
  const UNITS = [
    ['no unit declared', [], {}, { len: 1, area: 1, vol: 1, mass: 0.001 }],
    [
      'millimetre',
      [10],
      { 10: 'IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)' },
      { len: 0.001, area: 1e-6, vol: 1e-9, mass: 0.001 },
    ],
    [
      'millimetre with declared area and volume, kilogram',
      [10, 11, 12, 13],
      {
        10: 'IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)',
        11: 'IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.)',
        12: 'IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.)',
        13: 'IFCSIUNIT(*,.MASSUNIT.,.KILO.,.GRAM.)',
      },
      { len: 0.001, area: 1, vol: 1, mass: 1 },
    ],
    [
      'foot as a conversion-based unit',
      [11],
      {
        ...metre,
        11: "IFCCONVERSIONBASEDUNIT(#12,.LENGTHUNIT.,'FOOT',#13)",
        12: 'IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0)',
        13: 'IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.3048),#10)',
      },
      { len: 0.3048, area: 0.3048 ** 2, vol: 0.3048 ** 3, mass: 0.001 },
    ],
  ]
  for (const [name, ids, units, want] of UNITS) {
    it('units: ' + name, async () => {
      const { data } = await read(step('IFC4', { ...project(ids), ...units }))
      for (const k of Object.keys(want)) assert.ok(Math.abs(data.units[k] - want[k]) < want[k] * 1e-9, k)
      assert.equal(data.project, 'Proyek Uji')
    })
  }

  it('a file without IfcProject reads every factor as 1 and has no project', async () => {
    const { data } = await read(step('IFC4', { 3: 'IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)' }))
    assert.deepEqual([data.units.len, data.units.area, data.units.vol, data.units.mass], [1, 1, 1, 1])
    assert.equal('project' in data, false)
  })

  const bridge = (extra = {}) => ({
    ...project([10]),
    10: 'IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)',
    20: `IFCBRIDGE(${g()},$,'Jembatan Kali',$,$,#6,$,$,$,$)`,
    21: `IFCBRIDGEPART(${g()},$,'Pilar',$,$,#6,$,$,$,$,.PIER.)`,
    22: `IFCBRIDGEPART(${g()},$,'Pilar',$,$,#6,$,$,$,$,.PIER.)`,
    23: `IFCBRIDGEPART(${g()},$,$,$,$,#6,$,$,$,$,.ABUTMENT.)`,
    24: `IFCRELAGGREGATES(${g()},$,$,$,#20,(#21,#22,#23))`,
    25: `IFCRELAGGREGATES(${g()},$,$,$,#1,(#20))`,
    ...extra,
  })

  it('parts: twins numbered, unnamed parts named by their kind, file order kept', async () => {
    const { data } = await read(step('IFC4X3_ADD2', bridge()))
    assert.deepEqual(
      data.storeys.map(s => [s.name, s.kind, s.ty]),
      [
        ['Pilar 1', 'part', 'PIER'],
        ['Pilar 2', 'part', 'PIER'],
        ['Kepala jembatan', 'part', 'ABUTMENT'],
      ],
    )
  })

  it('parts: with a road and a bridge every part begins with its facility', async () => {
    const { data } = await read(
      step(
        'IFC4X3_ADD2',
        bridge({
          30: `IFCROAD(${g()},$,'Jalan Akses',$,$,#6,$,$,$,$)`,
          31: `IFCROADPART(${g()},$,$,$,$,#6,$,$,$,$,.CARRIAGEWAY.)`,
          32: `IFCRELAGGREGATES(${g()},$,$,$,#30,(#31))`,
        }),
      ),
    )
    assert.deepEqual(
      data.storeys.map(s => s.name),
      [
        'Jembatan Kali · Pilar 1',
        'Jembatan Kali · Pilar 2',
        'Jembatan Kali · Kepala jembatan',
        'Jalan Akses · Jalur lalu lintas',
      ],
    )
  })

  it('elements: type name cut, type material and grade, base quantities, storey, assemblies', async () => {
    const file = {
      ...project([10, 11, 12]),
      10: 'IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)',
      11: 'IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.)',
      12: 'IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.)',
      20: `IFCBUILDINGSTOREY(${g()},$,'Lantai Dasar',$,$,#6,$,$,.ELEMENT.,3000.)`,
      21: `IFCRELAGGREGATES(${g()},$,$,$,#1,(#20))`,
      30: `IFCBUILDINGELEMENTPROXY(${g()},$,'Saluran U Pracetak DS 2',$,$,#6,$,$,$)`,
      31: `IFCBUILDINGELEMENTPROXYTYPE(${g()},$,'Basic Wall:Generic 200mm:128676',$,$,(#36),$,$,$,.NOTDEFINED.)`,
      32: `IFCRELDEFINESBYTYPE(${g()},$,$,$,(#30),#31)`,
      33: "IFCMATERIAL('Beton K-300',$,$)",
      34: `IFCRELASSOCIATESMATERIAL(${g()},$,$,$,(#31),#33)`,
      35: `IFCRELCONTAINEDINSPATIALSTRUCTURE(${g()},$,$,$,(#30,#40),#20)`,
      36: `IFCPROPERTYSET(${g()},$,'Pset_Tipe',$,(#37,#38))`,
      37: "IFCPROPERTYSINGLEVALUE('Kode AHSP',$,IFCLABEL('2.3.(22a)'),$)",
      38: "IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCBOOLEAN(.T.),$)",
      40: `IFCELEMENTASSEMBLY(${g()},$,'Rakitan',$,$,#6,$,$,$,$)`,
      41: `IFCRELAGGREGATES(${g()},$,$,$,#40,(#42,#43))`,
      42: `IFCBEAM(${g()},$,'Gelagar 1',$,$,#6,$,$,$)`,
      43: `IFCBEAM(${g()},$,'Gelagar 2',$,$,#6,$,$,$)`,
      50: `IFCELEMENTQUANTITY(${g()},$,'Qto_Uji',$,$,(#51,#52,#53))`,
      51: "IFCQUANTITYVOLUME('NetVolume',$,$,2.5,$)",
      52: "IFCQUANTITYLENGTH('Length',$,$,12000.,$)",
      53: `IFCPHYSICALCOMPLEXQUANTITY('Bagian',$,(#54),'x',$,$)`,
      54: "IFCQUANTITYAREA('NetArea',$,$,4.,$)",
      55: `IFCRELDEFINESBYPROPERTIES(${g()},$,$,$,(#30),#50)`,
    }
    const { data } = await read(step('IFC4', file))
    const el = data.elements.find(e => e.id === 30)
    assert.equal(el.type, 'Basic Wall:Generic 200mm')
    assert.equal(el.mat, 'Beton K-300')
    assert.equal(el.fc, 24.9)
    assert.equal(el.ahsp, '2.3.(22a)')
    assert.equal(el.ext, true)
    assert.equal(el.storey, 20)
    assert.equal(el.pdt, '')
    assert.equal(el.kat, 'Elemen lain')
    assert.deepEqual(
      el.q.map(q => [q.n, q.k, +q.v.toFixed(9), q.set]),
      [
        ['NetVolume', 'V', 2.5, 'Qto_Uji'],
        ['Length', 'L', 12, 'Qto_Uji'],
        ['NetArea', 'A', 4, 'Qto_Uji'],
      ],
    )
    assert.deepEqual(data.storeys, [{ id: 20, name: 'Lantai Dasar', elev: 3, kind: 'storey', ty: '' }])
    const asm = data.elements.find(e => e.id === 40)
    assert.equal(asm.skip, true)
    assert.equal(asm.parts, 2)
    // components reach the storey through their assembly
    assert.equal(data.elements.find(e => e.id === 42).storey, 20)
  })

  for (const schema of ['IFC2X3', 'IFC4']) {
    it(schema + ': a 20 m × 3 m slab in millimetres measures in metres', async () => {
      const file = {
        ...project([10]),
        10: 'IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)',
        ...slab(20, { x: 20000, y: 3000, depth: 200 }),
      }
      const r = await read(step(schema, file))
      assert.equal(r.errors.length, 0)
      assert.equal(r.data.schema, schema)
      const m = r.geo[20]
      assert.ok(Math.abs(m.V - 12) < 1e-3, 'V ' + m.V)
      assert.ok(Math.abs(m.At - 60) < 1e-3 && Math.abs(m.Ab - 60) < 1e-3)
      assert.ok(Math.abs(m.Lp - 20) < 0.05) // the engine's triangulation is not symmetric
      assert.equal(m.open, false)
      assert.equal(r.data.elements[0].kat, 'Lantai jembatan')
    })
  }

  it('.ifczip: the archive is opened and its .ifc read, stored or deflated', async () => {
    const ifc = sample('MCON-2.ifc')
    for (const deflate of [true, false]) {
      const bytes = await ifcBytes(
        zip(
          [
            ['readme.txt', new TextEncoder().encode('x')],
            ['MCON-2.ifc', ifc],
          ],
          deflate,
        ),
      )
      assert.deepEqual(Buffer.from(bytes), Buffer.from(ifc))
      const { data } = await read(bytes)
      assert.equal(data.elements.filter(e => e.cls === 'IfcCourse').length, 51)
    }
    await assert.rejects(ifcBytes(zip([['a.txt', new Uint8Array(3)]])), { message: NO_IFC_IN_ZIP })
    assert.equal(await ifcBytes(ifc), ifc)
  })
})

describe('damaged files are refused, not read short or counted twice', () => {
  const text = bytes => new TextDecoder().decode(bytes)
  const enc = s => new TextEncoder().encode(s)

  it('an entity id defined twice', async () => {
    const body = text(
      step('IFC4', { ...project([]), ...slab(103, { x: 2, y: 3, depth: 0.5, cls: 'IFCSLAB' }) }),
    )
    const line = body.split('\n').find(l => l.startsWith('#103='))
    // The same line a thousand times, as a broken export writes it, with a blank before "=".
    const many = body.replace(line, Array(1000).fill(line.replace('#103=', '#103 =')).join('\n'))
    const r = await read(enc(many))
    assert.equal(r.meta, undefined)
    assert.deepEqual(
      r.errors.map(e => e.msg),
      [duplicateId(103)],
    )
    // Ids out of order but each once, "#5=" inside a string and "#20=" in a comment: a sound file.
    const shuffled = step('IFC4', {
      ...project([]),
      ...slab(20, { x: 1, y: 1, depth: 1, name: "kode #5= x, ''#6 = y''" }),
    })
    const lines = text(shuffled).split('\n')
    const at = lines.findIndex(l => l.startsWith('#20='))
    lines.splice(at, 1)
    lines.splice(lines.indexOf('DATA;') + 1, 0, text(shuffled).split('\n')[at], "/* #20= kopi ' lama */")
    const ok = await read(enc(lines.join('\n')))
    assert.equal(ok.errors.length, 0, ok.errors[0]?.msg)
    assert.equal(ok.data.elements.length, 1)
  })

  it('the scan sees through strings and comments, also far from any quote', () => {
    const file = lines => enc(['ISO-10303-21;', 'DATA;', ...lines, 'ENDSEC;', 'END-ISO-10303-21;'].join('\n'))
    const far = '(' + '1.,'.repeat(LONG_TEXT / 2) + '0.)'
    const long = "'" + 'A'.repeat(LONG_TEXT) + "'"
    for (const [lines, problem, cut] of [
      [['#1= X(1);', '#2= X(2);'], '', []],
      [["#1= X('#9= x');", '#2= X(2);'], '', []],
      [['#1= X(1);', "#2= X('''#1 =''');", '#3= X(2);'], '', []],
      [['#3= X(1);', '/* #2= X(2); */', '#4= X(2);'], '', []],
      [['#1= X(1);', '#2 = X(2);', '#1= X(3);'], duplicateId(1), []],
      [['#1= X(1);', '#2= Y' + far + ';', "#3= X('a');", '#2=X(2);'], duplicateId(2), []],
      [['#1= X(1);', '#2= Y' + far + ';', "#3= X('#2= a');"], '', []],
      [['#1= X(1);', '#2= X(' + long + ');', '#3= X(2);'], '', [2]],
      [['#2= X(' + long + ');', '#1= X(2);', '#1= X(3);'], duplicateId(1), [2]],
      // a long run after a text has closed is plain content; a quote in a comment turns the count
      [["#1= X('a');", '#2= Y' + far + ';', '#3= X(' + long + ');'], '', [3]],
      [["#1= X('a');", "/* ' */", '#2= Y' + far + ';', "#3= X('b');"], '', []],
      [["#1= X('a');", "#2= X('/*');", '#3= Y' + far + ';', '#3= X(1);'], duplicateId(3), []],
    ]) {
      const r = scanStep(file(lines))
      assert.equal(r.problem, problem, lines.join(' ').slice(0, 80))
      assert.deepEqual([...r.long], cut, lines.join(' ').slice(0, 80))
    }
  })

  it('a file cut before its end', async () => {
    const whole = sample('MCON-2.ifc')
    for (const cut of [whole.subarray(0, whole.length >> 1), whole.subarray(0, whole.length - 30)]) {
      const r = await read(cut)
      assert.equal(r.meta, undefined)
      assert.deepEqual(
        r.errors.map(e => e.msg),
        [INCOMPLETE],
      )
    }
  })
})

describe('texts the engine damages are not passed on as they arrive', () => {
  const enc = s => new TextEncoder().encode(s)
  const named = name => step('IFC4', { ...project([]), ...slab(10, { x: 1, y: 1, depth: 1, name }) })

  it('an escaped NUL and invalid UTF-8 become U+FFFD; an over-long name is marked as cut', async () => {
    const nul = await read(named('Dinding\\X2\\0000\\X0\\ bagian kedua'))
    assert.equal(nul.data.elements[0].name, 'Dinding\uFFFD bagian kedua')

    for (const [len, kept] of [
      [70001, 70001 - 65536],
      [65536, 0],
    ]) {
      const { data } = await read(named('A'.repeat(len)))
      const name = data.elements[0].name
      assert.ok(name.endsWith('…'), 'a name of ' + len + ' characters')
      assert.equal(name.length, kept + 1)
    }
    const short = await read(named('A'.repeat(65000)))
    assert.equal(short.data.elements[0].name, 'A'.repeat(65000))

    // A lone half of a surrogate pair as the bytes ED A0 80 (UTF-8 of U+D800).
    const text = new TextDecoder().decode(named('Pelat@@@'))
    const bytes = enc(text)
    const at = text.indexOf('Pelat@@@') + 5
    bytes.set([0xed, 0xa0, 0x80], at)
    const bad = await read(bytes)
    const name = bad.data.elements[0].name
    assert.ok(name.isWellFormed(), JSON.stringify(name))
    assert.match(name, /^Pelat\uFFFD/)
  })
})
