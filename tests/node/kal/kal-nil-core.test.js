// The field calculators and the road-condition assessment: worked examples,
// edge values and random mass lines against an independent computation.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { join, dirname } from 'node:path'
import { fileURLToPath } from 'node:url'
import { fieldNum, priceNum as num, setPath } from '../../../ui/shared/fields.js'
import { haul, mergeKal, overhaul, quarryDist } from '../../../ui/kal/kal-core.js'
import {
  bayar,
  fKepadatan,
  fTebal,
  jalanRes,
  kondisiIRI,
  mergeNil,
  overlayIRI,
  parseSegments,
  sheetName,
  shownNumber,
  staNum,
  staTxt,
} from '../../../ui/nil/nil-core.js'

const near = (a, b, eps = 1e-9) => assert.ok(Math.abs(a - b) <= eps, a + ' ≠ ' + b)
const line = (ms, step = 100) => ms.map((m, i) => ({ sta: i * step, m }))

test('number readers: price lists, and the calculators’ decimal comma', () => {
  for (const [t, v] of [
    ['1.234.567,50', 1234567.5],
    ['1,234,567.5', 1234567.5],
    ['0,125', 125],
    ['12,5', 12.5],
    ['Rp. 15.000', 15000],
    ['rp 1 500', 1500],
    ['12.5', 12.5],
    ['-1.234,5', -1234.5],
  ])
    assert.equal(num(t), v, t)
  for (const t of ['', '-', 'abc']) assert.ok(Number.isNaN(num(t)), t)
  for (const [t, v] of [
    ['0,125', 0.125],
    ['2,125', 2.125],
    ['1.234,5', 1234.5],
    ['12.5', 12.5],
  ])
    assert.equal(fieldNum(t), v, t)
})

test('mean haul per loop of the mass diagram', () => {
  const cases = [
    // ordinates at 0, 100, 200… → loops [a, b, moved, avg]
    [[0, 200, 0], [[0, 200, 200, 100]]],
    [[0, 200, 100], [[0, 200, 100, 50]]],
    [
      [0, 100, -100],
      [
        [0, 150, 100, 75],
        [150, 200, 0, 0],
      ],
    ],
    // Touching zero closes a loop.
    [
      [0, 100, 0, 100, 0],
      [
        [0, 200, 100, 100],
        [200, 400, 100, 100],
      ],
    ],
    [[0], []],
  ]
  for (const [ms, want] of cases) {
    const r = haul(line(ms))
    assert.equal(r.loops.length, want.length, JSON.stringify(ms))
    r.loops.forEach((l, i) => {
      const [a, b, moved, avg] = want[i]
      near(l.a, a)
      near(l.b, b)
      near(l.moved, moved)
      near(l.avg, avg)
    })
  }
  const two = haul(line([0, 100, 0, 100, 0]))
  near(two.moved, 200)
  near(two.avg, 100)
  const one = haul(line([0, 200, 0]))
  near(overhaul(one.loops, 50), 10)
  assert.equal(overhaul(one.loops, 150), 0)
})

// A small fixed-seed generator.
function rng(seed) {
  let s = seed >>> 0
  return () => (s = (Math.imul(s ^ (s >>> 15), 2246822507) + 0x9e3779b9) >>> 0) / 4294967296
}

test('random mass lines agree with the independent computation', () => {
  const rand = rng(38)
  const lines = []
  for (let n = 0; n < 40; n++) {
    let sta = 0,
      m = 0
    const pts = [{ sta, m }]
    for (let i = 0; i < 30; i++) {
      sta += 10 + Math.round(rand() * 40)
      m = rand() < 0.1 ? 0 : m + Math.round((rand() - 0.5) * 400)
      pts.push({ sta, m })
    }
    lines.push(pts)
  }
  const ref = JSON.parse(
    execFileSync(
      'python3',
      [join(dirname(fileURLToPath(import.meta.url)), '..', 'fixtures', 'haul-reference.py')],
      {
        input: JSON.stringify(lines.map(l => l.map(p => [p.sta, p.m]))),
        encoding: 'utf8',
      },
    ),
  )
  lines.forEach((l, i) => {
    const r = haul(l)
    assert.equal(r.loops.length, ref[i].loops.length, 'line ' + i)
    r.loops.forEach((x, j) => {
      near(x.a, ref[i].loops[j].a, 1e-6)
      near(x.b, ref[i].loops[j].b, 1e-6)
      near(x.moved, ref[i].loops[j].moved, 1e-6)
      near(x.avg, ref[i].loops[j].avg, 1e-6)
    })
    near(r.moved, ref[i].moved, 1e-6)
    near(r.avg, ref[i].avg, 1e-6)
  })
})

