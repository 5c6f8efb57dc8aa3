// The style text the print pages are laid out with, from a document's own style sheets,
// so that what applies on paper applies in the frame that lays the pages out on screen:
// print rules follow the rest of their sheet (they win where they compete), rules of other
// media are left out and page rules are read apart (page-rules.js). Break and named-page
// declarations come out of the rules as selectors: the paginator makes those breaks itself,
// and the engine must not break the frame's columns on its own.

import { decode } from '../../shared/text.js'

const STYLE_RULE = 1
const IMPORT_RULE = 3
const MEDIA_RULE = 4
const PAGE_RULE = 6
const BREAKS = new Set(['break-before', 'break-after', 'page-break-before', 'page-break-after', 'page'])
const URL = /url\(\s*(['"]?)([^'")]*)\1\s*\)/g

// Selectors split at their top-level commas (not those inside :not(…) or :is(…)).
export function selectorList(text) {
  const out = []
  let depth = 0
  let from = 0
  for (let i = 0; i < text.length; i++) {
    const c = text[i]
    if (c === '(' || c === '[') depth++
    else if (c === ')' || c === ']') depth--
    else if (c === ',' && depth === 0) {
      out.push(text.slice(from, i).trim())
      from = i + 1
    }
  }
  out.push(text.slice(from).trim())
  return out.filter(Boolean)
}

const forPrint = media => /(^|[\s,])print\b/i.test(media) && !/\bnot\s+print\b/i.test(media)
const forAll = media => /(^|[\s,])all\b/i.test(media)

// Relative addresses resolved against the sheet they were written in: the rules move to
// a document of their own.
function absolute(text, base) {
  if (!base || !text.includes('url(')) return text
  return text.replace(URL, (all, q, address) => {
    if (!address || /^(data|blob|[a-z][a-z0-9+.-]*):/i.test(address)) return all
    try {
      return 'url("' + new globalThis.URL(address, base).href + '")'
    } catch {
      return all
    }
  })
}

function breakFree(rule, breaks) {
  const style = rule.style
  const found = []
  for (let i = 0; i < style.length; i++) if (BREAKS.has(style[i])) found.push(style[i])
  if (!found.length) return rule.cssText
  const selectors = selectorList(rule.selectorText)
  for (let prop of found) {
    const value = style.getPropertyValue(prop).trim()
    if (prop === 'page-break-before') prop = 'break-before'
    else if (prop === 'page-break-after') prop = 'break-after'
    for (const selector of selectors) breaks.push({ selector, prop, value })
  }
  const kept = []
  for (let i = 0; i < style.length; i++) {
    const prop = style[i]
    if (BREAKS.has(prop)) continue
    const important = style.getPropertyPriority(prop) ? ' !important' : ''
    kept.push(prop + ':' + style.getPropertyValue(prop) + important)
  }
  return rule.selectorText + '{' + kept.join(';') + '}'
}

// The classes and ids a selector cannot match without, outside its functional
// pseudo-classes (whose arguments may be alternatives or negations).
export function needs(selector) {
  let plain = ''
  let depth = 0
  for (let i = 0; i < selector.length; i++) {
    const c = selector[i]
    if (c === '\\') {
      i++
      continue
    }
    if (c === '(' || c === '[') depth++
    else if (c === ')' || c === ']') depth--
    else if (depth === 0) plain += c
  }
  const out = []
  for (const m of plain.matchAll(/([.#])(-?[_a-zA-Z\u00a0-\uffff][-_a-zA-Z0-9\u00a0-\uffff]*)/g))
    out.push(m[0])
  return out
}

// Whether a rule can match anything in a document that holds only `present` classes and ids.
function mayMatch(rule, present) {
  if (!present) return true
  return selectorList(rule.selectorText).some(sel => needs(sel).every(token => present.has(token)))
}

function readRules(rules, base, out, tail, breaks, present, hides) {
  for (const rule of rules) {
    if (rule.type === MEDIA_RULE) {
      const media = rule.media.mediaText
      if (forPrint(media)) readRules(rule.cssRules, base, tail, tail, breaks, present, hides)
      else if (forAll(media)) out.push(absolute(rule.cssText, base))
    } else if (rule.type === IMPORT_RULE) {
      if (rule.styleSheet) readSheet(rule.styleSheet, out, breaks, present, hides)
    } else if (rule.type === STYLE_RULE) {
      if (!mayMatch(rule, present)) continue
      if (rule.style.getPropertyValue('display').trim() === 'none')
        hides.push(...selectorList(rule.selectorText))
      out.push(absolute(breakFree(rule, breaks), base))
    } else if (rule.type !== PAGE_RULE) {
      out.push(absolute(rule.cssText, base))
    }
  }
}

function readSheet(sheet, out, breaks, present, hides) {
  let rules
  try {
    rules = sheet.cssRules
  } catch {
    return // a sheet of another origin cannot be read
  }
  const base = sheet.href || sheet.ownerNode?.baseURI || null
  const tail = []
  readRules(rules, base, out, tail, breaks, present, hides)
  out.push(...tail)
}

/**
 * frameStyles(sheets, present) → { css, breaks, hides }: the style text, every break and named
 * page the rules asked for as { selector, prop: 'break-before' | 'break-after' | 'page', value }
 * in the order the rules give them, and the selectors of the rules that hide what they match.
 * Sheets that are switched off count for nothing; with `present` (presentIn), rules that need
 * a class or id the content lacks are left out.
 */
export function frameStyles(sheets, present = null) {
  const out = []
  const breaks = []
  const hides = []
  for (const sheet of sheets) if (!sheet.disabled) readSheet(sheet, out, breaks, present, hides)
  return { css: out.join('\n'), breaks, hides }
}

// Every class (".name") and id ("#name") of the elements under `roots`, read from their
// markup: asking tens of thousands of elements for their classes one by one cost the window
// most of a second. The markup always quotes attributes with double quotes; a look-alike in a
// text only adds a name, which keeps a rule that matches nothing.
export function presentIn(roots) {
  return presentInMarkup(roots.map(root => root.outerHTML).join(''))
}

const ATTR = /\s(class|id)="([^"]*)"/g

export function presentInMarkup(html) {
  const present = new Set()
  for (const [, name, value] of html.matchAll(ATTR)) {
    const text = decode(value)
    if (name === 'id') {
      if (text) present.add('#' + text)
    } else for (const c of text.split(/[ \t\n\f\r]+/)) if (c) present.add('.' + c)
  }
  return present
}

// Every style element's text: where the page rules stand.
export const styleTexts = doc => [...doc.querySelectorAll('style')].map(s => s.textContent).join('\n')
