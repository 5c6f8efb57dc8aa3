// Assembles the Word package from a parsed body of document pages. No DOM of its own.

import { zip } from './zip.js'
import { makeConverter } from './docx-body.js'
import { CONTENT_TYPES, ROOT_RELS, STYLES, DECL, NS, core, docRels, clean } from './docx-parts.js'

const DOC_OPEN =
  DECL +
  '<w:document ' +
  Object.entries(NS)
    .map(([p, u]) => `xmlns:${p}="${u}"`)
    .join(' ') +
  '><w:body>'

// body: the parsed body element; sizes: display sizes of drawn pictures; now: creation time.
export function docxFromBody(body, { title = 'Dokumen', sizes, now = new Date() } = {}) {
  const conv = makeConverter({ sizes })
  const doc = DOC_OPEN + conv.body(body) + '</w:body></w:document>'
  const t = clean(title).trim() || 'Dokumen'
  return zip([
    { name: '[Content_Types].xml', data: CONTENT_TYPES },
    { name: '_rels/.rels', data: ROOT_RELS },
    { name: 'docProps/core.xml', data: core(t, now) },
    { name: 'word/document.xml', data: doc },
    { name: 'word/styles.xml', data: STYLES },
    { name: 'word/_rels/document.xml.rels', data: docRels(conv.media) },
    ...conv.media.map(m => ({ name: `word/media/image${m.n}.${m.ext}`, data: m.bytes })),
  ])
}