test('quarry distance in closed form, either way round', () => {
  near(quarryDist(0, 1000, 0, 10), 10.5)
  near(quarryDist(0, 1000, 500, 10), 10.25)
  near(quarryDist(1000, 0, 500, 10), 10.25)
  near(quarryDist(0, 1000, 1500, 1), 2)
  near(quarryDist(200, 200, 500, 0), 0.3)
  near(quarryDist(undefined, 1000, null, 2), 2.5)
})

test('calculator document: top-level merge, kept extras, normalised lists, paths', () => {
  const d = mergeKal({ qry: { a: 5 }, tl: { a: 1 }, lain: { x: 1 } })
  assert.deepEqual(d.qry, { a: 5, L: [] })
  assert.deepEqual(d.tl, { a: 1, r: {} })
  assert.deepEqual(d.lain, { x: 1 })
  assert.equal(d.fh, 0)
  assert.equal(setPath(d, 'tl.r.row1.a', 50), true)
  assert.deepEqual(d.tl.r.row1, { a: 50 })
  assert.equal(setPath(d, 'tl.r.row1.a', 50), false)
  assert.equal(setPath(d, '__proto__.x', 1), false)
  assert.equal({}.x, undefined)
})

// Records as a crafted or foreign project file may hold them: every field of
// its kind, so nothing shows "[object Object]", and what is missing stays so.
test('crafted records are made of their kinds on load', () => {
  const obj = { x: 1 }
  const k = mergeKal({
    fh: '1.250,5',
    qry: { a: obj, b: '1+000', L: [{ n: obj, mat: 7, s: [1], off: '2,5' }, 'x', null] },
    // Stations beyond what a survey holds would overflow the drawings' scales.
    tl: { a: '0', b: 1e308, r: { r1: { a: '50', b: -1e10 }, r2: 'x' } },
  })
  assert.equal(k.fh, 1250.5)
  assert.deepEqual(k.qry, { a: 0, b: 1000, L: [{ n: '', mat: '7', s: 0, off: 2.5 }] })
  assert.deepEqual(k.tl, { a: 0, b: 0, r: { r1: { a: 50, b: 0 } } })

  const n = mergeNil({
    jl: [{ a: '0+000', b: obj, iri: '5,4', w: null }, 3, { a: 1 }],
    lot: [
      { nm: obj, jenis: obj, tr: '40', ta: [35], kp: null, kl: obj, v: '1.000', h: 'Rp 5.000', rab: 9 },
      { nm: 'Lot 2', jenis: 'acwc', kp: obj },
      { nm: 'Lot 3', kp: '97,5' },
    ],
    iriB: [4, obj, 12],
    bj: 'x',
    lebar: '7,5',
    lain: obj,
  })
  assert.deepEqual(n.jl, [{ a: 0, b: 0, iri: 5.4, w: 0 }, { a: 1 }])
  assert.deepEqual(n.lot[0], { nm: '', jenis: '', tr: 40, ta: 0, kp: '', kl: 0, v: 1000, h: 5000, rab: '9' })
  assert.equal(n.lot[1].kp, 0)
  assert.equal(n.lot[2].kp, 97.5)
  assert.deepEqual([n.iriB, n.bj, n.lebar, n.lain], [[4, 8, 12], 2.32, 7.5, obj])
  // The lot whose layer could not be read is one to repair, not a crash.
  assert.equal(bayar(n.lot[0]).ok, false)
})

