// The content readied for the page cutter once, before any page: what never prints goes,
// blank text between blocks shrinks to what the layout sees anyway, and the breaks and
// named pages that the style rules ask for are written onto the elements, where the cutter
// reads them.

import { isElement, isIgnorable, nextSignificant, previousSignificant } from './page-walk.js'

// The next and previous element in document order, outside the one asked about.
function elementAfter(node, root) {
  for (let n = node; n && n !== root; n = n.parentNode) {
    let next = n
    while ((next = nextSignificant(next))) if (isElement(next)) return next
  }
  return null
}

function elementBefore(node, root) {
  for (let n = node; n && n !== root; n = n.parentNode) {
    let prev = n
    while ((prev = previousSignificant(prev))) if (isElement(prev)) return prev
  }
  return null
}

/**
 * markBreaks(root, breaks): breaks as frameStyles gives them. A forced break before an
 * element whose page has to start anew anyway (its named page differs from the element
 * before it) is left out, as is one before the first element of all.
 */
export function markBreaks(root, breaks) {
  for (const { selector, prop, value } of breaks) {
    let found
    try {
      found = root.querySelectorAll(selector)
    } catch {
      continue // a selector the engine does not know
    }
    for (const el of found) {
      if (prop === 'page') {
        el.setAttribute('data-page', value)
        elementAfter(el, root)?.setAttribute('data-after-page', value)
      } else if (prop === 'break-after') {
        el.setAttribute('data-break-after', value)
        elementAfter(el, root)?.setAttribute('data-previous-break-after', value)
      } else if (prop === 'break-before') {
        const before = elementBefore(el, root)
        if (!before) continue
        if (value === 'page' && pageOf(el) !== pageOf(before)) continue
        el.setAttribute('data-break-before', value)
        before.setAttribute('data-next-break-before', value)
      }
    }
  }
}

const pageOf = el => el.closest('[data-page]')?.dataset.page

/**
 * tidy(root): comments and scripts removed; a run of blank text between elements becomes
 * one space, or nothing at the edge of its parent (text in pre-formatted blocks stays).
 */
export function tidy(root) {
  const doc = root.ownerDocument
  for (const s of root.querySelectorAll('script')) s.remove()
  const drop = []
  const walker = doc.createTreeWalker(root, 0x80 | 0x4) // comments and text
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    if (n.nodeType === 8) drop.push(n)
    else if (n.data.length > 1 && isIgnorable(n) && !n.parentElement?.closest('pre')) {
      const prev = previousSignificant(n)
      const next = nextSignificant(n)
      if (!prev && !next) n.data = ' '
      else if (!prev || !next) drop.push(n)
      else n.data = ' '
    }
  }
  for (const n of drop) n.remove()
}

// Every item of an ordered list keeps its number, so a list cut over pages counts on.
export function numberLists(root) {
  for (const list of root.querySelectorAll('ol')) {
    const start = parseInt(list.getAttribute('start'), 10)
    let n = Number.isNaN(start) ? 1 : start
    for (const item of list.children) item.setAttribute('data-item-num', n++)
  }
}
