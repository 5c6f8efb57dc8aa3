// Where a page's content stops fitting. The page's content box lays its content out in
// columns of its own width and height, so the engine itself breaks lines, rows and blocks
// where a page would, with its rules for widows, orphans and unbreakable boxes; whatever it
// sets into the second column, or below the page, is the overflow. All reads, after one
// layout of the page.

import { closestElement, isElement, isText, nodeAfter, nodeBefore, walk } from './page-walk.js'

const rectOf = node => {
  if (isElement(node)) return node.getBoundingClientRect()
  const range = node.ownerDocument.createRange()
  range.selectNode(node)
  return range.getBoundingClientRect()
}

// bounds: the page's content box; gap: the distance from its right edge at which the
// second column begins, less the page's left margin (how far a column may stick out).
export function overflows(flow, bounds) {
  const box = flow.parentNode
  const { width, height } = flow.getBoundingClientRect()
  return (
    Math.max(Math.floor(width), box.scrollWidth) > Math.round(bounds.width) ||
    Math.max(Math.floor(height), box.scrollHeight) > Math.round(bounds.height)
  )
}

// The first row of a table with all its columns (a row with spanning cells belongs with it).
function wholeRowBefore(row, table) {
  const width = r => [...r.cells].reduce((n, c) => n + (parseInt(c.getAttribute('colspan'), 10) || 1), 0)
  const columns = table.rows.length ? width(table.rows[0]) : 0
  if (row.cells.length === columns) return null
  for (let prev = row.previousElementSibling; prev; prev = prev.previousElementSibling)
    if (width(prev) === columns) return prev
  return null
}

// What decides where a page ends when `node` is the first one beyond it: a row or row group
// that may not break, a node before it that may not be parted from it, a row with spanning
// cells that goes with the whole row before it. `prev` is where the page ends instead, when
// set; `skip` tells that the node is not to be broken into.
function beyond(node, flow, win) {
  let prev = null
  let skip = false
  let whole = true
  const cell = closestElement(node.parentNode, n => n.tagName === 'TD', flow)
  if (cell && win.getComputedStyle(cell).breakInside === 'avoid') prev = cell.parentElement
  else if (isElement(node)) {
    const style = win.getComputedStyle(node)
    skip = style.breakInside === 'avoid'
    whole = style.float === 'none' && node.tagName !== 'BR' && node.tagName !== 'WBR'
    if (
      node.getAttribute('data-break-before') === 'avoid' ||
      node.getAttribute('data-previous-break-after') === 'avoid'
    )
      prev = nodeBefore(node, flow)
  }
  const row = node.nodeName === 'TR' ? node : closestElement(node.parentNode, n => n.nodeName === 'TR', flow)
  if (row) {
    const group = row.parentElement
    if (
      (group.nodeName === 'TBODY' || group.nodeName === 'THEAD') &&
      win.getComputedStyle(group).breakInside === 'avoid'
    )
      prev = group
    const table = closestElement(row, n => n.nodeName === 'TABLE', flow)
    if (table && table.querySelector('[colspan]')) prev = wholeRowBefore(row, table) || prev
  }
  return { prev, skip, whole }
}

// The first word of a text node (or letter of a word) that lies beyond the page.
function textBreak(node, end, vEnd) {
  const text = node.data
  const range = node.ownerDocument.createRange()
  const rect = (from, to) => {
    range.setStart(node, from)
    range.setEnd(node, to)
    return range.getBoundingClientRect()
  }
  const out = r => Math.floor(r.left) >= end || Math.floor(r.top) >= vEnd
  const glyph = /[\S\u202f\u00a0]/
  for (let i = 0; i < text.length;) {
    if (!glyph.test(text[i])) {
      i++
      continue
    }
    let j = i + 1
    while (j < text.length && glyph.test(text[j])) j++
    const r = rect(i, j)
    if (out(r)) return i
    if (Math.floor(r.right) > end || Math.floor(r.bottom) > vEnd)
      for (let k = i; k < text.length; k++) if (out(rect(k, k + 1))) return k
    i = j
  }
  return null
}

/**
 * findOverflow(flow, bounds, gap) → { node, offset } of the page's rendered content where
 * it stops fitting (offset: a character of a text node, else 0), or null when all of it fits.
 */
export function findOverflow(flow, bounds, gap) {
  if (!overflows(flow, bounds)) return null
  const win = flow.ownerDocument.defaultView
  const end = Math.round(bounds.right + gap)
  const vEnd = Math.round(bounds.bottom)
  let walker = walk(flow.firstChild, flow)
  for (let next = walker.next(); !next.done; next = walker.next()) {
    const node = next.value
    const pos = rectOf(node)
    const left = Math.round(pos.left)
    const top = Math.round(pos.top)
    let skip = false
    if (left >= end || top >= vEnd) {
      const at = beyond(node, flow, win)
      if (at.prev) return { node: at.prev, offset: 0 }
      if (isElement(node) && at.whole) return { node, offset: 0 }
      if (isText(node) && node.data.trim()) return { node, offset: 0 }
      skip = at.skip
    }
    if (isText(node) && node.data.trim()) {
      const rects = rectsOf(node)
      let lastLeft = 0
      let lastTop = 0
      for (const r of rects) {
        if (r.width > 0 && (!lastLeft || r.left > lastLeft)) lastLeft = r.left
        if (r.height > 0 && (!lastTop || r.top > lastTop)) lastTop = r.top
      }
      if (lastLeft >= end || lastTop >= vEnd) {
        const offset = textBreak(node, end, vEnd)
        return offset ? { node, offset } : null
      }
    }
    if (skip || (Math.floor(pos.right) <= end && Math.floor(pos.bottom) <= vEnd)) {
      const after = nodeAfter(node, flow)
      if (after) walker = walk(after, flow)
    }
  }
  return null
}

function rectsOf(node) {
  const range = node.ownerDocument.createRange()
  range.selectNode(node)
  return range.getClientRects()
}
