// The finding families of the validation: each rule group with a case that fires and one
// that stays quiet, and the edge cases that decide a level or a severity.

import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S } from '../../../../ui/legacy/core/state.js'
import { near, dimOf } from '../../../../ui/legacy/core/near.js'
import { MX, mixOf } from '../../../../ui/legacy/valid/mix.js'
import { gradeOf } from '../../../../ui/legacy/valid/rules-tech.js'
import '../../../../ui/legacy/assemble.js'
import { estimate, ana, row, run, has, find, messages, HSD } from '../../fixtures/valid-estimate.js'

const SMKK = ana('SMKK', 'Biaya penerapan SMKK', 'ls', [['L01', 1]])
// A plain bill with one earthwork row and the safety item, to which each case adds its part.
function plain({ set, hsd, ahsp = [], rab = [], bag } = {}) {
  estimate({
    set,
    hsd,
    bag,
    ahsp: [ana('3.1.(1)', 'Galian Biasa', 'm3'), SMKK, ...ahsp],
    rab: [row('3.1.(1)', 10), row('SMKK', 1), ...rab],
  })
  return run()
}

test('an empty bill gives the one critical finding and nothing else', () => {
  estimate({ set: { oh: -1 } })
  const V = run(true)
  assert.deepEqual(messages(V), ['Belum ada item pekerjaan di RAB.'])
  assert.equal(V.k, 1)
  assert.equal(V.p, 0)
  assert.deepEqual([V.ig, V.rep], [[], []])
})

test('overhead and VAT: level and severity by the rate', () => {
  const cases = [
    [{ oh: 9 }, 'di bawah 10%', 2, 'p'],
    [{ oh: 16 }, 'melebihi batas maksimal 15%', 1, 'p'],
    [{ oh: -1 }, 'BU&K (biaya umum dan keuntungan) bernilai negatif', 1, 'k'],
    [{ oh: 'abc' }, 'BU&K (biaya umum dan keuntungan) bernilai negatif', 1, 'k'],
    [{ ppn: 10 }, 'PPN 10% tidak lazim', 1, 'p'],
    [{ ppn: -2 }, 'PPN bernilai negatif atau tidak valid.', 1, 'k'],
  ]
  for (const [set, part, lv, sv] of cases) {
    const f = find(plain({ set }), part)
    assert.ok(f, JSON.stringify(set))
    assert.deepEqual([f.lv, f.sv, f.cat, f.go], [lv, sv, 'Pengaturan', 'set'], JSON.stringify(set))
  }
  for (const set of [{ oh: 10 }, { oh: 15 }, { ppn: 11 }, { ppn: 12 }, { ppn: 0 }, {}])
    assert.ok(!plain({ set }).I.some(f => f.cat === 'Pengaturan'), JSON.stringify(set))
})

test('an unknown analysis code gives only "tidak ditemukan" for its row', () => {
  const V = plain({ rab: [row('9.9.(9)', -3, { u: 'Pekerjaan hilang' })] })
  const mine = V.I.filter(f => f.ri === 2)
  assert.equal(mine.length, 1)
  assert.equal(
    mine[0].m,
    'Kode AHSP “9.9.(9)” pada item I.3 “Pekerjaan hilang” tidak ditemukan di database AHSP. Item ini terhitung Rp 0.',
  )
  assert.deepEqual([mine[0].lv, mine[0].sv, mine[0].go], [2, 'k', 'rab'])
})

