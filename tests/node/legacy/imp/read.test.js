// The estimator's imports reading table files: only the cells a sheet holds, however far
// right a stray one lies; ordinary files as the library's own rows give them; files and
// sheets beyond what the page can hold refused in Indonesian before they are read.
import { test, describe } from 'node:test'
import assert from 'node:assert/strict'
import * as X from '@e965/xlsx'

import {
  readBook,
  sheetRows,
  usedCols,
  ReadError,
  READ_FAIL,
  MAX_ROWS,
  MAX_UNPACKED,
} from '../../../../ui/legacy/imp/sheet.js'
import { openTable, openSheet } from '../../../../ui/legacy/imp/load.js'
import { LOAD_FAIL } from '../../../../ui/legacy/xlsx/load.js'
import { guessPriceCols, priceIdx, readPrices } from '../../../../ui/legacy/imp/prices.js'
import { guessCols, guessHeader, readItems } from '../../../../ui/legacy/imp/worklist.js'
import { buildIdx } from '../../../../ui/legacy/imp/match.js'
import { book, bombBook, notABook, strayColumnBook } from '../../fixtures/price-books.js'

const rowsOf = (bytes, name, sheet) => {
  const wb = readBook(X, bytes, name)
  return sheetRows(X, wb, sheet ?? wb.SheetNames[0])
}

// The rows as the whole range gave them before: every place of the range, empty ones "".
function rangeRows(bytes, name, sheet) {
  const text = !/\.(xlsx?|xlsb|ods)$/.test(name)
  const wb = text
    ? X.read(new TextDecoder().decode(bytes), { type: 'string', raw: true })
    : X.read(bytes, { type: 'array' })
  return X.utils.sheet_to_json(wb.Sheets[sheet ?? wb.SheetNames[0]], {
    header: 1,
    defval: '',
    raw: true,
    blankrows: true,
  })
}

// Rows compared by what the imports read of them: a missing place is "", and trailing
// empty places and rows say nothing.
function asRead(rows) {
  const out = []
  for (let r = 0; r < rows.length; r++) {
    const row = Array.from(rows[r] || [], c => (c === undefined ? '' : c))
    while (row.length && row.at(-1) === '') row.pop()
    out.push(row)
  }
  while (out.length && !out.at(-1).length) out.pop()
  return out
}

describe('only the cells a sheet holds', () => {
  const PRICE = [0, 1, 2]
  const plain = n => {
    const aoa = []
    for (let r = 0; r < n; r++) aoa.push(['Pasir ' + r, 'm3', 250000])
    return book(aoa)
  }

  test('6.000 rows with a stray cell in column XFD: four places a row, four columns on offer, the same lines', () => {
    const rows = rowsOf(strayColumnBook(6000), 'ssh.xlsx')
    assert.equal(rows.length, 6000)
    assert.deepEqual(Object.keys(rows[0]), ['0', '1', '2', '16383'])
    assert.deepEqual(rows[5999].slice(0, 3), ['Pasir 5999', 'm3', 250000])
    assert.equal(rows[5999][16383], 'x', 'the stray cell keeps its column')
    assert.deepEqual(usedCols(rows), [0, 1, 2, 16383])

    const p = guessPriceCols(rows)
    assert.deepEqual(
      p.used.map(c => p.labels[c]),
      ['1 – Pasir 0', '2 – m3', '3 – 250000', '16384 – x'],
    )
    assert.equal(p.width, 16384)
    const w = guessCols(rows, guessHeader(rows))
    assert.deepEqual(
      w.used.map(c => w.labels[c]),
      ['A – Pasir 0', 'B – m3', 'C – 250000', 'XFD – x'],
    )

    // What the imports make of it is what they make of the list without the stray cell.
    const clean = rowsOf(plain(6000), 'ssh.xlsx')
    const hsd = [{ k: 'M1', n: 'Pasir', s: 'm3' }]
    const [d, u, h] = PRICE
    const lines = rs => readPrices(rs, { d, u, h }, priceIdx(hsd)).map(l => [l.n, l.h, l.b?.i])
    assert.deepEqual(lines(rows), lines(clean))
    assert.equal(lines(rows).length, 6000)
    const idx = buildIdx([{ k: '1', n: 'Pasir urug', s: 'm3', c: [] }], {})
    const items = rs => readItems(rs, { hr: -1, d, u, v: h, k: -1 }, 0.4, idx).map(i => [i.n, i.v, i.a?.k])
    assert.deepEqual(items(rows), items(clean))
  })

  test('a column that holds nothing is not offered; the first column on offer is the fallback', () => {
    const row = cells => cells.reduce((r, [c, v]) => ((r[c] = v), r), [])
    const rows = [
      row([
        [1, 'Barang'],
        [3, 'Rp'],
      ]),
      row([
        [1, 'Pasir'],
        [3, 1000],
      ]),
    ]
    rows[3] = row([
      [1, 'Semen'],
      [3, 2000],
    ])
    const p = guessPriceCols(rows)
    assert.deepEqual(p.used, [1, 3])
    assert.deepEqual([p.hr, p.d, p.u, p.h], [0, 1, 1, 3])
    const w = guessCols(rows, 0)
    assert.deepEqual([w.used, w.d, w.u, w.v, w.k], [[1, 3], 1, 1, 1, -1])
    assert.equal(w.width, 4)
    assert.deepEqual(guessCols([], 0).used, [])
  })
})

