// The workbook writer (ExcelJS) and the spreadsheet reader (SheetJS) ship in the page's
// vendor folder and load on first use; a failed load is tried again next time.

const loading = new Map()

function script(src, global, doc = globalThis.document) {
  if (globalThis[global]) return Promise.resolve(globalThis[global])
  if (!loading.has(src)) {
    const p = new Promise((resolve, reject) => {
      const el = doc.createElement('script')
      el.src = src
      el.onload = () => (globalThis[global] ? resolve(globalThis[global]) : reject(new Error(src)))
      el.onerror = () => {
        el.remove()
        reject(new Error(src))
      }
      doc.head.appendChild(el)
    })
    loading.set(src, p)
    p.catch(() => loading.delete(src))
  }
  return loading.get(src)
}

export const loadEJ = () => script('vendor/exceljs.min.js', 'ExcelJS')
export const loadXLSX = () => script('vendor/xlsx.full.min.js', 'XLSX')

export const LOAD_FAIL = 'Modul Excel gagal dimuat. Periksa koneksi internet.'
