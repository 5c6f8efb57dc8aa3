// Edited wording kept over fresh figures: the data nodes of an edit (values
// and blocks the helpers marked, tables, headings) are replaced by those of
// the fresh markup, position by position. No DOM here.

import { classes, parse, serialize } from './html-tree.js'

// FNV-1a, 32 bits, over UTF-16 code units; base 36.
export function hash(text) {
  const s = String(text ?? '')
  let h = 2166136261
  for (let i = 0; i < s.length; i++) {
    h ^= s.charCodeAt(i)
    h = Math.imul(h, 16777619) >>> 0
  }
  return h.toString(36)
}

const DATA_CLASSES = ['dv', 'da', 'kps', 'bar', 'fg']
const DATA_TABLES = ['t', 'kv', 'pk']

export function isData(node) {
  if (node.tag === 'h1') return true
  const c = classes(node)
  if (c.some(x => DATA_CLASSES.includes(x))) return true
  return node.tag === 'table' && c.some(x => DATA_TABLES.includes(x))
}

// The outermost data nodes in document order, each with its place.
export function dataNodes(root) {
  const out = []
  const walk = node => {
    node.kids.forEach((k, i) => {
      if (typeof k === 'string') return
      if (isData(k)) out.push({ node: k, parent: node, i })
      else walk(k)
    })
  }
  walk(root)
  return out
}

// The merged body markup, or null when the two do not line up.
export function mergeAuto(edited, fresh) {
  const a = parse(edited)
  const b = parse(fresh)
  const mine = dataNodes(a)
  const theirs = dataNodes(b)
  if (!mine.length || mine.length !== theirs.length) return null
  for (let i = 0; i < mine.length; i++) if (mine[i].node.tag !== theirs[i].node.tag) return null
  for (let i = 0; i < mine.length; i++) {
    const { parent, i: at } = mine[i]
    const copy = theirs[i].node
    copy.parent = parent
    parent.kids[at] = copy
  }
  return serialize(a)
}
