// The file and sheet controls both imports share. A chosen file is read with its first
// sheet, another sheet when it is chosen; a file or sheet that cannot be read is told and
// leaves the one read before, with everything made of it.

import { options } from './form.js'
import { openTable, openSheet, tellFail, readingNote } from '../imp/load.js'

// els: {file, sheet, note, inputs}; st receives X, wb, sheet, rows and file;
// `read()` follows every read.
export function bindTable(els, st, read) {
  els.file.addEventListener('change', async () => {
    const f = els.file.files?.[0]
    els.file.value = ''
    if (!f) return
    const was = els.note.textContent
    els.note.textContent = readingNote(f.name)
    const got = await openTable(f)
    if (got.err) {
      els.note.textContent = was
      return tellFail(got.err)
    }
    Object.assign(st, { X: got.X, wb: got.wb, sheet: got.sheet, rows: got.rows, file: f.name })
    els.sheet.innerHTML = options(
      got.wb.SheetNames.map(n => [n, n]),
      got.sheet,
    )
    for (const el of [els.sheet, ...els.inputs]) el.disabled = false
    read()
  })
  els.sheet.addEventListener('change', () => {
    const got = openSheet(st.X, st.wb, els.sheet.value)
    if (got.err) {
      els.sheet.value = st.sheet
      return tellFail(got.err)
    }
    Object.assign(st, { rows: got.rows, sheet: els.sheet.value })
    read()
  })
}
