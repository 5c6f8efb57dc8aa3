// The floor the window's print is held against in Chromium: the report laid out by paged.js
// as the window itself laid it out before it had a paginator of its own (the same hooks:
// print-hidden blocks dropped, the cover's page named first, paced checks, repeated table
// heads, finished pages set aside). The benchmark loads this file into the estimator page as
// a module, with paged.js itself (node_modules/pagedjs/dist/paged.js) in `window.__pagedText`,
// and calls `window.__pagedFloor.paginate(win, sheet)`.

import { PX_PER_MM, jobSheet, placement } from '/legacy/page/page-box.js'

const ownSheets = doc => [...doc.querySelectorAll('link[rel="stylesheet"], style')]

// Every style of the document, in order, as paged.js takes them: linked sheets by address,
// style elements as {address: text}.
const sheetsOf = els => els.map(el => (el.tagName === 'LINK' ? el.href : { [el.baseURI]: el.textContent }))

function sizeMm(el) {
  const r = el.getBoundingClientRect()
  return { w: r.width / PX_PER_MM, h: r.height / PX_PER_MM }
}

// What the print rules hide goes before layout: a hidden block still takes a place in the
// flow, and the few pixels of its margins can push a full-page cover onto a second page.
// The converted rules are in force by then; paged.js matches ids as data-id.
function dropUnprinted(content, holder) {
  const win = holder.ownerDocument.defaultView
  const probe = holder.ownerDocument.createElement('div')
  // Out of the rendering, so only the few elements asked about get a style, not the whole
  // report (paged.js styles its own copies later anyway); a child's display stays its own.
  probe.style.display = 'none'
  holder.append(probe)
  probe.append(content)
  for (const el of probe.querySelectorAll('[id]')) el.setAttribute('data-id', el.id)
  // All reads first, then all removals: a removal between reads would restyle each time.
  // Inside a table or a drawing a hidden element moves nothing, so the walk stops there.
  const hidden = []
  const walk = el => {
    for (const child of el.children)
      if (win.getComputedStyle(child).display === 'none') hidden.push(child)
      else if (child.tagName !== 'TABLE' && child.tagName !== 'svg') walk(child)
  }
  walk(probe)
  for (const el of hidden) el.remove()
  content.append(...probe.childNodes)
  probe.remove()
}

// paged.js names a page by the element it starts with, and measures the page's area
// before it lays anything out. The first page starts with the view's wrapper, so a named
// page inside it (the cover) would be measured at the default page's size and split;
// the first page takes the name of the first named element at the head of the content.
function nameFirstPage(page, content, breakToken) {
  if (breakToken) return
  for (let el = content && content.firstElementChild; el; el = el.firstElementChild) {
    const name = el.dataset && el.dataset.page
    if (!name) continue
    page.element.classList.add(
      'pagedjs_named_page',
      'pagedjs_' + name + '_page',
      'pagedjs_' + name + '_first_page',
    )
    return
  }
}

// paged.js measures a page after every node once the text laid out on it passes a
// threshold, and takes that threshold from the first page alone, which here is the nearly
// empty cover: every node of every later page then forced a layout of its page, a few
// milliseconds each. The threshold lies above the fullest of the last pages instead, so a
// page is usually measured once, found overfull, and cut back at its first overflowing
// node.
const PACE = 1.5
const PACE_MIN = 1500

function paceChecks(chunker) {
  const recent = chunker.charsPerBreak || []
  if (!recent.length) return
  chunker.settings.maxChars = Math.max(PACE_MIN, Math.round(PACE * Math.max(...recent)))
}

// A table that runs onto a new page starts there with its column heads and widths again,
// as the browser's own print repeats a table's head. paged.js carries on with a bare copy
// of the table; the head goes in before anything is measured on the page.
const HEAD_PARTS = ['COLGROUP', 'THEAD']

