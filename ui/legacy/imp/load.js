// A chosen file as a workbook, with the two failures the user is told apart.

import { loadXLSX, LOAD_FAIL } from '../xlsx/load.js'
import { readBook } from './sheet.js'

export const READ_FAIL = 'File tidak bisa dibaca.'

// → {X, wb} or {err}: the reader missing or the file unreadable.
export async function openTable(file, load = loadXLSX) {
  let X
  try {
    X = await load()
  } catch {
    return { err: LOAD_FAIL }
  }
  try {
    return { X, wb: readBook(X, new Uint8Array(await file.arrayBuffer()), file.name) }
  } catch {
    return { err: READ_FAIL }
  }
}
