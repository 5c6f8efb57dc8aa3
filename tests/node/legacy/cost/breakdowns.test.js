// The safety-cost (SMKK) and mobilisation breakdowns over the shipped database: defaults
// from the schedule and location, caps, applying them to the bill, the dialogs' saves.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { DB } from '../../../../ui/legacy/ahsp-db.js'
import { S, replaceState, setDB, seed, hooks, buildHM, hsdOf } from '../../../../ui/legacy/core/state.js'
import { initDB } from '../../../../ui/legacy/core/db-merge.js'
import { calc } from '../../../../ui/legacy/core/calc.js'
import { installAuto, applyAuto } from '../../../../ui/legacy/price/auto.js'
import { months, atLoc, NEGATIVE } from '../../../../ui/legacy/cost/basis.js'
import {
  smkkDef,
  smkkApply,
  smkkSave,
  smkkFoot,
  smkkSheetRows,
  smkkOn,
  workers,
} from '../../../../ui/legacy/cost/smkk.js'
import {
  mobDef,
  mobApply,
  mobSave,
  mobFoot,
  mobTot,
  mobClass,
  fleetRow,
} from '../../../../ui/legacy/cost/mob.js'
import { installCost } from '../../../../ui/legacy/cost/install.js'
import { secSmkk } from '../../../../ui/legacy/report/sections/smkk.js'
import { secMob } from '../../../../ui/legacy/report/sections/mob.js'

setDB(DB)
installAuto()
installCost()
hooks.save = () => {}

// The shipped database, no prices; `set` over the seed's settings, `bag` section names.
function fresh(set = {}, bag = ['Divisi 3 – Pekerjaan Tanah']) {
  replaceState(seed())
  initDB()
  Object.assign(S.set, set)
  S.bag = bag.map((n, i) => ({ id: 'b' + i, n }))
  buildHM()
}

const price = (code, h) => {
  hsdOf(code).h = h
  buildHM()
}

// A manual analysis of one or more [code, coefficient] components.
function own(k, n, s, comps) {
  S.ahsp.push({ k, n, s, d: '', u: 1, c: comps.map(([c, q]) => ({ k: c, q })) })
}

const row = (a, v, b = 'b0') => S.rab.push({ id: 'r' + S.rab.length, a, v, b, u: '' })
const find = (rows, text) => rows.find(r => String(r[1]).startsWith(text))

test('months, workers and the location factor round as the schedule does', () => {
  for (const [kal, M] of [
    [0, 1],
    [30, 1],
    [31, 2],
    [90, 3],
    [95, 4],
  ])
    assert.equal(months(kal), M, 'calendar days ' + kal)
  for (const [peak, N] of [
    [0, 4],
    [3, 4],
    [25, 20], // 25 × 0.8 is 20.000000000000004
    [26, 21],
  ])
    assert.equal(workers(peak), N, 'peak ' + peak)
  assert.equal(atLoc(85000, 1.5), 127500)
  assert.equal(atLoc(333, 1.5), 500)
  assert.equal(atLoc(12345, 1), 12300)
})

test('SMKK defaults: 31 rows over nine groups, volumes from the schedule, prices at the location', () => {
  fresh({ loc: '_lain', ikk: 150 })
  const rows = smkkDef()
  assert.equal(rows.length, 31)
  assert.deepEqual([...new Set(rows.map(r => r[0]))], [0, 1, 2, 3, 4, 5, 6, 7, 8])
  // An empty bill: one month, one week, the minimum of four workers.
  assert.deepEqual(find(rows, 'Pertemuan pagi').slice(2, 4), ['kali', 1])
  assert.deepEqual(find(rows, 'Sarung tangan').slice(3), [2, atLoc(12000, 1.5)])
  assert.deepEqual(find(rows, 'Masker debu').slice(3), [4, atLoc(3000, 1.5)])
  assert.deepEqual(find(rows, 'Petugas pengatur').slice(3), [2, 3000000 * 1.5])
  assert.deepEqual(find(rows, 'Rompi keselamatan reflektif').slice(3), [4, 127500])
  assert.equal(find(rows, 'Konsultasi')[3], 0)

  // With work in the bill the insurance follows it, without the location factor.
  fresh({ loc: '_lain', ikk: 150 })
  own('X.1', 'Uji', 'm3', [['M12', 1]])
  price('M12', 1000)
  S.set.oh = 0
  row('X.1', 1000000)
  const bpjs = find(smkkDef(), 'Kepesertaan BPJS')
  assert.deepEqual(bpjs.slice(2), ['ls', 1, 2100000])
})

