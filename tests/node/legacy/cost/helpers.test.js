// The cost helpers over the shipped database: the equipment hire rate, productivity to a
// manual analysis, and a material's price at site, with their report sections.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { DB } from '../../../../ui/legacy/ahsp-db.js'
import { S, replaceState, setDB, seed, hooks, buildHM, hsdOf } from '../../../../ui/legacy/core/state.js'
import { initDB } from '../../../../ui/legacy/core/db-merge.js'
import { hsSrc } from '../../../../ui/legacy/core/calc.js'
import { planCrew } from '../../../../ui/legacy/exec/log.js'
import {
  ALP,
  SWD,
  sewaCalc,
  hireParams,
  setHireParam,
  applyHire,
  readParam,
} from '../../../../ui/legacy/cost/hire.js'
import {
  PTYPES,
  PPARAMS,
  prodCalc,
  prodParams,
  prodComps,
  prodRefusal,
  keepProdRecord,
} from '../../../../ui/legacy/cost/prod.js'
import { hlokCalc, hlokApply, hlokDelete, hourly, hlokWork } from '../../../../ui/legacy/cost/hlok.js'
import { rnd } from '../../../../ui/legacy/price/auto.js'
import { secProd } from '../../../../ui/legacy/report/sections/prod.js'
import { secHlok } from '../../../../ui/legacy/report/sections/hlok.js'
import { SEC } from '../../../../ui/legacy/report/registry.js'

setDB(DB)
hooks.save = () => {}

function fresh() {
  replaceState(seed())
  initDB()
  buildHM()
}

const near = (a, b, eps = 0.005) => assert.ok(Math.abs(a - b) <= eps, a + ' ≉ ' + b)
const item = k => S.hsd.find(r => r.k === k)

test('hire rate: the E10 worked example and the built-in table', () => {
  assert.equal(Object.keys(ALP).length, 37)
  const r = sewaCalc(hireParams('E10', {}))
  const want = {
    D: 0.2588,
    E: 128087.33,
    F: 1100,
    G: 129187.33,
    H: 297015.6,
    I: 20249.25,
    J: 15400,
    K: 49500,
  }
  for (const [k, v] of Object.entries(want)) near(r[k], v, k === 'D' ? 0.00005 : 0.005)
  near(r.L, 33368.34)
  near(r.M, 29049.71)
  near(r.P, 444582.9)
  near(r.S, 573770.23)
  assert.equal(r.ok, true)
  // No assistant for the rammer and soil compactor; no fuel or lubricant for the jack hammer.
  assert.equal(sewaCalc(hireParams('E102', {})).M, 0)
  assert.equal(sewaCalc(hireParams('E103', {})).M, 0)
  const jh = sewaCalc(hireParams('E26', {}))
  assert.equal(jh.H + jh.I, 0)
})

test('hire rate: defaults, 0 % interest, 0 hours, and parameters that may not be written', () => {
  const base = { ...SWD, B: 100000000 }
  near(sewaCalc({ ...base, i: 0 }).D, 1 / 5, 1e-12)
  assert.equal(sewaCalc({ ...base, W: 0 }).F, sewaCalc({ ...base, W: 2000 }).F)
  // An item without built-in parameters starts at B = 0 and cannot be written.
  assert.equal(hireParams('X99', {}).B, 0)
  assert.equal(sewaCalc(hireParams('X99', {})).ok, false)
  for (const bad of [{ A: 0, i: 0 }, { A: 0, i: 9.25 }, { A: -2, i: 9.25 }, { B: 0 }]) {
    const r = sewaCalc({ ...base, ...bad })
    assert.equal(r.ok, false, JSON.stringify(bad))
    assert.ok(r.why)
    for (const k of ['D', 'E', 'G', 'P', 'S']) assert.ok(Number.isFinite(r[k]), k + ' ' + JSON.stringify(bad))
  }
})

test('hire rate: typed parameters, refusals, and writing the rate into the basic price', () => {
  fresh()
  assert.equal(readParam('B', '150.000'), 150000)
  assert.equal(readParam('B', 'Rp 1.250.000,5'), 1250000.5)
  assert.equal(readParam('i', '9,25'), 9.25)
  for (const t of ['', 'abc', '12 tahun', '1e5']) assert.equal(readParam('A', t), null, t)

  assert.match(setHireParam('E10', 'Ms', 'dua ribu'), /bukan angka/)
  assert.equal(S.sewa.E10, undefined, 'an unreadable value is not stored as 0')

  const row = item('E10')
  row.a = 1
  assert.deepEqual(applyHire('E10'), { msg: 'Harga sewa ' + row.n + ' diperbarui.' })
  assert.equal(row.h, 573770)
  assert.equal(row.a, undefined)
  assert.equal(hsSrc(row), 'Analisa biaya sewa alat')

  assert.equal(setHireParam('E10', 'A', '0'), '')
  const before = row.h
  const res = applyHire('E10')
  assert.ok(res.err)
  assert.equal(row.h, before, 'a refused rate leaves the price')
  assert.equal(setHireParam('E10', 'B', '150.000'), '')
  assert.equal(S.sewa.E10.B, 150000)
})