function repeatHead(clone, node) {
  const at = clone.nodeType === 1 ? clone : clone.parentElement
  const table = at && at.closest('table[data-split-from]')
  if (!table || table.tjHead) return
  table.tjHead = true
  const from = node.nodeType === 1 ? node : node.parentElement
  if (!from || from.closest('thead')) return
  const source = from.closest('table')
  if (!source) return
  const parts = [...source.children].filter(el => HEAD_PARTS.includes(el.tagName))
  if (!parts.length || [...table.children].some(el => el.tagName === 'THEAD')) return
  const copies = parts.map(el => {
    const copy = el.cloneNode(true)
    // paged.js finds its own elements by data-ref; a repeated head must not pass for one.
    for (const e of [copy, ...copy.querySelectorAll('[data-ref]')]) e.removeAttribute('data-ref')
    return copy
  })
  table.prepend(...copies)
}

// Every layout the engine does costs more with every page in the document, so finished
// pages wait outside it until the last page is done. The two newest stay: paged.js marks
// split elements on the page before the one it lays out. A page set aside no longer
// watches its size (it would take its removal for lost content and lay out again).
const KEEP = 2

// Each page takes its sheet's size (`fit`) once it is out of the document, where the
// writes restyle nothing; the last pages take it as they come back.
function setAside(doc, fit) {
  const held = doc.createDocumentFragment()
  const recent = []
  return {
    add(page) {
      recent.push(page)
      if (recent.length <= KEEP) return
      const old = recent.shift()
      old.removeListeners()
      held.append(old.element)
      fit(old.element)
    },
    restore(pagesArea) {
      for (const page of recent) fit(page.element)
      pagesArea.prepend(held)
    },
  }
}

// paged.js waits for an animation frame before every page, and each frame draws the window
// first. The pages follow one another in tasks instead, with a frame now and then for the
// count of laid-out pages.
const FRAME_EVERY = 200

function quickTick(win) {
  const channel = new win.MessageChannel()
  const waiting = []
  channel.port1.onmessage = () => waiting.shift()()
  let drawn = win.performance.now()
  const tick = fn => {
    const now = win.performance.now()
    if (now - drawn < FRAME_EVERY) {
      waiting.push(fn)
      channel.port2.postMessage(0)
      return
    }
    drawn = now
    win.requestAnimationFrame(() => fn())
  }
  // A port that listens stays alive, and with it every page it could still lay out.
  tick.close = () => {
    channel.port1.close()
    waiting.length = 0
  }
  return tick
}

// paged.js lays a finished page out once more to share the footer between the name and
// the page number, unless one of them has a width limit; the page number never needs more.
const PAGED_ONLY = '.pagedjs_margin-bottom-right{max-width:45mm}'

const important = (el, prop, value) => el.style.setProperty(prop, value, 'important')

// Pages of one kind (the same named page, side and place in the run) have one page box
// size, measured while the first of its kind is still in the document: measuring all pages
// once they are back would lay out every one of them before the print does.
function pageSizes() {
  const byKind = new Map()
  const sizes = new Map()
  return {
    add(el) {
      const kind = el.className
      if (!byKind.has(kind)) byKind.set(kind, sizeMm(el.querySelector('.pagedjs_pagebox') || el))
      sizes.set(el, byKind.get(kind))
    },
    of: el => sizes.get(el) || sizeMm(el.querySelector('.pagedjs_pagebox') || el),
  }
}

// One sheet per page box; a hair less than the sheet's height so rounding never spills a
// page onto a blank sheet. paged.js gives a named page its own page box but leaves the
// sheet at the default page's size; the sheet takes the page box's size here.
function fitToSheet(page, size, sheet) {
  const box = page.querySelector('.pagedjs_sheet')
  for (const side of ['', '-left', '-right']) {
    page.style.setProperty('--pagedjs-width' + side, size.w + 'mm')
    page.style.setProperty('--pagedjs-height' + side, size.h + 'mm')
  }
  const at = placement(size, sheet)
  important(page, 'width', at.w + 'mm')
  important(page, 'height', 'calc(' + at.h + 'mm - 1px)')
  important(page, 'min-height', '0')
  important(page, 'max-height', 'none')
  important(page, 'overflow', 'hidden')
  important(page, 'position', 'relative')
  if (!box || !at.turn) return at
  for (const [p, v] of [
    ['position', 'absolute'],
    ['top', '0'],
    ['left', '0'],
    ['width', size.w + 'mm'],
    ['height', size.h + 'mm'],
    ['min-height', '0'],
    ['max-height', 'none'],
    ['transform-origin', '0 0'],
    ['transform', 'translateY(' + size.w + 'mm) rotate(-90deg)'],
  ])
    important(box, p, v)
  return at
}

