// The page boxes a document asks for, read from the text of its @page rules: the default
// page and the named ones, each with its size and margins in millimetres and its margin
// texts. The desktop window's engine drops margin boxes when it parses a style sheet, so
// they are read from the rule text itself. A named page takes what it leaves out from the
// default page, as the cascade of page rules does.

const UNIT_MM = { mm: 1, cm: 10, q: 0.25, in: 25.4, pt: 25.4 / 72, pc: 25.4 / 6, px: 25.4 / 96 }
const PAPERS = {
  a3: [297, 420],
  a4: [210, 297],
  a5: [148, 210],
  letter: [215.9, 279.4],
  legal: [215.9, 355.6],
}
const DEFAULT_SIZE = { w: 210, h: 297 }
const SIDES = ['top', 'right', 'bottom', 'left']

function lengthMm(token) {
  const m = /^(-?\d*\.?\d+)([a-z]*)$/i.exec(token)
  if (!m) return null
  const unit = m[2].toLowerCase()
  if (!unit) return Number(m[1]) === 0 ? 0 : null
  return unit in UNIT_MM ? Number(m[1]) * UNIT_MM[unit] : null
}

const words = value => value.trim().split(/\s+/).filter(Boolean)

// "210mm 297mm", "A4", "A4 landscape", "landscape".
export function pageSize(value) {
  let paper = null
  let orientation = null
  const lengths = []
  for (const w of words(value.toLowerCase())) {
    if (w in PAPERS) paper = PAPERS[w]
    else if (w === 'landscape' || w === 'portrait') orientation = w
    else if (w !== 'auto') {
      const mm = lengthMm(w)
      if (mm === null) return null
      lengths.push(mm)
    }
  }
  let w, h
  if (lengths.length) [w, h] = [lengths[0], lengths[1] ?? lengths[0]]
  else [w, h] = paper || [DEFAULT_SIZE.w, DEFAULT_SIZE.h]
  if (orientation === 'landscape' && w < h) [w, h] = [h, w]
  if (orientation === 'portrait' && w > h) [w, h] = [h, w]
  return { w, h }
}

export function margins(value) {
  const mm = words(value).map(lengthMm)
  if (!mm.length || mm.length > 4 || mm.some(x => x === null)) return null
  const [t, r = t, b = t, l = r] = mm
  return { top: t, right: r, bottom: b, left: l }
}

// The text of a CSS string without its quotes: escapes read as the parser reads them.
function unquote(s) {
  return s
    .slice(1, -1)
    .replace(/\\([0-9a-f]{1,6}) ?|\\(.)/gi, (all, hex, ch) =>
      hex ? String.fromCodePoint(parseInt(hex, 16)) : ch,
    )
}

// content: strings and the two page counters, in order; null for none.
export function marginContent(value) {
  const v = value.trim()
  if (v === 'none' || v === 'normal' || !v) return null
  const parts = []
  const re = /"(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'|counter\(\s*(pages?)\s*\)|\s+/y
  for (let at = 0; at < v.length; at = re.lastIndex) {
    re.lastIndex = at
    const m = re.exec(v)
    if (!m) return null
    if (m[1]) parts.push({ counter: m[1] })
    else if (m[0].trim()) parts.push(unquote(m[0]))
  }
  return parts
}

// The rules of a style text, without comments: a list of {at, prelude, body} and {prop, value}.
function blocks(text, from = 0, to = text.length) {
  const out = []
  let i = from
  while (i < to) {
    const c = text[i]
    if (/\s|;/.test(c)) {
      i++
      continue
    }
    const start = i
    let depth = 0
    let quote = null
    let open = -1
    for (; i < to; i++) {
      const ch = text[i]
      if (quote) {
        if (ch === '\\') i++
        else if (ch === quote) quote = null
      } else if (ch === '"' || ch === "'") quote = ch
      else if (ch === '{') {
        if (depth++ === 0) open = i
      } else if (ch === '}') {
        if (--depth === 0) break
      } else if (ch === ';' && depth === 0) break
    }
    if (open >= 0) {
      const head = text.slice(start, open).trim()
      out.push({ head, from: open + 1, to: i })
      i++
    } else {
      const decl = text.slice(start, i)
      const colon = decl.indexOf(':')
      if (colon > 0)
        out.push({ prop: decl.slice(0, colon).trim().toLowerCase(), value: decl.slice(colon + 1) })
      i++
    }
  }
  return out
}

function readPage(text, block) {
  const page = { boxes: {} }
  for (const item of blocks(text, block.from, block.to)) {
    if (item.head) {
      const box = /^@([a-z-]+)$/i.exec(item.head)
      if (!box) continue
      const decls = blocks(text, item.from, item.to).filter(d => d.prop)
      const content = decls.find(d => d.prop === 'content')
      page.boxes[box[1].toLowerCase()] = {
        content: content ? marginContent(content.value) : null,
        style: decls
          .filter(d => d.prop !== 'content')
          .map(d => d.prop + ':' + d.value.trim())
          .join(';'),
      }
    } else if (item.prop === 'size') {
      const size = pageSize(item.value)
      if (size) page.size = size
    } else if (item.prop === 'margin') {
      const m = margins(item.value)
      if (m) page.margin = m
    } else if (item.prop.startsWith('margin-')) {
      const side = item.prop.slice(7)
      const mm = lengthMm(item.value.trim())
      if (SIDES.includes(side) && mm !== null) (page.sides ||= {})[side] = mm
    }
  }
  return page
}

/**
 * pageKinds(css) → { '': kind, name: kind, … } for every @page rule of the text, the
 * default page always there; kind = { name, w, h, margin: {top, right, bottom, left},
 * boxes: { 'bottom-left': { content: [text | {counter}], style }, … } }, every length in mm.
 * Pages with a pseudo-class (:first, :left) are not told apart.
 */
export function pageKinds(css) {
  const text = String(css).replace(/\/\*[\s\S]*?\*\//g, '')
  const found = new Map()
  for (const item of blocks(text)) {
    const m = item.head && /^@page\b\s*([^{:]*)$/i.exec(item.head)
    if (!m) continue
    const name = m[1].trim()
    const page = readPage(text, item)
    const was = found.get(name)
    found.set(name, was ? merge(was, page) : page)
  }
  const base = merge(
    { size: DEFAULT_SIZE, margin: { top: 0, right: 0, bottom: 0, left: 0 }, boxes: {} },
    found.get('') || {},
  )
  const kinds = { '': finish('', base) }
  for (const [name, page] of found) if (name) kinds[name] = finish(name, merge(base, page))
  return kinds
}

function merge(under, over) {
  const boxes = { ...under.boxes }
  for (const [k, v] of Object.entries(over.boxes || {})) boxes[k] = v
  return {
    size: over.size || under.size,
    margin: { ...under.margin, ...(over.margin || {}), ...(over.sides || {}) },
    boxes,
  }
}

function finish(name, page) {
  const boxes = {}
  for (const [k, v] of Object.entries(page.boxes)) if (v.content) boxes[k] = v
  return { name, w: page.size.w, h: page.size.h, margin: page.margin, boxes }
}

// The text of a margin box on page `n` of `total`.
export const boxText = (box, n, total) =>
  box.content.map(part => (typeof part === 'string' ? part : part.counter === 'page' ? n : total)).join('')
