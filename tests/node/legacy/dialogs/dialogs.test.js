// What the estimator's dialogs and the volume tab decide without the page: the refused
// coefficient, the picker's list and footer, the calculators a row offers, the paste preview.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, setDB, seed, buildHM } from '../../../../ui/legacy/core/state.js'
import { initDB } from '../../../../ui/legacy/core/db-merge.js'
import { ahspWork, ahspCheck, ahspSave, coefOk } from '../../../../ui/legacy/core/editor.js'
import { pickList, pickItem } from '../../../../ui/legacy/dialogs/picker-list.js'
import { calcTools, modeText } from '../../../../ui/legacy/tabs/vol.js'
import { colOptions, pastePreview } from '../../../../ui/legacy/dialogs/paste.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'

function merged() {
  setDB(DB_NEW)
  replaceState(seed())
  initDB()
  buildHM()
}

test('a coefficient must read as a number of 0 or more', () => {
  const cases = [
    [0, true],
    [0.25, true],
    ['0,25', true],
    ['1.250,5', true],
    [' 3 ', true],
    [-1, false],
    [NaN, false],
    ['-0,5', false],
    ['dua', false],
    ['', false],
    ['1,5 kg', false],
    [null, false],
  ]
  for (const [q, ok] of cases) assert.equal(coefOk(q), ok, String(q))
})

test('saving a manual analysis with a refused coefficient changes nothing', () => {
  merged()
  const before = S.ahsp.length
  const work = ahspWork(null)
  Object.assign(work, { n: 'Uji', s: 'm2' })
  work.c.push({ k: S.hsd[0].k, q: '-0,5' })
  assert.equal(
    ahspCheck(work),
    'Koefisien ' + S.hsd[0].k + ' tidak valid. Isi angka 0 atau lebih, mis. 0,25.',
  )
  assert.ok(ahspSave(work).err)
  assert.equal(S.ahsp.length, before)
  work.c[0].q = '0,5'
  assert.deepEqual(ahspSave(work), { k: 'AM.001' })
  assert.equal(S.ahsp.at(-1).c[0].q, 0.5)
})

test('renaming a manual analysis moves its bill rows, recent entry and code-keyed records', () => {
  merged()
  const work = ahspWork(null)
  Object.assign(work, { k: 'AM.050', n: 'Uji ganti kode', s: 'm2' })
  work.c.push({ k: S.hsd[0].k, q: '1' })
  assert.deepEqual(ahspSave(work), { k: 'AM.050' })
  S.rab.push({ a: 'AM.050', v: 2 })
  S.recent = ['AM.050']
  S.buy = { 'AM.050': { o: '_c', u: 'm2', z: 1 } }
  S.set.src = { 'AM.050': 'Survei' }
  S.set.sa = { 'AM.050': 1200 }
  const again = ahspWork(S.ahsp.find(a => a.k === 'AM.050'))
  again.k = 'AM.051'
  assert.deepEqual(ahspSave(again), { k: 'AM.051' })
  assert.equal(S.rab.at(-1).a, 'AM.051')
  assert.deepEqual(S.recent, ['AM.051'])
  for (const o of [S.buy, S.set.src, S.set.sa]) assert.deepEqual(Object.keys(o), ['AM.051'])
})

test('the picker lists the recent codes for an empty query and counts the hits of a query', () => {
  merged()
  const n = S.ahsp.length
  S.recent = []
  assert.deepEqual(pickList('', ''), {
    items: [],
    foot: 'Ketik kata kunci untuk mencari di ' + n + ' item AHSP.',
    empty: '',
  })
  S.recent = ['gone', S.ahsp[1].k, S.ahsp[0].k]
  const r = pickList('  ', '')
  assert.deepEqual(
    r.items.map(a => a.k),
    [S.ahsp[1].k, S.ahsp[0].k],
  )
  assert.match(r.foot, /^Terakhir dipakai\. Ketik kata kunci/)

  const hit = pickList('galian', '')
  assert.ok(hit.items.length > 0)
  assert.match(hit.foot, /^\d+ item cocok\.$/)
  assert.deepEqual(pickList('zzqqxx', ''), {
    items: [],
    foot: '0 item cocok.',
    empty: 'Tidak ada yang cocok. Coba kata kunci lebih pendek.',
  })
  S.ahsp = []
  assert.equal(pickList('galian', '').empty, 'Database AHSP kosong. Impor dari CSV di tab AHSP.')
})

