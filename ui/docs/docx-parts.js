// The fixed parts of the Word package and the text rules every part shares.

import { escXml } from '../shared/text.js'

// Characters XML 1.0 forbids (pasted text, imported lists and model names carry them) and
// lone surrogates: one of them makes the part ill-formed and the whole file unopenable.
const BAD =
  /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g

export const clean = s => String(s ?? '').replace(BAD, '')

// Text of a part: cleaned of what XML forbids, then escaped.
export const xesc = s => escXml(clean(s))

export const DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'

const NS_PKG = 'http://schemas.openxmlformats.org/package/2006'
const NS_REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
export const NS = {
  w: 'http://schemas.openxmlformats.org/wordprocessingml/2006/main',
  r: NS_REL,
  wp: 'http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing',
  a: 'http://schemas.openxmlformats.org/drawingml/2006/main',
  pic: 'http://schemas.openxmlformats.org/drawingml/2006/picture',
}

export const CONTENT_TYPES =
  DECL +
  `<Types xmlns="${NS_PKG}/content-types">` +
  '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
  '<Default Extension="xml" ContentType="application/xml"/>' +
  '<Default Extension="png" ContentType="image/png"/>' +
  '<Default Extension="jpeg" ContentType="image/jpeg"/>' +
  '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>' +
  '<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>' +
  '<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>' +
  '</Types>'

export const ROOT_RELS =
  DECL +
  `<Relationships xmlns="${NS_PKG}/relationships">` +
  `<Relationship Id="rId1" Type="${NS_REL}/officeDocument" Target="word/document.xml"/>` +
  `<Relationship Id="rId2" Type="${NS_PKG}/relationships/metadata/core-properties" Target="docProps/core.xml"/>` +
  '</Relationships>'

export const STYLES =
  DECL +
  `<w:styles xmlns:w="${NS.w}">` +
  '<w:docDefaults><w:rPrDefault><w:rPr>' +
  '<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/>' +
  '<w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="id-ID"/>' +
  '</w:rPr></w:rPrDefault>' +
  '<w:pPrDefault><w:pPr><w:spacing w:after="80" w:line="264" w:lineRule="auto"/></w:pPr></w:pPrDefault>' +
  '</w:docDefaults>' +
  '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>' +
  '<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>' +
  '<w:tblPr><w:tblCellMar><w:left w:w="70" w:type="dxa"/><w:right w:w="70" w:type="dxa"/></w:tblCellMar></w:tblPr>' +
  '</w:style>' +
  '</w:styles>'

// UTC to the second: "2026-12-15T21:51:41Z".
export const w3cdtf = date => date.toISOString().replace(/\.\d+Z$/, 'Z')

export const core = (title, date) =>
  DECL +
  `<cp:coreProperties xmlns:cp="${NS_PKG}/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" ` +
  'xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">' +
  `<dc:title>${xesc(title)}</dc:title><dc:creator>Taksora Rarevuz</dc:creator>` +
  `<dcterms:created xsi:type="dcterms:W3CDTF">${w3cdtf(date)}</dcterms:created>` +
  '</cp:coreProperties>'

export const docRels = media =>
  DECL +
  `<Relationships xmlns="${NS_PKG}/relationships">` +
  `<Relationship Id="rIdSt" Type="${NS_REL}/styles" Target="styles.xml"/>` +
  media
    .map(m => `<Relationship Id="rIdImg${m.n}" Type="${NS_REL}/image" Target="media/image${m.n}.${m.ext}"/>`)
    .join('') +
  '</Relationships>'

// Page geometry in twips.
export const A4 = { w: 11906, h: 16838 }
export const MARGIN = {
  top: 1020,
  right: 1020,
  bottom: 1020,
  left: 1224,
  header: 567,
  footer: 567,
  gutter: 0,
}
export const writable = landscape => (landscape ? A4.h : A4.w) - 2244

export const sectPr = landscape =>
  '<w:sectPr>' +
  (landscape
    ? `<w:pgSz w:w="${A4.h}" w:h="${A4.w}" w:orient="landscape"/>`
    : `<w:pgSz w:w="${A4.w}" w:h="${A4.h}"/>`) +
  `<w:pgMar w:top="${MARGIN.top}" w:right="${MARGIN.right}" w:bottom="${MARGIN.bottom}" w:left="${MARGIN.left}" ` +
  `w:header="${MARGIN.header}" w:footer="${MARGIN.footer}" w:gutter="${MARGIN.gutter}"/>` +
  '</w:sectPr>'
