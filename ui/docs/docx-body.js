// Converts the document pages (a parsed body of `pg` pages) into the WordprocessingML body,
// collecting the pictures on the way. Works on any DOM-like tree: nodeType, tagName,
// childNodes, getAttribute, nodeValue. No drawing, no clock.

import { xesc, clean, sectPr, writable } from './docx-parts.js'
import { pictureOf } from './docx-pictures.js'

const EMU = 9525
const tag = n => (n.nodeType === 1 ? String(n.tagName).toLowerCase() : '')
const classes = n => (n.nodeType === 1 ? String(n.getAttribute('class') || '').split(/\s+/) : [])
const has = (n, c) => classes(n).includes(c)
const kids = n => Array.from(n.childNodes || [])
const elems = n => kids(n).filter(k => k.nodeType === 1)
// Blanks of the markup; the no-break space is text and stays.
const squash = s => clean(s).replace(/[ \t\n\r\f]+/g, ' ')
const textOf = n =>
  n.nodeType === 3
    ? n.nodeValue || ''
    : n.nodeType === 1
      ? kids(n)
          .map(textOf)
          .join(tag(n) === 'br' ? ' ' : '')
      : ''

const SKIP_INLINE = new Set([
  'ol',
  'ul',
  'table',
  'div',
  'p',
  'h1',
  'h2',
  'h3',
  'h4',
  'h5',
  'h6',
  'svg',
  'style',
  'script',
])
const INLINE_BLOCK = new Set(['span', 'b', 'i', 'small', 'strong', 'em', 'u', 'a'])
const IGNORED = new Set(['style', 'script', 'svg', 'hr', 'template'])

// Run properties in the schema's order: b, i, color, sz, szCs, u.
function rPr(rp) {
  let x = ''
  if (rp.b) x += '<w:b/>'
  if (rp.i) x += '<w:i/>'
  if (rp.color) x += `<w:color w:val="${rp.color}"/>`
  if (rp.sz) x += `<w:sz w:val="${rp.sz}"/><w:szCs w:val="${rp.sz}"/>`
  if (rp.u) x += '<w:u w:val="single"/>'
  return x ? `<w:rPr>${x}</w:rPr>` : ''
}

const textRun = (text, rp) => `<w:r>${rPr(rp)}<w:t xml:space="preserve">${xesc(text)}</w:t></w:r>`

function pPr(o) {
  let x = ''
  if (o.style) x += `<w:pStyle w:val="${o.style}"/>`
  if (o.keep) x += '<w:keepNext/>'
  if (o.warn)
    x +=
      '<w:pBdr><w:left w:val="single" w:sz="12" w:space="4" w:color="C9A227"/></w:pBdr>' +
      '<w:shd w:val="clear" w:color="auto" w:fill="FFF8E1"/>'
  if (o.before != null || o.after != null)
    x += `<w:spacing w:before="${o.before ?? 0}" w:after="${o.after ?? 80}"/>`
  if (o.left != null || o.hanging != null)
    x += `<w:ind w:left="${o.left ?? 0}"${o.hanging != null ? ` w:hanging="${o.hanging}"` : ''}/>`
  if (o.jc) x += `<w:jc w:val="${o.jc}"/>`
  if (o.markSz) x += `<w:rPr><w:sz w:val="${o.markSz}"/><w:szCs w:val="${o.markSz}"/></w:rPr>`
  if (o.sect != null) x += sectPr(o.sect)
  return x ? `<w:pPr>${x}</w:pPr>` : ''
}

const para = (runs, o = {}) => `<w:p>${pPr(o)}${runs}</w:p>`

const borders = (val, sz, color, sides = ['top', 'left', 'bottom', 'right', 'insideH', 'insideV']) =>
  '<w:tblBorders>' +
  sides
    .map(s =>
      val === 'nil'
        ? `<w:${s} w:val="nil"/>`
        : `<w:${s} w:val="${val}" w:sz="${sz}" w:space="0" w:color="${color}"/>`,
    )
    .join('') +
  '</w:tblBorders>'
const NO_BORDERS = borders('nil')
const CELL_MAR =
  '<w:tblCellMar><w:left w:w="70" w:type="dxa"/><w:right w:w="70" w:type="dxa"/></w:tblCellMar>'

