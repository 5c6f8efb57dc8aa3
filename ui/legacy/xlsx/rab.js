// The RAB workbook: sheets linked by live formulas from basic prices to the recap.
// Callers pass the gate first; `draft` is what it answered.

import { bookCtx, bookMeta } from './context.js'
import { rabSheets } from './book.js'
import { writeBook } from './write.js'
import { isDraft } from '../valid/latest.js'

export async function exportXlsx({ draft = false } = {}) {
  const D = !!draft || isDraft()
  const x = bookCtx({ draft: D })
  return writeBook(bookMeta(D), rabSheets(x), 'RAB')
}
