// What the five frame modules (finance, prices, earthwork, field calculators,
// road condition) share instead of copying it five times:
//   fileBase(title, project)        the base name of their reports and files
//   printReport(html, toast)        prints a standalone report through a
//                                   hidden inline frame of the frame page
//   addSheet(wb, name, cols)        an ExcelJS sheet with its columns and a
//                                   bold, frozen header row
//   exportWorkbook(services, name, fill)
//                                   loads the workbook library, fills a new
//                                   workbook, saves it through the save dialog
//   moduleDoc(ns, services, what)   loading and saving the module's document
//                                   under key "d" of its namespace
// Every function takes what it needs as arguments; only the print frame
// touches the page.

import { cutText, msg } from './text.js'

export const DOC_KEY = 'd'
export const PRINT_KEEP_MS = 60000

const UNSAFE = /[\\/:*?"<>|]+/g

// "<title> - <project>", safe as a file name and at most 90 characters.
export function fileBase(title, project) {
  const name = String(project ?? '').trim() || 'Proyek'
  const text = (String(title ?? '') + ' - ' + name).replace(UNSAFE, ' ').replace(/\s+/g, ' ').trim()
  return cutText(text, 90).trim()
}

// The report becomes a hidden inline frame of the frame page, printed once it
// has loaded and removed a minute later (the print dialog blocks the page
// while it is open, so the frame is never removed under it).
export function printReport(html, toast, doc = globalThis.document) {
  const frame = doc.createElement('iframe')
  frame.setAttribute('aria-hidden', 'true')
  frame.tabIndex = -1
  frame.style.cssText = 'position:fixed;right:0;bottom:0;width:0;height:0;border:0;visibility:hidden'
  frame.addEventListener(
    'load',
    () => {
      setTimeout(() => frame.remove(), PRINT_KEEP_MS)
      try {
        frame.contentWindow.focus()
        frame.contentWindow.print()
      } catch (e) {
        toast('Cetak tidak tersedia: ' + msg(e), 'err')
      }
    },
    { once: true },
  )
  frame.srcdoc = String(html)
  doc.body.appendChild(frame)
  return frame
}

// cols: [header, width in characters, number format or nothing] per column.
export function addSheet(wb, name, cols) {
  const ws = wb.addWorksheet(name)
  ws.columns = cols.map(([header, width, numFmt]) => ({
    header,
    width,
    ...(numFmt ? { style: { numFmt } } : {}),
  }))
  ws.getRow(1).font = { bold: true }
  ws.views = [{ state: 'frozen', ySplit: 1 }]
  return ws
}

// fill(wb, ExcelJS) writes the sheets; the workbook is recalculated when it
// is opened, and every formula cell carries its cached result.
export async function exportWorkbook(services, fileName, fill) {
  let ExcelJS = null
  try {
    ExcelJS = await services.excel()
  } catch {
    ExcelJS = null
  }
  if (!ExcelJS) {
    services.alertBox(
      'Ekspor Excel tidak tersedia',
      'Pustaka Excel belum dimuat. Buka modul RAB sekali lalu coba lagi.',
    )
    return null
  }
  try {
    const wb = new ExcelJS.Workbook()
    wb.creator = 'Taksora Jalantara'
    wb.calcProperties.fullCalcOnLoad = true
    await fill(wb, ExcelJS)
    const bytes = new Uint8Array(await wb.xlsx.writeBuffer())
    const saved = await services.saveDownload(fileName, bytes)
    if (saved) services.toast('Excel ' + saved + ' disimpan.')
    return saved || null
  } catch (e) {
    services.toast('Ekspor Excel gagal: ' + msg(e), 'err')
    return null
  }
}

const isRecord = v => v != null && typeof v === 'object' && !Array.isArray(v)

// The module's whole document lives under key "d" of its namespace. A stored
// text that is no readable document is never overwritten silently: the first
// save keeps it under a side key "d.rusak-<ms>" first, and the user is warned
// once when it is loaded. `what` names the data in the warning.
export function moduleDoc(ns, services, what, now = () => Date.now()) {
  let bad = null

  return {
    // The stored document as an object, or null when there is none or it is
    // unreadable.
    load(entries) {
      bad = null
      const entry = (Array.isArray(entries) ? entries : []).find(e => e && e.ns === ns && e.key === DOC_KEY)
      if (!entry || entry.value == null) return null
      const text = String(entry.value)
      let doc = null
      try {
        doc = JSON.parse(text)
      } catch {
        doc = null
      }
      if (isRecord(doc)) return doc
      bad = { key: DOC_KEY + '.rusak-' + now(), text }
      services.toast(
        `Data ${what} di file proyek tidak terbaca; isinya disimpan utuh di "${bad.key}" sebelum perubahan pertama.`,
        'err',
      )
      return null
    },
    // Hands the whole document to the sync and announces the change.
    save(doc) {
      if (bad) {
        services.queue(ns, bad.key, bad.text)
        bad = null
      }
      services.queue(ns, DOC_KEY, JSON.stringify(doc))
      services.onChange()
    },
    // Another project: nothing of the old one's document is kept.
    clear() {
      bad = null
    },
    // The side key still waiting for the first save, or null.
    get pending() {
      return bad ? bad.key : null
    },
  }
}
