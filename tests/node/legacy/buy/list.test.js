import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, buildHM } from '../../../../ui/legacy/core/state.js'
import { buyRows, membersText } from '../../../../ui/legacy/buy/rows.js'
import { buyCalc, buyRekon, buyList, bought, tripHint } from '../../../../ui/legacy/buy/calc.js'
import { buyKey, normName } from '../../../../ui/legacy/buy/merge.js'
import { editBo, editLine, resetLine } from '../../../../ui/legacy/buy/edit.js'
import { BO } from '../../../../ui/legacy/buy/settings.js'
import { viewBuy } from '../../../../ui/legacy/tabs/buy.js'
import { secBelanja } from '../../../../ui/legacy/report/sections/belanja.js'

// Codes without a database type count as materials, "L." as labour.
function project(hsd, buy = {}, set = {}) {
  replaceState({ set, buy, hsd })
  buildHM()
}

const HSD = [
  { k: 'M.01', n: 'Semen Portland', s: 'kg', h: 1500 },
  { k: 'M.02', n: 'Semen PC (curah)', s: 'kg', h: 1600 },
  { k: 'M.03', n: 'Pasir Beton', s: 'kg', h: 200 },
  { k: 'M.04', n: 'Pasir beton cor', s: 'M3', h: 250000 },
  { k: 'M.05', n: 'Baja Tulangan BjTS 420 D16', s: 'kg', h: 14000 },
  { k: 'Kost-1', n: 'Semen Portland', s: 'kg', h: 1400 },
  { k: 'M.06', n: 'Urugan tanah dari galian', s: 'm3', h: 50000 },
  { k: 'M.07', n: 'Paku 5 cm', s: 'kg', h: 20000 },
  { k: 'M.08', n: 'Paku  5cm*)', s: 'Kg', h: 22000 },
  { k: 'M.09', n: 'Patok beton', s: 'buah', h: 75000 },
  { k: 'L.01', n: 'Pekerja', s: 'OH', h: 100000 },
]

test('buyRows merges the same goods, keeps first positions and the material cost', () => {
  project(HSD)
  const need = {
    'L.01': 5,
    'M.01': 1000,
    'M.03': 2800,
    'M.05': 100,
    'M.02': 234,
    'Kost-1': 10,
    'M.04': 3,
    'M.07': 2,
    'M.08': 1,
    'M.09': 2.4,
  }
  const rows = buyRows({ need })
  assert.deepEqual(
    rows.map(r => [r[0], r[1].n, +r[2].toFixed(6)]),
    [
      ['G:Semen Portland (PC)', 'Semen Portland (PC)', 1234],
      ['G:Pasir beton', 'Pasir beton', 5],
      ['M.05', 'Baja Tulangan BjTS 420 D16', 100],
      ['Kost-1', 'Semen Portland', 10],
      ['G:paku5|kg', 'Paku 5 cm', 3],
      ['M.09', 'Patok beton', 2.4],
    ],
  )
  const [semen, pasir, , , paku] = rows
  assert.equal(semen[1].s, 'kg')
  assert.equal(pasir[1].s, 'm³')
  assert.equal(paku[1].s, 'kg')
  // The merged price keeps Σ need × price.
  assert.equal(semen[1].h * semen[2], 1000 * 1500 + 234 * 1600)
  assert.ok(Math.abs(pasir[1].h * pasir[2] - (2800 * 200 + 3 * 250000)) < 1e-6)
  assert.equal(membersText(semen[1]), 'Gabungan: M.01 Semen Portland 1.000 kg; M.02 Semen PC (curah) 234 kg')
  assert.equal(membersText(pasir[1]), 'Gabungan: M.03 Pasir Beton 2.800 kg ≈ 2 m³; M.04 Pasir beton cor 3 M3')
  assert.equal(membersText(rows[2][1]), '')
})