export function makeConverter({ sizes } = {}) {
  const media = []

  function drawing(el, ctx) {
    const p = pictureOf(el, sizes)
    if (!p) return ''
    const n = media.length + 1
    media.push({ n, ext: p.ext, bytes: p.bytes })
    const largest = ctx.kop ? 64 : ctx.cell ? 300 : 600
    const scale = Math.min(1, largest / p.w)
    const cx = Math.round(p.w * scale * EMU)
    const cy = Math.round(p.h * scale * EMU)
    return (
      '<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0">' +
      `<wp:extent cx="${cx}" cy="${cy}"/><wp:docPr id="${n}" name="Gambar ${n}"/>` +
      '<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect="1"/></wp:cNvGraphicFramePr>' +
      '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>' +
      `<pic:nvPicPr><pic:cNvPr id="${n}" name="gambar"/><pic:cNvPicPr/></pic:nvPicPr>` +
      `<pic:blipFill><a:blip r:embed="rIdImg${n}"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>` +
      `<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="${cx}" cy="${cy}"/></a:xfrm>` +
      '<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr>' +
      '</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>'
    )
  }

  // Inline content of an element, formatting inherited from `rp`.
  function runs(node, rp, ctx) {
    let x = ''
    for (const k of kids(node)) {
      if (k.nodeType === 3) {
        const t = squash(k.nodeValue || '')
        if (t) x += textRun(t, rp)
        continue
      }
      if (k.nodeType !== 1) continue
      const t = tag(k)
      if (t === 'br') x += '<w:r><w:br/></w:r>'
      else if (t === 'img') x += drawing(k, ctx)
      else if (!SKIP_INLINE.has(t)) x += runs(k, inherit(k, rp), ctx)
    }
    return x
  }

  function inherit(el, rp) {
    const t = tag(el)
    const o = { ...rp }
    if (t === 'b' || t === 'strong') o.b = true
    if (t === 'i' || t === 'em') o.i = true
    if (t === 'u') o.u = true
    if (has(el, 'tg')) {
      o.sz = 14
      o.color = '555555'
    }
    if (has(el, 'sm')) o.sz = 18
    return o
  }

  function list(el, level, ctx) {
    let x = ''
    let k = 0
    const ordered = tag(el) === 'ol'
    for (const li of elems(el)) {
      if (tag(li) !== 'li') continue
      k++
      const lead = textRun(ordered ? k + '.' : '•', {}) + '<w:r><w:tab/></w:r>'
      x += para(lead + runs(li, {}, ctx), {
        left: 400 + 360 * level,
        hanging: 360,
        jc: 'both',
        before: 0,
        after: 60,
      })
      for (const c of elems(li)) {
        const t = tag(c)
        if (t === 'ol' || t === 'ul') x += list(c, level + 1, ctx)
        else if (t === 'table' || t === 'div' || t === 'p')
          x += block(c, { ...ctx, ind: 400 + 360 * (level + 1) })
      }
    }
    return x
  }

  function table(el, ctx) {
    const rows = []
    const head = []
    for (const part of elems(el)) {
      const t = tag(part)
      if (t === 'tr') rows.push(part)
      else if (t === 'thead' || t === 'tbody' || t === 'tfoot')
        for (const r of elems(part)) {
          if (tag(r) !== 'tr') continue
          rows.push(r)
          if (t === 'thead') head.push(r)
        }
    }
    // A table without rows is not valid WordprocessingML.
    if (!rows.length) return ''
    const cellsOf = r => elems(r).filter(c => tag(c) === 'td' || tag(c) === 'th')
    const span = c => Math.max(1, parseInt(c.getAttribute('colspan'), 10) || 1)
    let cols = 1
    for (const r of rows)
      cols = Math.max(
        cols,
        cellsOf(r).reduce((s, c) => s + span(c), 0),
      )
    const wts = new Array(cols).fill(3)
    for (const r of rows) {
      const cells = cellsOf(r)
      if (cells.length !== cols) continue
      cells.forEach((c, i) => {
        const text = squash(textOf(c)).trim()
        const word = text.split(' ').reduce((m, w) => Math.max(m, w.length), 0)
        const isHead = tag(c) === 'th' || head.includes(r)
        wts[i] = Math.max(wts[i], Math.min(48, Math.max(word, text.length * (isHead ? 0.5 : 0.8))))
      })
    }
    const auto = has(el, 'pk')
    const width = auto ? 9000 : ctx.width
    const sum = wts.reduce((a, b) => a + b, 0)
    const colW = wts.map(w => Math.round((width * w) / sum))
    const bordered = has(el, 't') || has(el, 'kv')
    const sign = has(el, 'ttd')
    const kv = has(el, 'kv')
    let x =
      '<w:tbl><w:tblPr>' +
      (auto ? '<w:tblW w:w="0" w:type="auto"/>' : `<w:tblW w:w="${width}" w:type="dxa"/>`) +
      (bordered ? borders('single', 4, '777777') : NO_BORDERS) +
      (auto ? '' : '<w:tblLayout w:type="fixed"/>') +
      CELL_MAR +
      '</w:tblPr><w:tblGrid>' +
      colW.map(w => `<w:gridCol w:w="${w}"/>`).join('') +
      '</w:tblGrid>'
    for (const r of rows) {
      const isHead = head.includes(r)
      const group = has(r, 'gh') || has(r, 'tot')
      x += '<w:tr>' + (isHead ? '<w:trPr><w:tblHeader/></w:trPr>' : '')
      let col = 0
      cellsOf(r).forEach((c, i) => {
        const s = Math.min(span(c), Math.max(1, cols - col))
        const w = colW.slice(col, col + s).reduce((a, b) => a + b, 0)
        col += s
        const fill = isHead ? 'E8ECF1' : group ? 'F3F5F8' : kv && i === 0 ? 'FAFAFA' : ''
        const rp = {}
        if (isHead || group || tag(c) === 'th') rp.b = true
        if (bordered) rp.sz = 18
        const jc = sign ? 'center' : has(c, 'n') ? 'right' : ''
        x +=
          '<w:tc><w:tcPr>' +
          `<w:tcW w:w="${w}" w:type="dxa"/>` +
          (s > 1 ? `<w:gridSpan w:val="${s}"/>` : '') +
          (fill ? `<w:shd w:val="clear" w:color="auto" w:fill="${fill}"/>` : '') +
          '</w:tcPr>' +
          cell(c, rp, jc, { ...ctx, cell: true, width: w, ind: null }) +
          '</w:tc>'
      })
      x += '</w:tr>'
    }
    return x + '</w:tbl>' + para('', { before: 0, after: 60 })
  }

  const BLOCKY = new Set(['div', 'p', 'ol', 'ul', 'table'])

  function cell(c, rp, jc, ctx) {
    const blocks = elems(c).some(k => BLOCKY.has(tag(k)))
    const o = { before: 0, after: 0, jc }
    if (!blocks) return para(runs(c, rp, ctx), o)
    let x = ''
    for (const k of kids(c)) {
      const t = tag(k)
      if (k.nodeType === 3) {
        const s = squash(k.nodeValue || '').trim()
        if (s) x += para(textRun(s, rp), o)
      } else if (t === 'div' || t === 'p') {
        if (has(k, 'sp') || has(k, 'sg')) x += para('', { before: 0, after: 600 })
        else x += para(runs(k, has(k, 'n') ? { ...rp, b: true } : rp, ctx), o)
      } else if (t === 'ol' || t === 'ul') x += list(k, 0, ctx)
      else if (t === 'table') x += table(k, ctx)
      else if (t === 'img') x += para(drawing(k, ctx), o)
      else if (k.nodeType === 1 && !IGNORED.has(t)) x += para(runs({ childNodes: [k] }, rp, ctx), o)
    }
    return x || para('', o)
  }

  function kop(el, ctx) {
    const find = (n, test) => {
      for (const k of elems(n)) {
        if (test(k)) return k
        const f = find(k, test)
        if (f) return f
      }
      return null
    }
    const logo = find(el, k => tag(k) === 'img')
    const co = find(el, k => has(k, 'co'))
    const ad = find(el, k => has(k, 'ad'))
    const pr = find(el, k => has(k, 'pr'))
    const kctx = { ...ctx, kop: true, cell: true }
    const tc = (w, v, body) =>
      `<w:tc><w:tcPr><w:tcW w:w="${w}" w:type="dxa"/><w:vAlign w:val="${v}"/></w:tcPr>${body}</w:tc>`
    const first = para(logo ? drawing(logo, kctx) : '', { before: 0, after: 0 })
    // The address sits inside the company block; the name is the text around it.
    const coText = co
      ? squash(
          kids(co)
            .filter(k => k !== ad)
            .map(textOf)
            .join(''),
        ).trim()
      : ''
    let second = para(coText ? textRun(coText, { b: true, sz: 26 }) : '', { before: 0, after: 0 })
    const adText = ad ? squash(textOf(ad)).trim() : ''
    if (adText) second += para(textRun(adText, { sz: 17 }), { before: 0, after: 0 })
    const third = para(pr ? runs(pr, { sz: 17, color: '444444' }, kctx) : '', {
      before: 0,
      after: 0,
      jc: 'right',
    })
    return (
      '<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/><w:tblBorders>' +
      '<w:top w:val="nil"/><w:left w:val="nil"/><w:bottom w:val="double" w:sz="6" w:space="0" w:color="222222"/>' +
      '<w:right w:val="nil"/><w:insideH w:val="nil"/><w:insideV w:val="nil"/></w:tblBorders>' +
      CELL_MAR +
      '</w:tblPr><w:tblGrid><w:gridCol w:w="1200"/><w:gridCol w:w="5000"/><w:gridCol w:w="3300"/></w:tblGrid><w:tr>' +
      tc(1200, 'center', first) +
      tc(5000, 'center', second) +
      tc(3300, 'bottom', third) +
      '</w:tr></w:tbl>' +
      para('', { before: 0, after: 80 })
    )
  }

  function layout(el, ctx) {
    const parts = elems(el).filter(k => !IGNORED.has(tag(k)))
    if (!parts.length) return ''
    const w = Math.round(9000 / parts.length)
    const boxed = has(el, 'kps')
    const cctx = { ...ctx, cell: true, width: w, ind: null }
    let x =
      '<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/>' +
      (boxed ? borders('single', 4, 'C5CCD6') : NO_BORDERS) +
      CELL_MAR +
      '</w:tblPr><w:tblGrid>' +
      parts.map(() => `<w:gridCol w:w="${w}"/>`).join('') +
      '</w:tblGrid><w:tr>'
    for (const p of parts) {
      let body = ''
      const container = ['div', 'figure', 'section', 'li'].includes(tag(p))
      for (const k of container ? kids(p) : [p]) {
        const t = tag(k)
        if (t === 'small' || t === 'b' || t === 'span' || t === 'i')
          body += para(runs({ childNodes: [k] }, t === 'b' ? { b: true } : { sz: 16 }, cctx), {
            before: 0,
            after: 0,
          })
        else body += block(k, cctx)
      }
      x += `<w:tc><w:tcPr><w:tcW w:w="${w}" w:type="dxa"/></w:tcPr>${body || para('', { before: 0, after: 0 })}</w:tc>`
    }
    return x + '</w:tr></w:tbl>' + para('', { before: 0, after: 80 })
  }

  const withInd = (ctx, o) => (ctx.ind != null ? { ...o, left: ctx.ind } : o)

  function block(n, ctx) {
    if (n.nodeType === 3) {
      const t = squash(n.nodeValue || '').trim()
      return t ? para(textRun(t, {}), withInd(ctx, {})) : ''
    }
    if (n.nodeType !== 1) return ''
    const t = tag(n)
    if (IGNORED.has(t)) return ''
    const heading = (rp, o) => para(runs(n, rp, ctx), { keep: true, ...o })
    switch (t) {
      case 'h1':
        return heading({ b: true, u: true, sz: 26 }, { jc: 'center', before: 120, after: 40 })
      case 'h2':
        return heading({ b: true, sz: 23 }, { jc: has(n, 'c') ? 'center' : '', before: 240, after: 80 })
      case 'h3':
        return heading({ b: true, sz: 22 }, { before: 180, after: 60 })
      case 'h4':
      case 'h5':
      case 'h6':
        return heading({ b: true, sz: 21 }, { before: 140, after: 40 })
      case 'p': {
        const sm = has(n, 'sm')
        const o = withInd(ctx, { jc: has(n, 'c') || has(n, 'no') ? 'center' : 'both', warn: has(n, 'warn') })
        return para(runs(n, sm ? { sz: 19 } : {}, ctx), o)
      }
      case 'ol':
      case 'ul':
        return list(n, 0, ctx)
      case 'table':
        return table(n, ctx)
      case 'img':
        return para(drawing(n, ctx), { jc: 'center' })
    }
    if (t === 'div') {
      if (has(n, 'kop')) return kop(n, ctx)
      if (has(n, 'kps') || has(n, 'two') || has(n, 'fg')) return layout(n, ctx)
      if (has(n, 'bar')) return para(runs(n, { sz: 18 }, ctx), { after: 20 })
      if (has(n, 'emp') || has(n, 'no')) return para(runs(n, {}, ctx), { jc: 'center' })
    }
    if (INLINE_BLOCK.has(t)) return para(runs({ childNodes: [n] }, {}, ctx), withInd(ctx, {}))
    return kids(n)
      .map(k => block(k, ctx))
      .join('')
  }

  // The body: one section per page, the last page's section closes the body.
  function body(root) {
    const pages = elems(root).filter(k => has(k, 'pg'))
    let x = ''
    if (!pages.length) {
      x += kids(root)
        .map(k => block(k, { width: writable(false) }))
        .join('')
      return x + sectPr(false)
    }
    pages.forEach((pg, i) => {
      const ls = has(pg, 'ls')
      x += kids(pg)
        .map(k => block(k, { width: writable(ls) }))
        .join('')
      if (i < pages.length - 1) x += para('', { sect: ls })
    })
    return x + sectPr(has(pages[pages.length - 1], 'ls'))
  }

  return { body, media }
}
