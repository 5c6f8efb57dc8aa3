// Printing where the engine drops @page margin boxes and named pages (the desktop window):
// the page lays out its own pages (footers, "Halaman x dari y", the landscape page `ls`, the
// marginless cover), one box of the paper's size per sheet, and the window prints them on
// that paper with zero margins.
//
// The pages are laid out one after another in a frame of their own that holds nothing but
// the report and its print styles: each page takes its content from where the page before
// ended and is laid out once it holds about a page and a half, and the engine's own breaking
// of lines, rows and unbreakable boxes decides where it ends (page-fill.js), as it did under
// paged.js, whose pages these are. A finished page leaves the document until the print, so
// no later layout lays it out again and a page takes as long however long the report.
// Printing starts only once every page is laid out and counted; a layout that fails or runs
// too long prints nothing.

import { drawFull, fillPage, MIN_CHARS } from './page-fill.js'
import { markBreaks, numberLists, tidy } from './page-marks.js'
import { PAGE_CSS, finishPage, pageBox, settle } from './page-box.js'
import { pageKinds } from './page-rules.js'
import { frameStyles, presentIn, styleTexts } from './print-styles.js'
import { namedPage } from './page-walk.js'

export { jobSheet, placement } from './page-box.js'

// A layout that runs longer than this is taken for one that never ends.
export const LAYOUT_LIMIT_MS = 10 * 60 * 1000

// What a failed layout tells the user, after "Cetak tidak tersedia: ".
export class LayoutError extends Error {}

// The count of laid-out pages is shown about every second; in between the pages follow one
// another without waiting for the window to draw.
const SHOW_EVERY_MS = 1000

// paged.js's pacing: a page is first measured once it holds half again as much text as the
// fullest of the last four pages (a table's column widths follow the rows it holds when it
// is measured, so the pacing is part of where a page ends).
const PACE = 1.5
const RECENT = 4

// What the print rules hide goes before layout: a hidden block still takes a place in the
// flow, and the few pixels of its margins can push a full-page cover onto a second page.
// Only what a hiding rule, an inline style or the engine's own rules may hide is asked
// about, out of the rendering: asking every element costs seconds in the window. Inside a
// table or a drawing a hidden element moves nothing, and inside a hidden one it goes anyway.
const HIDDEN_BY_ENGINE =
  'script,style,template,noscript,datalist,dialog:not([open]),[hidden],[style*="display"]'

function dropUnprinted(content, fdoc, hides) {
  const win = fdoc.defaultView
  const probe = fdoc.createElement('div')
  probe.style.display = 'none'
  fdoc.body.append(probe)
  probe.append(content)
  const asked = new Set()
  for (const selector of [...hides, HIDDEN_BY_ENGINE])
    try {
      for (const el of probe.querySelectorAll(selector)) asked.add(el)
    } catch {
      // a selector the engine does not know
    }
  // All reads first, then all removals: a removal between reads would restyle each time.
  const hidden = []
  for (const el of asked) {
    const within = el.parentElement.closest('table, svg, [data-tj-hidden]')
    if (within && probe.contains(within)) continue
    if (win.getComputedStyle(el).display !== 'none') continue
    el.setAttribute('data-tj-hidden', '')
    hidden.push(el)
  }
  for (const el of hidden) el.remove()
  content.append(...probe.childNodes)
  probe.remove()
}

// The first page takes the name of the first named element at the head of the content
// (the cover, inside the report's wrappers).
function firstPageName(content) {
  for (let el = content.firstElementChild; el; el = el.firstElementChild)
    if (el.dataset.page) return el.dataset.page
  return ''
}

