// The report's outputs as the buttons start them: print, download and workbook, each
// behind the validation gate.

import { isDraft } from '../report/latest.js'
import { gate } from '../valid/gate.js'
import { exportXlsx } from '../xlsx/rab.js'
import { download, fname } from '../kit/files.js'
import { redrawForPrint } from '../kit/drawn.js'
import { printError, printNow } from './print.js'
import { toast } from '../kit/toast.js'
import { reportHTML } from './standalone.js'
import { NO_PRINT } from './print-sec.js'
import { setPreviewWhole } from '../report/select.js'

export async function exportXl() {
  if (!(await gate('ekspor Excel'))) return
  await exportXlsx()
}

export async function downloadReport() {
  const g = await gate('mengunduh laporan')
  if (!g) return
  const draft = g === 'draft' || isDraft()
  await download(
    fname(draft ? 'DRAF Laporan RAB' : 'Laporan RAB') + '.html',
    await reportHTML(),
    'text/html;charset=utf-8',
  )
}

export async function printReport(win = globalThis.window) {
  if (!(await gate('mencetak laporan'))) return
  setPreviewWhole(true)
  // The print copies the report as drawn; the screen measures its wide tables after that, so
  // the print does not wait for a layout of the whole report on screen.
  const measure = redrawForPrint()
  try {
    await printNow(win)
  } catch (e) {
    toast(printError(e, NO_PRINT))
  } finally {
    measure()
  }
}

// The "Ekspor Excel" button of a section tab.
export const XL_BUTTON = '<button type="button" class="b g" id="xl">Ekspor Excel</button>'

export function bindXl(root) {
  root.querySelector('#xl')?.addEventListener('click', () => exportXl())
}
