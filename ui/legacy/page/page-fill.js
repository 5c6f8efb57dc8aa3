// Filling one page: the content from where the page before ended, copied node by node under
// copies of the elements it sits in, then laid out once it holds about a page and a half of
// text, and cut where it stops fitting (page-overflow.js). A page that still has room takes
// more, node by node. The cut answers where the next page starts, in the content itself.

import { findOverflow } from './page-overflow.js'
import { hasContent, isContainer, isElement, isText, nodeAfter, startsPage, walk } from './page-walk.js'

// Break tokens: { node, offset } in the content; offset counts characters of a text node.
// Two tokens are one when they name the same node (offsets only count when both have one).
const same = (a, b) =>
  !!a && !!b && (!a.node || !b.node || a.node === b.node) && (!a.offset || !b.offset || a.offset === b.offset)

// A table cut over pages starts again with its column widths and heads, as the browser's
// own print repeats a table's head.
const HEAD_PARTS = ['COLGROUP', 'THEAD']

const WORD = /^\w|\u00ad$/

/**
 * fillPage(page, source, token, maxChars) → { token, stuck, copies, rebuilt, drawings }: the
 * token the next page starts at (null once the content has all been placed), the copy of each
 * element on this page, the elements it continues from the page before, and its drawings as
 * [bare copy, drawing] (drawFull fills them in). page: { flow, bounds(), gap } — the
 * element the content goes into, the page's content box and how far its second column
 * begins beyond it. stuck: the page could not take even its first node whole; that node
 * stays on it (cut off), and the next page goes on after it.
 */
