// A small HTML reader for the markup of documents: text, elements and their
// attributes as a tree, written back in one canonical form (every text and
// attribute escaped, void elements without end tags). Comments, doctypes and
// processing instructions are dropped. No DOM here, so node can test it and a
// long edit costs no layout.

import { decode, escText, escXml } from '../shared/text.js'

export const VOID = new Set([
  'area',
  'br',
  'col',
  'embed',
  'hr',
  'img',
  'input',
  'link',
  'meta',
  'source',
  'track',
  'wbr',
  'base',
  'param',
])
// Their content is raw text up to the matching end tag.
const RAW = new Set([
  'script',
  'style',
  'textarea',
  'title',
  'xmp',
  'iframe',
  'noembed',
  'noframes',
  'noscript',
])
// Start tags that close an open element of the same family, as browsers do.
const CLOSES = {
  p: ['p'],
  li: ['li'],
  tr: ['tr', 'td', 'th'],
  td: ['td', 'th'],
  th: ['td', 'th'],
  thead: ['tbody', 'tfoot', 'thead', 'tr', 'td', 'th'],
  tbody: ['tbody', 'tfoot', 'thead', 'tr', 'td', 'th'],
  tfoot: ['tbody', 'tfoot', 'thead', 'tr', 'td', 'th'],
}
const BLOCKS_CLOSING_P = new Set([
  'div',
  'p',
  'table',
  'ul',
  'ol',
  'h1',
  'h2',
  'h3',
  'h4',
  'h5',
  'h6',
  'pre',
  'blockquote',
  'hr',
  'section',
  'header',
  'footer',
  'figure',
])

// The canonical form writes the no-break space by name, so an edit shows where it has one.
const textOf = s => escText(s).replace(/\u00a0/g, '&nbsp;')

const TAG = /<(\/?)([a-zA-Z][^\s/>]*)((?:[^>"']+|"[^"]*"|'[^']*')*)>/y
const ATTR = /([^\s"'>/=]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?/g

function readAttrs(src) {
  const out = []
  ATTR.lastIndex = 0
  let m
  while ((m = ATTR.exec(src))) {
    const name = m[1].toLowerCase()
    if (out.some(a => a[0] === name)) continue
    out.push([name, decode(m[2] ?? m[3] ?? m[4] ?? '')])
  }
  return out
}

const el = (tag, attrs = [], parent = null) => ({ tag, attrs, kids: [], parent })

// The markup as a tree under a root element of tag '#root'. Text children are strings.
export function parse(html) {
  const s = String(html ?? '')
  const root = el('#root')
  let cur = root
  let i = 0
  const text = t => {
    if (t) cur.kids.push(decode(t))
  }
  const closeTo = tag => {
    for (let n = cur; n && n !== root; n = n.parent)
      if (n.tag === tag) {
        cur = n.parent
        return true
      }
    return false
  }
  while (i < s.length) {
    const lt = s.indexOf('<', i)
    if (lt < 0) {
      text(s.slice(i))
      break
    }
    text(s.slice(i, lt))
    i = lt
    if (s.startsWith('<!--', i)) {
      const end = s.indexOf('-->', i + 4)
      i = end < 0 ? s.length : end + 3
      continue
    }
    if (s[i + 1] === '!' || s[i + 1] === '?') {
      const end = s.indexOf('>', i)
      i = end < 0 ? s.length : end + 1
      continue
    }
    TAG.lastIndex = i
    const m = TAG.exec(s)
    if (!m) {
      text('<')
      i++
      continue
    }
    i += m[0].length
    const tag = m[2].toLowerCase()
    if (m[1]) {
      if (tag === 'br') cur.kids.push(el('br', [], cur))
      else closeTo(tag)
      continue
    }
    if (tag === 'plaintext') break
    while (cur !== root && CLOSES[tag]?.includes(cur.tag)) cur = cur.parent
    if (BLOCKS_CLOSING_P.has(tag) && cur.tag === 'p') cur = cur.parent
    const node = el(tag, readAttrs(m[3]), cur)
    cur.kids.push(node)
    if (RAW.has(tag)) {
      const endRe = new RegExp('</' + tag + '[\\s/>]', 'ig')
      endRe.lastIndex = i
      const e = endRe.exec(s)
      const body = s.slice(i, e ? e.index : s.length)
      if (body) node.kids.push(tag === 'textarea' || tag === 'title' ? decode(body) : body)
      if (!e) i = s.length
      else {
        const close = s.indexOf('>', e.index)
        i = close < 0 ? s.length : close + 1
      }
      continue
    }
    // A self-closing slash counts only inside drawings.
    const selfClosed = /\/\s*$/.test(m[3] || '') && (tag === 'svg' || inSvg(node))
    if (!VOID.has(tag) && !selfClosed) cur = node
  }
  return root
}

const inSvg = n => {
  for (let p = n.parent; p; p = p.parent) if (p.tag === 'svg') return true
  return false
}

function write(node, out) {
  for (const k of node.kids) {
    if (typeof k === 'string') {
      out.push(textOf(k))
      continue
    }
    let open = '<' + k.tag
    for (const [n, v] of k.attrs) open += ' ' + n + '="' + escXml(v) + '"'
    out.push(open + '>')
    if (VOID.has(k.tag)) continue
    write(k, out)
    out.push('</' + k.tag + '>')
  }
}

export function serialize(node) {
  const out = []
  write(node, out)
  return out.join('')
}

export const attr = (node, name) => node.attrs.find(a => a[0] === name)?.[1] ?? null

export const classes = node => (attr(node, 'class') || '').split(/\s+/).filter(Boolean)
