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
//   defineModule(services, parts)   the members the frame calls, made of the
//                                   module's parts
// Every function takes what it needs as arguments; only the print frame
// touches the page.

import { pressSafe } from './module-views.js'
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

// A frame module made of its parts. The members the frame calls (mount, show, hide,
// open, render, load, clear, props) and those the Parts name (current, print, workbook,
// `_state`) come from here, so that no module writes them out again. parts:
//   state          the module's state record, handed out as `_state`; with `views`
//                  ([key, …] entries) its `view` is the one shown
//   doc            the words naming its data: the module document under "d" (m.doc)
//   mount(m, el)   wires the module's element once; `acts` (clicks on [data-a], by
//                  name: (button, m)) and `change` ((event, m)) are wired here
//   paint(m)       draws into m.el; called only while the module is shown, and never
//                  under a press (a redraw waits for the click it would swallow)
//   load(m, entries), clear(m), props(m, body), print(m), workbook(m)
//   enterLeaves    Enter in an input leaves it, so its change is stored at once
//   openDraws      false: open(view) only chooses the view, as the frame shows it next
//   members(m)     further members of its own; a getter among them stays live
// m: {services, state, doc, el, shown(), render()}; render draws when it may.
export function defineModule(services, parts) {
  const state = parts.state
  const views = parts.views || []
  const m = { services, state, doc: null, el: null }
  if (parts.doc) m.doc = moduleDoc(parts.name, services, parts.doc)
  let shown = false
  m.shown = () => shown
  const { draw, watch } = pressSafe(() => {
    if (shown && m.el) parts.paint(m)
  })
  m.render = draw
  const isView = key => views.some(v => v[0] === key)

  const members = {
    mount(el) {
      m.el = el
      watch(el)
      if (parts.enterLeaves)
        el.addEventListener('keydown', e => {
          if (e.key === 'Enter' && e.target.matches('input')) e.target.blur()
        })
      if (parts.acts)
        el.addEventListener('click', e => {
          const b = e.target.closest('[data-a]')
          if (b && el.contains(b) && !b.disabled) parts.acts[b.dataset.a]?.(b, m)
        })
      if (parts.change) el.addEventListener('change', e => parts.change(e, m))
      parts.mount?.(m, el)
    },
    show() {
      shown = true
      draw()
    },
    hide() {
      shown = false
    },
    open(key) {
      if (isView(key)) state.view = key
      if (parts.openDraws === false) return
      shown = true
      draw()
    },
    load(entries) {
      parts.load(m, entries)
      draw()
    },
    clear() {
      parts.clear(m)
    },
    render: draw,
    props(body) {
      parts.props?.(m, body)
    },
  }
  if (views.length) members.current = () => state.view
  if (parts.print) members.print = () => parts.print(m)
  if (parts.workbook) members.workbook = () => parts.workbook(m)
  members._state = state
  return Object.defineProperties(members, Object.getOwnPropertyDescriptors(parts.members?.(m) ?? {}))
}
