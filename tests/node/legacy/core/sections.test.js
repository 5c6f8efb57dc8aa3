import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, setDB } from '../../../../ui/legacy/core/state.js'
import {
  normBag,
  sortRab,
  newBag,
  lastBag,
  bvLine,
  bvSum,
  recalc,
  setMode,
  volHint,
  splitRows,
  isNumCell,
  pasteCols,
  pastePick,
  pasteApply,
  bvShow,
} from '../../../../ui/legacy/core/sections.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'

setDB(DB_NEW)

test('volume of a detail line', () => {
  const cases = [
    [{ n: '2', p: '10', l: '0,5' }, 10],
    [{ n: '2', p: '10', l: '0,5', v: '3,25' }, 3.25],
    [{ n: '2', p: '10', l: '0,5', k: 1 }, -10],
    [{ n: '2', p: '10', l: '0,5', v: '3,25', k: 1 }, -3.25],
    [{ p: '12,5' }, 12.5],
    [{ d: 'kosong', n: '', p: ' ', l: '', t: '', v: '' }, 0],
    [{ p: '1.250' }, 1250],
    [{ n: 'x', p: '3' }, 0],
  ]
  for (const [line, v] of cases) assert.equal(bvLine(line), v, JSON.stringify(line))
})

test('row volume from its lines, rounded to 4 decimals only in detail mode', () => {
  const row = { vm: 'r', v: 0, bv: [{ v: '1,00005' }, { v: '1,00004' }] }
  recalc(row)
  assert.equal(row.v, 2.0001)
  assert.equal(bvSum(row), 1.00005 + 1.00004)
  const direct = { v: 7, bv: [{ v: '1' }] }
  recalc(direct)
  assert.equal(direct.v, 7)
})

test('switching between direct volume and detail lines', () => {
  const row = { v: 12.5, vs: 'Model IFC' }
  setMode(row, 'r')
  assert.deepEqual(row.bv, [{ d: 'Model IFC', n: '', p: '', l: '', t: '', v: '12,5', k: 0 }])
  assert.equal(row.v, 12.5)
  setMode(row, '')
  assert.equal(row.vm, undefined)
  assert.equal(row.bv.length, 1)

  const zero = { v: 0 }
  setMode(zero, 'r')
  assert.deepEqual(zero.bv, [{ d: '', n: '', p: '', l: '', t: '', v: '', k: 0 }])
  const plain = { v: 3 }
  setMode(plain, 'r')
  assert.equal(plain.bv[0].d, 'Volume awal')
  assert.deepEqual(['12.5', '3', 12.5, '1,5'].map(bvShow), ['12,5', '3', '12,5', '1,5'])
})

test('sections: every row in an existing section, rows in section order', () => {
  replaceState({
    ahsp: [{ k: '3.1.(1)', n: 'Galian Biasa', d: 'Divisi 3 · 3.1 Galian' }],
    bag: [
      { id: 'b1', n: 'Umum' },
      { id: 'b2', n: 'Tanah' },
      { id: 'b3', n: 'Tanah' },
    ],
    rab: [
      { id: 'r1', a: '3.1.(1)', b: 'b2', g: 'lama' },
      { id: 'r2', a: '3.1.(1)', b: 'gone', g: 'Galian' },
      { id: 'r3', a: '3.1.(1)', b: 'b1' },
      { id: 'r4', a: '3.1.(1)', b: 'gone' },
      { id: 'r5', a: 'ZZ', b: 'gone', g: '  Tanah ' },
      { id: 'r6', a: 'ZZ' },
    ],
  })
  normBag()
  assert.deepEqual(
    S.bag.map(b => b.n),
    ['Umum', 'Tanah', 'Tanah', 'Galian', 'Divisi 3 · 3.1 Galian', 'Pekerjaan Lain-lain'],
  )
  const sec = id => S.bag.find(b => b.id === id).n
  assert.deepEqual(
    S.rab.map(r => [r.id, sec(r.b)]),
    [
      ['r3', 'Umum'],
      ['r1', 'Tanah'],
      ['r5', 'Tanah'],
      ['r2', 'Galian'],
      ['r4', 'Divisi 3 · 3.1 Galian'],
      ['r6', 'Pekerjaan Lain-lain'],
    ],
  )
  assert.equal(S.rab.find(r => r.id === 'r5').b, 'b3') // the last section of that name
  assert.ok(S.rab.every(r => !('g' in r)))
  assert.match(lastBag(), /^b[0-9a-z]+\d$/)

  replaceState({ rab: [] })
  normBag()
  assert.deepEqual(
    S.bag.map(b => b.n),
    ['Pekerjaan Persiapan'],
  )

  replaceState({
    bag: [
      { id: 'a', n: 'A' },
      { id: 'b', n: 'B' },
    ],
    rab: [
      { id: 1, b: 'b' },
      { id: 2, b: 'x' },
      { id: 3, b: 'a' },
      { id: 4, b: 'b' },
    ],
  })
  sortRab()
  assert.deepEqual(
    S.rab.map(r => r.id),
    [3, 1, 4, 2],
  )
  const id = newBag('Baru')
  assert.notEqual(id, newBag('Baru'))
})