test('volumes: not valid, negative, zero, and a zero detail line', () => {
  const cases = [
    [NaN, 'Volume item I.3 “Galian Biasa” tidak valid.'],
    [-2, 'Volume item I.3 “Galian Biasa” negatif (-2 m3). Periksa baris pengurang di rincian.'],
    [0, 'Volume item I.3 “Galian Biasa” belum dihitung (masih 0).'],
    ['', 'Volume item I.3 “Galian Biasa” belum dihitung (masih 0).'],
  ]
  for (const [v, m] of cases) {
    const f = find(plain({ rab: [row('3.1.(1)', v, { b: 'b1', u: 'Galian Biasa' })] }), 'Volume item I.3')
    assert.equal(f && f.m, m, String(v))
    assert.deepEqual([f.sv, f.go, f.ri], ['k', 'vol', 2])
  }
  const lines = [
    { d: 'Ruas A', p: '10', l: '2', t: '0,5', v: '', k: 0 },
    { d: '', n: '', p: '0', l: '3', t: '1', v: '', k: 0 },
  ]
  const V = plain({ rab: [row('3.1.(1)', 10, { vm: 'r', bv: lines, u: 'Galian saluran' })] })
  assert.deepEqual(
    messages(V).filter(m => m.includes('bernilai 0')),
    ['baris 2 rincian item I.3 “Galian saluran” bernilai 0.'],
  )
  assert.ok(!has(plain({ rab: [row('3.1.(1)', 5)] }), 'Volume item I.3'))
})

test('unit against the filled sizes of a line', () => {
  assert.deepEqual(
    ['m3', 'M³', 'm2', 'm²', "m'", 'm’', 'm', 'm1', ' m 3 ', 'kg', 'ls', ''].map(dimOf),
    [3, 3, 2, 2, 1, 1, 1, 1, 3, 0, 0, 0],
  )
  const V = plain({
    rab: [row('3.1.(1)', 6, { vm: 'r', bv: [{ d: 'Ruas A', p: '3', l: '2' }], u: 'Galian' })],
  })
  assert.ok(
    messages(V).includes(
      'Satuan tidak sesuai: item I.3 “Galian” bersatuan m3, tetapi baris 1 “Ruas A” rincian item I.3 “Galian” memakai 2 ukuran (P×L), hasilnya m².',
    ),
  )
  const quiet = [
    { p: '3', l: '2', t: '1' }, // three sizes on m3
    { p: '3', l: '2', v: '6' }, // a direct volume decides
    { n: '6' }, // a count only fills no size
  ]
  for (const line of quiet)
    assert.ok(
      !has(plain({ rab: [row('3.1.(1)', 6, { vm: 'r', bv: [line] })] }), 'Satuan tidak sesuai'),
      JSON.stringify(line),
    )
  const ls = plain({ ahsp: [ana('X.1', 'Paket', 'ls')], rab: [row('X.1', 1, { vm: 'r', bv: [{ p: '1' }] })] })
  assert.ok(!has(ls, 'Satuan tidak sesuai'))
})

test('duplicate rows by section, code and normalised description; duplicate codes', () => {
  const bag = [
    { id: 'b1', n: 'Umum' },
    { id: 'b2', n: 'Tanah' },
  ]
  const V = plain({
    bag,
    rab: [row('3.1.(1)', 2, { u: 'Galian  Biasa' }), row('3.1.(1)', 3, { b: 'b2' })],
  })
  const dup = V.I.filter(f => f.m.startsWith('Kode pekerjaan duplikat'))
  assert.deepEqual(
    dup.map(f => f.m),
    [
      'Kode pekerjaan duplikat: item I.3 “Galian  Biasa” sama dengan item I.1 (AHSP 3.1.(1) di bagian yang sama). Pastikan tidak terhitung dua kali.',
    ],
  )
  assert.deepEqual([dup[0].lv, dup[0].sv], [2, 'p'])

  const twice = plain({ ahsp: [ana('3.1.(1)', 'Galian manual', 'm3', [['L01', 1]], { u: 1 })] })
  assert.ok(has(twice, 'Kode AHSP duplikat: 3.1.(1) dipakai 2 analisa berbeda'))
  const hsd = [...HSD(), { k: 'M12', n: 'Semen lain', s: 'kg', h: 1600 }]
  const f = find(plain({ hsd }), 'Kode HSD duplikat')
  assert.equal(f.m, 'Kode HSD duplikat: M12 tercantum 2 kali di Harga dasar.')
  assert.deepEqual([f.sv, f.go, f.hk], ['k', 'hsd', 'M12'])
})

