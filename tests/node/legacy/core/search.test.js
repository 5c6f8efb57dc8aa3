import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, setDB, seed, hooks } from '../../../../ui/legacy/core/state.js'
import { initDB } from '../../../../ui/legacy/core/db-merge.js'
import {
  search,
  rank,
  groups,
  divs,
  nextCode,
  nz,
  recentPush,
  recentList,
} from '../../../../ui/legacy/core/search.js'
import * as search_ from '../../../../ui/legacy/core/search.js'
import {
  ahspWork,
  ahspSave,
  ahspCheck,
  compAdd,
  compNew,
  hsdFind,
  kostSave,
} from '../../../../ui/legacy/core/editor.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'

function merged() {
  setDB(DB_NEW)
  replaceState(seed())
  initDB()
}

const names = list => list.map(a => a.n)

test('normalised key', () => {
  assert.equal(nz(' AC-WC / Lapis.Aus '), 'acwclapisaus')
})

test('concrete grades are searched as K grade or MPa', () => {
  merged()
  assert.deepEqual(
    groups('beton k-300').map(g => g.t),
    [['k300', '25mpa'], ['beton']],
  )
  assert.deepEqual(
    groups("f'c 30 MPa").map(g => g.t),
    [['30mpa', 'k350']],
  )
  assert.deepEqual(
    groups('K 225 fc 17 mpa').map(g => g.t),
    [['17mpa'], ['k225']],
  )
  const res = search('beton k-300')
  assert.equal(res[0].n, "Beton struktur, fc'25 MPa")
  assert.equal(search_.lastFull, 1) // the other concrete items follow as partial hits
  assert.ok(res.length > 1)
  assert.equal(search('fc 25 mpa')[0].n, "Beton struktur, fc'25 MPa")
})

test('a word query ranks by score, then by the shorter name', () => {
  merged()
  const hits = rank('galian')
  const top = hits.slice(0, 4)
  assert.deepEqual(new Set(names(top.slice(0, 2).map(h => h.a))), new Set(['Galian Batu', 'Galian Biasa']))
  assert.deepEqual(names(top.slice(2).map(h => h.a)), [
    'Galian Batu Lunak',
    'Galian Struktur dengan kedalaman 0 - 2 meter',
  ])
  assert.ok(top.every(h => Math.abs(h.sc - 1.7) < 1e-9))
  const demoted = hits.find(h => h.a.n === 'Perbaikan Galian Saluran')
  assert.ok(Math.abs(demoted.sc - 1.1) < 1e-9)
  assert.equal(hits.at(-1), demoted)
})

test('demolition, repair and upkeep items rank lower unless asked for', () => {
  merged()
  const sc = (q, n) => rank(q).find(h => h.a.n === n).sc
  assert.ok(Math.abs(sc('pasangan batu', 'Pembongkaran Pasangan Batu') - 2.3) < 1e-9)
  assert.ok(Math.abs(sc('pasangan batu', 'Pasangan Batu dengan Mortar 1 SP : 4 PP') - 2.9) < 1e-9)
  assert.equal(search('bongkar pasangan batu')[0].n, 'Pembongkaran Pasangan Batu')
  assert.equal(search('perbaikan galian')[0].n, 'Perbaikan Galian Saluran')
  assert.equal(search('pasangan 1:4')[0].n, 'Pasangan Batu dengan Mortar 1 SP : 4 PP')
  // a synonym counts 0.7, its hit in the name 0.2
  assert.ok(Math.abs(sc('cor', "Beton, fc'15 MPa") - 0.9) < 1e-9)
  // an equivalent counts as a full hit
  replaceState({ ahsp: [{ k: 'X', n: 'Urugan pasir', s: 'm3', c: [] }] })
  assert.ok(Math.abs(sc('timbunan', 'Urugan pasir') - 1.2) < 1e-9)
})