test('volume hint by unit', () => {
  const cases = [
    ['m3', 'Untuk m3'],
    ['M2', 'Untuk m2'],
    ['ton', 'Untuk ton'],
    ['ltr', 'Untuk liter'],
    ['l', 'Untuk liter'],
    ["m'", "Untuk m'"],
    ['m’', "Untuk m'"],
    ['m', "Untuk m'"],
    ['jam', 'Untuk jam'],
    ['Jam kerja', 'Untuk jam'],
    ['kg', 'Untuk kg'],
    ['buah', 'Untuk satuan buah'],
    ['', 'Untuk satuan buah'],
  ]
  for (const [u, start] of cases) assert.ok(volHint(u).startsWith(start), u)
})

test('pasted tables', () => {
  assert.deepEqual(splitRows('a\tb;c\r\n\n  \n"x\ty"\t 2 '), [
    ['a', 'b;c'],
    ['x\ty', '2'],
  ])
  assert.deepEqual(splitRows('a;"b;c";3\nd;e;4'), [
    ['a', 'b;c', '3'],
    ['d', 'e', '4'],
  ])
  assert.deepEqual(splitRows('a,b\n"1,5",2'), [
    ['a', 'b'],
    ['1,5', '2'],
  ])

  for (const [t, yes] of [
    ['3,24', true],
    ['3,24 m²', true],
    ['3,24 m3', false],
    ['-12', true],
    [' 1.250 ', true],
    ['12 kg/m', true],
    ['12 abcde', false],
    ['abc', false],
    ['', false],
    ['.5', false],
  ]) {
    assert.equal(isNumCell(t), yes, t)
  }

  const rows = splitRows('Kolom K1\t3,24\nTotal\t3,24')
  const cols = pasteCols(rows)
  assert.deepEqual([cols.vol, cols.desc], [1, 0])
  assert.deepEqual(pastePick(rows, cols.desc, cols.vol), [{ d: 'Kolom K1', c: '3,24' }])

  const sched = splitRows('No;Elemen;Panjang;Volume\n1;Pelat A;12;1.250\n2;Pelat B;8;2,5 m³\n;Jumlah;;3,75')
  const c2 = pasteCols(sched)
  // the first column with text is guessed, even a "No" column; the user picks "Elemen"
  assert.deepEqual([c2.vol, c2.desc, c2.heads], [3, 0, ['No', 'Elemen', 'Panjang', 'Volume']])
  assert.equal(pastePick(sched, c2.desc, c2.vol).length, 3)
  const picked = pastePick(sched, 1, c2.vol)
  assert.deepEqual(picked, [
    { d: 'Pelat A', c: '1.250' },
    { d: 'Pelat B', c: '2,5 m³' },
  ])
  assert.deepEqual(pasteCols(splitRows('a\tb\nc\td')), { vol: 1, desc: 0, heads: ['a', 'b'] })
  assert.deepEqual(pastePick(splitRows('a\tb\nc\td'), 0, 1), [])

  // a pasted "1.250" is 1.25; typed into a detail field it would be 1250
  const row = {
    v: 0,
    bv: [
      { d: 'lama', n: '', p: '', l: '', t: '', v: '4', k: 0 },
      { d: '', n: '', p: '', l: '', t: '', v: '', k: 0 },
    ],
  }
  assert.deepEqual(pasteApply(row, picked, false), { n: 2, msg: '2 baris volume ditambahkan.' })
  assert.equal(row.vm, 'r')
  assert.deepEqual(
    row.bv.map(l => [l.d, l.v]),
    [
      ['lama', '4'],
      ['Pelat A', '1,25'],
      ['Pelat B', '2,5'],
    ],
  )
  assert.equal(row.v, 7.75)
  pasteApply(row, picked, true)
  assert.equal(row.v, 3.75)
  assert.deepEqual(pasteApply(row, [], true), { err: 'Belum ada baris volume untuk ditambahkan.' })
  assert.equal(row.bv.length, 2)
})
