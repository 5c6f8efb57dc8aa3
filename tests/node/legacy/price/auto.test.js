// Automatic basic prices against the real reference-price and cost-index tables.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, setDB, buildHM, hooks } from '../../../../ui/legacy/core/state.js'
import { hsSrc } from '../../../../ui/legacy/core/calc.js'
import { ACU } from '../../../../ui/legacy/core/ikk.js'
import {
  unz,
  acuIdx,
  acuPrice,
  setAcu,
  locIkk,
  locK,
  rnd,
  applyAuto,
  isAutoP,
  clearAuto,
  installAuto,
} from '../../../../ui/legacy/price/auto.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'

setDB(DB_NEW)
installAuto()
let saves = 0
hooks.save = () => saves++

function project(set, hsd, acu = {}) {
  replaceState({ set: { oh: 10, ppn: 11, ...set }, hsd, ahsp: [], rab: [], bag: [], acu })
  buildHM()
}

const L01 = (h = 0, extra = {}) => ({ k: 'L01', n: 'Pekerja', s: 'jam', h, ...extra })
const firstPattern = ACU.findIndex(r => r[3])

test('unit keys and rounding', () => {
  for (const [t, k] of [
    ['m³', 'm3'],
    ['M3', 'm3'],
    ['m3', 'm3'],
    ["m'", 'm'],
    ['m’', 'm'],
    ['OH', 'oh'],
    ['m2 / unit', 'm2'],
    ['Ltr.', 'ltr'],
  ])
    assert.equal(unz(t), k, t)
  for (const [x, r] of [
    [14.3625, 14],
    [14.5, 15],
    [999.4, 999],
    [1049.99, 1000],
    [1050, 1100],
    [27644, 27600],
    [99894.36, 99900],
  ])
    assert.equal(rnd(x), r, String(x))
})

test('location index and factor', () => {
  const cases = [
    [{ loc: 'Kota Surabaya' }, 100, 1],
    [{ loc: 'Kab. Puncak' }, 361.36, 3.6136],
    [{ loc: 'Surabaya' }, 100, 1], // not an entry name
    [{}, 100, 1],
    [{ loc: '_lain', ikk: '105,2' }, 105.2, 1.052],
    [{ loc: '_lain', ikk: 0 }, 100, 1],
    [{ loc: 'Kota Surabaya', esk: 5 }, 100, 1.05],
    [{ loc: 'Kota Surabaya', esk: 'tidak' }, 100, 1],
    [{ loc: 'Kota Surabaya', esk: -100 }, 100, 0],
  ]
  for (const [set, ikk, k] of cases) {
    project(set, [])
    assert.equal(locIkk(), ikk, JSON.stringify(set))
    assert.ok(Math.abs(locK() - k) < 1e-12, JSON.stringify(set))
  }
})

test('matching: code rows first, patterns by unit and name in table order', () => {
  project({}, [])
  assert.equal(ACU[acuIdx(L01())][0], 'Pekerja (L01)')
  const semen = acuIdx({ k: 'Kost-1', n: 'Semen  Portland ', s: 'kg' })
  assert.deepEqual(ACU[semen].slice(0, 3), ['Semen Portland', 'kg', 1600])
  assert.equal(ACU[acuIdx({ k: 'Kost-2', n: 'Air', s: 'Liter' })][0], 'Air kerja')
  // The unit must agree; a lump-sum placeholder has no row at all.
  assert.equal(acuIdx({ k: 'Kost-3', n: 'Air', s: 'm3' }), -1)
  assert.equal(acuIdx({ k: 'LS.1.2', n: 'Mobilisasi', s: 'ls' }), -1)
  // The negative look-ahead keeps emulsions off the hard-asphalt row.
  assert.equal(ACU[acuIdx({ k: 'Kost-4', n: 'Aspal emulsi', s: 'liter' })][0], 'Aspal emulsi')
})