test('SMKK price: the bill row equals the breakdown, with BU&K on top only when ticked', () => {
  for (const [bk, item, bill] of [
    [false, 10000000, 11000000],
    [true, 11000000, 12100000],
  ]) {
    fresh({ oh: 10 }, ['Divisi 3 – Pekerjaan Tanah', 'Divisi 1 – Umum'])
    S.set.smkk = { on: true, bk, rows: [[0, 'RKK', 'ls', '1', '11.000.000']] }
    smkkApply()
    assert.equal(hsdOf('SMKK').h, item)
    assert.equal(hsdOf('SMKK').t, 'B')
    const r = calc().rows.find(x => x.r.a === 'SMKK')
    assert.ok(Math.abs(r.j - bill) < 1e-6, 'BU&K ' + bk)
    assert.equal(r.r.b, 'b1', 'in the first preparation section')
    assert.equal(r.r.u, 'Biaya penerapan SMKK')
  }
})

test('SMKK off removes its row, item and analysis; on again recreates them in front', () => {
  fresh({}, ['Divisi 3 – Pekerjaan Tanah'])
  S.set.smkk = { on: true, bk: false, rows: smkkDef() }
  smkkApply()
  assert.equal(S.bag[0].n, 'Pekerjaan Persiapan', 'a preparation section is created in front')
  assert.deepEqual(
    S.rab.map(r => [r.a, r.b]),
    [['SMKK', S.bag[0].id]],
  )
  S.set.smkk.on = false
  smkkApply()
  assert.deepEqual([S.rab.length, !!hsdOf('SMKK'), S.ahsp.some(a => a.k === 'SMKK')], [0, false, false])
  S.set.smkk.on = true
  smkkApply()
  assert.equal(S.rab.filter(r => r.a === 'SMKK').length, 1)
  smkkApply()
  assert.equal(S.rab.filter(r => r.a === 'SMKK').length, 1, 'applying twice adds no second row')
  assert.ok(smkkOn())
})

test('SMKK save refuses negative figures and drops rows without text; the share needs other work', () => {
  fresh()
  S.set.smkk = { on: false, bk: false, rows: null }
  assert.equal(smkkSave([[0, 'RKK', 'ls', -1, 5]], { on: true, bk: false }), NEGATIVE)
  assert.equal(smkkSave([[0, 'RKK', 'ls', 1, -5]], { on: true, bk: false }), NEGATIVE)
  assert.deepEqual(S.set.smkk, { on: false, bk: false, rows: null }, 'a refusal stores nothing')
  assert.equal(
    smkkSave(
      [
        [0, 'RKK', 'ls', 1, 500000],
        [1, '  ', 'ls', 1, 9],
      ],
      { on: true, bk: true },
    ),
    '',
  )
  assert.deepEqual(S.set.smkk, { on: true, bk: true, rows: [[0, 'RKK', 'ls', 1, 500000]] })
  assert.equal(hsdOf('SMKK').h, 500000)
  assert.equal(smkkFoot(500000, 0), 'Total biaya penerapan SMKK: Rp 500.000')
  assert.equal(
    smkkFoot(500000, 20000000),
    'Total biaya penerapan SMKK: Rp 500.000 (2,50% dari nilai pekerjaan lainnya)',
  )
})