// The page is laid out in a frame over the window, not drawn (the notice alone shows): its
// screen-size units and queries are the window's.
function layoutFrame(doc) {
  const frame = doc.createElement('iframe')
  frame.id = 'pgd'
  frame.className = 'pgd'
  frame.title = 'Halaman cetak'
  frame.setAttribute('aria-hidden', 'true')
  frame.tabIndex = -1
  frame.style.cssText =
    'position:fixed;left:0;top:0;width:100%;height:100%;border:0;visibility:hidden;pointer-events:none'
  doc.body.append(frame)
  const fdoc = frame.contentDocument
  // A standards-mode document (a bare frame is in quirks mode, with other table metrics),
  // at the page's own address, so relative addresses resolve as they do there.
  fdoc.open()
  fdoc.write('<!doctype html><html><head><meta charset="utf-8"></head><body></body></html>')
  fdoc.close()
  // The report's styles may follow the classes and attributes of the root and the body.
  for (const [from, to] of [
    [doc.documentElement, fdoc.documentElement],
    [doc.body, fdoc.body],
  ])
    for (const a of from.attributes) to.setAttribute(a.name, a.value)
  // The print job's name.
  fdoc.title = doc.title
  return frame
}

// Every face the styles name, loaded before anything is measured: a face that arrives
// later would move every line.
async function fontsLoaded(fdoc) {
  fdoc.defaultView.getComputedStyle(fdoc.body).fontFamily
  const set = fdoc.fonts
  if (!set) return
  await Promise.all([...set].map(face => face.load().catch(() => null)))
  await set.ready
}

function macrotask(win) {
  return new Promise(resolve => {
    const channel = new win.MessageChannel()
    channel.port1.onmessage = () => {
      channel.port1.close()
      resolve()
    }
    channel.port2.postMessage(0)
  })
}

// What a page goes on from the page before: the copies on that page of the elements this one
// continues, outermost first. They end there without their bottom margins, and the innermost
// keeps its last line justified as a full line where the text is justified. Read while that
// page is still laid out, written once it is out of the document, where writes restyle
// nothing.
function continued(before, after, win) {
  const copies = after.rebuilt.map(el => before.copies.get(el)).filter(Boolean)
  const last = copies.at(-1)
  if (!last) return null
  const style = win.getComputedStyle(last)
  const align =
    style.textAlign === 'justify' && style.textAlignLast === 'auto' ? 'justify' : style.textAlignLast
  return { copies, last, align }
}

function markContinued({ copies, last, align }) {
  for (const copy of copies) copy.setAttribute('data-split-to', '')
  last.setAttribute('data-last-split-element', 'true')
  last.setAttribute('data-align-last-split-element', align)
}

// A list cut over pages counts on from where it stopped.
function numberCutLists(boxes) {
  for (const box of boxes)
    for (const list of box.flow.getElementsByTagName('ol'))
      if (list.firstElementChild?.dataset.itemNum) list.start = Number(list.firstElementChild.dataset.itemNum)
}

/**
 * Lays out the printable part of the document (its `main`) as pages in a frame of the
 * window, on the job's `sheet` (jobSheet). Answers {pages, turned, print(), done()}: print()
 * opens the print dialog for the pages; done() removes every trace of them. Rejects with a
 * LayoutError (and leaves nothing behind) when the layout fails or runs too long.
 */