test('coefficients and the analysis itself', () => {
  const A = c => ana('K.1', 'Analisa uji', 'm3', c)
  const cases = [
    [[], 'AHSP K.1 “Analisa uji” tidak punya komponen.', 'k'],
    [[['M12', '']], 'Koefisien Semen (PC) (M12) di AHSP K.1 “Analisa uji” kosong atau tidak valid.', 'k'],
    [[['M12', -1]], 'Koefisien Semen (PC) (M12) di AHSP K.1 “Analisa uji” negatif (-1).', 'k'],
    [
      [['M12', 0]],
      'Koefisien Semen (PC) (M12) di AHSP K.1 “Analisa uji” masih 0, komponen ini tidak ikut terhitung.',
      'p',
    ],
    [
      [['ZZ9', 1]],
      'Kode HSD ZZ9 (ZZ9) yang dipakai AHSP K.1 “Analisa uji” tidak ditemukan di Harga dasar.',
      'k',
    ],
  ]
  for (const [comps, m, sv] of cases) {
    const f = find(plain({ ahsp: [A(comps)], rab: [row('K.1', 1)] }), m)
    assert.ok(f, m)
    assert.equal(f.sv, sv)
  }
  assert.ok(
    !plain({ ahsp: [A([['M12', '0,5']])], rab: [row('K.1', 1)] }).I.some(f => f.cat === 'Koefisien AHSP'),
  )
  const noUnit = plain({ ahsp: [ana('K.2', 'Tanpa satuan', ' ')], rab: [row('K.2', 1)] })
  assert.ok(has(noUnit, 'AHSP K.2 “Tanpa satuan” belum punya satuan.'))

  const comps = [
    ['M12', 1],
    ['M12', 2],
  ]
  const manual = plain({ ahsp: [ana('K.3', 'Manual', 'm3', comps, { u: 1 })], rab: [row('K.3', 1)] })
  assert.ok(has(manual, 'Komponen M12 tercantum dua kali di AHSP K.3 “Manual”.'))
  const builtIn = plain({ ahsp: [ana('K.3', 'Bawaan', 'm3', comps)], rab: [row('K.3', 1)] })
  assert.ok(!has(builtIn, 'tercantum dua kali'))
})

test('basic prices of the needed items', () => {
  const priced = (h, s = 'kg') => plain({ hsd: HSD().map(x => (x.k === 'M12' ? { ...x, h, s } : x)) })
  assert.ok(has(priced(-5), 'Harga bahan Semen (PC) (M12) negatif atau tidak valid.'))
  assert.ok(has(priced(0), 'Harga bahan Semen (PC) (M12) belum diisi.'))
  assert.ok(has(priced(1500, ''), 'Satuan bahan Semen (PC) (M12) belum diisi.'))
  assert.equal(find(priced(0), 'Harga bahan').hk, 'M12')
  assert.ok(!priced(1500).I.some(f => f.cat === 'Harga dasar'))
  // An unused item is not checked.
  const unused = plain({ hsd: [...HSD(), { k: 'M02', n: 'Batu Kali', s: 'm3', h: 0 }] })
  assert.ok(!has(unused, 'Batu Kali'))
})

test('concrete grades of a text', () => {
  const cases = [
    ["beton fc' 25 mpa", 25],
    ['beton f’c = 22,5 mpa', 22.5],
    ['beton fc=30', 30],
    ['beton k-250', 20.8],
    ['beton k 175', 14.5],
    ['beton mutu sedang', 0],
    ['pengecoran dfc 30', 0],
  ]
  for (const [text, grade] of cases) assert.equal(gradeOf(text), grade, text)
})

