// Reading price lists as the list worker does: only the cells a sheet holds,
// crafted and damaged workbooks refused in Indonesian, text in the encodings
// spreadsheets save, and a failed read that leaves the list read before.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import * as X from '@e965/xlsx'

import { guessCols, itemsFrom } from '../../../ui/hrg/hrg-core.js'
import {
  ListError,
  MAX_UNPACKED,
  NOT_BOOK,
  OLE_BOOK,
  readBook,
  readText,
  unpackedSize,
} from '../../../ui/hrg/list-read.js'
import { NO_LIST, createListJob } from '../../../ui/hrg/list-job.js'
import { book, notABook, strayColumnBook } from '../fixtures/price-books.js'

const listBook = () =>
  book([
    ['Uraian', 'Satuan', 'Harga'],
    ['Pasir urug', 'm3', 250000],
    ['Paku', 'kg', 1.234],
  ])

test('a sheet gives only the cells it holds, however far right they lie', () => {
  const rows = readBook(X, strayColumnBook())
  assert.equal(rows.length, 6000)
  assert.deepEqual(Object.keys(rows[0]), ['0', '1', '2', '16383'])
  assert.equal(rows[0].length, 16384, 'the stray cell keeps its column')
  const cols = guessCols(rows)
  assert.deepEqual([cols.n, cols.s, cols.h], [0, 1, 2])
  const items = itemsFrom(rows, cols)
  assert.equal(items.length, 6000)
  assert.deepEqual(items[5999], { i: 5999, kode: '', n: 'Pasir 5999', s: 'm3', h: 250000 })
})

test('numbers of a sheet stay numbers: 1,234 is not read as 1.234', () => {
  const rows = readBook(X, listBook())
  const items = itemsFrom(rows, guessCols(rows))
  assert.deepEqual(
    items.map(it => it.h),
    [250000, 1.234],
  )
})

test('damaged, foreign and crafted workbooks are refused in Indonesian, before the library unpacks them', () => {
  const good = listBook()
  // The stated unpacked size of the first entry raised to 200 MB, as a zip bomb states it.
  const bomb = good.slice()
  const dv = new DataView(bomb.buffer)
  for (let i = 0; i < bomb.length - 4; i++)
    if (dv.getUint32(i, true) === 0x02014b50) {
      dv.setUint32(i + 24, 200 * 1024 * 1024, true)
      break
    }
  assert.ok(unpackedSize(bomb) > MAX_UNPACKED)
  const ole = new Uint8Array(600)
  ole.set([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1])
  const cases = [
    ['truncated', good.slice(0, good.length >> 1), NOT_BOOK],
    ['no zip at all', new TextEncoder().encode('Uraian;Harga\nPasir;1000'), NOT_BOOK],
    ['empty', new Uint8Array(0), NOT_BOOK],
    ['old binary workbook or encrypted', ole, OLE_BOOK],
    ['zip bomb', bomb, /^Isi buku kerja ini 200 MB setelah dibuka, melebihi batas 160 MB\./],
  ]
  const untouched = { read: () => assert.fail('the library must not see it') }
  for (const [what, bytes, want] of cases) {
    assert.throws(
      () => readBook(untouched, bytes),
      e => e instanceof ListError && (typeof want === 'string' ? e.message === want : want.test(e.message)),
      what,
    )
  }
  // A sound zip that holds no workbook: the library's English text goes to
  // the log only.
  try {
    readBook(X, notABook())
    assert.fail('read')
  } catch (e) {
    assert.ok(e instanceof ListError, String(e))
    assert.equal(e.message, NOT_BOOK)
    assert.match(e.detail, /zip/i, 'the library text is kept')
  }
})

test('text lists read in UTF-8, UTF-16 by its mark, and Windows-1252 otherwise', () => {
  const text = 'Uraian;Satuan;Harga\nSemen portland ½ zak;zak;65.000'
  const want = [
    ['Uraian', 'Satuan', 'Harga'],
    ['Semen portland ½ zak', 'zak', '65.000'],
  ]
  const utf16 = s => {
    const b = new Uint8Array(2 + s.length * 2)
    b.set([0xff, 0xfe])
    for (let i = 0; i < s.length; i++) b[2 + 2 * i] = s.charCodeAt(i) & 0xff
    return b
  }
  const cases = [
    ['UTF-8', new TextEncoder().encode(text)],
    ['UTF-8 with its mark', new Uint8Array([0xef, 0xbb, 0xbf, ...new TextEncoder().encode(text)])],
    ['Windows-1252', Uint8Array.from(text, ch => ch.charCodeAt(0))],
    ['UTF-16 with its mark', utf16(text)],
  ]
  for (const [what, bytes] of cases) assert.deepEqual(readText(bytes), want, what)
  assert.deepEqual(readText(text), want, 'pasted text')
})

test('the worker job keeps the list it read; a failed read leaves it, and matches again on request', async () => {
  const run = createListJob(() => import('@e965/xlsx'))
  const got = []
  const post = m => got.push(m)
  const bases = [{ k: 'M.01', n: 'Pasir urug', s: 'm3', h: 100000 }]
  const last = () => got.filter(m => m.t !== 'progress').pop()

  await run({ t: 'remap', id: 1, cols: {}, bases }, post)
  assert.deepEqual([last().t, last().msg], ['error', NO_LIST])

  const bytes = strayColumnBook()
  await run({ t: 'read', id: 2, bytes: bytes.buffer, book: true, bases }, post)
  const read = last()
  assert.equal(read.t, 'done', read.msg)
  assert.equal(read.id, 2)
  assert.equal(read.rows, 6000)
  assert.equal(read.count, 6000)
  assert.deepEqual(read.used, [0, 1, 2, 16383])
  assert.equal(read.head[0], 'Pasir 0')
  assert.ok(read.suggestions[0].c.length > 0)
  assert.ok(
    got.some(m => m.id === 2 && m.t === 'progress' && /^Mencocokkan dengan komponen AHSP/.test(m.text)),
    'progress while matching',
  )
  // Only the items the candidates name travel to the page.
  assert.equal(read.items, undefined)

  await run({ t: 'read', id: 3, bytes: new Uint8Array([1, 2, 3]).buffer, book: true, bases }, post)
  assert.deepEqual([last().t, last().msg], ['error', NOT_BOOK])

  await run({ t: 'remap', id: 4, cols: { ...read.cols, h: -1 }, bases }, post)
  assert.deepEqual([last().t, last().count], ['done', 0])
  await run({ t: 'remap', id: 5, cols: read.cols, bases }, post)
  assert.deepEqual([last().t, last().count], ['done', 6000], 'the list of the good read is still there')

  await run({ t: 'read', id: 6, text: 'Uraian;Satuan;Harga\nPasir urug;m3;250.000', bases }, post)
  assert.equal(last().count, 1)
  assert.equal(last().choices.get('M.01').on, true)
})
