// Stored edits and user templates travel in project files and carry pasted
// content: before they are kept or shown they pass this allow-list of what the
// templates themselves produce. Nothing else survives: no scripts, frames,
// objects, forms, links to style sheets, meta or base elements, no event
// attributes, no script addresses. Text inside a dropped element is kept
// unless the element only ever holds code or hidden content.

import { parse, serialize } from './html-tree.js'

const HTML_TAGS =
  'div span p br b strong i em u s sub sup small big h1 h2 h3 h4 h5 h6 ul ol li table thead tbody tfoot tr th td col colgroup caption img hr blockquote pre code section header footer figure figcaption font center mark'
const SVG_TAGS = 'svg g line polyline polygon path rect circle ellipse text tspan desc defs'
const ALLOWED = new Set((HTML_TAGS + ' ' + SVG_TAGS).split(' '))

// Dropped together with everything inside them.
const DROP_WHOLE = new Set([
  'script',
  'style',
  'iframe',
  'frame',
  'frameset',
  'object',
  'embed',
  'applet',
  'noscript',
  'noembed',
  'noframes',
  'template',
  'textarea',
  'select',
  'option',
  'button',
  'input',
  'math',
  'foreignobject',
  'head',
  'title',
  'xmp',
  'link',
  'meta',
  'base',
  'audio',
  'video',
  'source',
  'track',
  'canvas',
  'use',
  'image',
  'animate',
  'set',
  'animatemotion',
  'animatetransform',
  'param',
  'portal',
])

const COMMON_ATTRS = new Set(['class', 'style', 'title', 'align', 'valign', 'dir', 'lang'])
const OWN_ATTRS = {
  td: ['colspan', 'rowspan', 'width', 'height'],
  th: ['colspan', 'rowspan', 'width', 'height'],
  col: ['span', 'width'],
  colgroup: ['span', 'width'],
  table: ['width', 'border', 'cellpadding', 'cellspacing'],
  img: ['src', 'alt', 'width', 'height'],
  ol: ['start', 'type'],
  li: ['value'],
  font: ['color', 'size', 'face'],
}
const SVG_ATTRS = new Set(
  (
    'viewbox width height x y x1 y1 x2 y2 cx cy r rx ry points d fill stroke stroke-width stroke-dasharray ' +
    'stroke-linecap stroke-linejoin opacity fill-opacity stroke-opacity font-size font-weight font-family ' +
    'text-anchor dominant-baseline transform preserveaspectratio dx dy xmlns'
  ).split(' '),
)

const PICTURE = /^data:image\/(png|jpe?g|gif|webp|bmp);base64,[a-z0-9+/=\s]*$/i
// What a style attribute may not reach out to.
const STYLE_BAD = /url\s*\(|expression\s*\(|javascript:|@import|behavior\s*:|-moz-binding|\\/i

function attrOk(tag, name, value, svg) {
  if (name.startsWith('on')) return false
  if (name === 'style') return !STYLE_BAD.test(value)
  if (name === 'src') return tag === 'img' && PICTURE.test(value.trim())
  if (COMMON_ATTRS.has(name)) return true
  if (svg && SVG_ATTRS.has(name)) return !/javascript:|url\s*\(/i.test(value)
  if (name.startsWith('data-') && /^data-[a-z0-9-]+$/.test(name)) return true
  return (OWN_ATTRS[tag] || []).includes(name)
}

function clean(node, svg) {
  let out = null
  const kids = node.kids
  for (let i = 0; i < kids.length; i++) {
    const k = kids[i]
    const keep = typeof k === 'string' || (!DROP_WHOLE.has(k.tag) && ALLOWED.has(k.tag))
    if (keep) {
      if (typeof k !== 'string') {
        const inSvg = svg || k.tag === 'svg'
        if (k.attrs.length && !k.attrs.every(([n, v]) => attrOk(k.tag, n, v, inSvg)))
          k.attrs = k.attrs.filter(([n, v]) => attrOk(k.tag, n, v, inSvg))
        clean(k, inSvg)
      }
      if (out) out.push(k)
      continue
    }
    // The first change: the kids so far are kept as they are.
    if (!out) out = kids.slice(0, i)
    if (DROP_WHOLE.has(k.tag)) continue
    // Unknown wrappers go; their text stays.
    clean(k, svg || k.tag === 'svg')
    for (const g of k.kids) {
      if (typeof g !== 'string') g.parent = node
      out.push(g)
    }
  }
  if (out) node.kids = out
}

// Markup of the same text with only what the document pages use.
export function sanitize(html) {
  const root = parse(html)
  clean(root, false)
  return serialize(root)
}

// In place of a tree (for callers that parsed already).
export function sanitizeTree(root) {
  clean(root, false)
  return root
}
