import { test } from 'node:test'
import assert from 'node:assert/strict'
import { buyOpts, rebarDia, bulkOf } from '../../../../ui/legacy/buy/options.js'
import { BO_DEFAULT } from '../../../../ui/legacy/buy/settings.js'

const bo = (own = {}) => ({ ...BO_DEFAULT, ...own })
const ids = (n, s, b = bo(), dm = 0) => buyOpts({ n, s }, dm, b).map(o => o[0])
const first = (n, s, b = bo(), dm = 0) => buyOpts({ n, s }, dm, b)[0]

test('the first rule whose name and unit fit gives the options, the analysis unit always last', () => {
  const cases = [
    ['Semen Portland', 'kg', ['sakg', 'sak40', 'base']],
    ['PC 50 kg', 'Kg', ['sakg', 'sak40', 'base']],
    ['Semen', 'kg', ['sakg', 'sak40', 'base']],
    ['Semen putih', 'kg', ['base']],
    ['Semen Portland', 'zak', ['base']],
    ['Mortar instan', 'kg', ['sak40', 'sak50', 'base']],
    ['Urugan tanah dari galian', 'm3', ['nob', 'base']],
    ['Pasir Beton', 'M3', ['m3', 'rit', 'base']],
    ['Pasir Beton', 'kg', ['m3', 'rit', 'kg', 'base']],
    ['Bata ringan tebal 10 cm', 'buah', ['m3', 'bh', 'base']],
    ['Baja Tulangan BjTS 420 D16', 'kg', ['btg', 'kg', 'base']],
    ['Besi plat strip', 'kg', ['base']],
    ['Kawat beton', 'kg', ['rol25', 'kg', 'base']],
    ['Aspal Keras Pen 60/70', 'kg', ['drum', 'ton', 'kg', 'base']],
    ['Aspal cair emulsi', 'liter', ['drum', 'l', 'base']],
    ['Cat marka termoplastik', 'kg', ['sak25', 'kg', 'base']],
    ['Kawat bronjong', 'kg', ['rol50', 'kg', 'base']],
    ['Karung goni', 'bh', ['bal100', 'bh', 'base']],
    ['Geotekstil', 'm²', ['roll', 'm2', 'base']],
    ['Solar', 'Ltr', ['drum', 'l', 'base']],
    ['Cat tembok', 'kg', ['catg', 'pail25', 'pail20', 'pail2.5', 'base']],
    ['Cat besi', 'kg', ['klg1', 'klg5', 'base']],
    ['Keramik 40 x 40 cm', 'm2', ['dus', 'm2', 'base']],
    ['Keramik 33x33', 'm2', ['m2', 'base']],
    ['Keramik plint 10x40', 'm2', ['base']],
    ['Kayu kaso 5/7', 'm3', ['btg', 'm3', 'base']],
    ['Kayu papan', 'm3', ['m3', 'base']],
    ['Pipa galvanis 2"', "m'", ['btg6', 'btg4', 'base']],
    ['Pipa PVC 4"', 'm', ['btgp', 'btg6', 'base']],
    ['Bata merah', 'buah', ['bh', 'rb', 'base']],
    ['Air', 'liter', ['m3', 'tgk', 'l', 'base']],
    ['Kabel NYY', 'm', ['rol50', 'rol100', 'base']],
    ['Conduit', 'm', ['btg3', 'base']],
    ['Besi hollow', 'm', ['btg4', 'base']],
    ['Baja ringan', 'm', ['btg6', 'base']],
    ['Sesuatu', 'ls', ['base']],
  ]
  for (const [n, s, want] of cases) assert.deepEqual(ids(n, s), want, n + ' / ' + s)
  assert.deepEqual(buyOpts({ n: 'X', s: '' })[0], ['base', 'satuan AHSP', 1, ''])
  assert.deepEqual(buyOpts({ n: 'X', s: 'ls' })[0], ['base', 'ls', 1, ''])
})