test('productivity: worked examples, formula and calculation texts', () => {
  const exc = prodCalc('exc', prodParams('exc'))
  near(exc.Q, 69.91)
  assert.equal(exc.f, 'Ts = T₁ + T₂; Q = V × Fb × Fa × 60 × Fk ÷ (Ts × Fv)')
  assert.equal(exc.d, 'Ts = 0,53 menit; Q = 0,93 × 1 × 0,83 × 60 × 0,8 ÷ (0,53 × 1)')
  const mg = prodCalc('mg', prodParams('mg'))
  near(mg.Q, 94.5, 1e-9)
  assert.equal(mg.d, 'N = 2; Ts = 1,75 menit')
  const rl = prodCalc('rl', prodParams('rl'))
  assert.equal(rl.d, 'N = 3 lajur lintasan')
  const dt = prodCalc('dt', prodParams('dt'))
  assert.equal(dt.d, 'V = 9,0909 m³; Ts = 7,8 + 6 + 3 + 1 = 17,8 menit')
  // Every type gives a positive output from its defaults and names its formula.
  for (const [t] of PTYPES) {
    const r = prodCalc(t, prodParams(t))
    assert.ok(r.Q > 0, t)
    assert.ok(r.f, t)
    assert.equal(Object.keys(prodParams(t)).length, PPARAMS[t].length)
  }
  assert.equal(prodCalc('um', prodParams('um', { Q: 12 })).Q, 12)
  assert.equal(prodCalc('ad', prodParams('ad', { n: 0 })).Q, prodCalc('ad', prodParams('ad', { n: 1 })).Q)
})

test('productivity: narrow widths, missing loader output, and what may become an analysis', () => {
  for (const [t, over] of [
    ['rl', { b: 0.1, bo: 0.2 }],
    ['rl', { b: 0.2, bo: 0.2 }],
    ['mg', { b: 0.3, bo: 0.3 }],
    ['mg', { b: 0.1, bo: 0.2 }],
  ]) {
    const r = prodCalc(t, prodParams(t, over))
    assert.equal(r.Q, 0, t + ' ' + JSON.stringify(over))
    assert.equal(prodRefusal(r.Q, 'E19'), 'Kapasitas produksi belum bisa dihitung. Periksa isian.')
  }
  const noLoader = prodCalc('dt', prodParams('dt', { Q1: 0 }))
  assert.match(noLoader.d, /Ts = 0 \+ 6 \+ 3 \+ 1 = 10 menit/)
  assert.equal(prodCalc('exc', prodParams('exc', { T1: 0, T2: 0 })).Q, 0, 'a zero cycle is not Infinity')
  assert.equal(prodRefusal(50, ''), 'Pilih alat dari daftar Harga dasar.')
  assert.equal(prodRefusal(50, 'E10'), '')

  assert.deepEqual(prodComps(69.91, 2, 1, 'E10'), [
    { k: 'L01', q: 0.02861 },
    { k: 'L03', q: 0.0143 },
    { k: 'E10', q: 0.0143 },
  ])
  assert.deepEqual(
    prodComps(50, 0, 0, 'E10').map(c => c.k),
    ['E10'],
  )
})

test('productivity records: one per analysis code, printed while the analysis exists', () => {
  fresh()
  S.ahsp.push({ k: 'AM.1', n: 'Galian lapangan', s: 'm3', u: 1, c: [{ k: 'E10', q: 0.0143 }] })
  const r = prodCalc('mg', prodParams('mg'))
  const rec = {
    t: 'mg',
    p: prodParams('mg'),
    Tk: 7,
    P: 2,
    M: 1,
    al: 'E13',
    Q: r.Q,
    f: r.f,
    d: r.d,
    n: 'x',
    dt: 1,
    k: 'AM.1',
  }
  keepProdRecord(rec)
  keepProdRecord({ ...rec, Q: 50 })
  keepProdRecord({ ...rec, k: 'AM.2' })
  assert.deepEqual(
    S.set.prdL.map(x => [x.k, x.Q]),
    [
      ['AM.1', 50],
      ['AM.2', r.Q],
    ],
  )
  const html = SEC.prod()
  assert.match(html, /AM\.1/)
  assert.doesNotMatch(html, /AM\.2/, 'a record whose analysis is gone is not printed')
  assert.match(html, /Lebar efektif blade b \(m\) = 2,6/)
  assert.match(html, /Alat = 1 ÷ Q = 0,02 jam/)
  assert.match(html, /Pekerja = 2 ÷ Q = 0,04 jam/)
  S.set.prdL = []
  assert.match(secProd(), /Belum ada AHSP manual dari perhitungan produktivitas alat/)
})

