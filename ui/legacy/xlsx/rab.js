// The RAB workbook: sheets linked by live formulas from basic prices to the recap.
// Callers pass the gate first; `draft` is what it answered.

import { bookCtx, bookMeta } from './context.js'
import { rabSheets } from './book.js'
import { writeBook } from './write.js'
import { isDraft } from '../report/latest.js'

export async function exportXlsx({ draft = false } = {}) {
  const D = !!draft || isDraft()
  return writeBook(bookMeta(D), () => rabSheets(bookCtx({ draft: D })), 'RAB')
}
