// Writes sheet models into one workbook, naming each sheet in the status line as it goes,
// and saves the bytes once.

import { xlBook, writeSheet, writeBuffer } from './frame.js'
import { loadEJ, LOAD_FAIL } from './load.js'
import { toast } from '../kit/toast.js'
import { download, fname } from '../kit/files.js'

const XLSX_MIME = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet'
// A pause lets the status line paint between sheets.
const pause = () => new Promise(r => setTimeout(r, 0))

// models: a function that builds the sheet models, run once the writer has loaded.
export async function writeBook(meta, models, base) {
  let EJ
  try {
    EJ = await loadEJ()
  } catch {
    toast(LOAD_FAIL)
    return null
  }
  const book = xlBook(EJ, meta)
  for (const m of models()) {
    toast('Menulis lembar ' + m.name + '…', 60000)
    await pause()
    writeSheet(book, m)
  }
  const SAVING = 'Menyimpan workbook…'
  toast(SAVING, 60000)
  await pause()
  const bytes = new Uint8Array(await writeBuffer(book))
  const saved = await download(fname(meta.draft ? 'DRAF ' + base : base) + '.xlsx', bytes, XLSX_MIME)
  // A cancelled save says nothing; the progress line must not stay behind either.
  const el = globalThis.document?.getElementById('toast')
  if (el && el.textContent === SAVING) toast(saved ? 'File ' + saved + ' disimpan.' : '', saved ? 4500 : 1)
  return saved
}
