// The basic-price list's code rules, edits and deletions, the two CSV imports and the
// price export, and what the AHSP and basic-price tabs list for a view state.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, setDB, buildHM, hooks, hsdOf } from '../../../../ui/legacy/core/state.js'
import { parseCSV } from '../../../../ui/legacy/core/csv.js'
import { renameItem, setItemField, setOwnNote, deleteItem } from '../../../../ui/legacy/price/items.js'
import {
  importAhsp,
  ahspToast,
  importPrices,
  pricesCsv,
  AHSP_TEMPLATE,
} from '../../../../ui/legacy/price/import.js'
import { ahspShown, hsdShown } from '../../../../ui/legacy/price/lists.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'

setDB(DB_NEW)
hooks.save = () => {}

function project() {
  replaceState({
    set: { oh: 10, ppn: 11, src: {}, sa: {} },
    hsd: [
      { k: 'L01', n: 'Pekerja', s: 'jam', h: 27600, a: 1 },
      { k: 'M12', n: 'Semen (PC)', s: 'kg', h: 1600 },
      { k: 'X9', n: 'Batu lokal', s: 'm3', h: 210000 },
      { k: 'Kost-1', n: 'Cat khusus', s: 'kg', h: 0, t: 'B' },
    ],
    ahsp: [
      { k: '3.1.(1)', n: 'Galian Biasa', s: 'm3', d: 'Divisi 3', c: [{ k: 'L01', q: 0.03 }] },
      {
        k: 'AM.001',
        n: 'Pasangan batu lokal',
        s: 'm3',
        d: 'Divisi 2',
        u: 1,
        c: [
          { k: 'X9', q: 1.1 },
          { k: 'M12', q: 150 },
        ],
      },
      { k: 'AM.002', n: 'Urugan batu', s: 'm3', u: 1, c: [{ k: 'X9', q: 1.2 }] },
    ],
    rab: [{ id: 'r1', a: 'AM.001', v: 10, b: 'b0' }],
    bag: [{ id: 'b0', n: 'Umum' }],
    buy: {},
    sewa: {},
  })
  buildHM()
}

test('code rules: built-in codes stay, empty and taken codes are refused, a rename follows everywhere', () => {
  project()
  const refusals = [
    [0, 'L99', 'Kode bawaan database tidak bisa diubah.'],
    [2, '  ', 'Kode tidak boleh kosong.'],
    [2, 'M12', 'Kode M12 sudah dipakai komponen lain. Pakai kode lain.'],
  ]
  for (const [i, code, err] of refusals) {
    assert.deepEqual(renameItem(i, code), { err }, code)
    assert.equal(S.hsd[i].k, i === 0 ? 'L01' : 'X9')
  }
  assert.deepEqual(renameItem(2, ' X9 '), { msg: '' })
  S.set.src.X9 = 'survei'
  S.set.sa.X9 = 'Impor'
  S.buy.X9 = { o: '_c', u: 'truk', z: 6 }
  assert.deepEqual(renameItem(2, 'X10'), { msg: 'Kode diganti, 2 komponen AHSP ikut diperbarui.' })
  assert.deepEqual(
    S.ahsp.flatMap(a => a.c.map(c => c.k)),
    ['L01', 'X10', 'M12', 'X10'],
  )
  assert.equal(hsdOf('X10').n, 'Batu lokal')
  assert.deepEqual(
    [S.set.src, S.set.sa, S.buy],
    [{ X10: 'survei' }, { X10: 'Impor' }, { X10: { o: '_c', u: 'truk', z: 6 } }],
  )
  S.hsd.push({ k: 'Y1', n: 'Lain', s: 'kg', h: 1 })
  assert.deepEqual(renameItem(4, 'Y2'), { msg: 'Kode diganti.' })
})

test('a typed price is the user’s own; notes are trimmed; type and name are stored', () => {
  project()
  S.set.sa.L01 = 'Impor daftar harga (CSV)'
  setItemField(0, 'h', '150.000')
  assert.deepEqual([S.hsd[0].h, S.hsd[0].a, S.set.sa.L01], [150000, undefined, undefined])
  assert.equal(hsdOf('L01').h, 150000)
  setItemField(3, 't', 'C')
  setItemField(3, 'n', 'Cat marka X ')
  assert.deepEqual([S.hsd[3].t, S.hsd[3].n], ['C', 'Cat marka X '])
  setOwnNote('M12', '  toko A  ')
  assert.equal(S.set.src.M12, 'toko A')
  setOwnNote('M12', ' ')
  assert.equal('M12' in S.set.src, false)
})

test('an item in use is not deleted; the refusal names every analysis once', () => {
  project()
  S.ahsp[2].c.push({ k: 'X9', q: 2 })
  assert.equal(deleteItem(2), 'X9 masih dipakai di AHSP AM.001, AM.002. Hapus dulu dari AHSP tersebut.')
  assert.equal(S.hsd.length, 4)
  assert.equal(deleteItem(3), '')
  assert.deepEqual(
    S.hsd.map(r => r.k),
    ['L01', 'M12', 'X9'],
  )
})