test('more than 50 hits are cut, and partial hits are named in the footer', () => {
  merged()
  const extra = Array.from({ length: 60 }, (_, i) => ({
    k: 'AM.' + (100 + i),
    n: 'Lapis uji ' + i + (i % 4 === 1 ? ' beton' : ''),
    s: 'm2',
    u: 1,
    c: [],
  }))
  S.ahsp.push(...extra)
  const r = pickList('lapis uji', '')
  assert.equal(r.items.length, 50)
  assert.match(r.foot, /^\d+ item cocok\. Menampilkan 50 pertama, persempit pencarian\.$/)
  const p = pickList('uji beton', '')
  assert.match(p.foot, /^\d+ item cocok \(\d+ cocok penuh, sisanya sebagian\)/)
})

test('a picker entry escapes its texts and shows the price or that it is incomplete', () => {
  merged()
  S.hsd.push({ k: 'Kost-1', n: 'X', s: 'kg', h: 1000 })
  buildHM()
  const a = { k: 'AM.9', n: 'Cat <b>', s: 'm2', d: 'Div & 1', u: 1, c: [{ k: 'Kost-1', q: 2 }] }
  const html = pickItem(a, true)
  assert.match(html, /class="it pki on"/)
  assert.match(html, /Cat &lt;b&gt;/)
  assert.match(html, /AM\.9 – AHSP manual – Div &amp; 1/)
  assert.match(html, /Rp 2\.200/) // 2 × 1000 plus 10 % overhead
  a.c.push({ k: 'nope', q: 1 })
  assert.match(pickItem(a, false), /harga belum lengkap/)
})

test('the calculators a volume card offers follow the unit and the name', () => {
  const cases = [
    [{ s: 'kg', n: 'Baja Tulangan BJ 24' }, ['bs']],
    [{ s: 'kg', n: 'Aspal keras' }, ['pm']],
    [{ s: 'm2', n: 'Bekisting beton' }, ['bk', 'pm']],
    [{ s: 'm³', n: 'Galian' }, ['pm']],
    [{ s: 'ltr', n: 'Lapis resap' }, ['pm']],
    [{ s: 'buah', n: 'Patok' }, []],
  ]
  for (const [a, keys] of cases)
    assert.deepEqual(
      calcTools(a).map(t => t[0]),
      keys,
      a.n,
    )
  assert.deepEqual(calcTools(undefined), [])
  assert.equal(modeText({ vm: 'r', bv: [{}, {}] }), 'Rincian perhitungan, 2 baris')
  assert.equal(modeText({ vs: 'Model 3D' }), 'Input langsung · Model 3D')
})

test('the paste preview shows at most 200 lines and totals the picked volumes', () => {
  assert.equal(pastePreview([], false, 'm3').table, '<p class="empty">Belum ada data yang ditempel.</p>')
  assert.match(pastePreview([], true, 'm3').table, /Tidak ada angka volume di kolom yang dipilih\./)
  const many = Array.from({ length: 250 }, (_, i) => ({ d: 'K<' + i, c: '1,5' }))
  const p = pastePreview(many, true, 'm3')
  assert.equal((p.table.match(/<tr>/g) || []).length, 201) // head + 200
  assert.match(p.table, /Menampilkan 200 dari 250 baris\./)
  assert.match(p.table, /K&lt;0/)
  assert.equal(p.status, '250 baris, total 375 m3. Baris berjudul total diabaikan.')
  assert.equal(
    colOptions(2, ['Keterangan elemen yang panjang sekali', ''], 1, true),
    '<option value="-1">(tidak ada)</option><option value="0">Kolom 1 – Keterangan elemen yang p</option><option value="1" selected>Kolom 2</option>',
  )
})
