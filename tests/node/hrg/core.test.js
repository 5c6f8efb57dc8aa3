import { test } from 'node:test'
import assert from 'node:assert/strict'
import {
  applyList,
  convFactor,
  guessCols,
  itemsFrom,
  norm,
  remap,
  rowsFromText,
  score,
  suggest,
  unitKey,
} from '../../../ui/hrg/hrg-core.js'
import { priceNum as num } from '../../../ui/shared/fields.js'

test('the price-list number reader takes both national forms', () => {
  const cases = [
    ['1.234.567,50', 1234567.5],
    ['Rp 65.000', 65000],
    ['rp.  1.250', 1250],
    ['1,234,567.5', 1234567.5],
    ['0,125', 125],
    ['12,5', 12.5],
    ['12.5', 12.5],
    ['1234', 1234],
    ['-1.000', -1000],
    [' 1 250 000 ', 1250000],
    [42, 42],
  ]
  for (const [text, want] of cases) assert.equal(num(text), want, text)
  for (const text of ['', '-', 'abc', null]) assert.ok(Number.isNaN(num(text)), String(text))
})

test('rows split by tab, semicolons or quoted commas', () => {
  const text = 'a\tb\t c \r\n\r\n  \nx;y;z\n"Semen, 50 kg",zak,"65.000"\n1;2'
  assert.deepEqual(rowsFromText(text), [
    ['a', 'b', 'c'],
    ['x', 'y', 'z'],
    ['Semen, 50 kg', 'zak', '65.000'],
    ['1;2'],
  ])
  assert.deepEqual(rowsFromText('\n \r\n'), [])
})

test('columns from a header row, or guessed from the values', () => {
  const head = rowsFromText('Kode;Uraian;Spesifikasi;Satuan;Harga\nM-01;Semen Portland;50 kg;zak;65.000')
  const cols = guessCols(head)
  assert.deepEqual(cols, { kode: 0, n: 1, spec: 2, s: 3, h: 4, head: 0 })
  assert.deepEqual(itemsFrom(head, cols), [
    { i: 1, kode: 'M-01', n: 'Semen Portland 50 kg', s: 'zak', h: 65000 },
  ])

  const bare = rowsFromText(
    [
      '1;Pasir beton kasar;m3;250.000',
      '2;Semen portland;kg;1.500',
      '3;Semen portland isi 50 kg;zak;65.000',
      '4;Catatan tanpa harga;;',
    ].join('\n'),
  )
  assert.deepEqual(guessCols(bare), { kode: -1, n: 1, spec: -1, s: 2, h: 3, head: -1 })
  assert.equal(itemsFrom(bare, guessCols(bare)).length, 3)
  assert.deepEqual(guessCols([]), { kode: -1, n: -1, spec: -1, s: -1, h: -1, head: -1 })
  // A column map of an earlier build, with `spek`, still joins its Spesifikasi column into the name.
  assert.equal(itemsFrom(head, { kode: 0, n: 1, spek: 2, s: 3, h: 4, head: 0 })[0].n, 'Semen Portland 50 kg')
  // Rows read from a sheet hold only the cells it has: holes are empty cells.
  const sparse = [[], []]
  Object.assign(sparse[0], { 0: 'Uraian', 2: 'Harga', 16383: 'catatan' })
  Object.assign(sparse[1], { 0: 'Pasir urug', 2: 250000 })
  assert.deepEqual(guessCols(sparse), { kode: -1, n: 0, spec: -1, s: -1, h: 2, head: 0 })
  assert.deepEqual(itemsFrom(sparse, guessCols(sparse)), [
    { i: 1, kode: '', n: 'Pasir urug', s: '', h: 250000 },
  ])
})

test('units and names are normalised before matching', () => {
  const units = [
    ['M³', 'm3'],
    ['kubik', 'm3'],
    ["m'", 'm'],
    ['Sak', 'zak'],
    ['pcs', 'bh'],
    ['Lembar', 'lbr'],
    ['L', 'ltr'],
    ['OH', 'oh'],
    ['ton', 'ton'],
  ]
  for (const [u, want] of units) assert.equal(unitKey(u), want, u)
  assert.equal(norm('Baja Tulangan BJTS Ø16 (sirip)'), 'besi beton ulir d16 ulir')
  assert.equal(norm('Portland Cement PC'), 'semen portland semen portland')
})

test('matching scores words, sizes and units', () => {
  const semen = { k: 'M.01', n: 'Semen portland', s: 'kg', h: 1500 }
  const zak = { i: 1, kode: 'S1', n: 'Semen Portland 50 kg', s: 'zak', h: 65000 }
  assert.equal(convFactor(semen, zak), 1 / 50)
  assert.equal(Math.round(zak.h * convFactor(semen, zak)), 1300)
  assert.equal(convFactor(semen, { ...zak, n: 'Semen Portland 0 kg' }), null, 'a zero weight gives no factor')
  assert.equal(convFactor({ n: 'Semen 40 kg', s: 'zak' }, { n: 'Semen', s: 'kg' }), 40)
  assert.equal(convFactor({ n: 'Aspal', s: 'liter' }, { n: 'Aspal', s: 'm3' }), 1 / 1000)
  assert.equal(convFactor({ n: 'Aspal', s: 'kg' }, { n: 'Aspal', s: 'm3' }), null)

  const d16 = { n: 'Besi beton ulir D16', s: 'kg' }
  assert.ok(
    score(d16, { n: 'Baja tulangan BJTS D16', s: 'kg' }) >
      score(d16, { n: 'Baja tulangan BJTS D13', s: 'kg' }),
  )
  const range = { n: 'Agregat ≥ 20 mm', s: 'm3' }
  assert.equal(score(range, { n: 'Agregat 30 mm', s: 'm3' }), score(range, { n: 'Agregat', s: 'm3' }))
  assert.equal(score({ n: 'dan atau', s: '' }, { n: 'dan', s: '' }), 0)
})