// The pages are laid out in a frame of their own that holds nothing but the report and
// paged.js's copies of the styles. The frame covers the window, so its screen-size queries
// and units see what the window's do.

function layoutFrame(doc) {
  const frame = doc.createElement('iframe')
  frame.id = 'pgd'
  frame.className = 'pgd'
  frame.title = 'Halaman cetak'
  frame.style.cssText = 'position:fixed;left:0;top:0;width:100%;height:100%;border:0;background:#fff'
  doc.body.append(frame)
  const fdoc = frame.contentDocument
  // A standards-mode document (a bare frame is in quirks mode, with other table metrics),
  // at the estimator's address, so relative addresses resolve as they do there.
  fdoc.open()
  fdoc.write('<!doctype html><html><head><meta charset="utf-8"></head><body></body></html>')
  fdoc.close()
  // The report's styles may follow the classes and attributes of the root and the body.
  for (const [from, to] of [
    [doc.documentElement, fdoc.documentElement],
    [doc.body, fdoc.body],
  ])
    for (const a of from.attributes) to.setAttribute(a.name, a.value)
  fdoc.documentElement.classList.add('pg-on')
  // The print job's name.
  fdoc.title = doc.title
  return frame
}

// paged.js works on the document of the realm that loads it.
function loadPaged(frame) {
  const fdoc = frame.contentDocument
  const script = fdoc.createElement('script')
  script.textContent = window.__pagedText
  fdoc.head.append(script)
  return frame.contentWindow.Paged.Previewer
}

// Lays out the printable part of the document (the view) as pages in a frame over the
// window, shown alone while it exists. Returns {pages, turned, print(), done()}: the pages
// wait hidden until print(); done() removes every trace of them.
export async function paginate(win, sheet) {
  const doc = win.document
  const view = doc.querySelector('main')
  // Styled in place, over the frame.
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
  doc.documentElement.classList.add('pg-on')
  const fwin = frame.contentWindow
  const fdoc = frame.contentDocument
  const holder = fdoc.createElement('div')
  holder.className = 'pgd'
  fdoc.body.append(holder)
  const content = fdoc.createDocumentFragment()
  if (view) content.append(fdoc.importNode(view, true))
  const tick = quickTick(fwin)
  const done = () => {
    tick.close()
    frame.remove()
    notice.remove()
    doc.documentElement.classList.remove('pg-on')
  }
  try {
    const Previewer = loadPaged(frame)
    const previewer = new Previewer()
    previewer.chunker.hooks.beforeParsed.register(c => dropUnprinted(c, holder))
    previewer.chunker.hooks.beforePageLayout.register(nameFirstPage)
    previewer.chunker.hooks.beforePageLayout.register((page, content, token, chunker) => paceChecks(chunker))
    previewer.chunker.hooks.renderNode.register(repeatHead)
    previewer.chunker.q.tick = tick
    const sizes = pageSizes()
    let turned = 0
    const aside = setAside(fdoc, el => {
      if (fitToSheet(el, sizes.of(el), sheet).turn) turned++
    })
    previewer.chunker.hooks.finalizePage.register((el, page) => {
      sizes.add(page.element)
      aside.add(page)
    })
    // A long report takes a while: the count of laid-out pages shows it is under way.
    previewer.on('page', () => {
      notice.textContent = 'Menyiapkan halaman cetak … ' + previewer.chunker.pages.length
    })
    await previewer.preview(content, [...sheetsOf(ownSheets(doc)), { [doc.baseURI]: PAGED_ONLY }], holder)
    notice.remove()
    // Out of the screen's layout until the print: laying out every page for the screen (while
    // the host answers) would take as long as laying them out for the paper.
    holder.style.display = 'none'
    aside.restore(holder.querySelector('.pagedjs_pages'))
    const pages = holder.querySelectorAll('.pagedjs_page').length
    const print = () => {
      holder.style.removeProperty('display')
      fwin.print()
    }
    return { pages, turned, print, done }
  } catch (e) {
    done()
    throw e
  }
}

window.__pagedFloor = { paginate, jobSheet }