export async function fillPage(page, source, token, maxChars) {
  const { flow } = page
  const doc = flow.ownerDocument
  const copies = new Map() // content element → its copy on this page
  const origin = new Map() // copy → content node, for what was copied one by one
  const foreign = new Set() // copies that stand for nothing of the content (a repeated head)
  const base = new Map() // copy of a text cut at the page's start → where it was cut
  const headed = new Set()
  const rebuilt = [] // content elements this page continues, outermost first
  const drawings = [] // [bare copy, drawing] of the drawings put on this page
  const start = token ? token.node : source.firstChild
  const first = token || { node: start, offset: 0 }

  // The content node a copy stands for. Inside an element copied whole, a node is found by
  // its place: the copy has the content's shape.
  function originOf(copy) {
    const path = []
    let n = copy
    for (; n && n !== flow && !origin.has(n); n = n.parentNode) {
      if (foreign.has(n)) return null
      let i = 0
      for (let c = n.previousSibling; c; c = c.previousSibling) i++
      path.push(i)
    }
    if (!n || n === flow) return null
    let at = origin.get(n)
    for (let i = path.length - 1; at && i >= 0; i--) at = at.childNodes[path[i]]
    return at || null
  }

  function repeatHead(tableCopy, node) {
    if (headed.has(tableCopy)) return
    headed.add(tableCopy)
    const from = isElement(node) ? node : node.parentElement
    if (!from || from.closest('thead')) return
    const table = from.closest('table')
    if (!table) return
    const parts = [...table.children].filter(el => HEAD_PARTS.includes(el.tagName))
    if (!parts.length || [...tableCopy.children].some(el => el.tagName === 'THEAD')) return
    const head = parts.map(el => el.cloneNode(true))
    for (const el of head) foreign.add(el)
    tableCopy.prepend(...head)
  }

  // Copies of the elements around `node`, marked as continued from the page before.
  function rebuild(node) {
    const chain = []
    for (let n = node.parentNode; n && n !== source && isElement(n); n = n.parentNode) chain.unshift(n)
    let at = flow
    for (const el of chain) {
      const copy = el.cloneNode(false)
      copy.setAttribute('data-split-from', '')
      copy.removeAttribute('data-break-before')
      copy.removeAttribute('data-previous-break-after')
      at.append(copy)
      if (el.tagName === 'TD')
        for (let td = el.previousElementSibling, before = copy; td; td = td.previousElementSibling) {
          const cell = td.cloneNode(false)
          origin.set(cell, td)
          at.insertBefore(cell, before)
          before = cell
        }
      copies.set(el, copy)
      origin.set(copy, el)
      rebuilt.push(el)
      at = copy
    }
    return at
  }

  function append(node, shallow, cutAt) {
    // A drawing's box does not follow its parts: it is measured bare and drawn once placed.
    const bare = !shallow && node.localName === 'svg'
    const copy = node.cloneNode(!shallow && !bare)
    if (bare) drawings.push([copy, node])
    origin.set(copy, node)
    let parent = copies.get(node.parentNode)
    let table = null
    if (!parent) {
      parent = node.parentNode === source ? flow : rebuild(node)
      if (cutAt && isText(node)) {
        copy.data = node.data.substring(cutAt)
        base.set(copy, cutAt)
      }
      // Only a table continued from the page before is rebuilt.
      table = parent.closest?.('table')
    }
    parent.append(copy)
    if (isElement(node)) copies.set(node, copy)
    if (table) repeatHead(table, node)
    return copy
  }

  // The content node an overflow starts at, as a token.
  function toSource({ node, offset }) {
    if (isText(node) && offset) {
      const text = originOf(node)
      return text ? { node: text, offset: (base.get(node) || 0) + offset } : null
    }
    // Copies that stand for nothing of the content give way to what follows.
    let at = null
    for (let n = node; n && !(at = originOf(n));) n = nodeAfter(n, flow)
    if (!at) return null
    // A text that opens its element carries the element over whole.
    if (isText(at) && at.parentNode && at.parentNode.firstChild === at && at.parentNode !== source)
      return { node: at.parentNode, offset: 0 }
    return { node: at, offset: 0 }
  }

  function cut(overflow, token) {
    const range = doc.createRange()
    if (overflow.offset) range.setStart(overflow.node, overflow.offset)
    else range.setStartBefore(overflow.node)
    range.setEndAfter(flow.lastChild)
    const letter = isText(token.node) && token.offset ? token.node.data.charAt(token.offset) : ''
    const at = range.startContainer
    range.deleteContents()
    if (isText(at)) {
      const last = at.data.slice(-1)
      if (WORD.test(last) && (!letter || WORD.test(letter))) {
        at.parentNode.classList.add('pagedjs_hyphen')
        at.data += '\u2011'
      }
    }
  }

  // After a cut inside a cell the rest of its row keeps its cells, empty.
  function completeRow(token) {
    const node = token.node
    const td = (isElement(node) ? node : node.parentElement)?.closest('td')
    if (!td || !copies.has(td)) return
    for (let next = td.nextElementSibling; next; next = next.nextElementSibling) append(next, true)
  }

  async function breakToken() {
    await imagesLoaded(flow)
    let overflow = findOverflow(flow, page.bounds(), page.gap)
    if (!overflow) return null
    let token = toSource(overflow)
    if (!token || same(token, first)) return token
    cut(overflow, token)
    // A table that lost its last rows sizes its columns anew, and the rows it keeps may then
    // grow past the page: they go to the next page rather than off the paper.
    while (inTable(overflow.node) && (overflow = findOverflow(flow, page.bounds(), page.gap))) {
      const again = toSource(overflow)
      if (!again || same(again, first)) break
      cut(overflow, again)
      token = again
    }
    return token
  }

  const inTable = node => !!(isElement(node) ? node : node.parentElement)?.closest('table')

  // The drawings that stayed on the page, to be drawn in full (page-fill's caller does it once
  // the page is out of the layout).
  const placed = () => drawings.filter(([copy]) => flow.contains(copy))
  const result = (token, stuck) => ({ token, stuck, copies, rebuilt, drawings: placed() })

  let walker = walk(start, source)
  let length = 0
  let next = maxChars
  let rendered = false
  for (;;) {
    const node = walker.next().value
    if (!node) {
      const token = await breakToken()
      if (token && same(token, first)) return result(null, true)
      if (token) completeRow(token)
      return result(token, false)
    }
    if (rendered && startsPage(node, start)) {
      let token = await breakToken()
      if (!token) token = { node, offset: 0 }
      else completeRow(token)
      return same(token, first) ? past(token) : result(token, false)
    }
    const shallow = isContainer(node)
    const copy = append(node, shallow, node === first.node ? first.offset : 0)
    length += shallow ? copy.textContent.length : isText(copy) ? copy.data.length : node.textContent.length
    if (!rendered) rendered = hasContent(node)
    if (!shallow) walker = walk(nodeAfter(node, source), source)
    if (length >= next) {
      const token = await breakToken()
      if (token) {
        completeRow(token)
        return same(token, first) ? past(token) : result(token, false)
      }
      // Still room: measured again once it holds a tenth more, not after every node (a page
      // paced too short after a cover was laid out a hundred times).
      next = Math.max(length + 1, Math.round(length * 1.1))
    }
  }

  function past(token) {
    const after = token.node && nodeAfter(token.node, source)
    return result(after ? { node: after, offset: 0 } : null, true)
  }
}

export const MIN_CHARS = 1500

export function drawFull(drawings) {
  for (const [copy, node] of drawings) for (const child of node.childNodes) copy.append(child.cloneNode(true))
}

// An image takes its height once it has loaded: a page is measured after its images.
function imagesLoaded(flow) {
  const waiting = [...flow.getElementsByTagName('img')].filter(img => !img.complete)
  return Promise.all(
    waiting.map(
      img =>
        new Promise(resolve => {
          img.addEventListener('load', resolve, { once: true })
          img.addEventListener('error', resolve, { once: true })
        }),
    ),
  )
}