test('remap ticks only close matches in the same unit, and applying names the source', () => {
  const rows = rowsFromText(
    [
      'Kode;Uraian;Spesifikasi;Satuan;Harga',
      'S1;Semen Portland;50 kg;zak;65.000',
      'P1;Pasir beton;;m3;250.000',
      'B1;Besi beton polos;;kg;14.000',
    ].join('\n'),
  )
  const bases = [
    { k: 'M.01', n: 'Semen portland', s: 'kg', h: 1500 },
    { k: 'M.02', n: 'Pasir beton', s: 'm3', h: 0 },
    { k: 'M.03', n: 'Kayu kelas II', s: 'm3', h: 0 },
  ]
  const r = remap(rows, guessCols(rows), bases)
  assert.equal(r.items.length, 3)
  assert.equal(r.choices.get('M.01').on, false, 'a converted price waits for the user')
  assert.equal(r.choices.get('M.02').on, true)
  assert.equal(r.choices.has('M.03'), false)
  r.choices.get('M.01').on = true
  const list = applyList({ doc: '', tg: '2026-01-02' }, r.suggestions, r.choices, r.items)
  assert.deepEqual(list, [
    {
      k: 'M.01',
      h: 1300,
      src: 'SHS/HSPK (2026-01-02) · kode S1 · Semen Portland 50 kg (dikonversi zak → satuan AHSP)',
    },
    { k: 'M.02', h: 250000, src: 'SHS/HSPK (2026-01-02) · kode P1 · Pasir beton' },
  ])
})

test('suggest keeps five candidates, best first, list order on ties', () => {
  const items = Array.from({ length: 8 }, (_, i) => ({ i, kode: '', n: 'Pasir urug', s: 'm3', h: 1000 + i }))
  const [s] = suggest([{ k: 'A', n: 'Pasir urug', s: 'm3' }], items)
  assert.deepEqual(
    s.c.map(c => c.it.i),
    [0, 1, 2, 3, 4],
  )
})

test('analysis labels, estimated prices and the lock change', async () => {
  const { lab, estimated, lockChange, components, appendixHtml } = await import('../../../ui/hrg/sources.js')
  const { dmy } = await import('../../../ui/shared/format.js')
  assert.equal(dmy('2026-12-16'), '16/12/2026')
  assert.equal(dmy(''), '')
  const labels = [
    [{ u: true, lk: true, g: 'Pelengkap' }, 'Analisa buatan pengguna'],
    [{ g: 'Analisa Pelengkap' }, 'Analisa Pelengkap'],
    [{ g: 'Divisi 3', lk: true }, 'AHSP SE DJBK 47/2026 · versi terkunci'],
    [{ g: 'Normatif varian B', lk: true }, 'Normatif varian B · versi terkunci'],
  ]
  for (const [a, want] of labels) assert.equal(lab(a), want)
  assert.equal(estimated('Harga acuan Kota Surabaya × IKK'), true)
  assert.equal(estimated('Estimasi sendiri'), true)
  assert.equal(estimated(''), true)
  assert.equal(estimated('Perbup 40/2025 · kode S1 · Semen'), false)
  assert.equal(lockChange({ hsLock: 100, hsNew: 112.34 }), '12,3%')
  assert.equal(lockChange({ hsLock: 0, hsNew: 5 }), '–')
  assert.equal(lockChange({ hsLock: 100, gone: true }), '–')
  const rows = [
    {
      k: 'A',
      comp: [
        { k: 'M1', h: 1 },
        { k: 'L1', h: 2 },
      ],
    },
    { k: 'B', comp: [{ k: 'M1', h: 3 }] },
  ]
  assert.deepEqual(components(rows), [
    { k: 'M1', h: 3 },
    { k: 'L1', h: 2 },
  ])
  const html = String(
    appendixHtml(
      {
        db: '2026.1',
        lock: '',
        oh: 10,
        rows: [{ k: '<x>', n: 'n', g: '', hs: 1, comp: [{ k: 'M', n: '<img>', s: 'kg', h: 0 }] }],
      },
      'Jalan <b>',
    ),
  )
  assert.ok(!/<img>|<x>|<b>/.test(html), 'names are escaped')
  assert.match(html, /Jalan &lt;b&gt; · database 2026\.1 · BU&amp;K 10%/)
})

test('real-world list shapes read as their prices', () => {
  const shapes = [
    ['tab, English numbers', 'No\tNama Barang\tSatuan\tHarga\n1\tSemen\tzak\t65,000.00', 65000],
    ['semicolons, Indonesian numbers', 'Uraian;Satuan;Harga Satuan\nSemen;zak;Rp 65.000,00', 65000],
    ['quoted commas', 'Uraian,Satuan,Harga\n"Semen, PCC 50 kg",zak,"65,000"', 65000],
    ['no header', '\n1;Semen portland;zak;65.000\n\n2;Pasir;m3;250.000\n3;Batu;m3;300.000', 65000],
  ]
  for (const [what, text, want] of shapes) {
    const rows = rowsFromText(text)
    const items = itemsFrom(rows, guessCols(rows))
    assert.equal(items[0]?.h, want, what)
  }
})
