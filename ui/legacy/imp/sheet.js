// A chosen table file as rows of cells. Workbooks keep their typed cells; a CSV is read as
// text so "150.000" or "12,5" reach the Indonesian number readers untouched.

import { unpackedSize } from './zip-size.js'

const isZip = b => b[0] === 0x50 && b[1] === 0x4b
const isOle = b => b[0] === 0xd0 && b[1] === 0xcf && b[2] === 0x11 && b[3] === 0xe0

// UTF-8 (with or without BOM), UTF-16 by its BOM, otherwise Windows-1252, which is what
// Excel writes "CSV" in on Indonesian Windows.
export function csvText(bytes) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes)
  let text
  if (b[0] === 0xff && b[1] === 0xfe) text = new TextDecoder('utf-16le').decode(b)
  else if (b[0] === 0xfe && b[1] === 0xff) text = new TextDecoder('utf-16be').decode(b)
  else
    try {
      text = new TextDecoder('utf-8', { fatal: true }).decode(b)
    } catch {
      text = new TextDecoder('windows-1252').decode(b)
    }
  return text.startsWith('\ufeff') ? text.slice(1) : text
}

// What the page reads in its own thread. A list of 100.000 rows of four columns is about
// 20 MB once unpacked and 400.000 cells; the reader needs several times the unpacked size
// in memory, and a page that runs out of it dies with the estimate.
export const MAX_UNPACKED = 64 * 1024 * 1024
export const MAX_CELLS = 2000000
// Excel's own row limit.
export const MAX_ROWS = 1048576

export const READ_FAIL = 'File tidak bisa dibaca.'

// A file refused or failed: `message` is the Indonesian text the user is shown,
// `detail` the reader's own text, if any.
export class ReadError extends Error {
  constructor(reason = '', detail = '') {
    super(reason ? READ_FAIL + ' ' + reason : READ_FAIL)
    this.detail = detail
  }
}

const id = n => n.toLocaleString('id-ID')
const mb = n => id(Math.round(n / (1024 * 1024))) + ' MB'
const SPLIT =
  'Hapus baris dan kolom yang tidak dipakai atau bagi daftar menjadi beberapa file, lalu coba lagi.'

function tooLarge(size, packed) {
  if (size > MAX_UNPACKED)
    throw new ReadError(
      `Isinya ${Number.isFinite(size) ? mb(size) : 'lebih dari 4 GB'}${packed ? ' setelah dibuka' : ''}, melebihi batas ${mb(MAX_UNPACKED)}. ${SPLIT}`,
    )
}

// More than the cells a text can hold: every separator and line break ends one. Twice
// the bound, as decimal commas and commas in descriptions count too; sheetRows counts
// exactly.
function textCells(text) {
  let n = 1
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i)
    if (c === 59 || c === 44 || c === 9 || c === 10) n++
  }
  return n
}

// The rows use cached values only: no formula text, display text or markup is built.
const FAST = { dense: true, cellFormula: false, cellHTML: false, cellText: false }

// X: the spreadsheet reader (SheetJS). Sheets are read dense: each row holds only the
// cells the file has, so a stray cell far to the right costs one cell. Throws ReadError.
export function readBook(X, bytes, name = '') {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes)
  if (!b.length) throw new ReadError('File ini kosong.')
  const zip = isZip(b)
  // an archive without a readable directory is left to the reader, which refuses it
  tooLarge(zip ? unpackedSize(b) : b.length, zip)
  const binary = zip || isOle(b) || /\.xlsx?$/i.test(name)
  const text = binary ? '' : csvText(b)
  if (textCells(text) > 2 * MAX_CELLS)
    throw new ReadError('Isinya terlalu banyak untuk dibaca di sini. ' + SPLIT)
  let wb
  try {
    wb = binary ? X.read(b, { type: 'array', ...FAST }) : X.read(text, { type: 'string', raw: true, ...FAST })
  } catch (e) {
    throw new ReadError('', String(e?.message ?? e))
  }
  if (!wb || !wb.SheetNames || !wb.SheetNames.length)
    throw new ReadError('Tidak ada lembar kerja di dalamnya.')
  return wb
}

// What an empty place of a row reads as.
const EMPTY = ''
const AS_ROWS = { header: 1, defval: EMPTY, raw: true, blankrows: true }

// A cell as the library's own rows give it (empty as "", values raw, an error as "" or
// null); undefined where the library leaves the place out. Dates take the library's road.
function cellValue(X, c) {
  if (c == null || c.t === undefined) return EMPTY
  switch (c.t) {
    case 'z':
      return c.v == null ? EMPTY : undefined
    case 'e':
      return c.v == 0 ? null : EMPTY
    case 's':
    case 'b':
    case 'n':
      if (!c.z || !X.SSF.is_date(c.z)) return c.v == null ? EMPTY : c.v
  }
  return X.utils.sheet_to_json({ '!ref': 'A1', A1: c }, AS_ROWS)[0]?.[0]
}

// Rows of the sheet from the first row of its range, values raw (numbers stay numbers):
// each row an array holding only the places the file has a cell in, so a place without
// one reads as undefined (treat it as ""), and a row without cells is left out (a hole).
// The work is bounded by the cells that exist, never by the range a file claims.
export function sheetRows(X, wb, sheet, maxCells = MAX_CELLS) {
  const ws = wb.Sheets[sheet]
  if (!ws || ws['!ref'] == null) return []
  const data = ws['!data'] || []
  const r = X.utils.decode_range(ws['!ref'])
  const last = Math.min(r.e.r, data.length - 1)
  if (last - r.s.r + 1 > MAX_ROWS)
    throw new ReadError(`Lembar "${sheet}" berisi lebih dari ${id(MAX_ROWS)} baris. ${SPLIT}`)
  const rows = []
  let cells = 0
  for (let R = Math.max(0, r.s.r); R <= last; R++) {
    const src = data[R]
    if (!src) continue
    const row = []
    for (const k of Object.keys(src)) {
      const C = +k
      if (C < r.s.c || C > r.e.c || src[C] == null) continue
      if (++cells > maxCells)
        throw new ReadError(`Lembar "${sheet}" berisi lebih dari ${id(maxCells)} sel terisi. ${SPLIT}`)
      const v = cellValue(X, src[C])
      if (v !== undefined) row[C - r.s.c] = v
    }
    rows[R - r.s.r] = row
  }
  return rows
}

// Rows may be as long as the sheet is wide with a few cells in them: read them by their
// cells, never by their length.

// The column of the first cell of `row` matching `re`; -1 when none does.
export function firstCell(row, re) {
  for (const k of Object.keys(row || [])) if (re.test(String(row[k] ?? ''))) return +k
  return -1
}

export const cellsOf = row => (row ? Object.values(row) : [])

// Every column that holds a cell in some row, in order.
export function usedCols(rows) {
  const used = new Set()
  for (const row of rows) if (row) for (const k of Object.keys(row)) used.add(+k)
  return [...used].sort((a, b) => a - b)
}

// Spreadsheet column letters: A … Z, AA, AB, …
export function colLetter(i) {
  let n = Math.max(0, Math.floor(i)) + 1,
    s = ''
  while (n > 0) {
    const r = (n - 1) % 26
    s = String.fromCharCode(65 + r) + s
    n = Math.floor((n - 1) / 26)
  }
  return s
}

export const cellText = c => String(c ?? '').trim()

// "harga-ssh-2026.xlsx" → "harga-ssh-2026".
export const baseName = name => String(name ?? '').replace(/\.(xlsx|xls|csv)$/i, '')
