// Printing where the engine drops @page margin boxes and named pages (the desktop window):
// the page lays out its own pages with paged.js (footers, "Halaman x dari y", the landscape
// page `ls`, the marginless cover), one box of the paper's size per sheet, and the window
// prints them on that paper with zero margins. A page that lies across the job's sheet (a
// landscape page in a portrait job, the portrait cover in a landscape job) is turned a
// quarter onto it: one print job has one paper orientation.

const VENDOR = '../vendor/paged.esm.js'
const PX_PER_MM = 96 / 25.4

// The job's sheet: the default page's paper and orientation.
export function jobSheet(paper, landscape) {
  const w = landscape ? paper.h : paper.w
  const h = landscape ? paper.w : paper.h
  return { w, h, landscape }
}

// How one laid-out page (w × h mm) sits on the job's sheet: as it is, or turned a quarter
// counter-clockwise so its top runs along the sheet's left edge.
export function placement(page, sheet) {
  const across = page.w > page.h !== sheet.w > sheet.h && Math.abs(page.w - page.h) > 1
  return { turn: across, w: across ? page.h : page.w, h: across ? page.w : page.h }
}

const ownSheets = doc =>
  [...doc.querySelectorAll('link[rel="stylesheet"], style')].filter(
    el => !el.hasAttribute('data-pagedjs-inserted-styles'),
  )

// Every style of the document, in order, as paged.js takes them: linked sheets by address,
// style elements as {address: text}.
const sheetsOf = els => els.map(el => (el.tagName === 'LINK' ? el.href : { [el.baseURI]: el.textContent }))

// While the pages exist only paged.js's copies of the styles apply, on screen and on paper:
// the originals' print rules would match the pages otherwise (paged.js moves every id to
// data-id, so "#x" rules no longer find their element), and their screen-size queries would
// lay out what the paper never sees.
function switchSheets(els, on) {
  for (const el of els) if (el.sheet) el.sheet.disabled = !on
}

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

function setAside() {
  const held = document.createDocumentFragment()
  const recent = []
  return {
    add(page) {
      recent.push(page)
      if (recent.length <= KEEP) return
      const old = recent.shift()
      old.removeListeners()
      held.append(old.element)
    },
    restore(pagesArea) {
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
  return fn => {
    const now = win.performance.now()
    if (now - drawn < FRAME_EVERY) {
      waiting.push(fn)
      channel.port2.postMessage(0)
      return
    }
    drawn = now
    win.requestAnimationFrame(() => fn())
  }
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
function fitToSheets(pages, sheet, sizes) {
  let turned = 0
  for (const page of pages) if (fitToSheet(page, sizes.of(page), sheet).turn) turned++
  return turned
}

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

// Lays out the printable part of the document (the view) as pages in a holder at the end of
// the body, shown alone while it exists. Returns {pages, turned, show(), done()}: the pages
// wait hidden until show(), right before the print; done() removes every trace of them.
export async function paginate(win, sheet) {
  const doc = win.document
  const view = doc.querySelector('main')
  const content = doc.createDocumentFragment()
  if (view) content.append(view.cloneNode(true))
  const holder = doc.createElement('div')
  holder.id = 'pgd'
  holder.className = 'pgd'
  // Styled in place: while the pages exist only paged.js's copies of the styles apply.
  const notice = doc.createElement('div')
  notice.className = 'pgd'
  notice.setAttribute('role', 'status')
  // Anchored on the left, where a zoomed or narrow window cannot push it past the edge.
  notice.style.cssText =
    'position:fixed;z-index:70;left:16px;bottom:16px;max-width:calc(100vw - 32px);padding:8px 14px;border-radius:18px;' +
    'background:#2b1a0d;color:#fff;font:14px "Source Sans 3",sans-serif'
  notice.textContent = 'Menyiapkan halaman cetak …'
  doc.body.append(holder, notice)
  doc.documentElement.classList.add('pg-on')
  const own = ownSheets(doc)
  let previewer = null
  const done = () => {
    holder.remove()
    notice.remove()
    doc.documentElement.classList.remove('pg-on')
    previewer?.polisher?.destroy()
    switchSheets(own, true)
  }
  try {
    const { Previewer } = await import(VENDOR)
    previewer = new Previewer()
    // The print benchmark's profile looks inside paged.js through this.
    win.__tjPagedProfile?.(previewer)
    // By then the copies are in place.
    previewer.chunker.hooks.beforeParsed.register(c => {
      switchSheets(own, false)
      dropUnprinted(c, holder)
    })
    previewer.chunker.hooks.beforePageLayout.register(nameFirstPage)
    previewer.chunker.hooks.beforePageLayout.register((page, content, token, chunker) => paceChecks(chunker))
    previewer.chunker.hooks.renderNode.register(repeatHead)
    previewer.chunker.q.tick = quickTick(win)
    const aside = setAside()
    const sizes = pageSizes()
    previewer.chunker.hooks.finalizePage.register((el, page) => {
      sizes.add(page.element)
      aside.add(page)
    })
    // A long report takes a while: the count of laid-out pages shows it is under way.
    previewer.on('page', () => {
      notice.textContent = 'Menyiapkan halaman cetak … ' + previewer.chunker.pages.length
    })
    await previewer.preview(content, [...sheetsOf(own), { [doc.baseURI]: PAGED_ONLY }], holder)
    aside.restore(holder.querySelector('.pagedjs_pages'))
    const pages = [...holder.querySelectorAll('.pagedjs_page')]
    const turned = fitToSheets(pages, sheet, sizes)
    notice.remove()
    // Out of the screen's layout until the print: laying out every page for the screen (while
    // the host answers) would take as long as laying them out for the paper.
    holder.style.display = 'none'
    const show = () => holder.style.removeProperty('display')
    return { pages: pages.length, turned, show, done }
  } catch (e) {
    done()
    throw e
  }
}
