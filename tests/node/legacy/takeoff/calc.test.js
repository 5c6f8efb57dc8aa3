import { test } from 'node:test'
import assert from 'node:assert/strict'
import {
  wBesi,
  barLen,
  bsCalc,
  bsGroup,
  bsByDia,
  bsRow,
  bySpacing,
  diaNote,
} from '../../../../ui/legacy/takeoff/rebar.js'
import {
  pmCalc,
  pmRow,
  mixOf,
  staM,
  staRows,
  pmStart,
  pmUnit,
} from '../../../../ui/legacy/takeoff/section.js'
import { bkCalc, bkRow, bkStart } from '../../../../ui/legacy/takeoff/formwork.js'
import { bsSave, pmSave, bkSave, PM_ONLY_NEG } from '../../../../ui/legacy/takeoff/store.js'

const near = (a, b, eps = 1e-9) => assert.ok(Math.abs(a - b) <= eps, a + ' ≠ ' + b)

test('bar length: hooks and lap splices past the stock length', () => {
  const e = bsRow('balok')
  near(barLen(e, 6, 16), 6.384)
  near(barLen(e, 20, 16), 21.024)
  // Stock shorter than the lap: no splice counted.
  near(barLen({ ...e, bp: '0,5' }, 20, 16), 20.384)
  near(barLen({ ...e, lm: 'pct', lap: '10' }, 10, 16), 11)
  // Exactly two laps past the stock length: two splices, not three.
  near(barLen(e, 34.336, 16), 36, 1e-9)
  assert.equal(wBesi(13).toFixed(3), '1.042')
})

test('counts by spacing keep whole lengths whole', () => {
  for (const [L, s, n] of [
    [2.3, 10, 24],
    [3, 15, 21],
    [0.7, 10, 8],
    [1.1, 10, 12],
    [4.1, 10, 42],
  ])
    assert.equal(bySpacing(L, s), n, L + ' m at ' + s + ' cm')
  // The same tolerance in slabs and footings.
  const slab = bsCalc({
    ...bsRow('pelat'),
    Lx: '2,3',
    Ly: '2,3',
    sx: '10',
    sy: '10',
    ly: '1',
    lm: 'pct',
    lap: '0',
  })
  for (const p of slab.parts) near(p[1], 24 * 2.3)
})

test('beam, footing and manual elements; grouping by kind and diameter', () => {
  const beam = bsCalc({ ...bsRow('balok'), L: '3' })
  assert.equal(beam.parts[1][2], 'sengkang 21 bh/elemen × 0,530 m')
  near(beam.parts[1][1], 21 * 0.53)
  const fp = bsCalc(bsRow('fp'))
  assert.deepEqual(
    fp.parts.map(p => [p[0], Math.round(p[1] * 1e6) / 1e6, p[2]]),
    [
      [12, 7.35, 'footplat arah x'],
      [12, 7.35, 'footplat arah y'],
    ],
  )
  // A cover wider than the footing gives no bar length, never a negative weight.
  const thin = bsCalc({ ...bsRow('fp'), P: '10', Lb: '10', tb: '10', c: '7,5' })
  assert.ok(thin.parts.every(p => p[1] === 0) && thin.kg === 0)
  const man = bsCalc({ ...bsRow('manual'), pj: '100', lap: '5', n: '2' })
  near(man.kg, 210 * wBesi(10))
  assert.equal(bsCalc({ ...bsRow('balok'), n: '-3', L: '5' }).kg, 0)
  const g = bsGroup([
    { ...bsRow('balok'), L: '3', nb2: '2', dp2: '13' },
    bsRow('fp'),
    { ...bsRow('manual'), pj: '1' },
  ])
  assert.deepEqual(
    g.map(x => [x.k, x.d]),
    [
      ['Tulangan pokok', 10],
      ['Tulangan tambahan', 13],
      ['Sengkang', 8],
      ['Footplat', 12],
      ['Manual', 10],
    ],
  )
  const dia = bsByDia([
    { ...bsRow('manual'), pj: '24' },
    { ...bsRow('manual'), pj: '0,5' },
  ])
  assert.deepEqual(
    dia.map(x => x.bars),
    [3],
  )
  assert.equal(bsByDia([{ ...bsRow('manual'), pj: '24' }])[0].bars, 2)
  assert.equal(diaNote('Pembesian besi ulir ≥ 12 mm'), ' Pekerjaan ini untuk diameter ≥ 12 mm.')
  assert.equal(diaNote('Besi polos <12'), ' Pekerjaan ini untuk diameter < 12 mm.')
})

