// One printed sheet: the page box of its kind (size, margins, margin texts) with the content
// box the page's content is laid out in. The content box lays its content out in columns
// of its own width, far apart, so what does not fit the page falls into a second column
// (page-overflow.js). A page that lies across the job's sheet (a landscape page in a
// portrait job, the portrait cover in a landscape job) is turned a quarter onto it: one
// print job has one paper orientation.

import { boxText } from './page-rules.js'

export const PX_PER_MM = 96 / 25.4
const COLUMN_GAP_PX = 1000

// The job's sheet: the default page's paper and orientation.
export function jobSheet(paper, landscape) {
  const w = landscape ? paper.h : paper.w
  const h = landscape ? paper.w : paper.h
  return { w, h, landscape }
}

// How one page (w × h mm) sits on the job's sheet: as it is, or turned a quarter
// counter-clockwise so its top runs along the sheet's left edge.
export function placement(page, sheet) {
  const across = page.w > page.h !== sheet.w > sheet.h && Math.abs(page.w - page.h) > 1
  return { turn: across, w: across ? page.h : page.w, h: across ? page.w : page.h }
}

// The frame's own rules, ahead of the document's. The rules for what continues from the
// page before (or onto the next) are as specific as those of paged.js, so the document's
// rules weigh against them as they did there.
export const PAGE_CSS = `
html{print-color-adjust:exact;-webkit-print-color-adjust:exact}
html,body,.tj-pages{margin:0!important;padding:0!important;border:0!important}
.tj-sheet{position:relative;overflow:hidden;break-after:page;page-break-after:always;contain:strict}
.tj-page{position:absolute;left:0;top:0;overflow:hidden}
.tj-area{position:absolute}
.tj-content{width:100%;height:100%;position:relative;column-fill:auto}
.tj-flow{height:inherit}
.tj-laid{display:flow-root}
.tj-band{position:absolute;display:flex;align-items:center}
.tj-band>*{flex:0 1 auto;min-width:0}
.tj-band>.tj-l{flex:1 1 0;text-align:left}
.tj-band>.tj-c{text-align:center}
.tj-band>.tj-r{flex:0 1 auto;max-width:45mm;text-align:right;margin-left:auto}
.tj-pages>.tj-sheet>.tj-page>.tj-area>.tj-content>div [data-split-to]{margin-bottom:unset;padding-bottom:unset}
.tj-pages>.tj-sheet>.tj-page>.tj-area>.tj-content>div [data-split-from]{text-indent:unset;margin-top:unset;padding-top:unset;initial-letter:unset}
.tj-pages>.tj-sheet>.tj-page>.tj-area>.tj-content>div [data-split-to]::after{content:unset}
.tj-pages>.tj-sheet>.tj-page>.tj-area>.tj-content>div [data-split-from]::before{content:unset}
.tj-pages>.tj-sheet>.tj-page>.tj-area>.tj-content>div li[data-split-from]:first-of-type{list-style:none}
.tj-area [data-split-from]{counter-increment:unset;counter-reset:unset}
[data-align-last-split-element='justify']{text-align-last:justify}
`

const mm = x => x + 'mm'

const BANDS = {
  top: ['top-left', 'top-center', 'top-right'],
  bottom: ['bottom-left', 'bottom-center', 'bottom-right'],
}
const CELL = ['tj-l', 'tj-c', 'tj-r']

/**
 * pageBox(doc, kind) → { sheet, page, content, flow, kind, gap, bounds(), texts: [[element, box]] }: a
 * new sheet for a page of `kind` (page-rules.js), not yet placed in the document.
 */
export function pageBox(doc, kind) {
  const m = kind.margin
  const sheet = doc.createElement('div')
  sheet.className = 'tj-sheet'
  const page = doc.createElement('div')
  page.className = 'tj-page' + (kind.name ? ' tj-page-' + kind.name : '')
  page.style.width = mm(kind.w)
  page.style.height = mm(kind.h)
  const area = doc.createElement('div')
  area.className = 'tj-area'
  const w = kind.w - m.left - m.right
  const h = kind.h - m.top - m.bottom
  area.style.cssText = `left:${mm(m.left)};top:${mm(m.top)};width:${mm(w)};height:${mm(h)}`
  const content = doc.createElement('div')
  content.className = 'tj-content'
  content.style.columnWidth = Math.round(w * PX_PER_MM) + 'px'
  content.style.columnGap = `calc(${mm(m.left)} + ${mm(m.right)} + ${COLUMN_GAP_PX}px)`
  const flow = doc.createElement('div')
  flow.className = 'tj-flow'
  content.append(flow)
  area.append(content)
  page.append(area)
  const texts = []
  for (const [side, names] of Object.entries(BANDS)) {
    if (!names.some(n => kind.boxes[n])) continue
    const band = doc.createElement('div')
    band.className = 'tj-band'
    band.style.cssText = `left:${mm(m.left)};right:${mm(m.right)};${side}:0;height:${mm(m[side])}`
    names.forEach((name, i) => {
      const box = kind.boxes[name]
      if (!box) return
      const cell = doc.createElement('div')
      cell.className = CELL[i]
      cell.style.cssText = box.style
      band.append(cell)
      texts.push([cell, box])
    })
    page.append(band)
  }
  sheet.append(page)
  // Upright while its content is laid out and measured; turned onto the sheet at the end.
  sheet.style.width = mm(kind.w)
  sheet.style.height = mm(kind.h)
  let bounds = null
  return {
    sheet,
    page,
    content,
    flow,
    kind,
    texts,
    // Where the second column starts beyond the content box, less the left margin.
    gap: m.right * PX_PER_MM + COLUMN_GAP_PX,
    bounds: () => (bounds ||= content.getBoundingClientRect()),
  }
}

// A laid-out page keeps its content in one column without the columns' layout: what is on
// it fits, and the print lays out plain blocks faster.
export function settle(box) {
  box.content.style.removeProperty('column-width')
  box.content.style.removeProperty('column-gap')
  box.content.classList.add('tj-laid')
}

// Page n of total: its margin texts written, and its sheet sized to the job's paper, the page
// turned onto it where it lies across. Answers whether it was turned.
export function finishPage(box, n, total, sheetSize) {
  for (const [cell, spec] of box.texts) cell.textContent = boxText(spec, n, total)
  const at = placement(box.kind, sheetSize)
  box.sheet.style.width = mm(at.w)
  // A hair less than the sheet, so rounding never spills a page onto a blank sheet.
  box.sheet.style.height = `calc(${mm(at.h)} - 1px)`
  if (at.turn) {
    box.page.style.transformOrigin = '0 0'
    box.page.style.transform = `translateY(${mm(box.kind.w)}) rotate(-90deg)`
  }
  return at.turn
}