test('merge keys: custom and unknown codes alone, bulk and packed goods by group, others by name and unit', () => {
  const cases = [
    ['Kost-3', { n: 'Pasir beton', s: 'm3' }, null],
    ['X.1', null, null],
    ['X.2', { n: 'Pasir pasang', s: 'kg' }, 'G:Pasir pasang'],
    ['X.3', { n: 'Semen portland', s: 'zak' }, 'G:semenportland|zak'],
    ['X.4', { n: 'Kawat beton / bendrat', s: 'kg' }, 'G:Kawat beton (bendrat)'],
    ['X.5', { n: 'Besi Beton Dia. 10 (uk. 12 m)', s: 'kg' }, 'G:besibeton1012m|kg'],
    ['X.6', { n: 'Galian pasir', s: 'm3' }, 'G:galianpasir|m3'],
  ]
  for (const [code, row, key] of cases) assert.equal(buyKey(code, row)?.key ?? null, key, code)
  assert.equal(normName('Kayu ’Meranti’ ≥ 4 m'), "kayu'meranti'≥4m")
})

test('one line: rounding to purchase units, shrinkage and its parts', () => {
  project(HSD)
  const semen = () => buyRows({ need: { 'M.01': 1000, 'M.02': 234 } })[0]
  let x = buyCalc(...semen())
  assert.equal(x.b.opt[0], 'sakg')
  assert.equal(x.nb, 25)

  // The 40 kg setting takes 31 sacks and sends a line's own 50 kg choice back to the setting.
  S.buy['G:Semen Portland (PC)'] = { o: 'sak50' }
  assert.equal(editBo('sak', '40'), 1)
  assert.deepEqual(S.buy['G:Semen Portland (PC)'], {})
  x = buyCalc(...semen())
  assert.equal(x.nb, 31)
  assert.equal(x.hb, 40 * semen()[1].h)
  assert.equal(editBo('sak', '40'), 0)
  assert.equal(editBo('sak', 'nol'), -1)
  assert.equal(BO().sak, 40)

  editLine('M.05', 'sf', '5')
  x = buyCalc('M.05', S.hsd[4], 100)
  assert.equal(x.qs, 105)
  assert.equal(x.nb, 6) // 105 kg / 18,94 kg
  assert.equal(x.c0, 1400000)
  assert.equal(x.cS, 5 * 14000)
  assert.ok(Math.abs(x.c0 + x.cS + x.cR - x.cost) < 1e-6)
})

test('number bought by kind of unit', () => {
  const cases = [
    [2.4, 'buah', 1, 2],
    [0.3, 'buah', 1, 1],
    [0, 'buah', 1, 0],
    [2.5, 'bh', 1, 3],
    [0.3, 'buah', 1000, 1],
    [2.4, 'ribu buah', 1000, 3],
    [1.0000000001, 'sak', 50, 1],
    [24.68, 'sak', 50, 25],
    [1.2341, 'kg', 1, 1.24],
    [1.2300000001, 'm³', 1, 1.23],
    [5, 'm³ (kubik)', 1, 5],
    [0.001, "m'", 1, 0.01],
    [2.01, 'rit truk', 7, 3],
  ]
  for (const [r, label, z, nb] of cases) assert.equal(bought(r, label, z), nb, r + ' ' + label)
})

test('bulk by the m³ with the trip hint; site excavation not bought and deducted', () => {
  project(HSD)
  const c = { need: { 'M.03': 2800, 'M.04': 3, 'M.06': 2 } }
  const [pasir, urug] = buyList(c)
  assert.equal(pasir.x.nb, 5)
  assert.equal(tripHint(pasir.row, pasir.x), ' ≈ 1 rit (7 m³/rit)')
  editLine('G:Pasir beton', 'o', 'rit')
  assert.equal(buyList(c)[0].x.nb, 1)
  assert.equal(tripHint(pasir.row, buyList(c)[0].x), '')
  assert.equal(editBo('rit', '4'), 1) // the trip size resets "rit" choices
  assert.equal(buyList(c)[0].x.b.opt[0], 'm3')

  assert.equal(urug.x.nob, true)
  assert.equal(urug.x.nb, 0)
  assert.equal(urug.x.cost, 0)
  const k = buyRekon(c)
  assert.equal(k.nob, 100000)
  assert.ok(Math.abs(k.cek - k.t) < 1e-6)
  const html = viewBuy(c)
  assert.match(html, /tidak dibeli/)
  assert.match(html, /Dikurangi: material dari galian di lokasi \(tidak dibeli\)/)
  assert.match(html, /✓ Rekonsiliasi cocok/)
})

