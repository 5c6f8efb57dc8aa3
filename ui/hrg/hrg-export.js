// The outputs of the sources view: the printed appendix, the sources workbook
// and the contracting officer's workbook. h: the module's record (see hrg.js).

import { addSheet, exportWorkbook, printReport } from '../shared/module-kit.js'
import { appendixHtml, sourceSheets } from './sources.js'
import { ppkSheets, writePpk } from './ppk-book.js'

export function printAppendix(h) {
  const T = h.T()
  if (!T) return
  printReport(appendixHtml(T.srcInfo(), T.docData().set?.proyek), h.services.toast)
}

// The file keeps the properties it has always had: written by "Taksora", not
// recalculated on opening, its headers scrolling with the rows.
export const exportSources = h =>
  exportWorkbook(h.services, 'Sumber analisa dan harga.xlsx', wb => {
    wb.creator = 'Taksora'
    wb.calcProperties.fullCalcOnLoad = false
    for (const s of sourceSheets(h.T().srcInfo())) {
      const ws = addSheet(wb, s.name, s.cols)
      ws.views = []
      for (const r of s.rows) ws.addRow(r)
    }
  })

// The contracting officer's workbook makes its own workbook, checks the bill
// once the library is there and names its format when saved.
export async function exportPpk(h) {
  const { services } = h
  let ExcelJS = null
  try {
    ExcelJS = await services.excel()
  } catch {
    ExcelJS = null
  }
  if (!ExcelJS) return services.alertBox('Ekspor Excel tidak tersedia', 'Pustaka Excel tidak bisa dimuat.')
  try {
    const T = h.T()
    const dd = T.docData()
    if (!dd.rows.length) return services.alertBox('RAB kosong', 'Belum ada pekerjaan di RAB.')
    services.toast('Menyusun RAB dan analisa format PPK…')
    const wb = writePpk(ExcelJS, ppkSheets(dd, T.srcInfo().rows))
    const name = 'RAB dan Analisa format PPK.xlsx'
    const saved = await services.saveDownload(name, new Uint8Array(await wb.xlsx.writeBuffer()))
    if (saved) services.toast('Excel format PPK ' + saved + ' disimpan.')
  } catch (e) {
    services.toast('Ekspor Excel gagal: ' + services.msg(e), 'err')
  }
}