test('applying at Surabaya, Puncak and Banda Aceh', () => {
  const air = { k: 'Kost-1', n: 'Air', s: 'liter', h: 0 }
  project({ loc: 'Kota Surabaya' }, [L01(), air, { k: 'LS.1.2', n: 'Mobilisasi', s: 'ls', h: 0 }])
  saves = 0
  assert.deepEqual(applyAuto(false), { n: 2, s: 0 })
  assert.deepEqual(
    S.hsd.map(r => [r.h, r.a]),
    [
      [27600, 1],
      [15, 1],
      [0, undefined],
    ],
  )
  assert.equal(saves, 0, 'the caller saves')
  S.set.loc = 'Kab. Puncak'
  applyAuto(false)
  assert.equal(S.hsd[0].h, 99900)
  S.set.loc = 'Kota Banda Aceh'
  applyAuto(false)
  assert.equal(S.hsd[1].h, 14)
})

test("the user's own prices are kept unless overwritten; equal prices are re-flagged", () => {
  project({ loc: 'Kota Surabaya' }, [L01(50000), L01(27600, { k: 'L01' })])
  S.hsd[1] = { k: 'L02x', n: 'Pekerja', s: 'jam', h: 27600 } // pattern row "Pekerja", jam
  S.set.sa = { L01: 'Impor', L02x: 'Impor' }
  S.set.src = { L02x: 'catatan saya' }
  buildHM()
  assert.equal(isAutoP(S.hsd[1]), true) // typed equal to the rule: counts as automatic
  assert.equal(isAutoP(S.hsd[0]), false)
  assert.deepEqual(applyAuto(false), { n: 1, s: 1 })
  assert.deepEqual([S.hsd[0].h, S.hsd[0].a, S.hsd[1].a], [50000, undefined, 1])
  assert.deepEqual(S.set.sa, { L01: 'Impor' })
  assert.deepEqual(S.set.src, { L02x: 'catatan saya' })
  assert.deepEqual(applyAuto(true), { n: 2, s: 0 })
  assert.deepEqual([S.hsd[0].h, S.hsd[0].a], [27600, 1])
  assert.deepEqual(S.set.sa, {})
})

test('an adjustment of -100 prices matched rows at 0, which then are not automatic', () => {
  project({ loc: 'Kota Surabaya', esk: -100 }, [L01(), L01(50000, { k: 'M12', n: 'Semen', s: 'kg' })])
  assert.deepEqual(applyAuto(false), { n: 1, s: 1 })
  assert.equal(S.hsd[0].h, 0)
  assert.equal(isAutoP(S.hsd[0]), false)
  assert.deepEqual(applyAuto(true), { n: 2, s: 0 })
  assert.equal(S.hsd[1].h, 0)
})

test('isAutoP needs a location and a price; the source text follows it', () => {
  project({}, [L01(27600)])
  assert.equal(isAutoP(S.hsd[0]), false)
  assert.equal(hsSrc(S.hsd[0]), 'Estimasi')
  S.set.loc = 'Kota Surabaya'
  assert.equal(isAutoP(S.hsd[0]), true)
  assert.equal(hsSrc(S.hsd[0]), 'Harga acuan × IKK BPS 2025 Kota Surabaya (100) ÷ 100')
  assert.equal(isAutoP(null), false)
})

test('overrides follow the row position and only differ from the table', () => {
  const kost = { k: 'Kost-1', n: 'Pekerja', s: 'jam', h: 0 }
  project({ loc: 'Kota Surabaya' }, [kost])
  assert.equal(acuIdx(kost), firstPattern)
  setAcu(firstPattern, 30000)
  assert.deepEqual(S.acu, { [firstPattern]: 30000 })
  assert.equal(acuPrice(firstPattern), 30000)
  applyAuto(false)
  assert.equal(S.hsd[0].h, 30000)
  setAcu(firstPattern, ACU[firstPattern][2])
  setAcu(firstPattern + 1, 0)
  assert.deepEqual(S.acu, {})
  assert.equal(acuPrice(firstPattern), 27644)
})

test('clearing puts flagged prices back to 0 and leaves typed ones', () => {
  project({ loc: 'Kota Surabaya' }, [L01(0, { a: 1, h: 27600 }), { k: 'M12', n: 'Semen', s: 'kg', h: 1700 }])
  assert.equal(clearAuto(), 1)
  assert.deepEqual(
    S.hsd.map(r => [r.h, r.a]),
    [
      [0, undefined],
      [1700, undefined],
    ],
  )
})