test('saving replaces only the calculator’s own lines', () => {
  const row = {
    vm: 'r',
    bv: [
      { d: 'Tambahan stek', n: '', p: '', l: '', t: '', v: '25', k: 0 },
      { src: 'bs', d: 'lama (pembesian)', v: '999' },
      { src: 'pm', d: 'galian (penampang)', v: '10' },
      { d: '', n: '', p: '', l: '', t: '', v: '' },
    ],
  }
  bsSave(row, [{ ...bsRow('manual'), d: 'Stek', pj: '100' }, { ...bsRow('balok') }])
  assert.deepEqual(
    row.bv.map(l => [l.src, l.d, l.v]),
    [
      [undefined, 'Tambahan stek', '25'],
      ['pm', 'galian (penampang)', '10'],
      ['bs', 'Stek (pembesian)', '61,65'],
    ],
  )
  assert.equal(row.bs.rows.length, 1)
  near(row.v, 96.65)
  bsSave(row, [bsRow('balok')])
  assert.equal(row.bs, undefined)
  assert.deepEqual(
    row.bv.map(l => l.src),
    [undefined, 'pm'],
  )
})

test('cross sections: worked examples', () => {
  const q = e => pmCalc({ n: '1', ...e })
  const sta = q({ t: 'sta', tx: '0+100 6\n0+000 10\n0+050 14' })
  assert.equal(sta.q, 1100)
  assert.ok(sta.info.startsWith('3 STA, panjang 100 m'))
  assert.equal(q({ t: 'sta', tx: '0+000 10' }).q, 0)
  assert.deepEqual(staRows('1+250,5; 12,4'), [{ x: 1250.5, A: 12.4, s: '1+250,5' }])
  // A leading word is no station.
  assert.deepEqual(staRows('STA 0+050 12,4\nSTA 0+000 4'), [
    { x: 0, A: 4, s: '0+000' },
    { x: 50, A: 12.4, s: '0+050' },
  ])
  assert.equal(staM('2 + 005'), 2005)
  assert.equal(staM('125,5'), 125.5)
  near(q({ t: 'trap', L: '1', b: '1', h: '1', m: '1', h0: '0,4' }).A, 1.44)
  assert.equal(q({ t: 'trap', L: '1', b: '1', h: '1', m: '1', h0: '3' }).A, 0)
  near(q({ t: 'lpt', L: '1000', W: '6', tb: '0,04', D: '2,315' }).q, 555.6)
  near(q({ t: 'asp', T: '555,6', As: '5,85' }).q, 32502.6, 1e-6)
  near(q({ t: 'bdj', L: '10', B: '9', H: '1', m: '2' }).q, 110)
  near(q({ t: 'tgl', L: '1', B: '3', H: '2', m1: '2', m2: '2' }).A, 14)
  near(q({ t: 'lgk', L: '1', D: '1', d: '0,8' }).A, (Math.PI / 4) * 0.36)
  assert.ok(q({ t: 'lrg', n: '2', L: '10', h: '2', m: '2' }).info.endsWith(' × 2 sisi'))
  assert.equal(q({ t: 'pg', n: '2', V: '1,5' }).q, -3)
  for (const [name, D, As] of [
    ['Laston Lapis Aus Modifikasi (AC-WC Mod)', 2.315, 6.05],
    ['SMA Tipis', 2.315, 6.3],
    ['Laston Lapis Antara (AC-BC)', 2.3, 5.4],
    ['Lataston Lapis Fondasi (HRS-Base)', 2.28, 6.2],
    ['Lapis Fondasi Agregat Kelas A', 2.315, 5.85],
  ])
    assert.deepEqual(mixOf(name), { D, As }, name)
  assert.equal(pmRow('lpt', 'Laston AC-BC').D, '2,3')
  assert.equal(pmRow('asp', 'AC-WC').As, '5,85')
  assert.deepEqual([pmUnit('M3'), pmUnit('Ltr'), pmUnit('m²'), pmUnit('Ton')], ['m3', 'liter', 'm2', 'ton'])
  assert.deepEqual(
    [
      pmStart('m3', 'galian biasa'),
      pmStart('m3', 'galian untuk selokan'),
      pmStart('m3', 'lapis fondasi agregat'),
      pmStart('m3', 'pasangan batu'),
      pmStart('m2', 'marka thermoplastic'),
      pmStart('m3', 'beton k-250'),
    ],
    ['sta', 'trap', 'lap', 'tld', 'mrk', 'kts'],
  )
})