// The site-price example: excavator Rp 600.000/jam, dump truck Rp 400.000/jam, source Rp 200.000.
function siteFixture() {
  fresh()
  item('E10').h = 600000
  item('E35').h = 400000
  S.hsd.push({ k: 'M99', n: 'Batu kali', s: 'm3', h: 200000, a: 1 })
  buildHM()
}

test('price at site: the worked example, written rounded with its source note', () => {
  siteFixture()
  const w = hlokWork('M99')
  assert.equal(w.q, 200000)
  assert.equal(w.dk, 'E35')
  const r = hlokCalc({ ...w, ek: 'E10' })
  near(r.Q1, 74.95)
  near(r.Rp1, 8005, 0.5)
  assert.deepEqual([r.t1, r.t2], [60, 40])
  near(r.t3, 4.8)
  near(r.Ts2, 105.3)
  near(r.Q2, 2.84)
  near(r.Rp2, 140968, 0.5)
  assert.equal(Math.round(r.tot), 348974)
  assert.equal(r.ok, true)

  const res = hlokApply('M99', { ...w, ek: 'E10' })
  assert.match(res.msg, /^Harga Batu kali di lokasi: Rp 349\.000 per m3\./)
  const row = item('M99')
  assert.equal(row.h, 349000)
  assert.equal(rnd(r.tot), 349000)
  assert.equal(row.a, undefined)
  assert.match(hsSrc(row), /^HSD di lokasi = harga sumber Rp 200\.000 \+ muat & angkut 20 km/)
  assert.equal(S.set.hlok.M99.ek, 'E10')
  assert.ok(S.set.hlok.M99.t > 0)

  const html = SEC.hlok()
  assert.match(html, /1\. M99 Batu kali – di lokasi pekerjaan/)
  assert.match(html, /348\.974/)
  assert.match(html, /dipakai di Harga dasar: Rp 349\.000 per m3/)

  assert.equal(hlokDelete('M99'), 'Analisa harga di lokasi dihapus. Harga dasar tidak diubah.')
  assert.equal(row.h, 349000)
  assert.equal(S.set.src.M99, undefined)
  assert.match(secHlok(), /Belum ada analisa harga bahan di lokasi/)
})

test('price at site: daily machines, loading by hand and incomplete inputs', () => {
  siteFixture()
  S.hsd.push({ k: 'EX9', n: 'Excavator harian', s: 'hari', h: 2100000 })
  buildHM()
  assert.equal(hourly('EX9', 7), 300000)
  assert.equal(hourly('E10'), 600000)
  assert.equal(hourly('XXX'), 0)

  const hand = hlokCalc({ q: 200000, ex: 0, dk: 'E35' })
  assert.equal(hand.Rp1, 0)
  assert.equal(hand.t3, 15)
  assert.equal(hand.ok, true, 'by hand only the source price and the truck count')

  assert.equal(hlokCalc({ q: 0, ek: 'E10', dk: 'E35' }).ok, false)
  assert.equal(hlokCalc({ q: 200000, ek: '', dk: 'E35' }).ok, false)
  assert.equal(hlokCalc({ q: 200000, ek: 'E10', dk: '' }).ok, false)
  const before = item('M99').h
  assert.match(hlokApply('M99', { q: 200000, ek: 'E10', dk: '' }).err, /belum lengkap/)
  assert.equal(item('M99').h, before)
  assert.equal(hsdOf('M99').h, before)
})

test('codes and names that are members of every object: no inherited source note, rate or crew', () => {
  fresh()
  for (const k of ['constructor', '__proto__', 'toString']) {
    assert.equal(hsSrc({ k, h: 0 }), '', k)
    assert.deepEqual(sewaCalc(hireParams(k, {})), sewaCalc(hireParams('XX', {})), k)
  }
  // A labour line named like an object member is counted from 0.
  const P = {
    cal: 1,
    T: 1,
    dt: () => new Date(2026, 0, 5),
    res: {
      a: { t: 'A', n: 'constructor', day: [0, 2] },
      b: { t: 'A', n: '__proto__', day: [0, 3] },
    },
    it: [],
  }
  const crew = planCrew(P, '2026-01-05')
  assert.deepEqual(Object.entries(crew.tk), [
    ['constructor', 2],
    ['__proto__', 3],
  ])
})