export async function paginate(win, sheet, { limitMs = LAYOUT_LIMIT_MS } = {}) {
  const doc = win.document
  const now = () => win.performance.now()
  const started = now()
  const view = doc.querySelector('main')
  const notice = doc.createElement('div')
  notice.className = 'pgd'
  notice.setAttribute('role', 'status')
  // Anchored on the left, where a zoomed or narrow window cannot push it past the edge.
  notice.style.cssText =
    'position:fixed;z-index:70;left:16px;bottom:16px;max-width:calc(100vw - 32px);padding:8px 14px;border-radius:18px;' +
    'background:#2b1a0d;color:#fff;font:14px "Source Sans 3",sans-serif'
  notice.textContent = 'Menyiapkan halaman cetak …'
  const frame = layoutFrame(doc)
  doc.body.append(notice)
  // The page's own content waits out of the rendering: laid out on screen while the pages
  // are (every read in the frame lays its parent out first), it would only delay them.
  doc.documentElement.classList.add('pg-on')
  const done = () => {
    frame.remove()
    notice.remove()
    doc.documentElement.classList.remove('pg-on')
  }
  try {
    // The notice shows before the work starts (a window that draws nothing waits no longer
    // than a tenth of a second for it).
    await new Promise(resolve => {
      win.requestAnimationFrame(() => resolve())
      win.setTimeout(resolve, 100)
    })
    const fwin = frame.contentWindow
    const fdoc = frame.contentDocument
    const present = presentIn(
      [doc.documentElement.cloneNode(false), doc.body.cloneNode(false), view].filter(Boolean),
    )
    const { css, breaks, hides } = frameStyles(doc.styleSheets, present)
    const kinds = pageKinds(styleTexts(doc))
    const style = fdoc.createElement('style')
    style.textContent = PAGE_CSS + css
    fdoc.head.append(style)
    // The faces load while the content is readied.
    const fonts = fontsLoaded(fdoc)
    const holder = fdoc.createElement('div')
    holder.className = 'tj-pages'
    fdoc.body.append(holder)
    const source = fdoc.createDocumentFragment()
    if (view) source.append(fdoc.importNode(view, true))
    dropUnprinted(source, fdoc, hides)
    tidy(source)
    numberLists(source)
    markBreaks(source, breaks)
    await fonts
    win.__tjPrintProfile?.({ phase: 'ready', ms: now() - started })

    const boxes = []
    let last = null
    // Every layout costs more with every page in the document, however contained: finished
    // pages wait outside it until the last page is done. The newest stays, whose elements the
    // next page may continue.
    const held = fdoc.createDocumentFragment()
    const setAside = box => {
      held.append(box.sheet)
      settle(box)
      drawFull(box.drawings)
      if (box.continued) markContinued(box.continued)
      box.continued = null
    }
    const recent = []
    const seen = new Map()
    let token = null
    let shown = now()
    for (;;) {
      const name = token ? namedPage(token.node) : firstPageName(source)
      const box = pageBox(fdoc, kinds[name] || kinds[''])
      holder.append(box.sheet)
      const maxChars = recent.length ? Math.max(MIN_CHARS, Math.round(PACE * Math.max(...recent))) : MIN_CHARS
      const filled = await fillPage(box, source, token, maxChars)
      box.drawings = filled.drawings
      if (last) boxes.at(-1).continued = continued(last, filled, fwin)
      last = filled
      boxes.push(box)
      win.__tjPrintProfile?.({ phase: 'page', ms: now() - started, pages: boxes.length })
      const chars = box.flow.textContent.length
      if (chars) {
        recent.push(chars)
        if (recent.length > RECENT) recent.shift()
      }
      if (boxes.length > 1) setAside(boxes.at(-2))
      if (!filled.token) break
      // A page that starts where one started before would be laid out for ever.
      const at = seen.get(filled.token.node)
      if (at !== undefined && at === filled.token.offset) throw new LayoutError('halaman tidak bisa ditata')
      seen.set(filled.token.node, filled.token.offset)
      token = filled.token
      if (now() - started > limitMs) throw new LayoutError('penataan halaman melebihi batas waktu')
      if (now() - shown > SHOW_EVERY_MS) {
        notice.textContent = 'Menyiapkan halaman cetak … ' + boxes.length
        await macrotask(win)
        shown = now()
      }
    }
    for (const box of boxes.slice(-2)) if (box.sheet.parentNode === holder) setAside(box)
    numberCutLists(boxes)
    let turned = 0
    boxes.forEach((box, i) => {
      if (finishPage(box, i + 1, boxes.length, sheet)) turned++
    })
    win.__tjPrintProfile?.({ phase: 'laid', ms: now() - started, pages: boxes.length, held })
    notice.remove()
    // The pages go back into the document only as the print starts: laid out again for the
    // screen first, they would take as long again.
    const print = () => {
      holder.append(held)
      fwin.print()
    }
    return { pages: boxes.length, turned, print, done }
  } catch (e) {
    done()
    throw e instanceof LayoutError ? e : new LayoutError(e && e.message ? e.message : String(e))
  }
}