test('element rules: reinforcement, formwork, grade and the whole word "kerja"', () => {
  const bag = [
    { id: 'b1', n: 'Umum' },
    { id: 'b2', n: 'Balok' },
    { id: 'b3', n: 'Sloof' },
  ]
  const ahsp = [
    ana('7.1.(5)', "Beton struktur fc' 25 MPa", 'm3'),
    ana('7.1.(9)', 'Beton fc 15 MPa', 'm3'),
    ana('7.3.(1)', 'Pembesian dengan besi polos', 'kg'),
    ana('7.5', 'Bekisting balok', 'm2'),
  ]
  const only = plain({ bag, ahsp, rab: [row('7.1.(5)', 10, { b: 'b2' })] })
  assert.ok(has(only, 'Elemen balok: ada beton struktur tetapi tidak ada item baja tulangan (7.3).'))

  const steel = kg =>
    plain({ bag, ahsp, rab: [row('7.1.(5)', 10, { b: 'b2' }), row('7.3.(1)', kg, { b: 'b2' })] })
  assert.ok(!has(steel(1000), 'Elemen balok'))
  assert.ok(has(steel(100), 'Elemen balok: rasio baja tulangan 10 kg/m³ beton di luar kisaran wajar'))

  const noPour = plain({ bag, ahsp, rab: [row('7.3.(1)', 100, { b: 'b3' })] })
  assert.ok(has(noPour, 'Elemen sloof: ada pembesian/bekisting tetapi tidak ada item pengecoran beton.'))

  const form = m2 =>
    plain({
      bag,
      ahsp,
      rab: [row('7.1.(5)', 10, { b: 'b2' }), row('7.3.(1)', 1000, { b: 'b2' }), row('7.5', m2, { b: 'b2' })],
    })
  assert.ok(!has(form(100), 'rasio bekisting'))
  assert.ok(has(form(20), 'Elemen balok: rasio bekisting 2 m²/m³ beton di luar kisaran wajar (±3–45 m²/m³).'))

  const low = u => plain({ bag, ahsp, rab: [row('7.1.(9)', 2, { b: 'b2', u })] })
  const LOW = "bermutu f'c 15 MPa, di bawah minimum beton struktural 17 MPa"
  assert.ok(has(low('Beton balok'), LOW))
  // "pekerjaan" holds "kerja" but is not the word: the row is still checked.
  assert.ok(has(low('Pekerjaan beton balok'), LOW))
  assert.ok(!has(low('Beton lantai kerja balok'), LOW))
  assert.ok(!has(low('Beton kerja'), LOW))

  const said = plain({ bag, ahsp, rab: [row('7.1.(5)', 10, { b: 'b2', u: "Beton balok fc' 30 MPa" })] })
  assert.ok(has(said, "uraian menyebut f'c 30 MPa, tetapi AHSP yang dipakai (7.1.(5)) bermutu f'c 25 MPa."))
  const same = plain({ bag, ahsp, rab: [row('7.1.(5)', 10, { b: 'b2', u: 'Beton balok K-300' })] })
  assert.ok(!has(same, 'uraian menyebut'))
})

test('the hot-mix table decides by the first matching row', () => {
  assert.equal(MX.length, 8)
  const cases = [
    ['laston lapis aus (ac-wc)', 'AC-WC'],
    ['lapis antara acbc', 'AC-BC'],
    ['laston lapis fondasi (ac-base)', 'AC-Base'],
    ['lataston lapis aus (hrs-wc)', 'HRS-WC'],
    ['hrsbase', 'HRS-Base'],
    ['split mastic sma modifikasi', 'SMA'],
    ['lapis plasma', null],
    ['lapis tipis beton aspal', 'LTBA'],
    ['latasir kelas a', 'Latasir'],
  ]
  for (const [text, label] of cases) assert.equal(mixOf(text)?.l ?? null, label, text)
})

