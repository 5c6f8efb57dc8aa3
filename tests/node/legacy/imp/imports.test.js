// Price-list and work-list imports: words, matching, the readers of real table files, and
// what reaches the bill and the basic prices.
import { test, describe, before } from 'node:test'
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { mkdtempSync, mkdirSync, writeFileSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import * as X from '@e965/xlsx'
import { LONG_WAIT_MS } from '../../../e2e/lib/waits.js'
import { S, replaceState, buildHM } from '../../../../ui/legacy/core/state.js'
import { toks, tk2 } from '../../../../ui/legacy/imp/words.js'
import { buildIdx, ahspMatch, ahspIdx } from '../../../../ui/legacy/imp/match.js'
import { readBook, sheetRows, colLetter, csvText } from '../../../../ui/legacy/imp/sheet.js'
import {
  guessHeader,
  guessCols,
  readItems,
  sectionName,
  SKIPR,
  summary,
  applyItems,
  importItems,
  importedText,
} from '../../../../ui/legacy/imp/worklist.js'
import {
  guessPriceCols,
  priceIdx,
  bestPrice,
  readPrices,
  applyPrices,
} from '../../../../ui/legacy/imp/prices.js'

const A = (k, n, s) => ({ k, n, s, c: [] })
const ANALYSES = [
  A('2.1', 'Galian untuk selokan drainase dan saluran air', 'm3'),
  A('3.1', 'Galian biasa', 'm3'),
  A('3.2', 'Timbunan biasa dari sumber galian', 'm3'),
  A('7.1', 'Pasangan batu dengan mortar', 'm3'),
  A('7.2', 'Pembongkaran pasangan batu', 'm3'),
  A('7.3', 'Beton mutu sedang fc 25 MPa', 'm3'),
  A('7.4', 'Baja tulangan polos BjTP 280', 'kg'),
  A('5.1', 'Lapis fondasi agregat kelas A', 'm3'),
  A('6.1', 'Lapis resap pengikat aspal cair', 'liter'),
  A('1.2', 'Mobilisasi', 'ls'),
  A('8.1', 'Pipa PVC 1x2 inch', "m'"),
]

const idx0 = () => buildIdx(ANALYSES, {})
const codes = hits => hits.map(h => h.a.k)

describe('words', () => {
  test('toks: lower case, commas kept inside words only, stop words and 1-letter words dropped', () => {
    const cases = [
      ['Pasir, halus', ['pasir', 'halus']],
      ['Besi beton 2,5 mm', ['besi', 'beton', '2,5', 'mm']],
      ['Semen Portland (PC) 50 kg', ['semen', 'portland', 'pc', '50', 'kg']],
      ['Kayu kelas I ukuran 5/7', ['kayu']],
      ['dan atau untuk yang a b', []],
      [',,1,250,,', ['1,250']],
      ['Batu-Kali/Belah', ['batu', 'kali', 'belah']],
    ]
    for (const [t, want] of cases) assert.deepEqual(toks(t), want, t)
  })

  test('tk2: fc, fractions, stems, dropped field words', () => {
    const cases = [
      ['Pembongkaran pasangan batu', ['bongkar', 'batu']],
      ["Beton f'c 25 MPa", ['beton', 'fc', '25', 'mpa']],
      ['Beton F ’ C 30', ['beton', 'fc', '30']],
      ['pipa 1/2', ['pipa', '1x2']],
      ['pipa 3 / 4 inch', ['pipa', '3x4', 'inch']],
      ['Pekerjaan urugan tanah dipadatkan m1', ['urug', 'tanah', 'padat']],
      ['Bowplank, kosen', ['bouwplank', 'kusen']],
    ]
    for (const [t, want] of cases) assert.deepEqual(tk2(t), want, t)
  })

  test('column letters run on after Z', () => {
    const cases = [
      [0, 'A'],
      [25, 'Z'],
      [26, 'AA'],
      [27, 'AB'],
      [51, 'AZ'],
      [52, 'BA'],
      [701, 'ZZ'],
      [702, 'AAA'],
    ]
    for (const [i, want] of cases) assert.equal(colLetter(i), want, String(i))
  })
})

describe('work-list matching', () => {
  test('the negative words penalise only when the query lacks them', () => {
    const idx = idx0()
    const bongkar = ahspMatch('Pembongkaran pasangan batu', 'm3', idx)
    assert.equal(bongkar[0].a.k, '7.2')
    const pasang = ahspMatch('Pasangan batu', 'm3', idx)
    assert.equal(pasang[0].a.k, '7.1')
    const s72 = pasang.find(h => h.a.k === '7.2').s
    // 7.2 shares the one word batu, and its own name weighs bongkar too: 0,2 off.
    const q = idx.idf('batu')
    const W72 = idx.W[ANALYSES.findIndex(a => a.k === '7.2')]
    const want = 0.75 + (0.25 * q) / W72 + 0.1 - 0.2
    assert.ok(Math.abs(s72 - want) < 1e-12, s72 + ' vs ' + want)
  })

  test('units: equal after normalising +0,1, another dimension −0,3, no dimension no penalty', () => {
    const idx = idx0()
    const score = (d, u) => ahspMatch(d, u, idx).find(h => h.a.k === '3.1')?.s ?? 0
    const none = score('Galian biasa', '')
    assert.ok(Math.abs(score('Galian biasa', 'm³') - Math.min(1, none + 0.1)) < 1e-12)
    assert.ok(Math.abs(score('Galian biasa', 'M3') - Math.min(1, none + 0.1)) < 1e-12)
    assert.ok(Math.abs(score('Galian biasa', 'm2') - (none - 0.3)) < 1e-12)
    assert.ok(Math.abs(score('Galian biasa', 'ls') - none) < 1e-12)
  })

  test('fc and fractions reach the analyses written that way; no words, no hits; at most 6', () => {
    const idx = idx0()
    assert.equal(ahspMatch("Beton f'c 25 MPa", 'm3', idx)[0].a.k, '7.3')
    assert.equal(ahspMatch('Pipa PVC 1/2"', "m'", idx)[0].a.k, '8.1')
    assert.deepEqual(ahspMatch('dan / atau', 'm3', idx), [])
    assert.ok(ahspMatch('galian biasa batu beton lapis pipa aspal baja', '', idx).length <= 6)
  })

  test('ties keep the order of first reach; template descriptions add 0,05', () => {
    const list = [A('x1', 'Urugan pasir', 'm3'), A('x2', 'Urugan sirtu', 'm3'), A('x3', 'Urugan tanah', 'm3')]
    const idx = buildIdx(list, {})
    const hits = ahspMatch('urug', '', idx)
    assert.deepEqual(codes(hits), ['x1', 'x2', 'x3'])
    const withTpl = buildIdx(list, { t: { bag: [['Bagian', [['x2', 1, 'Urug sirtu jalan']]]] } })
    assert.equal(ahspMatch('urug', '', withTpl)[0].a.k, 'x2')
  })

  test('a line that names an analysis exactly finds it first, unless the units disagree', () => {
    const list = [A('g18', 'Galian Biasa untuk Pelebaran Jalan', 'm3'), A('g1', 'Galian Biasa', 'm3')]
    // Template texts lengthen the plain analysis and give the other one its bonus, as in the database.
    const tpl = {
      a: { bag: [['B', [['g1', 1, 'Galian tanah biasa saluran samping kiri kanan timbunan buang']]]] },
      b: { bag: [['B', [['g18', 1, 'Galian pelebaran']]]] },
    }
    const idx = buildIdx(list, tpl)
    const hits = ahspMatch('Galian Biasa', 'm3', idx)
    assert.deepEqual(codes(hits), ['g1', 'g18'])
    assert.equal(hits[0].s, 1)
    assert.equal(ahspMatch('Galian biasa', 'm2', idx)[0].a.k, 'g18')
  })

  test('the index is rebuilt when an analysis changes, not only when their number does', () => {
    replaceState({ ahsp: ANALYSES.map(a => ({ ...a })), set: {} })
    const first = ahspIdx()
    assert.equal(ahspIdx(), first)
    S.ahsp[1].n = 'Urugan pilihan'
    const second = ahspIdx()
    assert.notEqual(second, first)
    assert.equal(ahspMatch('urug pilihan', 'm3')[0].a.k, '3.1')
  })
})

describe('work-list rows', () => {
  const rows = [
    ['RENCANA ANGGARAN BIAYA', '', '', ''],
    ['', '', '', ''],
    ['No', 'Uraian Pekerjaan', 'Satuan', 'Volume', 'Kode'],
    ['', 'DIVISI 2. DRAINASE', '', ''],
    ['1', 'Galian untuk selokan drainase', 'm3', '1.250,5', ''],
    ['', 'A. PEKERJAAN TANAH DAN GALIAN', '', ''],
    ['2', 'Galian biasa', 'M3', 150, ''],
    ['3', 'Mobilisasi alat', 'ls', '', ''],
    ['4', 'Jumlah tiang pancang', 'btg', 12, ''],
    ['5', 'Barang tanpa padanan sama sekali', 'bh', 3, ''],
    ['6', 'apa saja', 'm3', '12,5', '7.3'],
    ['7', 'Beton fc 25 MPa', 'm3', 2, '9.99'],
    ['', 'Sub Total', '', 9000],
    ['', 'JUMLAH HARGA', '', 9000],
    ['', 'PPN 11%', '', 990],
    ['', 'Dibulatkan', '', 10000],
  ]

  before(() => replaceState({ ahsp: ANALYSES.map(a => ({ ...a })), rab: [], bag: [], set: {} }))

  test('header row and column guesses', () => {
    const hr = guessHeader(rows)
    assert.equal(hr, 2)
    const c = guessCols(rows, hr)
    assert.deepEqual([c.d, c.u, c.v, c.k], [1, 2, 3, 4])
    assert.equal(c.labels[1], 'B – Uraian Pekerjaan')
    assert.deepEqual(guessCols([['a', 'b']], 5).k, -1)
    assert.equal(guessHeader([['x'], ['y']]), 0)
  })

  test('headings, skipped totals, codes, Indonesian volumes', () => {
    const cols = guessCols(rows, 2)
    const items = readItems(rows, cols, 0.4, idx0())
    assert.deepEqual(
      items.map(i => [i.g, i.n, i.v, i.a?.k ?? null, i.src, i.on]),
      [
        ['Divisi 2. Drainase', 'Galian untuk selokan drainase', 1250.5, '2.1', 'uraian', true],
        ['Pekerjaan Tanah dan Galian', 'Galian biasa', 150, '3.1', 'uraian', true],
        ['Pekerjaan Tanah dan Galian', 'Barang tanpa padanan sama sekali', 3, null, '', false],
        ['Pekerjaan Tanah dan Galian', 'apa saja', 12.5, '7.3', 'kode', true],
        ['Pekerjaan Tanah dan Galian', 'Beton fc 25 MPa', 2, '7.3', 'uraian', true],
      ],
    )
    assert.equal(items[3].s, 1)
    assert.equal(
      summary(items),
      '5 item bervolume dalam 2 kelompok · 4 punya AHSP · 4 akan diimpor · baris kuning perlu dipilih AHSP-nya',
    )
  })

  test('the threshold decides what is taken without asking', () => {
    const r = [
      ['Uraian', 'Sat', 'Vol'],
      ['Galian', 'm3', 1],
    ]
    const c = guessCols(r, 0)
    const loose = readItems(r, c, 0.28, idx0())[0]
    const strict = readItems(r, c, 1.01, idx0())[0]
    assert.ok(loose.a && loose.alt.length > 1)
    assert.equal(strict.a, null)
    assert.equal(strict.alt.length, loose.alt.length)
  })

  test('section names and skip pattern', () => {
    const names = [
      ['DIVISI 2. DRAINASE', 'Divisi 2. Drainase'],
      ['A. PEKERJAAN TANAH DAN GALIAN', 'Pekerjaan Tanah dan Galian'],
      ['IV. PEKERJAAN ASPAL ATAU BETON UNTUK JALAN', 'Pekerjaan Aspal atau Beton untuk Jalan'],
      ['2) Pekerjaan Persiapan', 'Pekerjaan Persiapan'],
      ['B. Ab', ''],
      ['Struktur Atas', 'Struktur Atas'],
    ]
    for (const [t, want] of names) assert.equal(sectionName(t), want, t)
    for (const t of [
      'Sub Total',
      'SUBTOTAL',
      'JUMLAH HARGA',
      'Jumlah tiang pancang',
      'ppn',
      'Grand Total',
      'Terbilang :',
    ])
      assert.ok(SKIPR.test(t), t)
    for (const t of ['Jumlahan', 'Totalan', 'Pengukuran jumlah'].slice(1)) assert.ok(!SKIPR.test(t), t)
  })

  test('adding keeps the bill; sections met by name regardless of case; replacing empties it', () => {
    replaceState({
      ahsp: ANALYSES.map(a => ({ ...a })),
      rab: [{ id: 'r0000001', a: '1.2', v: 1, b: 'b0', u: '' }],
      bag: [
        { id: 'b0', n: 'Umum' },
        { id: 'b1', n: 'PEKERJAAN TANAH DAN GALIAN' },
      ],
      set: {},
    })
    const items = readItems(rows, guessCols(rows, 2), 0.4, buildIdx(S.ahsp, {}))
    assert.equal(applyItems(items, false), 4)
    assert.equal(S.rab.length, 5)
    assert.deepEqual(
      S.bag.map(b => b.n),
      ['Umum', 'PEKERJAAN TANAH DAN GALIAN', 'Divisi 2. Drainase'],
    )
    const tanah = S.rab.filter(r => r.b === 'b1')
    assert.equal(tanah.length, 3)
    assert.deepEqual(S.rab.at(-1).b, S.bag[2].id)
    const galian = S.rab.find(r => r.a === '3.1')
    assert.deepEqual([galian.v, galian.vs, galian.u], [150, 'impor Excel', ''])
    assert.equal(S.rab.find(r => r.a === '2.1').u, 'Galian untuk selokan drainase')
    assert.match(galian.id, /^r[0-9a-z]{7}$/)

    assert.equal(applyItems(items, true), 4)
    assert.equal(S.rab.length, 4)
    assert.deepEqual(
      S.bag.map(b => b.n),
      ['Divisi 2. Drainase', 'Pekerjaan Tanah dan Galian'],
    )
    const none = items.map(i => ({ ...i, on: false }))
    assert.equal(applyItems(none, true), 0)
    assert.equal(S.rab.length, 4, 'nothing chosen changes nothing')
  })
})

describe('price list', () => {
  const HSD = () => [
    { k: 'M01', n: 'Semen Portland', s: 'kg', h: 1000, a: 1 },
    { k: 'M02', n: 'Pasir', s: 'm3', h: 0 },
    { k: 'M03', n: 'Batu kali', s: 'M³', h: 0 },
    { k: 'L01', n: 'Pekerja', s: 'OH', h: 0 },
  ]

  test('scores, units and the lines read', () => {
    const hsd = HSD()
    const idx = priceIdx(hsd)
    assert.equal(bestPrice(idx, 'Semen Portland (PC) 50 kg', 'zak'), null)
    const semen = bestPrice(idx, 'Semen Portland (PC) 50 kg', 'kg')
    assert.equal(semen.i, 0)
    assert.equal(Math.round(semen.s * 100), 67)
    assert.deepEqual(bestPrice(idx, 'Pasir,', 'M3'), { i: 1, s: 1 })
    assert.equal(bestPrice(idx, 'dan a b', 'm3'), null)
    const rows = [
      ['No', 'Uraian', 'Satuan', 'Harga (Rp)'],
      [1, 'Semen Portland', 'kg', 'Rp 1.250.000'],
      [2, 'Pasir', 'm3', '150.000'],
      [3, 'Batu kali', 'm3', 0],
      [4, '', 'm3', 5000],
      [5, 'Pekerja', 'OH', '95.000,50'],
    ]
    const c = guessPriceCols(rows)
    assert.deepEqual([c.hr, c.d, c.u, c.h], [0, 1, 2, 3])
    assert.equal(c.labels[3], '4 – Harga (Rp)')
    const lines = readPrices(rows, c, idx)
    assert.deepEqual(
      lines.map(l => [l.n, l.h, l.b?.i, l.on]),
      [
        ['Semen Portland', 1250000, 0, true],
        ['Pasir', 150000, 1, true],
        ['Pekerja', 95000.5, 3, true],
      ],
    )
    replaceState({ hsd, set: {} })
    lines.push({ n: 'Pasir lagi', u: 'm3', h: 160000, b: { i: 1, s: 1 }, on: true })
    assert.equal(applyPrices(lines, hsd, 'SSH Merauke 2026.xlsx'), 4)
    assert.deepEqual(
      hsd.map(r => [r.h, r.a]),
      [
        [1250000, undefined],
        [160000, undefined],
        [0, undefined],
        [95001, undefined],
      ],
    )
    assert.equal(S.set.sa.M01, 'HSPK/SSH: SSH Merauke 2026')
    buildHM()
  })
})

// One table written the ways estimators receive it. Numbers in the CSV files are
// Indonesian text; the workbooks hold real numbers.
const TABLE = [
  ['Uraian', 'Satuan', 'Harga'],
  ['Semen Portland', 'kg', 1500],
  ['Pasir beton', 'm3', 150000],
  ['Besi beton polos Ø 10', 'kg', 12.5],
  ['Aspal curah', 'kg', 1250.5],
  ['Batu belah (kali)', 'm3', 1250000],
]
const idText = v => (typeof v === 'number' ? new Intl.NumberFormat('id-ID').format(v) : v)
const csv = sep =>
  TABLE.map(r =>
    r
      .map(idText)
      .map(c => (String(c).includes(sep) || (sep === ',' && /,/.test(c)) ? '"' + c + '"' : c))
      .join(sep),
  ).join('\r\n') + '\r\n'

describe('real table files', () => {
  let dir
  const files = {}
  before(() => {
    dir = mkdtempSync(join(tmpdir(), 'tj-imp-'))
    const cp1252 = s => Buffer.from([...s].map(ch => (ch === 'Ø' ? 0xd8 : ch.charCodeAt(0))))
    files['semicolon.csv'] = Buffer.from(csv(';'))
    files['comma.csv'] = Buffer.from(csv(','))
    files['bom.csv'] = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(csv(';'))])
    files['win1252.csv'] = cp1252(csv(';'))
    const wb = X.utils.book_new()
    X.utils.book_append_sheet(wb, X.utils.aoa_to_sheet([['Daftar harga']]), 'Catatan')
    X.utils.book_append_sheet(wb, X.utils.aoa_to_sheet(TABLE), 'SSH 2026')
    files['sheetjs.xlsx'] = Buffer.from(X.write(wb, { type: 'buffer', bookType: 'xlsx' }))
    files['sheetjs.xls'] = Buffer.from(X.write(wb, { type: 'buffer', bookType: 'biff8' }))
    const src = join(dir, 'src')
    mkdirSync(src)
    writeFileSync(join(src, 'office.xlsx'), files['sheetjs.xlsx'])
    const profile = join(dir, 'profile')
    for (const [to, ext] of [
      ['xlsx', 'xlsx'],
      ['xls:MS Excel 97', 'xls'],
    ]) {
      const out = join(dir, ext)
      execFileSync(
        'soffice',
        [
          '-env:UserInstallation=file://' + profile,
          '--headless',
          '--norestore',
          '--convert-to',
          to,
          '--outdir',
          out,
          join(src, 'office.xlsx'),
        ],
        { stdio: 'pipe', timeout: LONG_WAIT_MS, env: { ...process.env, HOME: profile } },
      )
      files['office.' + ext] = readFileSync(join(out, 'office.' + ext))
    }
  })

  test('every format gives the same lines and prices', () => {
    const hsd = [
      { k: 'M1', n: 'Semen Portland', s: 'kg' },
      { k: 'M2', n: 'Pasir beton', s: 'm3' },
      { k: 'M3', n: 'Besi beton polos Ø 10', s: 'kg' },
      { k: 'M4', n: 'Aspal curah', s: 'kg' },
      { k: 'M5', n: 'Batu belah (kali)', s: 'm3' },
    ]
    const idx = priceIdx(hsd)
    for (const [name, bytes] of Object.entries(files)) {
      const wb = readBook(X, new Uint8Array(bytes), name)
      const sheet = wb.SheetNames.includes('SSH 2026') ? 'SSH 2026' : wb.SheetNames[0]
      const rows = sheetRows(X, wb, sheet)
      const lines = readPrices(rows, guessPriceCols(rows), idx)
      assert.deepEqual(
        lines.map(l => [l.n, l.u, l.h, l.b?.i]),
        TABLE.slice(1).map((r, i) => [r[0], r[1], r[2], i]),
        name,
      )
    }
  })

  test('CSV text: BOM dropped, Windows-1252 read, default SheetJS numbers would be wrong', () => {
    assert.ok(!csvText(files['bom.csv']).startsWith('\ufeff'))
    assert.ok(csvText(files['win1252.csv']).includes('Ø 10'))
    const naive = X.read(csv(';'), { type: 'string' })
    const bad = X.utils.sheet_to_json(naive.Sheets[naive.SheetNames[0]], { header: 1, raw: true })
    assert.notEqual(bad[2][2], 150000, 'the default reader mangles Indonesian numbers')
    assert.throws(() => readBook(X, new Uint8Array(0), 'x.csv'))
  })
})