test('SMKK sheet rows and section: groups with rows of positive volume only', () => {
  fresh()
  S.set.smkk = {
    on: true,
    bk: false,
    rows: [
      [0, 'RKK', 'ls', 1, 750000],
      [2, 'Helm', 'buah', '4', '75000'],
      [2, 'Kacamata', 'buah', 0, 40000],
      [7, 'Konsultasi', 'ls', 0, 2000000],
    ],
  }
  assert.deepEqual(smkkSheetRows(), [
    { g: 0, n: 'Penyiapan Rencana Keselamatan Konstruksi (RKK)', rows: [['RKK', 'ls', 1, 750000]] },
    {
      g: 2,
      n: 'Alat pelindung kerja (APK) dan alat pelindung diri (APD)',
      rows: [['Helm', 'buah', 4, 75000]],
    },
  ])
  const html = secSmkk()
  assert.match(html, /Uraian kegiatan/)
  assert.match(html, /Total biaya penerapan SMKK<\/td><td class="n">Rp 1\.050\.000/)
  assert.doesNotMatch(html, /Kacamata|Konsultasi/)
  assert.match(html, /\(1 ls\) tanpa tambahan BU&amp;K\./)
  S.set.smkk = null
  assert.deepEqual(smkkSheetRows(), [])
})

test('equipment classes and their caps', () => {
  const cases = [
    ['ASPHALT MIXING PLANT (AMP)', 0],
    ['Batching Plant', 0],
    ['Stone Crusher', 0],
    ['Jack Hammer', 1],
    ['Generator Set', 1],
    ['Mesin Las 300 A', 1],
    ['Concrete Vibrator', 1],
    ['Excavator 80-140 HP', 2],
    ['TANDEM ROLLER 6-8 T', 2],
    ['Bore Pile Machine', 2],
    ['DUMP TRUCK TRONTON 10 TON', 3],
    ['Truk Tangki Air', 3],
    ['Crane 10-15 Ton', 3],
    ['Alat Lain', 4],
  ]
  for (const [name, k] of cases) assert.equal(mobClass(name), k, name)
  assert.equal(mobClass('Kelas Sampler'), 1, '"las" ends a word only at a word end')
  for (const [r, units] of [
    [{ k: 'E10', n: 'Excavator', peak: 5 }, 3],
    [{ k: 'E01', n: 'ASPHALT MIXING PLANT (AMP)', peak: 2 }, 1],
    [{ k: 'E35', n: 'Dump Truck', peak: 20 }, 15],
    [{ k: 'E12', n: 'Generator Set', peak: 0 }, 1],
  ])
    assert.equal(fleetRow(r)[3], units, r.n)
  assert.deepEqual(fleetRow({ k: 'E10', n: 'Excavator', peak: 1 }), [
    1,
    'Excavator (E10) – diangkut trailer/lowbed',
    'unit',
    1,
    4000000,
  ])
})

test('mobilisation: Rp 2.5 billion of concrete work sizes the camp, office, barracks and laboratory', () => {
  fresh({ oh: 0 })
  own('X.B', 'Beton uji', 'm3', [['M12', 1]])
  price('M12', 1000)
  row('X.B', 2500000)
  const rows = mobDef()
  assert.deepEqual(find(rows, 'Sewa lahan').slice(1), ['Sewa lahan base camp, stockpile', 'm²', 1000, 10000])
  assert.equal(find(rows, 'Kantor lapangan')[3], 13)
  assert.equal(find(rows, 'Barak pekerja')[3], 18)
  assert.equal(find(rows, 'Bangunan laboratorium')[3], 9)
  assert.ok(find(rows, 'Peralatan laboratorium beton'))
  assert.equal(find(rows, 'Peralatan laboratorium aspal'), undefined)
  assert.deepEqual(find(rows, 'Jalan masuk').slice(3), [1, 2000000])
})