const ROAD = [
  ana('6.3.(5a)', 'Laston Lapis Aus (AC-WC)', 'ton'),
  ana('6.3.(5b)', 'Laston Lapis Antara (AC-BC)', 'ton'),
  ana('6.3.(7)', 'Aspal Pen 60/70', 'kg'),
  ana('6.3.(8)', 'Bahan anti pengelupasan', 'kg'),
  ana('6.1.(1)', 'Lapis Resap Pengikat - Aspal Cair', 'liter'),
  ana('6.1.(2)', 'Lapis Perekat - Aspal Cair', 'liter'),
  ana('5.1.(1)', 'Lapis Fondasi Agregat Kelas A', 'm3'),
  ana('3.2.(2)', 'Timbunan Biasa dari hasil galian', 'm3'),
  ana('3.3.(1)', 'Penyiapan Badan Jalan', 'm2'),
  ana('9.2.(1)', 'Marka jalan termoplastik', 'm2'),
]
const road = rab => plain({ ahsp: ROAD, rab })

test('asphalt need, binder rates and layer thickness', () => {
  const noAsphalt = find(road([row('6.3.(5a)', 100)]), 'campuran beraspal panas')
  assert.equal(
    noAsphalt.m,
    'Ada campuran beraspal panas 100,00 ton tetapi tidak ada mata pembayaran aspal (6.3.(7) Aspal Pen 60/70 atau aspal modifikasi, satuan kg). Pada AHSP Jalantara aspal dibayar terpisah dari campuran, sehingga RAB kurang ±5.850 kg aspal.',
  )
  assert.deepEqual([noAsphalt.lv, noAsphalt.sv], [2, 'k'])
  const withAsphalt = kg => road([row('6.3.(5a)', 100), row('6.3.(7)', kg), row('6.3.(8)', 18)])
  assert.ok(!withAsphalt(5850).I.some(f => f.m.includes('aspal') && f.cat === 'Kaidah teknis'))
  assert.ok(has(withAsphalt(3000), 'Volume aspal 3.000 kg berbeda jauh dari perkiraan kebutuhan 5.850 kg'))
  assert.ok(
    has(
      road([row('6.3.(5a)', 100), row('6.3.(7)', 5850)]),
      'Bahan anti pengelupasan (6.3.(8)) belum dicantumkan',
    ),
  )

  // 400 m² of AC-WC at 2.315 t/m³ and 4 cm.
  const tons = 400 * 2.315 * 0.04
  const tack = l =>
    road([row('6.3.(5a)', tons), row('6.3.(7)', tons * 58.5), row('6.3.(8)', 18), row('6.1.(2)', l)])
  assert.ok(!has(tack(60), 'Takaran lapis perekat'))
  assert.ok(has(tack(30), 'Takaran lapis perekat ±0,075 liter per m² hamparan lapis aus (400 m²)'))
  assert.ok(has(tack(400), 'Takaran lapis perekat ±1 liter'))

  const two = road([row('6.3.(5a)', 50), row('6.3.(5b)', 50), row('6.3.(7)', 5625), row('6.3.(8)', 17)])
  assert.ok(has(two, 'Ada 2 jenis lapis beraspal (AC-WC, AC-BC) tetapi tidak ada lapis perekat (6.1.(2)).'))

  const base = [row('6.3.(5a)', 100), row('6.3.(7)', 5850), row('6.3.(8)', 18), row('5.1.(1)', 150)]
  assert.ok(
    has(
      road(base),
      'Ada lapis fondasi agregat Kelas A 150 m³ dan lapis beraspal, tetapi tidak ada lapis resap pengikat',
    ),
  )
  assert.ok(!has(road([...base, row('6.1.(1)', 800)]), 'lapis resap pengikat'))
  assert.ok(has(road([...base, row('6.1.(1)', 100)]), 'Takaran lapis resap pengikat ±0,10 l/m²'))

  const thick = u => road([row('6.3.(5a)', 100, { u }), row('6.3.(7)', 5850), row('6.3.(8)', 18)])
  const THIN = 'tebal 3 cm di bawah tebal minimum AC-WC ±4 cm'
  for (const u of [
    'Lapis aus AC-WC tebal 3 cm',
    'AC-WC t=3cm',
    'Lapis aus aspal t 3 cm',
    'AC-WC tebal: 3,0 cm',
  ])
    assert.ok(has(thick(u), THIN), u)
  // A number in centimetres after a word ending in t is no thickness.
  for (const u of ['AC-WC agregat 3 cm', 'AC-WC tebal 5 cm', 'AC-WC t 4 cm'])
    assert.ok(!has(thick(u), 'di bawah tebal minimum'), u)
})