test('partial hits follow when full hits are few', () => {
  const mk = (k, n) => ({ k, n, s: 'm3', d: 'Divisi 5 · 5.1', g: 'Informatif', c: [] })
  const ahsp = []
  for (let i = 0; i < 10; i++) ahsp.push(mk('A' + i, 'Lapis pondasi agregat kelas ' + i))
  for (let i = 0; i < 5; i++) ahsp.push(mk('B' + i, 'Lapis pondasi semen ' + i))
  for (let i = 0; i < 3; i++) ahsp.push(mk('C' + i, 'Lapis lain ' + i))
  replaceState({ ahsp })
  const res = search('lapis pondasi agregat')
  assert.equal(search_.lastFull, 10)
  assert.deepEqual(res.map(a => a.k[0]).join(''), 'A'.repeat(10) + 'B'.repeat(5))

  for (let i = 10; i < 30; i++) ahsp.push(mk('A' + i, 'Lapis pondasi agregat kelas ' + i))
  assert.equal(search('lapis pondasi agregat').length, 30)
  assert.equal(search('lapis').length, ahsp.length) // one group: full hits only
})

test('an empty query lists the section or all in database order', () => {
  merged()
  assert.equal(search('').length, DB_NEW.a.length)
  const sec = 'Divisi 3 Pekerjaan Tanah dan Geosintetik · 3.1 Galian'
  assert.deepEqual(
    search('  ', sec).map(a => a.k),
    ['3.1.(1)', '3.1.(2)', '3.1.(3)', '3.1.(4)'],
  )
  assert.deepEqual(
    search('batu', sec).map(a => a.k),
    ['3.1.(2)', '3.1.(3)'],
  )
  const d = divs()
  assert.equal(d.length, 8)
  assert.ok(
    d.indexOf('Divisi 10 Pekerjaan Pemeliharaan · 10.1 Pemeliharaan Rutin') <
      d.indexOf('Divisi 2 Drainase · 2.2 Pasangan Batu dengan Mortar'),
  )
})

test('recent list: newest first, no repeats, at most 8, unknown codes skipped', () => {
  merged()
  for (const k of [
    '1.2',
    '3.1.(1)',
    '3.1.(2)',
    '3.1.(3)',
    '3.1.(4)',
    '7.1.(4a)',
    '7.1.(5a)',
    '7.1.(7a)',
    '7.3.(1)',
    '3.1.(1)',
  ])
    recentPush(k)
  assert.deepEqual(S.recent, [
    '3.1.(1)',
    '7.3.(1)',
    '7.1.(7a)',
    '7.1.(5a)',
    '7.1.(4a)',
    '3.1.(4)',
    '3.1.(3)',
    '3.1.(2)',
  ])
  S.recent.splice(1, 0, 'GONE')
  assert.equal(recentList().length, 8)
})

test('manual analysis codes and checks', () => {
  merged()
  assert.equal(nextCode('AM.', S.ahsp), 'AM.001')
  assert.equal(nextCode('AM.', ['AM.001', 'AM.003']), 'AM.002')

  const copy = ahspWork(S.ahsp.find(a => a.k === '3.1.(1)'))
  assert.deepEqual(
    [copy.k, copy.n, copy.copyOf, copy.c.length],
    ['AM.001', 'Galian Biasa (modifikasi)', '3.1.(1)', 4],
  )
  const fresh = ahspWork({ fresh: 1, n: 'Produktivitas alat', s: 'm3', c: [{ k: 'E10', q: 0.02 }] })
  assert.equal(fresh.n, 'Produktivitas alat')

  const blank = ahspWork()
  assert.equal(ahspCheck(blank), 'Kode, uraian, dan satuan wajib diisi.')
  Object.assign(blank, { k: '3.1.(1)', n: 'Galian sendiri', s: 'm3' })
  assert.equal(ahspSave(blank).err, 'Kode 3.1.(1) sudah dipakai. Gunakan kode lain.')
  blank.k = 'AM.001'
  assert.equal(ahspSave(blank).err, 'Tambahkan minimal satu komponen.')
  assert.equal(compAdd(blank, 'L01'), '')
  assert.equal(compAdd(blank, 'L01'), 'Komponen L01 sudah ada di AHSP ini.')
  assert.deepEqual(blank.c, [{ k: 'L01', q: 0 }])
  blank.c[0].q = '0,25'
  assert.deepEqual(ahspSave(blank), { k: 'AM.001' })
  assert.deepEqual(S.ahsp.at(-1), {
    k: 'AM.001',
    n: 'Galian sendiri',
    s: 'm3',
    d: '',
    u: 1,
    c: [{ k: 'L01', q: 0.25 }],
  })

  // renaming moves the bill rows and the recent list
  S.rab.push(
    { id: 'r1', a: 'AM.001', v: 1, b: S.bag[0].id },
    { id: 'r2', a: '3.1.(1)', v: 1, b: S.bag[0].id },
  )
  S.recent = ['AM.001']
  const edit = ahspWork(S.ahsp.at(-1))
  assert.equal(edit.orig, 'AM.001')
  assert.equal(ahspCheck(edit), '') // its own code is not "used"
  edit.k = 'AM.010'
  assert.deepEqual(ahspSave(edit), { k: 'AM.010' })
  assert.deepEqual(
    S.rab.map(r => r.a),
    ['AM.010', '3.1.(1)'],
  )
  assert.deepEqual(S.recent, ['AM.010'])
  assert.equal(S.ahsp.filter(a => a.u).length, 1)

  // a note a helper wrote survives an edit, which has no field for it
  S.ahsp.at(-1).nt = 'Produktivitas dari perhitungan alat'
  const noted = ahspWork(S.ahsp.at(-1))
  noted.c[0].q = 0.3
  ahspSave(noted)
  assert.deepEqual([S.ahsp.at(-1).nt, S.ahsp.at(-1).c[0].q], ['Produktivitas dari perhitungan alat', 0.3])
})