test('contents and notes follow the settings', () => {
  assert.deepEqual(first('Semen Portland', 'kg'), ['sakg', 'sak', 50, 'isi 50 kg · sesuai pengaturan'])
  assert.deepEqual(buyOpts({ n: 'Semen Portland', s: 'kg' }, 0, bo({ sak: 40 })).slice(0, 2), [
    ['sakg', 'sak', 40, 'isi 40 kg · sesuai pengaturan'],
    ['sak50', 'sak', 50, 'isi 50 kg'],
  ])
  assert.deepEqual(buyOpts({ n: 'Pasir beton', s: 'kg' }, 0, bo({ rit: 4 })).slice(0, 2), [
    ['m3', 'm³', 1400, 'berat isi lepas ±1.400 kg/m³'],
    ['rit', 'rit truk', 5600, 'isi 4 m³ × berat isi ±1.400 kg/m³'],
  ])
  const [btg] = buyOpts({ n: 'Baja Tulangan BjTS D16', s: 'kg' }, 0, bo())
  assert.equal(btg[1], 'batang 12 m')
  assert.ok(Math.abs(btg[2] - 18.94) < 0.005)
  assert.equal(btg[3], 'Ø16 = 18,94 kg · panjang sesuai pengaturan')
  assert.deepEqual(buyOpts({ n: 'Cat tembok', s: 'kg' }, 0, bo({ cat: 20 })).slice(0, 2), [
    ['catg', 'pail', 20, 'isi 20 kg · sesuai pengaturan'],
    ['pail25', 'pail', 25, 'isi 25 kg'],
  ])
  assert.deepEqual(first('Granit 60x60', 'buah'), ['dus', 'dus', 4, 'isi 4 buah ≈ 1,44 m², ukuran 60×60 cm'])
  assert.deepEqual(first('Keramik 40 cm x 20 cm', 'm2'), ['dus', 'dus', 0.96, '≈ 0,96 m² (12 buah 20×40 cm)'])
  const kaso = first('Kayu kaso 5/7', 'm3', bo({ lk: 4 }))
  assert.equal(kaso[1], 'batang 5/7')
  assert.ok(Math.abs(kaso[2] - 0.014) < 1e-12)
  assert.equal(kaso[3], 'panjang 4 m = 0,014 m³ · sesuai pengaturan')
  assert.deepEqual(ids('Pipa PVC', 'm', bo({ lp: 6 })), ['btgp', 'btg4', 'base'])
  assert.equal(first('Pipa PVC', 'm', bo({ lp: 5.8 }))[3], 'panjang 5,8 m · sesuai pengaturan')
  assert.equal(first('Bata ringan tebal 7,5 cm', 'buah')[2], 111)
  assert.equal(first('Bata ringan tebal 7.5 cm', 'buah')[2], 111)
  assert.equal(first('Bata ringan', 'buah')[2], 83)
})

test('rebar diameter: the line choice, else the name, else 12 for "≥ 12", else 10', () => {
  const cases = [
    ['Besi beton D13', 0, 13],
    ['Baja tulangan BjTS Ø 19 mm', 0, 19],
    ['Besi beton polos diameter 8', 0, 8],
    ['Besi beton dia. 22', 0, 22],
    ['Besi beton ulir ≥ 12 mm', 0, 12],
    ['Besi beton ulir ≥12', 0, 12],
    ['Besi beton', 0, 10],
    ['Besi beton D13', 25, 25],
    ['Baja tulangan sedang', 0, 10],
  ]
  for (const [n, dm, d] of cases) assert.equal(rebarDia(n, dm), d, n)
  assert.match(buyOpts({ n: 'Besi beton D13', s: 'kg' }, 16)[0][3], /^Ø16 = 18,94 kg/)
})

test('bulk goods and their loose density; site excavation is never bulk', () => {
  const cases = [
    ['Pasir cor', ['Pasir beton', 1400]],
    ['Pasir uruk', ['Pasir urug', 1400]],
    ['Sirtu', ['Sirtu', 1600]],
    ['Koral beton', ['Kerikil / batu pecah', 1500]],
    ['Batu kali', ['Batu belah / batu kali', 1500]],
    ['Tanah merah', ['Tanah urug', 1300]],
    ['Pasir halus', ['Pasir', 1400]],
    ['Galian tanah', null],
    ['Urugan pasir', null],
    ['Semen', null],
  ]
  for (const [n, want] of cases) assert.deepEqual(bulkOf(n), want, n)
})