test('earthwork, subgrade and road markings', () => {
  const E = [...ROAD, ana('3.1.(2)', 'Galian Batu', 'm3')]
  const earth = rab => plain({ ahsp: E, rab })
  // the plain bill carries 10 m³ of common excavation
  assert.ok(
    has(earth([row('3.2.(2)', 20)]), 'Timbunan “dari hasil galian” 20 m³ melebihi galian biasa/batu 10 m³.'),
  )
  assert.ok(!has(earth([row('3.2.(2)', 10)]), 'Timbunan'))
  const lpa = [row('5.1.(1)', 100, { u: 'LPA kelas A peningkatan jalan' })]
  assert.ok(has(earth(lpa), 'tidak ada penyiapan badan jalan (3.3)'))
  assert.ok(!has(earth([...lpa, row('3.3.(1)', 600)]), 'penyiapan badan jalan (3.3)'))
  assert.ok(!has(earth([row('5.1.(1)', 100, { u: 'LPA pelapisan ulang' })]), 'penyiapan badan jalan (3.3)'))

  const big = [row('6.3.(5a)', 250), row('6.3.(7)', 14625), row('6.3.(8)', 44)]
  assert.ok(has(earth(big), 'belum ada marka jalan (9.2.(1))'))
  assert.ok(!has(earth([...big, row('9.2.(1)', 100)]), 'marka jalan (9.2.(1))'))
})

test('bridge rules: low grades, rebar, piles, precast units and bearings', () => {
  const B = [
    ana('7.1.(8)', 'Beton fc 15 MPa', 'm3'),
    ana('7.1.(5)', "Beton struktur, fc' 30 MPa", 'm3'),
    ana('7.3.(1)', 'Baja Tulangan Polos BjTP 280', 'kg'),
    ana('7.6.(1)', 'Penyediaan tiang pancang baja', "m'"),
    ana('7.6.(2)', 'Pemancangan tiang pancang baja', "m'"),
    ana('7.5.(1)', 'Penyediaan unit pracetak gelagar tipe I', 'buah'),
    ana('7.5.(2)', 'Pemasangan unit pracetak gelagar tipe I', 'buah'),
    ana('7.12.(1)', 'Landasan elastomer', 'buah'),
  ]
  const bridge = rab => plain({ ahsp: B, rab })
  const LOW = "mata pembayaran 7.1.(8) bermutu fc' 15 MPa untuk elemen struktur jembatan"
  assert.ok(has(bridge([row('7.1.(8)', 3, { u: 'Pekerjaan beton pilar' })]), LOW))
  assert.ok(!has(bridge([row('7.1.(8)', 3, { u: 'Beton lantai kerja pilar' })]), LOW))
  assert.ok(!has(bridge([row('7.1.(8)', 3, { u: 'Beton pengisi' })]), LOW))

  assert.ok(
    has(bridge([row('7.1.(5)', 30), row('7.3.(1)', 30)]), 'Rasio baja tulangan 1 kg/m³ beton struktur'),
  )
  assert.ok(
    has(bridge([row('7.1.(5)', 30)]), 'Ada beton struktur 30 m³ tetapi tidak ada baja tulangan (7.3).'),
  )
  assert.ok(!has(bridge([row('7.1.(5)', 30), row('7.3.(1)', 3000)]), 'baja tulangan'))

  assert.ok(has(bridge([row('7.6.(1)', 120)]), "Tiang pancang hanya dicantumkan penyediaannya (120 m')."))
  assert.ok(has(bridge([row('7.6.(2)', 120)]), 'Tiang pancang hanya dicantumkan pemancangannya'))
  assert.ok(has(bridge([row('7.6.(1)', 100), row('7.6.(2)', 120)]), "Panjang pemancangan 120 m' melebihi"))
  assert.ok(!has(bridge([row('7.6.(1)', 120), row('7.6.(2)', 120)]), 'Tiang pancang'))

  assert.ok(
    has(
      bridge([row('7.5.(1)', 8), row('7.5.(2)', 6)]),
      'yang disediakan (8) tidak sama dengan yang dipasang (6)',
    ),
  )
  assert.ok(!has(bridge([row('7.5.(1)', 8), row('7.5.(2)', 8)]), 'yang disediakan'))

  const deck = [row('7.1.(5)', 30, { u: 'Beton lantai jembatan' }), row('7.3.(1)', 4500)]
  assert.ok(has(bridge(deck), 'belum ada landasan/perletakan (7.12)'))
  assert.ok(!has(bridge([...deck, row('7.12.(1)', 4)]), 'landasan/perletakan'))
})