test('mobilisation: 1200 t of hot mix is bought, not mixed on site', () => {
  fresh()
  own('X.A', 'Laston Lapis Aus (AC-WC) uji', 'ton', [
    ['E01', 0.01],
    ['L01', 0.05],
    ['M12', 1],
  ])
  for (const [k, h] of [
    ['E01', 5000000],
    ['L01', 20000],
    ['M12', 1000],
  ])
    price(k, h)
  row('X.A', 1200)
  const rows = mobDef()
  assert.equal(
    rows.filter(r => /AMP/.test(r[1]) && r[0] === 1 && r[2] === 'unit').length,
    0,
    'no AMP in the fleet',
  )
  assert.deepEqual(find(rows, 'Campuran beraspal'), [
    1,
    'Campuran beraspal 1.200 ton dibeli dari AMP terdekat (tanpa mobilisasi AMP)',
    'ls',
    0,
    0,
  ])
  assert.ok(find(rows, 'Peralatan laboratorium aspal'))
})

test('mobilisation total prices LS.1.2 and brings pay item 1.2 into the bill once', () => {
  fresh({ loc: '_lain', ikk: 150 }, ['Divisi 3 – Pekerjaan Tanah'])
  hsdOf('LS.1.2').a = 1
  S.set.mob = { rows: mobDef(), add: true, auto: true }
  const tot = mobTot()
  assert.equal(find(S.set.mob.rows, 'Demobilisasi')[4], 1500000 * 1.5)
  mobApply()
  const item = hsdOf('LS.1.2')
  assert.equal(item.h, atLoc(tot, 1))
  assert.equal(item.a, undefined, 'no longer an automatic price')
  assert.equal(S.set.sa['LS.1.2'], 'Rincian mobilisasi')
  assert.deepEqual(
    [S.bag[0].n, S.rab.map(r => [r.a, r.b, r.u])],
    ['Divisi 1 – Umum', [['1.2', S.bag[0].id, 'Mobilisasi dan demobilisasi']]],
  )
  mobApply()
  assert.equal(S.rab.length, 1)
  assert.match(secMob(), /Total biaya mobilisasi \(sebelum BU&amp;K\)/)

  fresh()
  S.set.mob = { rows: [[0, 'Lahan', 'm²', 10, 1000]], add: false, auto: false }
  mobApply()
  assert.deepEqual([hsdOf('LS.1.2').h, S.rab.length], [10000, 0])
})

test('mobilisation save and automatic pricing: template rows follow until the user applies', () => {
  fresh({ loc: 'Kota Surabaya' })
  S.set.mob = { rows: mobDef(), add: true, auto: true }
  mobApply()
  const before = mobTot()
  S.set.loc = '_lain'
  S.set.ikk = 200
  applyAuto(true)
  assert.ok(mobTot() > before * 1.9, 'regenerated at the new index')

  assert.equal(mobSave([[0, 'Lahan', 'm²', -5, 1000]], true), NEGATIVE)
  assert.equal(S.set.mob.auto, true, 'a refusal stores nothing')
  assert.equal(
    mobSave(
      [
        [0, 'Lahan', 'm²', 10, 1000],
        [4, '', 'ls', 1, 99],
      ],
      true,
    ),
    '',
  )
  assert.deepEqual(S.set.mob, { rows: [[0, 'Lahan', 'm²', 10, 1000]], add: true, auto: false })
  S.set.ikk = 300
  applyAuto(true)
  assert.equal(mobTot(), 10000, 'the user’s rows stay')
  assert.equal(hsdOf('LS.1.2').h, 10000, 'and keep their price against automatic pricing')

  assert.equal(mobFoot(10000, 0, 10), 'Total rincian mobilisasi: Rp 10.000')
  assert.equal(
    mobFoot(11000000, 2500000000, 10),
    'Total rincian mobilisasi: Rp 11.000.000 (0,44% dari nilai pekerjaan lainnya; nilai di RAB = total × (1 + BU&K 10%) = Rp 12.100.000)',
  )
})
