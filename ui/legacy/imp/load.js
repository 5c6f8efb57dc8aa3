// A chosen file as a workbook and the rows of its first sheet, with the failures the user
// is told apart: the reader missing, the file unreadable, a sheet too large to read here.

import { loadXLSX, LOAD_FAIL } from '../xlsx/load.js'
import { toast } from '../kit/toast.js'
import { readBook, sheetRows, ReadError, READ_FAIL } from './sheet.js'

export { READ_FAIL }

const LONG_MS = 9000

const failed = e => ({ err: e instanceof ReadError ? e.message : READ_FAIL })

// Lets the page draw what it was just given (a "reading" note) before the reader holds it.
const drawn = () =>
  new Promise(resolve => {
    setTimeout(resolve, 100)
    globalThis.requestAnimationFrame?.(() => setTimeout(resolve, 0))
  })

// → {X, wb, sheet, rows} or {err}.
export async function openTable(file, load = loadXLSX) {
  let X
  try {
    X = await load()
  } catch {
    return { err: LOAD_FAIL }
  }
  try {
    const bytes = new Uint8Array(await file.arrayBuffer())
    await drawn()
    const wb = readBook(X, bytes, file.name)
    const sheet = wb.SheetNames[0]
    return { X, wb, sheet, rows: sheetRows(X, wb, sheet) }
  } catch (e) {
    return failed(e)
  }
}

// → {rows} or {err}: another sheet of the workbook read.
export function openSheet(X, wb, sheet) {
  try {
    return { rows: sheetRows(X, wb, sheet) }
  } catch (e) {
    return failed(e)
  }
}

// A failure with its reason stays long enough to be read.
export const tellFail = err => toast(err, err.length > READ_FAIL.length + 10 ? LONG_MS : undefined)

export const readingNote = name => 'Membaca ' + name + '…'