test('cross-section saving: deductions subtract, only deductions are refused', () => {
  const row = { bv: [] }
  assert.deepEqual(pmSave(row, [{ t: 'pg', n: '1', V: '2' }], 'm3'), { err: PM_ONLY_NEG })
  assert.equal(row.pm, undefined)
  pmSave(
    row,
    [
      { t: 'kts', n: '1', L: '10', b: '1', h: '1' },
      { t: 'pg', n: '1', V: '2' },
    ],
    'm3',
  )
  assert.deepEqual(
    row.bv.map(l => [l.v, l.k]),
    [
      ['10', 0],
      ['2', 1],
    ],
  )
  assert.equal(row.v, 8)
  assert.equal(row.pm.u, 'm3')
})

test('formwork: worked examples and saving deductions as negative values', () => {
  const a = e => bkCalc({ n: '1', ...e }).area
  near(a({ t: 'sl', L: '50', h: '20', b: '15' }), 20)
  near(a({ t: 'sl', L: '50', h: '20', b: '15', bw: '1' }), 27.5)
  near(a({ t: 'bl', L: '4', h: '25', b: '15', tp: '30' }), 0.6)
  near(a({ t: 'pl', Lx: '5', Ly: '4', tb: '12' }), 22.16)
  near(a({ t: 'tg', lb: '1,2', pm: '4', na: '16', op: '18', at: '25', ts: '12', ss: '2' }), 9.936)
  near(a({ t: 'ko', L: '3', b: '30', h: '30' }), 3.6)
  near(a({ t: 'fp', p: '100', l: '100', tb: '25' }), 1)
  assert.equal(a({ t: 'pg', n: '2', A: '1,5' }), -3)
  assert.equal(bkRow('tg').ss, '2')
  assert.deepEqual(
    [
      'Bekisting sloof',
      'Bekisting kolom',
      'Bekisting pelat lantai',
      'Bekisting fondasi',
      'Bekisting dinding',
      'Bekisting tangga',
      'Bekisting',
    ].map(bkStart),
    ['sl', 'ko', 'pl', 'fp', 'dn', 'tg', 'bl'],
  )
  const row = { bv: [] }
  bkSave(row, [{ t: 'pg', n: '2', A: '1,5' }])
  assert.deepEqual(
    row.bv.map(l => [l.d, l.v, l.k]),
    [['Pengurang (lubang/bukaan) (bekisting)', '-3', 0]],
  )
  assert.equal(row.v, -3)
})

test('report sections list the stored elements and escape their texts', async () => {
  const { SEC } = await import('../../../../ui/legacy/report/registry.js')
  await import('../../../../ui/legacy/report/sections/takeoff.js')
  const row = { a: 'X', bv: [] }
  bsSave(row, [{ ...bsRow('manual'), d: '<b>Stek</b>', pj: '30' }])
  const c = { rows: [{ r: row, no: 'I.1', u: 'Pembesian <12', a: { s: 'kg' } }] }
  const html = SEC.besi(c)
  assert.ok(html.includes('&lt;b&gt;Stek&lt;/b&gt; · 1 elemen'))
  assert.ok(html.includes('Pembesian &lt;12'))
  assert.ok(!html.includes('<b>Stek'))
  assert.match(html, /Ø10 mm<\/td><td class="n">30<\/td><td class="n">18,5<\/td><td class="n">3<\/td>/)
  assert.ok(SEC.besi({ rows: [] }).includes('Belum ada perhitungan pembesian.'))
  const pmr = { bv: [] }
  pmSave(pmr, [{ t: 'sta', n: '1', d: '', tx: '0+000 10\n0+050 14' }], 'm3')
  const pot = SEC.pot({ rows: [{ r: pmr, no: 'II.1', u: 'Galian biasa', a: { s: 'm3' } }] })
  assert.ok(pot.includes('0+000: 10 m² · 0+050: 14 m²'))
  assert.ok(pot.includes('aria-label="Gambar penampang"'))
  const bkr = { bv: [] }
  bkSave(bkr, [{ ...bkRow('sl'), L: '50' }])
  assert.ok(
    SEC.bek({ rows: [{ r: bkr, no: 'III.1', u: 'Bekisting sloof', a: { s: 'm2' } }] }).includes('20 m²'),
  )
})
