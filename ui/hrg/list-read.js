// A price-list file or pasted text as rows of cells, read in the list worker
// (list-job.js). A sheet gives only the cells it holds: each row is a sparse
// array, so one stray cell in column XFD costs one cell, not 16.384 of them.
// No DOM: node's tests run it with the library from node_modules.

import { csvText } from '../legacy/imp/sheet.js'
import { unpackedSize } from '../legacy/imp/zip-size.js'
import { rowsFromText } from './hrg-core.js'

// Excel's own row limit: no sheet holds more, and no price list comes near it.
export const MAX_ROWS = 1048576
// All parts of a workbook once unpacked. A list of 300.000 rows is about 70 MB;
// the library needs some ten times that in memory.
export const MAX_UNPACKED = 160 * 1024 * 1024

export const NOT_BOOK =
  'File ini bukan buku kerja Excel (.xlsx) yang utuh: mungkin rusak, terpotong atau berformat lain. Buka di Excel, simpan ulang sebagai .xlsx, lalu coba lagi.'
export const OLE_BOOK =
  'File ini buku kerja Excel lama (.xls) atau terkunci kata sandi. Simpan ulang sebagai .xlsx tanpa kata sandi, lalu coba lagi.'
export const NO_SHEET = 'Buku kerja ini tidak berisi lembar kerja.'

export { unpackedSize }

// A failure whose text is meant for the user as it stands; `detail` keeps the
// library's own text for the diagnostic log.
export class ListError extends Error {
  constructor(text, detail = '') {
    super(text)
    this.detail = detail
  }
}

const mb = n => Math.round(n / (1024 * 1024)).toLocaleString('id-ID')

function tooManyRows(n) {
  if (n > MAX_ROWS)
    throw new ListError(
      `Daftar berisi lebih dari ${MAX_ROWS.toLocaleString('id-ID')} baris, melebihi batas satu lembar Excel.`,
    )
}

// A cell as the list sees it: numbers stay numbers, a formula gives its cached
// result, rich text its text; an error value counts as empty.
const cellValue = c =>
  !c || c.t === 'e' || c.t === 'z' || c.v == null ? '' : typeof c.v === 'number' ? c.v : String(c.v)

// Rows of a sheet in the library's dense form, only the cells it holds; rows
// without any value are left out.
export function sheetRows(ws, progress = () => {}) {
  const data = ws?.['!data'] || []
  tooManyRows(data.length)
  const rows = []
  for (let r = 0; r < data.length; r++) {
    const src = data[r]
    if (!src) continue
    const row = []
    let any = false
    for (const k of Object.keys(src)) {
      const v = cellValue(src[k])
      row[k] = v
      if (v !== '') any = true
    }
    if (any) rows.push(row)
    if (r % 50000 === 49999)
      progress('Membaca baris ' + (r + 1).toLocaleString('id-ID') + '…', r / data.length)
  }
  return rows
}

const isZip = b => b.length >= 4 && b[0] === 0x50 && b[1] === 0x4b
const isOle = b => b.length >= 4 && b[0] === 0xd0 && b[1] === 0xcf && b[2] === 0x11 && b[3] === 0xe0

// The first sheet of an .xlsx. X: the spreadsheet library (SheetJS).
export function readBook(X, bytes, progress = () => {}) {
  if (isOle(bytes)) throw new ListError(OLE_BOOK)
  const size = isZip(bytes) ? unpackedSize(bytes) : -1
  if (size < 0) throw new ListError(NOT_BOOK)
  if (size > MAX_UNPACKED)
    throw new ListError(
      `Isi buku kerja ini ${Number.isFinite(size) ? mb(size) + ' MB' : 'lebih dari 4 GB'} setelah dibuka, melebihi batas ${mb(MAX_UNPACKED)} MB. Simpan daftar harga sebagai CSV atau bagi menjadi beberapa file.`,
    )
  progress('Membuka buku kerja…', null)
  let wb
  try {
    wb = X.read(bytes, {
      type: 'array',
      dense: true,
      sheets: 0,
      cellFormula: false,
      cellHTML: false,
      cellNF: false,
      cellStyles: false,
      cellText: false,
    })
  } catch (e) {
    throw new ListError(NOT_BOOK, String(e?.message ?? e))
  }
  const ws = wb?.Sheets?.[wb.SheetNames?.[0]]
  if (!ws) throw new ListError(NO_SHEET)
  return sheetRows(ws, progress)
}

// A text list: UTF-8, UTF-16 by its mark, otherwise Windows-1252.
export function readText(text) {
  const rows = rowsFromText(typeof text === 'string' ? text : csvText(text))
  tooManyRows(rows.length)
  return rows
}