test('analysis import: head line, replacement of a built-in code, missing components', () => {
  project()
  const csv =
    'kode_ahsp;uraian;satuan;kode_komponen;koefisien;divisi\n' +
    '3.1.(1);Galian versi proyek;m3;L01;0,05;Divisi 3\n' +
    '3.1.(1);Galian versi proyek;m3;Q7;1\n' +
    'AM.9;Baru;m2;L01;0.1\n' +
    'pendek;baris\n'
  const res = importAhsp(parseCSV(csv))
  assert.deepEqual(res, { n: 2, missing: ['Q7'] })
  assert.equal(ahspToast(res), '2 AHSP diimpor.\nKomponen belum ada harganya: Q7')
  assert.deepEqual(S.ahsp[0], {
    k: '3.1.(1)',
    n: 'Galian versi proyek',
    s: 'm3',
    d: 'Divisi 3',
    u: 1,
    c: [
      { k: 'L01', q: 0.05 },
      { k: 'Q7', q: 1 },
    ],
  })
  assert.deepEqual(S.ahsp.at(-1), { k: 'AM.9', n: 'Baru', s: 'm2', d: '', u: 1, c: [{ k: 'L01', q: 0.1 }] })
  // The template reads back as one analysis of three components.
  project()
  assert.deepEqual(importAhsp(parseCSV(AHSP_TEMPLATE)), { n: 1, missing: ['L03', 'E10'] })
  assert.deepEqual(S.ahsp.at(-1).c, [
    { k: 'L01', q: 0.03 },
    { k: 'L03', q: 0.015 },
    { k: 'E10', q: 0.015 },
  ])
})

test('price import: semicolons, rupiah reader, no-digit prices skipped, origin note', () => {
  project()
  const csv = 'kode;uraian;satuan;harga\nM99;Pasir;m3;150.000\nL01;Pekerja;jam;-\nM12;Semen;kg;1.750,5\n'
  assert.equal(importPrices(parseCSV(csv), 'hsd.csv'), 2)
  assert.deepEqual(S.hsd.at(-1), { k: 'M99', n: 'Pasir', s: 'm3', h: 150000 })
  assert.deepEqual([S.hsd[0].h, S.hsd[0].a], [27600, 1]) // the line without digits changed nothing
  assert.deepEqual(S.hsd[1], { k: 'M12', n: 'Semen', s: 'kg', h: 1750.5 })
  assert.equal(S.set.sa.M99, 'Impor daftar harga (CSV): hsd.csv')
  importPrices(parseCSV('L01,Pekerja,jam,30000'))
  assert.deepEqual([S.hsd[0].h, S.hsd[0].a, S.set.sa.L01], [30000, undefined, 'Impor daftar harga (CSV)'])
})

test('price export reads back unchanged: quotes, separators, formulas, decimals', () => {
  project()
  S.hsd.push(
    { k: 'Kost-2', n: 'Cat "super", putih', s: 'm3, padat', h: 1.125 },
    { k: 'Kost-3', n: '=HYPERLINK("x")', s: '@kg', h: 1234567.891 },
    { k: 'Kost-4', n: '-', s: 'ls', h: 0 },
  )
  const csv = pricesCsv()
  const lines = csv.split('\n')
  assert.equal(lines[0], 'kode,uraian,satuan,harga')
  assert.equal(lines[5], '"Kost-2","Cat ""super"", putih","m3, padat",1.13')
  assert.equal(lines[6], '"Kost-3","\'=HYPERLINK(""x"")","\'@kg",1234567.89')
  const before = S.hsd.map(r => ({ k: r.k, n: r.n, s: r.s, h: Math.round(r.h * 100) / 100 }))
  assert.equal(importPrices(parseCSV('\ufeff' + csv), 'harga-dasar.csv'), S.hsd.length)
  assert.deepEqual(
    S.hsd.map(r => ({ k: r.k, n: r.n, s: r.s, h: r.h })),
    before,
  )
})

test('tab lists: automatic scopes, searches and counts', () => {
  project()
  const v = { ahq: '', ahd: '', av: null, hsq: '', hz: false, hv: null }
  let a = ahspShown(v)
  assert.equal(a.scope, 'used')
  assert.deepEqual(a.counts, { used: 1, all: 3, man: 2 })
  assert.deepEqual(
    a.list.map(x => x.k),
    ['AM.001'],
  )
  a = ahspShown({ ...v, av: 'all', ahd: 'Divisi 3' })
  assert.deepEqual(
    a.list.map(x => x.k),
    ['3.1.(1)'],
  )
  const need = { X9: 11, M12: 1500 }
  let h = hsdShown(v, need)
  assert.deepEqual([h.scope, h.list.map(e => e.r.k), h.filtered], ['used', ['M12', 'X9'], false])
  h = hsdShown({ ...v, hv: 'all', hsq: 'M12 se-men' }, need)
  assert.deepEqual([h.list.map(e => e.i), h.filtered], [[1], true])
  h = hsdShown({ ...v, hv: 'all', hz: true }, need)
  assert.deepEqual([h.list.map(e => e.r.k), h.open, h.total], [['Kost-1'], 1, 4])
  assert.deepEqual(hsdShown(v, {}).scope, 'all')
  assert.deepEqual(hsdShown(v, {}).counts, { used: 0, all: 4, kost: 1 })
})
