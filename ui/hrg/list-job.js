// What the list worker does with each request, apart from the worker itself so
// that node's tests run it. The list read last stays here: the page receives
// its header row, its columns and the matches, never rows by the hundred
// thousand.
//
//   {t: 'read', id, bytes | text, book, bases}   read a list, guess its columns
//   {t: 'remap', id, cols, bases}                 match the list again
//
// Every answer carries the request's id: {t: 'progress', text, p} (p from 0 to
// 1, or null when unknown), then {t: 'done', ...} or {t: 'error', msg, detail}.

import { guessCols, remap } from './hrg-core.js'
import { ListError, readBook, readText } from './list-read.js'

export const NO_LIST = 'Daftar harga belum dibaca. Buka atau tempel daftarnya lagi.'

// Every column that holds a cell in some row, in order.
function usedColumns(rows) {
  const used = new Set()
  for (const row of rows) for (const k of Object.keys(row)) used.add(Number(k))
  return [...used].sort((a, b) => a - b)
}

// The matches without the full item list: the page needs only the items that
// some candidate names, which the candidates carry.
function match(rows, cols, bases, progress) {
  const r = remap(rows, cols, bases, (done, total) =>
    progress(
      `Mencocokkan dengan komponen AHSP: ${done.toLocaleString('id-ID')} dari ${total.toLocaleString('id-ID')}…`,
      done / Math.max(1, total),
    ),
  )
  return { cols, count: r.items.length, suggestions: r.suggestions, choices: r.choices }
}

// loadBook: () → promise of the spreadsheet library, loaded on the first workbook.
export function createListJob(loadBook) {
  let rows = null

  async function answer(m, progress) {
    if (m.t === 'read') {
      let read
      if (m.book) {
        let X
        try {
          X = await loadBook()
        } catch (e) {
          throw new ListError('Pustaka Excel tidak bisa dimuat.', String(e?.message ?? e))
        }
        read = readBook(X, new Uint8Array(m.bytes), progress)
      } else read = readText(m.text ?? new Uint8Array(m.bytes))
      const cols = guessCols(read)
      const head = (cols.head >= 0 ? read[cols.head] : read[0]) || []
      const out = {
        rows: read.length,
        head,
        used: usedColumns(read),
        ...match(read, cols, m.bases, progress),
      }
      // a list that cannot be read leaves the one read before
      rows = read
      return out
    }
    if (m.t === 'remap') {
      if (!rows) throw new ListError(NO_LIST)
      return match(rows, m.cols, m.bases, progress)
    }
    throw new ListError('Permintaan tidak dikenal.')
  }

  // Requests run one after the other, in the order they came.
  let queue = Promise.resolve()
  return function run(m, post) {
    const id = m?.id
    const progress = (text, p) => post({ id, t: 'progress', text, p })
    queue = queue.then(async () => {
      try {
        post({ id, t: 'done', ...(await answer(m || {}, progress)) })
      } catch (e) {
        const own = e instanceof ListError
        post({
          id,
          t: 'error',
          msg: own ? e.message : 'Daftar harga tidak bisa dibaca.',
          detail: own ? e.detail : String(e?.stack || e?.message || e),
        })
      }
    })
    return queue
  }
}