test('lump sums, price links and the safety item', () => {
  const LS = ana('1.2', 'Mobilisasi', 'ls', [['LS.1.2', 1]], { sr: 4 })
  const mob = h =>
    plain({ hsd: HSD().map(x => (x.k === 'LS.1.2' ? { ...x, h } : x)), ahsp: [LS], rab: [row('1.2', 1)] })
  assert.ok(has(mob(50000000), 'Biaya mobilisasi'))
  assert.ok(!has(mob(1000), 'Biaya mobilisasi'))
  assert.ok(has(mob(0), 'Pekerjaan lump sum/harga paket (1.2) belum diberi harga.'))

  const six = Array.from({ length: 4 }, () => row('3.1.(1)', 1, { u: 'Galian ' + Math.random() }))
  assert.ok(has(plain({ rab: six }), 'Belum ada mata pembayaran 1.2 Mobilisasi.'))
  assert.ok(!has(plain({ rab: six.slice(1) }), 'Belum ada mata pembayaran 1.2'))

  const breakdown = total => ({ mob: { rows: [[0, 'Sewa lahan', 'ls', 1, total]] } })
  const link = (set, h) => plain({ set, hsd: HSD().map(x => (x.k === 'LS.1.2' ? { ...x, h } : x)) })
  assert.ok(
    has(
      link(breakdown(2000000), 1000000),
      'Harga LS.1.2 Mobilisasi di Harga dasar (Rp 1.000.000) tidak sama dengan total Rincian mobilisasi (Rp 2.000.000).',
    ),
  )
  assert.ok(!has(link(breakdown(1000049), 1000000), 'Harga LS.1.2'))
  assert.ok(!has(link({}, 1), 'Harga LS.1.2'))

  const prd = al => ({ prdL: [{ k: '3.1.(1)', al, Q: 10 }] })
  assert.ok(
    has(
      plain({ set: prd('E99') }),
      'AHSP manual 3.1.(1) (produktivitas alat) memakai alat E99 yang belum berharga di Harga dasar.',
    ),
  )
  assert.ok(!has(plain({ set: prd('E10') }), 'produktivitas alat'))

  const example = plain({
    ahsp: [ana('2.2.(1)', 'Pasangan batu', 'm3', undefined, { w: 2 })],
    rab: [row('2.2.(1)', 1)],
  })
  assert.ok(
    has(example, '1 analisa yang dipakai adalah contoh analisa informatif lampiran V (mis. 2.2.(1)).'),
  )

  const noSafety = rab => {
    estimate({ ahsp: [ana('7.1.(1)', 'Beton K350', 'm3'), SMKK], rab })
    return has(run(), 'Belum ada item biaya penerapan SMKK.')
  }
  assert.ok(noSafety([row('7.1.(1)', 1)]), '"k350" does not hold the word k3')
  assert.ok(!noSafety([row('7.1.(1)', 1), row('SMKK', 1)]))
  assert.ok(!noSafety([row('7.1.(1)', 1, { u: 'Rambu K3 proyek' })]))
})