describe('ordinary files read as the whole range gave them', () => {
  // Typed cells, an error, a formula's cached result, an empty row and column, a range
  // that starts at B3, and a second sheet.
  function typedBook() {
    const ws = X.utils.aoa_to_sheet(
      [
        ['Uraian', 'Sat', 'Harga', 'Tanggal', 'Ada', '', 'Catatan'],
        ['Semen', 'kg', 1500.5, new Date(2026, 0, 15), true, null, ''],
        [],
        [null, 'x', null, '', false],
        ['Pasir', 'm3', '150.000', null, null, null, 'akhir'],
      ],
      { origin: 'B3', cellDates: true },
    )
    ws.G4 = { t: 'e', v: 0x07 }
    ws.H6 = { t: 'e', v: 0x00 }
    ws.F6 = { t: 'n', v: 3, f: 'D4*2' }
    ws['!ref'] = 'B3:J9'
    const wb = X.utils.book_new()
    X.utils.book_append_sheet(wb, ws, 'Harga')
    X.utils.book_append_sheet(wb, X.utils.aoa_to_sheet([['Catatan'], [1, 2, 3]]), 'Lain')
    return wb
  }
  const enc = s => new TextEncoder().encode(s)
  const cases = [
    ...['xlsx', 'biff8', 'xlsb', 'ods'].flatMap(t =>
      ['Harga', 'Lain'].map(sheet => [
        `${t} ${sheet}`,
        new Uint8Array(X.write(typedBook(), { type: 'array', bookType: t })),
        'daftar.' + (t === 'biff8' ? 'xls' : t),
        sheet,
      ]),
    ),
    ['csv ;', enc('Uraian;Sat;Harga;;\r\n;;x\r\n\r\nPasir;m3;150.000\r\n;;\r\n'), 'daftar.csv'],
    ['csv ,', enc('Uraian,Harga\n"Semen, 50 kg","1.250,5"\n,,,,\n'), 'daftar.csv'],
    ['tsv', enc('a\tb\t\t\nc\n'), 'daftar.txt'],
  ]

  for (const [what, bytes, name, sheet] of cases)
    test(what, () => {
      const got = rowsOf(bytes, name, sheet)
      assert.deepEqual(asRead(got), asRead(rangeRows(bytes, name, sheet)))
    })

  test('numbers stay numbers, dates as the library gives them, text untouched', () => {
    const bytes = new Uint8Array(X.write(typedBook(), { type: 'array', bookType: 'xlsx' }))
    const rows = rowsOf(bytes, 'daftar.xlsx', 'Harga')
    assert.deepEqual(rows[1].slice(0, 5), ['Semen', 'kg', 1500.5, 46037, true])
    assert.equal(rows[4][2], '150.000')
    assert.equal(rows[2], undefined, 'an empty row is a hole')
  })
})

