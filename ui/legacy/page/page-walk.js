// Walking the content to be paginated in document order, as the page cutter needs it:
// nodes that carry nothing (comments, blank text) are skipped where a neighbour is asked
// for, and elements laid out as one piece are never walked into.

export const isElement = n => !!n && n.nodeType === 1
export const isText = n => !!n && n.nodeType === 3

const INK = /[^\t\n\r ]/
export const isIgnorable = n => n.nodeType === 8 || (n.nodeType === 3 && !INK.test(n.data))

export const hasContent = n => isElement(n) || (isText(n) && n.data.trim().length > 0)

// Inline elements and blocks of text go onto a page whole, with their children; every other
// element is opened and its children follow one by one. A drawing is whole too: its size does
// not follow its parts, and nothing breaks inside it.
const WHOLE = new Set(
  (
    'A ABBR ACRONYM B BDO BIG BR BUTTON CITE CODE DFN EM I IMG INPUT KBD LABEL MAP OBJECT Q SAMP ' +
    'SCRIPT SELECT SMALL SPAN STRONG SUB SUP TEXTAREA TIME TT VAR P H1 H2 H3 H4 H5 H6 FIGCAPTION ' +
    'BLOCKQUOTE PRE LI TD DT DD VIDEO CANVAS svg'
  ).split(' '),
)

export function isContainer(n) {
  if (n.tagName === undefined) return true
  if (n.style && n.style.display === 'none') return false
  return !WHOLE.has(n.tagName)
}

// Every node from `start` on, in document order, up to the end of `limiter`.
export function* walk(start, limiter) {
  let node = start
  while (node) {
    yield node
    if (node.firstChild) node = node.firstChild
    else if (node.nextSibling) {
      if (node === limiter) return
      node = node.nextSibling
    } else {
      for (;;) {
        node = node.parentNode
        if (!node || node === limiter) return
        if (node.nextSibling) {
          node = node.nextSibling
          break
        }
      }
    }
  }
}

export function nextSignificant(n) {
  while ((n = n.nextSibling)) if (!isIgnorable(n)) return n
  return null
}

export function previousSignificant(n) {
  while ((n = n.previousSibling)) if (!isIgnorable(n)) return n
  return null
}

// The next node after `node` and all it holds, climbing out of its parents as needed.
export function nodeAfter(node, limiter) {
  for (let n = node; n && n !== limiter; n = n.parentNode) {
    const next = nextSignificant(n)
    if (next) return next
  }
  return null
}

export function nodeBefore(node, limiter) {
  for (let n = node; n && n !== limiter; n = n.parentNode) {
    const prev = previousSignificant(n)
    if (prev) return prev
  }
  return null
}

export function closestElement(node, test, limiter) {
  for (let n = node; n && n !== limiter; n = n.parentNode) if (isElement(n) && test(n)) return n
  return null
}

// The named page a node is on: its own, or that of the nearest named element around it.
export function namedPage(node) {
  const el = isElement(node) ? node : node.parentElement
  return el?.closest('[data-page]')?.getAttribute('data-page') || ''
}

const FORCED = new Set(['always', 'page', 'left', 'right', 'recto', 'verso'])
const forced = (n, attr) => isElement(n) && FORCED.has(n.getAttribute(attr))
export const breaksBefore = n => forced(n, 'data-break-before')
export const breaksAfterPrevious = n => forced(n, 'data-previous-break-after')

// A node that must start a page: a forced break before it or after the one before it, or a
// named page other than the one of the node before it.
export function needsPageBreak(node, previous) {
  if (!previous || isIgnorable(node)) return false
  return namedPage(node) !== namedPage(previous)
}

export function startsPage(node, limiter) {
  const previous = nodeBefore(node, limiter)
  const parent = node.parentNode
  const twice =
    breaksBefore(node) &&
    !previous &&
    breaksBefore(parent) &&
    node.getAttribute('data-break-before') === parent.getAttribute('data-break-before')
  return (!twice && breaksBefore(node)) || breaksAfterPrevious(node) || needsPageBreak(node, previous)
}