test('components and custom items of the editor', () => {
  merged()
  assert.deepEqual(
    hsdFind('semen').map(r => r.k),
    ['M12'],
  )
  assert.deepEqual(
    hsdFind('l0').map(r => r.k),
    ['L01', 'L02', 'L03'],
  )
  assert.equal(hsdFind('').length, DB_NEW.h.length < 15 ? DB_NEW.h.length : 15)

  const w = ahspWork()
  assert.deepEqual(compNew(w, { t: 'C', n: ' ', s: 'jam' }), { err: 'Isi uraian dan satuan komponen baru.' })
  assert.deepEqual(compNew(w, { t: 'C', n: 'Genset 5 kVA', s: 'jam', h: 'Rp 125.000', q: '0,5' }), {
    k: 'Kost-1',
  })
  assert.deepEqual(w.c, [{ k: 'Kost-1', q: 0.5 }])
  assert.deepEqual(S.hsd.at(-1), { k: 'Kost-1', n: 'Genset 5 kVA', s: 'jam', h: 125000, t: 'C' })

  assert.deepEqual(kostSave({ n: 'Cat', s: '' }), { err: 'Isi nama dan satuan material.' })
  const warn = kostSave({ n: 'semen (pc)', s: 'KG' })
  assert.equal(
    warn.warn,
    'Sudah ada “Semen (PC)” (kg) dengan kode M12. Klik Simpan sekali lagi bila tetap ingin membuat yang baru.',
  )
  const made = kostSave({ t: 'B', n: 'semen (pc)', s: 'KG', h: '1.650', bu: 'sak', z: '50' }, true)
  assert.deepEqual(made, { k: 'Kost-2', msg: 'Material kustom Kost-2 – semen (pc) ditambahkan.' })
  assert.equal(S.hsd.at(-1).h, 1650)
  assert.deepEqual(S.buy['Kost-2'], { o: '_c', u: 'sak', z: 50 })
})

test('words and names that are members of every object are searched like any other', () => {
  merged()
  const own = { k: 'M.99', n: 'constructor __proto__ penahan', s: 'm3', c: [], u: 1 }
  S.ahsp.push(own)
  for (const q of ['constructor', '__proto__', 'beton constructor', 'hasOwnProperty', 'k 400 constructor']) {
    const res = search(q)
    assert.ok(Array.isArray(res), q)
    assert.ok(
      groups(q).every(g => g.t.every(t => typeof t === 'string')),
      q,
    )
  }
  assert.equal(search('constructor')[0], own)
  assert.equal(search('__proto__')[0], own)
})