test('integration: schedule, S-curve, contract time and the recomputation', () => {
  const idle = ana('M.0', 'Bahan saja', 'm3', [['M12', 1]])
  const V = plain({ ahsp: [idle], rab: [row('M.0', 5)] })
  const f = find(V, 'belum masuk jadwal')
  assert.equal(
    f.m,
    'item I.3 “Bahan saja” belum masuk jadwal (durasi kosong), bobotnya tidak ikut di Kurva S.',
  )
  assert.deepEqual([f.lv, f.sv, f.go, f.ri], [2, 'k', 'jad', 2])
  assert.ok(has(V, 'Total bobot Kurva S'))
  assert.ok(!has(plain(), 'Kurva S'))

  const tight = plain({ set: { jd: { v2: 1, mode: 'kontrak', kt: 7, hk: 6 } }, rab: [row('3.1.(1)', 50000)] })
  assert.ok(has(tight, 'Pekerjaan tidak muat dalam waktu kontrak 7 hari kalender'))
  const late = plain({ set: { jd: { v2: 1, mode: 'ideal', kt: 7, hk: 6 } }, rab: [row('3.1.(1)', 5000)] })
  assert.ok(messages(late).some(m => /^Jadwal \d+ hari kalender melebihi waktu kontrak 7 hari\.$/.test(m)))

  // A repeated basic-item code: the bill takes the first price, the recomputation the last.
  const hsd = [...HSD(), { k: 'M12', n: 'Semen (PC)', s: 'kg', h: 2500 }]
  const W = plain({ hsd })
  assert.ok(has(W, 'Hitung ulang tidak cocok: Jumlah semua item (hitung ulang mandiri) = jumlah RAB.'))
  assert.ok(has(W, 'Subjumlah Umum: aplikasi'))
  assert.ok(has(W, 'Jumlah item I.1 “Galian Biasa”: aplikasi'))
  assert.equal(W.ig.length, 3)
  const clean = plain()
  assert.ok(!clean.I.some(x => x.cat === 'Integritas' || x.cat === 'Keterkaitan'))
  assert.ok(clean.ig.every(([, a, b]) => near(a, b)))
})

test('level 3 runs only when asked', () => {
  plain({ set: { proyek: ' ', lok: '', pj: '' } })
  assert.ok(!run(false).I.some(f => f.lv === 3))
  const V = run(true)
  assert.deepEqual(messages(V, 3).slice(0, 3), [
    'Nama proyek belum diisi.',
    'Lokasi proyek belum diisi.',
    'Nama penyusun untuk tanda tangan belum diisi (tab Rekap).',
  ])
  assert.equal(V.full, true)
  assert.ok(V.rep.length > 0)
})

test('near: half a rupiah, a tolerance, or a relative hair', () => {
  const cases = [
    [100, 100.5, undefined, true],
    [100, 100.6, undefined, false],
    [100, 101, 1, true],
    [0, 3, 2, false],
    [1e12 + 900, 1e12, undefined, true],
    [1e12 + 1100, 1e12, undefined, false],
  ]
  for (const [a, b, t, out] of cases) assert.equal(near(a, b, t), out, `${a} ${b} ${t}`)
  assert.ok(S)
})
