// The document centre's own markup reader, seen through the few DOM members the Word writer
// walks (nodeType, tagName, childNodes, getAttribute, nodeValue), so node can feed it pages.
import { parse, attr } from '../../../ui/docs/html-tree.js'

const wrap = n =>
  typeof n === 'string'
    ? { nodeType: 3, nodeValue: n }
    : {
        nodeType: 1,
        tagName: n.tag.toUpperCase(),
        childNodes: n.kids.map(wrap),
        getAttribute: name => attr(n, name),
      }

export const parseBody = html => wrap({ ...parse(html), tag: 'body' })