test('road condition classes, overlays and steadiness', () => {
  assert.deepEqual(
    [3.9, 4, 7.99, 8, 12, NaN].map(v => kondisiIRI(v)),
    [0, 1, 1, 2, 3, 3],
  )
  assert.deepEqual([3, 4, 5, 4.3, 6, 6.5].map(overlayIRI), [0, 40, 45, 41.5, 50, null])
  const one = jalanRes({ ...mergeNil(null), jl: [{ a: 0, b: 100, iri: 5 }] })
  near(one.ton, 62.64)
  const mix = jalanRes({
    ...mergeNil(null),
    jl: [
      { a: 0, b: 1000, iri: 2 },
      { a: 1000, b: 1500, iri: 6.5 },
      { a: 1500, b: 2500, iri: 14 },
    ],
  })
  near(mix.mantap, 60)
  assert.equal(mix.ton, 0) // IRI 6.5 in "Sedang": a design, no overlay tonnage
  assert.equal(mix.rows[1].ov, null)
})

test('payment factors: the worked examples and the cleared density', () => {
  const lot = { jenis: 'acwc', tr: 40, ta: 35, kp: 97, kl: 0, v: 1000, h: 100000 }
  const r = bayar(lot)
  near(r.f, 0.675)
  near(r.dibayar, 67500000, 1e-6)
  near(r.potong, 32500000, 1e-6)
  const repair = bayar({ ...lot, ta: 30 })
  assert.deepEqual([repair.ok, repair.f, repair.dibayar, repair.potong], [false, 0, 0, 100000000])
  near(fKepadatan('beton', 95, 0.25), 0.88)
  assert.equal(fKepadatan('beton', 89.9, 0), null)
  assert.equal(fKepadatan('beton', null, 3), 1)
  // An emptied density is not entered: factor 1, not 0 %.
  assert.equal(bayar({ ...lot, ta: 40, kp: '' }).fk, 1)
  assert.equal(bayar({ ...lot, ta: 40, kp: 0 }).ok, false)
  assert.deepEqual(
    [0, 10, 20, 30, 31].map(k => fTebal('lfa', k)),
    [1, 1, 0.9, 0.8, null],
  )
  assert.deepEqual(
    [5, 8, 10, 12.5, 13].map(k => fTebal('beton', k)),
    [1, 0.8, 0.72, 0.68, null],
  )
  assert.deepEqual(
    [100, 99, 98, 97, 96.9].map(p => fKepadatan('lfa', p)),
    [1, 0.9, 0.8, 0.7, null],
  )
})

test('stations of the assessment, pasted segments, displayed figures and sheet names', () => {
  assert.equal(staTxt(1234.6), '1+235')
  assert.equal(staTxt(50), '0+050')
  assert.equal(staNum('1 + 200'), 1200)
  assert.equal(staNum('1+200,5'), 1200.5)
  assert.equal(staNum('750'), 750)
  assert.deepEqual(parseSegments('0+000;0+100;5,2;7\n0+100\t0+200\t3\nSTA;x;IRI\n0+200;?;4'), [
    { a: 0, b: 100, iri: 5.2, w: 7 },
    { a: 100, b: 200, iri: 3 },
    { a: 200, b: 200, iri: 4 },
  ])
  for (const [t, v] of [
    ['0,675', 0.675],
    ['Rp 67.500.000', 67500000],
    ['Rp67.500.000', 67500000],
    ['12,5%', 12.5],
    ['-3', -3],
    ['1.070', 1070],
  ])
    assert.equal(shownNumber(t), v, t)
  for (const t of ['–', 'perbaiki', '0+050', '1 × 0,9', '']) assert.equal(shownNumber(t), null, t)
  const used = new Set()
  assert.equal(sheetName('', 1, used), 'Tabel 1')
  assert.equal(sheetName('A/B: [x]*?', 2, used), 'A B   x   ')
  assert.equal(sheetName('Tabel 1', 3, used), 'Tabel 1 3')
  assert.equal(sheetName('x'.repeat(40), 4, used).length, 28)
})
