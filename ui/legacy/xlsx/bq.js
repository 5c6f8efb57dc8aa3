// The BQ workbook for bidders. Callers pass the gate first; `draft` is what it answered.

import { bookCtx, bookMeta } from './context.js'
import { bqSheet } from './sheets/bq.js'
import { writeBook } from './write.js'
import { isDraft } from '../report/latest.js'

export async function exportBq({ draft = false } = {}) {
  const D = !!draft || isDraft()
  return writeBook(bookMeta(D), () => [bqSheet(bookCtx({ draft: D, withPlan: false }))], 'BQ')
}
