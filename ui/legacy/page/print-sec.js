// Printing one section alone: the report tab shows only that section while the print
// dialog is open, then the previous tab comes back.

import { vs } from '../kit/view-state.js'
import { redraw } from '../kit/drawn.js'
import { toast } from '../kit/toast.js'
import { printError, printNow } from './print.js'
import { gate } from '../valid/gate.js'
import { setLapOnly } from '../report/select.js'

export const NO_PRINT = 'Cetak tidak tersedia di sini. Pakai “Unduh laporan”.'
const RESTORE_MS = 1000

export async function printSec(id, win = globalThis.window) {
  // The cover carries no figures, so it needs no validation.
  if (id !== 'cover' && !(await gate('mencetak'))) return false
  const back = vs.tab
  setLapOnly(id)
  vs.tab = 'lap'
  redraw()
  let done = false
  // Only the end of this print restores: the window's engine tells every frame of the end of
  // a print job, and on a busy machine the previous print's end came while this section was
  // being laid out, which then printed the whole report.
  const begin = () => win.addEventListener?.('afterprint', restore)
  const restore = () => {
    if (done) return
    done = true
    win.removeEventListener?.('beforeprint', begin)
    win.removeEventListener?.('afterprint', restore)
    setLapOnly(null)
    vs.tab = back
    redraw()
  }
  win.addEventListener?.('beforeprint', begin)
  try {
    await printNow(win)
  } catch (e) {
    restore()
    toast(printError(e, NO_PRINT))
    return false
  }
  setTimeout(restore, RESTORE_MS)
  return true
}