test('reconciliation: the check equals the total; deductions only when not zero', () => {
  project([...HSD, { k: 'SMKK', n: 'Biaya penerapan SMKK', s: 'ls', h: 2500000, t: 'B' }])
  const need = { 'M.01': 1234, 'M.05': 100, 'M.09': 2.4, 'L.01': 3 }
  editLine('M.09', 'sf', '10')
  let k = buyRekon({ need })
  assert.equal(k.m, 1234 * 1500 + 100 * 14000 + 2.4 * 75000)
  assert.equal(k.smkk, 0)
  assert.ok(Math.abs(k.cek - k.t) < 1e-6)
  let html = viewBuy({ need })
  assert.doesNotMatch(html, /Dikurangi/)
  assert.match(html, /Ditambah: susut tambahan/)

  k = buyRekon({ need: { ...need, SMKK: 1 } })
  assert.equal(k.smkk, 2500000)
  assert.equal(k.m, 1234 * 1500 + 100 * 14000 + 2.4 * 75000 + 2500000)
  assert.ok(Math.abs(k.cek - k.t) < 1e-6)
  html = secBelanja({ need: { ...need, SMKK: 1 } })
  assert.match(
    html,
    /Dikurangi: biaya penerapan SMKK \(bukan pembelian material\)<\/td><td class="n">− Rp 2\.500\.000/,
  )
  assert.doesNotMatch(html, /Biaya penerapan SMKK<\/td>/)
})

test('line controls: user-defined unit, reset, and what the inputs store', () => {
  project(HSD)
  const patok = S.hsd[9],
    view = () => viewBuy({ need: { 'M.09': 3, 'M.05': 100 } })
  editLine('M.09', 'o', '_c')
  assert.equal(buyCalc('M.09', patok, 3).b.opt[0], 'base') // no content yet
  assert.match(view(), /placeholder="nama, mis. colt"/)
  editLine('M.09', 'u', '  kotak ')
  editLine('M.09', 'z', '2')
  assert.deepEqual(S.buy['M.09'], { o: '_c', u: 'kotak', z: 2 })
  const x = buyCalc('M.09', patok, 3)
  assert.deepEqual(x.b.opt, ['_c', 'kotak', 2, 'isi 2 buah'])
  assert.equal(x.nb, 2)
  assert.equal(x.hb, 150000)

  editLine('M.05', 'o', 'kg')
  editLine('M.05', 'sf', '2,5')
  editLine('M.05', 'dm', '0')
  assert.deepEqual(S.buy['M.05'], { o: 'kg', sf: 2.5 })
  assert.match(view(), /pilihan khusus baris ini <button type="button" data-buyr="M.05">/)
  resetLine('M.05')
  assert.deepEqual(S.buy['M.05'], { sf: 2.5 })
  assert.doesNotMatch(view(), /data-buyr="M.05"/)
  editLine('M.05', 'sf', '')
  assert.equal('M.05' in S.buy, false)
  editLine('M.09', 'o', 'base')
  assert.deepEqual(S.buy['M.09'], { o: 'base' })
})

test('markup escapes names and the view offers the rebar diameters', () => {
  project([{ k: 'M.x', n: '<img src=x onerror=alert(1)> Besi beton D13', s: 'kg', h: 1 }])
  const c = { need: { 'M.x': 10 } }
  for (const html of [viewBuy(c), secBelanja(c)]) assert.doesNotMatch(html, /<img/)
  assert.match(viewBuy(c), /<option value="13" selected>13 mm<\/option>/)
  assert.match(secBelanja({ need: {} }), /Total perkiraan belanja material/)
})

test('purchase choices and settings travel with the project parts', async () => {
  const { parts, applyCloud } = await import('../../../../ui/legacy/persist/parts.js')
  project(
    HSD,
    { 'G:Pasir beton': { o: 'rit', sf: 5 }, 'Kost-1': { o: '_c', u: 'colt', z: 2 } },
    { bo: { rit: 4 } },
  )
  S.rab = []
  S.bag = []
  const text = JSON.stringify(parts())
  project(HSD)
  await applyCloud(JSON.parse(text))
  assert.deepEqual(S.buy, { 'G:Pasir beton': { o: 'rit', sf: 5 }, 'Kost-1': { o: '_c', u: 'colt', z: 2 } })
  assert.equal(BO().rit, 4)
})

test('a code that names the prototype never reaches it', () => {
  project(HSD)
  editLine('__proto__', 'o', 'kg')
  editLine('constructor', 'sf', '5')
  assert.equal({}.o, undefined)
  assert.deepEqual(S.buy, {})
})