describe('refused in Indonesian', () => {
  // A reader that must not be reached: the refusal comes before the file is unpacked.
  const untouched = {
    read() {
      throw new Error('the reader was asked')
    },
  }
  const refused = (fn, pattern) =>
    assert.throws(fn, e => {
      assert.ok(e instanceof ReadError, String(e))
      assert.ok(e.message.startsWith(READ_FAIL), e.message)
      assert.match(e.message, pattern)
      return true
    })

  test('files too large to unpack, too many cells of text, an empty file', () => {
    refused(
      () => readBook(untouched, bombBook(200), 'bom.xlsx'),
      /^File tidak bisa dibaca\. Isinya 200 MB setelah dibuka, melebihi batas 64 MB\./,
    )
    refused(
      () => readBook(untouched, new Uint8Array(MAX_UNPACKED + 1), 'besar.csv'),
      /melebihi batas 64 MB\. Hapus baris dan kolom yang tidak dipakai/,
    )
    refused(
      () => readBook(untouched, new TextEncoder().encode(';'.repeat(4000001)), 'titik-koma.csv'),
      /terlalu banyak untuk dibaca/,
    )
    refused(() => readBook(untouched, new Uint8Array(0), 'kosong.csv'), /File ini kosong\./)
  })

  test('a sheet beyond its cells or Excel’s rows; a file that is no table', () => {
    const wb = readBook(
      X,
      book([['Uraian', 'Harga'], ...Array.from({ length: 60 }, (_, i) => ['Pasir', i])]),
      'a.xlsx',
    )
    assert.equal(sheetRows(X, wb, 'SSH', 122).length, 61)
    refused(
      () => sheetRows(X, wb, 'SSH', 121),
      /^File tidak bisa dibaca\. Lembar "SSH" berisi lebih dari 121 sel terisi\./,
    )

    const data = []
    data[MAX_ROWS] = [{ t: 's', v: 'x' }]
    const tall = { SheetNames: ['T'], Sheets: { T: { '!ref': 'A1:A1048577', '!data': data } } }
    refused(() => sheetRows(X, tall, 'T'), /Lembar "T" berisi lebih dari 1\.048\.576 baris\./)

    assert.throws(
      () => readBook(X, notABook(), 'bukan.xlsx'),
      e => e instanceof ReadError && e.message === READ_FAIL && e.detail.length > 0,
    )
  })

  test('the dialogs are told the text, never the reader’s own', async () => {
    const file = (bytes, name) => ({ name, arrayBuffer: async () => bytes.buffer })
    const XLSX = async () => X
    const got = await openTable(file(strayColumnBook(50), 'ssh.xlsx'), XLSX)
    assert.deepEqual([got.sheet, got.rows.length, Object.keys(got.rows[0]).length], ['SSH', 50, 4])
    assert.deepEqual(await openTable(file(notABook(), 'x.xlsx'), XLSX), { err: READ_FAIL })
    assert.deepEqual(
      await openTable(file(new Uint8Array(4), 'x.csv'), async () => {
        throw new Error('404')
      }),
      { err: LOAD_FAIL },
    )
    const lost = { name: 'hilang.xlsx', arrayBuffer: () => Promise.reject(new Error('NotReadableError')) }
    assert.deepEqual(await openTable(lost, XLSX), { err: READ_FAIL })
    const broken = { SheetNames: ['B'], Sheets: { B: { '!ref': 'A1', '!data': [[{ t: '?', v: 1 }]] } } }
    assert.deepEqual(openSheet(X, broken, 'B'), { err: READ_FAIL })
    assert.deepEqual(Object.keys(openSheet(X, got.wb, 'SSH')), ['rows'])
  })
})
