// Data checks of the cost-index table IKK, the reference-price table ACU and ikkOf,
// with the matching and pricing rules of automatic pricing applied to the tables.
// Run: node --test tests/node/
import { test, describe } from 'node:test'
import assert from 'node:assert/strict'
import { IKK, ACU } from '../../../ui/legacy/ikk-data.js'
import { ikkOf } from '../../../ui/legacy/core/ikk.js'
import { DB } from '../../../ui/legacy/ahsp-db.js'
import { sewaCalc } from '../../../tools/data/lib/prices.js'
import { readFileSync } from 'node:fs'

const entries = IKK.flatMap(([p, list]) => list.map(([n, v]) => ({ p, n, v })))

// Automatic pricing's matching and rounding, written out here so the tables can be checked against it.
const unz = u =>
  String(u ?? '')
    .toLowerCase()
    .replace(/³/g, '3')
    .replace(/²/g, '2')
    .replace(/unit/g, '')
    .replace(/['’‘\s/.]/g, '')
const acuIdx = row => {
  const name = String(row.n).toLowerCase().replace(/\s+/g, ' ').trim()
  const u = unz(row.s)
  return ACU.findIndex(r => (r[4] ? r[4].includes(row.k) : unz(r[1]) === u && new RegExp(r[3]).test(name)))
}
const rnd = x => (x < 1000 ? Math.floor(x + 0.5) : Math.floor(x / 100 + 0.5) * 100)

describe('IKK', () => {
  const provinces = [
    ['Aceh', 22],
    ['Sumatera Utara', 31],
    ['Sumatera Barat', 19],
    ['Riau', 12],
    ['Kepulauan Riau', 7],
    ['Jambi', 11],
    ['Sumatera Selatan', 17],
    ['Kepulauan Bangka Belitung', 7],
    ['Bengkulu', 10],
    ['Lampung', 15],
    ['DKI Jakarta', 6],
    ['Jawa Barat', 27],
    ['Banten', 8],
    ['Jawa Tengah', 35],
    ['DI Yogyakarta', 5],
    ['Jawa Timur', 38],
    ['Bali', 9],
    ['Nusa Tenggara Barat', 10],
    ['Nusa Tenggara Timur', 13],
    ['Kalimantan Barat', 14],
    ['Kalimantan Tengah', 14],
    ['Kalimantan Selatan', 13],
    ['Kalimantan Timur', 10],
    ['Kalimantan Utara', 5],
    ['Sulawesi Utara', 15],
    ['Gorontalo', 6],
    ['Sulawesi Tengah', 13],
    ['Sulawesi Barat', 6],
    ['Sulawesi Selatan', 24],
    ['Sulawesi Tenggara', 17],
    ['Maluku', 11],
    ['Maluku Utara', 10],
    ['Papua', 9],
    ['Papua Barat', 7],
    ['Papua Barat Daya', 6],
    ['Papua Tengah', 8],
    ['Papua Pegunungan', 8],
    ['Papua Selatan', 4],
  ]
  test('38 provinces in table order with their numbers of entries', () => {
    assert.deepEqual(
      IKK.map(([p, list]) => [p, list.length]),
      provinces,
    )
  })
  test('502 entries: 98 cities and 404 regencies', () => {
    assert.equal(entries.length, 502)
    assert.equal(entries.filter(e => e.n.startsWith('Kota ')).length, 98)
    assert.equal(entries.filter(e => e.n.startsWith('Kab. ')).length, 404)
  })
  test('names are unique across the table', () => assert.equal(new Set(entries.map(e => e.n)).size, 502))
  test('within a province the cities come first, then the regencies, each alphabetical', () => {
    for (const [p, list] of IKK) {
      const names = list.map(([n]) => n)
      const cities = names.filter(n => n.startsWith('Kota '))
      const regencies = names.filter(n => n.startsWith('Kab. '))
      assert.deepEqual(names, [...cities, ...regencies], p)
      assert.deepEqual(cities, [...cities].sort(), p)
      assert.deepEqual(regencies, [...regencies].sort(), p)
    }
  })
  test('indexes are numbers with at most 2 decimals', () => {
    for (const e of entries) {
      assert.ok(Number.isFinite(e.v) && e.v > 0, e.n)
      assert.equal(Math.round(e.v * 100) / 100, e.v, e.n)
    }
  })
  test('range: 76.68 at Kab. Belu (NTT) to 361.36 at Kab. Puncak (Papua Tengah)', () => {
    const min = entries.reduce((a, b) => (b.v < a.v ? b : a))
    const max = entries.reduce((a, b) => (b.v > a.v ? b : a))
    assert.deepEqual([min.n, min.p, min.v], ['Kab. Belu', 'Nusa Tenggara Timur', 76.68])
    assert.deepEqual([max.n, max.p, max.v], ['Kab. Puncak', 'Papua Tengah', 361.36])
    for (const e of entries) if (e !== min && e !== max) assert.ok(e.v > 76.68 && e.v < 361.36, e.n)
  })
  const telling = [
    ['Kota Banda Aceh', 95.75, 'Aceh'],
    ['Kota Medan', 93.52, 'Sumatera Utara'],
    ['Kota Batam', 108.46, 'Kepulauan Riau'],
    ['Kota Jakarta Pusat', 119.26, 'DKI Jakarta'],
    ['Kab. Kepulauan Seribu', 121.64, 'DKI Jakarta'],
    ['Kota Surabaya', 100, 'Jawa Timur'],
    ['Kab. Mimika (Timika)', 118.63, 'Papua Tengah'],
    ['Kab. Merauke', 139.06, 'Papua Selatan'],
    ['Kab. Puncak', 361.36, 'Papua Tengah'],
    ['Kab. Belu', 76.68, 'Nusa Tenggara Timur'],
  ]
  for (const [n, v, p] of telling) {
    test(`telling row ${n}`, () => {
      const e = entries.find(x => x.n === n)
      assert.ok(e, n)
      assert.deepEqual([e.v, e.p], [v, p])
    })
  }
  test('the location search "bontang" leaves one city of one province (AHSP browser)', () => {
    const hits = entries.filter(e => `${e.p} ${e.n}`.toLowerCase().includes('bontang'))
    assert.deepEqual(
      hits.map(e => e.n),
      ['Kota Bontang'],
    )
  })
})

describe('ikkOf', () => {
  const cases = [
    ['Kota Surabaya', 100],
    ['Surabaya', undefined],
    ['Kab. Puncak', 361.36],
    ['Kab. Belu', 76.68],
    ['Kab. Merauke', 139.06],
    ['kota surabaya', undefined],
    ['', undefined],
    [undefined, undefined],
  ]
  for (const [n, v] of cases) test(`ikkOf(${JSON.stringify(n)})`, () => assert.equal(ikkOf(n), v))
  test('every entry is found with its own index', () => {
    for (const e of entries) assert.equal(ikkOf(e.n), e.v, e.n)
  })
})

describe('ACU', () => {
  const noRow = [
    'LS.1.2',
    'LS.1.7',
    'LS.1.13.(1)',
    'LS.3.7.(2)',
    ...[400, 500, 600, 1000].map(d => `LS.7.6.(26b).${d}`),
    ...[400, 500, 600, 1000].map(d => `LS.7.6.(27b).${d}`),
    'LS.7.6.(28b).400',
    'LS.7.6.(28b).600',
  ]

  test('994 rows of [description, unit, price, pattern or null, codes or null]', () => {
    assert.equal(ACU.length, 994)
    for (const r of ACU) {
      assert.equal(r.length, 5)
      assert.ok(typeof r[0] === 'string' && r[0] && typeof r[1] === 'string' && r[1], JSON.stringify(r))
      assert.ok(Number.isFinite(r[2]) && r[2] > 0, r[0])
      assert.ok((r[3] === null) !== (r[4] === null), `${r[0]}: a code list or a pattern, never both`)
    }
  })

  test('rows 0 to 800: one code row per database item in database order, except the 14 placeholders', () => {
    const expected = DB.h.filter(h => !noRow.includes(h[0]))
    assert.equal(expected.length, 801)
    assert.equal(expected.at(-1)[0], 'ALB')
    ACU.slice(0, 801).forEach((r, i) => {
      const h = expected[i]
      assert.deepEqual(r[4], [h[0]], `row ${i}`)
      assert.equal(r[3], null, `row ${i}`)
      assert.equal(r[1], h[2], `row ${i} unit`)
      if (h[0] !== 'ALB') assert.equal(r[0], `${h[1]} (${h[0]})`, `row ${i}`)
    })
    assert.deepEqual(ACU[800], ['Alat bantu (nilai rupiah langsung)', 'Rp', 1, null, ['ALB']])
  })

  test('every database item except the 14 lump-sum placeholders finds a code row', () => {
    for (const [k, n, s] of DB.h) {
      const i = acuIdx({ k, n, s })
      if (noRow.includes(k)) assert.equal(i, -1, k)
      else {
        assert.ok(i >= 0 && i <= 800, k)
        assert.deepEqual(ACU[i][4], [k])
      }
    }
  })

  const telling = [
    ['Pekerja (L01)', 'jam', 27644],
    ['Tukang (L02)', 'jam', 29050],
    ['Mandor (L03)', 'jam', 33313],
    ['Kepala Tukang (L10)', 'jam', 31518],
    ['Semen (M12)', 'kg', 1600],
    ['Aspal (M10)', 'kg', 7032],
    ['Pasir Beton (M01a)', 'm3', 168800],
    ['Lapis Fondasi Agregat Kelas A (M26)', 'm3', 346025],
    ['Excavator (E10)', 'jam', 573770],
    ['ASPHALT MIXING PLANT (AMP) (E01)', 'jam', 12101658],
    ['DUMP TRUCK TRONTON 10 TON (E35)', 'jam', 734422],
    ['Pracetak Gelagar Beton Pratekan Box, bentang 16.5 m, lebar 16.5 m (M308)', 'buah', 917715982],
  ]
  for (const [d, u, p] of telling) {
    test(`telling row ${d}`, () => {
      const r = ACU.find(x => x[0] === d)
      assert.ok(r, d)
      assert.deepEqual([r[1], r[2]], [u, p])
    })
  }
  test('the highest reference price is that of M308', () => {
    const max = ACU.reduce((a, b) => (b[2] > a[2] ? b : a))
    assert.deepEqual(max[4], ['M308'])
  })

  const road = [
    ['Pekerja', 'jam', 27644, '^pekerja\\b'],
    ['Tukang', 'jam', 29050, '^tukang'],
    ['Mandor', 'jam', 33313, '^mandor'],
    ['Operator alat berat', 'jam', 33368, '^operator'],
    ['Pembantu operator / pembantu sopir', 'jam', 29050, 'pembantu (operator|sopir)'],
    ['Sopir / driver', 'jam', 33368, '^sopir|^driver'],
    ['Pekerja', 'OH', 193505, '^pekerja\\b'],
    ['Tukang', 'OH', 203348, '^tukang'],
    ['Mandor', 'OH', 233188, '^mandor'],
    [
      'Agregat kasar / batu pecah',
      'm3',
      315169,
      'agregat kasar|batu pecah|split|agr\\.? ?(pch|5-10|10-15|10-20|20-30)',
    ],
    ['Agregat halus / abu batu', 'm3', 315169, 'agregat halus|abu batu|agr\\.? ?0 ?- ?5'],
    ['Agregat lapis fondasi Kelas A', 'm3', 346025, 'agregat (kelas )?a\\b|aggregat a\\b'],
    ['Agregat lapis fondasi Kelas B', 'm3', 199272, 'agregat (kelas )?b\\b|aggregat b\\b'],
    ['Pasir beton', 'm3', 168800, 'pasir beton|pasir cor'],
    ['Pasir urug', 'm3', 229800, 'pasir urug|tanah kepasiran'],
    ['Batu belah / batu kali', 'm3', 209100, 'batu (belah|kali|alam)'],
    ['Bahan timbunan pilihan', 'm3', 25000, 'timbunan pilihan|borrow pit'],
    ['Bahan timbunan biasa / tanah urug', 'm3', 15000, 'timbunan biasa|tanah urug'],
    ['Aspal keras Pen 60/70', 'kg', 7032, '^aspal\\b(?!.*emulsi)|aspal pen|aspal keras'],
    ['Aspal emulsi', 'liter', 10500, 'aspal emulsi|emulsi'],
    ['Semen Portland', 'kg', 1600, 'semen|portland|^pc\\b'],
    ['Air kerja', 'liter', 15, '^air\\b'],
    ['Besi beton / baja tulangan', 'kg', 9831, 'besi beton|baja tulangan|bjts|bjtp'],
    ['Kawat beton / bendrat', 'kg', 25000, 'kawat beton|bendrat'],
    ['Paku', 'kg', 36000, '^paku'],
    ['Kayu kaso / bekisting', 'm3', 2750000, 'kayu|kaso|balok kayu'],
    ['Multipleks / triplek', 'lembar', 170000, 'triplek|multipleks|plywood'],
    ['Cat marka termoplastik', 'kg', 45000, 'termoplastik|thermoplastic'],
    ['Cat marka biasa', 'kg', 65000, 'cat marka|cat jalan'],
    ['Glass bead', 'kg', 25000, 'glass bead|manik kaca'],
    ['Solar / bahan bakar', 'liter', 18610, 'solar|bahan bakar'],
    ['Bensin', 'liter', 10000, 'bensin|pertalite'],
    ['Minyak pelumas', 'liter', 43500, 'pelumas|oli'],
  ]
  test('rows 801 to 833: the 33 road patterns exactly as given', () => {
    assert.deepEqual(
      ACU.slice(801, 834),
      road.map(([d, u, p, re]) => [d, u, p, re, null]),
    )
  })

  test('rows 834 to 993: 160 pattern rows of the product family', () => {
    const fam = ACU.slice(834)
    assert.equal(fam.length, 160)
    for (const r of fam) assert.ok(r[3] !== null && r[4] === null, r[0])
  })

  test('patterns compile; the table holds exactly one negative look-ahead', () => {
    for (const r of ACU) if (r[3]) new RegExp(r[3])
    assert.equal(ACU.filter(r => r[3] && r[3].includes('(?!')).length, 1)
    assert.equal(ACU.filter(r => r[3] && /\(\?[=<]/.test(r[3])).length, 0)
  })

  const family = [
    ['Pekerja', 'OH', 140000],
    ['Tukang', 'OH', 160000],
    ['Kepala tukang', 'OH', 175000],
    ['Mandor', 'OH', 190000],
    ['Semen Portland', 'kg', 1500],
    ['Pasir beton', 'm3', 330000],
    ['Pasir beton', 'kg', 235],
    ['Fondasi pasangan batu (bahan jadi)', 'm3', 1100000],
    ['Molen / beton mixer', 'hari', 250000],
    ['Vibrator', 'hari', 200000],
    ['Stamper', 'hari', 300000],
    ['Theodolit', 'hari', 300000],
    ['Excavator', 'jam', 450000],
    ['Dump truck', 'jam', 300000],
    ['Wheel loader', 'jam', 450000],
    ['Crane mobile', 'jam', 600000],
    ['Compressor', 'jam', 150000],
    ['Mesin las', 'jam', 50000],
    ['Mesin las', 'hari', 350000],
  ]
  for (const [d, u, p] of family) {
    test(`family row ${d}, ${u}, ${p}`, () => {
      assert.ok(ACU.slice(834).some(r => r[0] === d && r[1] === u && r[2] === p))
    })
  }
  test('family rows name the listed labour, tool and equipment groups', () => {
    const fam = ACU.slice(834).map(r => r[0].toLowerCase())
    for (const w of ['juru ukur', 'pembantu juru ukur', 'operator', "f'c 10", "f'c 35"])
      assert.ok(
        fam.some(d => d.includes(w)),
        w,
      )
  })
})

describe('pricing with the tables (automatic-pricing corner cases)', () => {
  const price = (row, ikk, esk = 0) => {
    const i = acuIdx(row)
    return i < 0 ? null : rnd(ACU[i][2] * (ikk / 100) * (1 + esk / 100))
  }
  const cases = [
    ['L01 at Kota Surabaya', { k: 'L01', n: 'Pekerja', s: 'jam' }, ikkOf('Kota Surabaya'), 27600],
    ['L01 at Kab. Puncak', { k: 'L01', n: 'Pekerja', s: 'jam' }, ikkOf('Kab. Puncak'), 99900],
    ['custom "Air" in liter at 95.75', { k: 'Kost-1', n: 'Air', s: 'liter' }, ikkOf('Kota Banda Aceh'), 14],
    [
      'custom "Semen Portland" in kg finds the roads row',
      { k: 'Kost-2', n: 'Semen Portland', s: 'kg' },
      100,
      1600,
    ],
    ['LS.1.2 is never priced automatically', { k: 'LS.1.2', n: 'Mobilisasi', s: 'ls' }, 100, null],
  ]
  for (const [label, row, ikk, want] of cases) test(label, () => assert.equal(price(row, ikk), want))

  test('an override of the first pattern row moves with its position (row 801)', () => {
    assert.equal(acuIdx({ k: 'Kost-3', n: 'Pekerja harian', s: 'jam' }), 801)
  })

  test('the equipment hire formula gives the reference prices of E10 and E35', () => {
    const base = {
      C: 10,
      i: 9.25,
      Ms: 18610,
      Mp: 43500,
      U1: 33368.34,
      U2: 29049.71,
      no: 1,
      nm: 1,
      fh: 12,
      fi: 0.35,
      fj: 2.8,
      fk: 9,
    }
    const e10 = sewaCalc({ ...base, B: 1100000000, A: 5, W: 2000, Pw: 133 })
    assert.equal(Math.round(e10.S * 100) / 100, 573770.23)
    assert.equal(Math.round(e10.D * 10000) / 10000, 0.2588)
    assert.equal(Math.round(sewaCalc({ ...base, B: 874850000, A: 5, W: 2000, Pw: 217 }).S), 734422)
  })
})

test('the header of ikk-data.js says which parts are illustrative, and claims nothing official', () => {
  const text = readFileSync(new URL('../../../ui/legacy/ikk-data.js', import.meta.url), 'utf8')
  assert.match(text.slice(0, 2500), /ILLUSTRATIVE/)
  assert.doesNotMatch(text, /\bresmi\b|\bofficial\b/i)
})