describe('applying a work list', () => {
  const items = () => [
    {
      g: 'Tanah',
      n: 'Galian biasa',
      u: 'm3',
      v: 10.123456,
      a: ANALYSES[1],
      s: 0.9,
      alt: [],
      on: true,
      src: 'uraian',
    },
    { g: 'Tanah', n: 'Lain', u: 'm3', v: 2, a: null, s: 0, alt: [], on: false, src: '' },
  ]
  const fresh = () =>
    replaceState({
      ahsp: ANALYSES.map(a => ({ ...a })),
      rab: [{ id: 'r0000001', a: '1.2', v: 1, b: 'b0', u: '' }],
      bag: [{ id: 'b0', n: 'Umum' }],
      set: {},
    })

  test('replace stores the version first; a failed version stops the replacement', async () => {
    fresh()
    const kinds = []
    const ok = await importItems(items(), true, async (kind, label) => {
      kinds.push([kind, label, S.rab.length])
    })
    assert.deepEqual(ok, { n: 1 })
    assert.deepEqual(kinds, [['impor', 'Otomatis sebelum impor RAB dari Excel', 1]])
    assert.deepEqual(
      S.rab.map(r => [r.a, r.v]),
      [['3.1', 10.1235]],
    )
    assert.equal(importedText(1, 2), '1 pekerjaan diimpor, 1 baris dilewati. Periksa tab Validasi & audit.')
    assert.equal(importedText(2, 2), '2 pekerjaan diimpor. Periksa tab Validasi & audit.')

    fresh()
    const failed = await importItems(items(), true, async () => {
      throw new Error('IndexedDB penuh')
    })
    assert.match(failed.err, /tidak bisa disimpan/)
    assert.deepEqual(
      S.rab.map(r => r.a),
      ['1.2'],
      'the old bill stays',
    )
  })

  test('nothing chosen: the message, no version, no change', async () => {
    fresh()
    let asked = false
    const none = items().map(i => ({ ...i, on: false }))
    const res = await importItems(none, true, async () => (asked = true))
    assert.deepEqual([res.err, asked, S.rab.length], ['Belum ada item yang dipilih.', false, 1])
  })
})
