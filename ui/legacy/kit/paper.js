// Papers and the print page rules written before every draw.

import { S, hooks } from '../core/state.js'

// key → {n label, w width mm, h height mm, x spreadsheet paper-size code}
export const PPR = {
  A4: { n: 'A4 (210 × 297 mm)', w: 210, h: 297, x: 9 },
  F4: { n: 'F4 / Folio (215 × 330 mm)', w: 215, h: 330, x: 14 },
  Letter: { n: 'Letter (216 × 279 mm)', w: 216, h: 279, x: 1 },
  Legal: { n: 'Legal (216 × 356 mm)', w: 216, h: 356, x: 5 },
  A3: { n: 'A3 (297 × 420 mm)', w: 297, h: 420, x: 8 },
}

const set = () => S.set || {}

export const ppr = () => (Object.hasOwn(PPR, set().ppr) ? PPR[set().ppr] : PPR.A4)

export function pgSize(landscape) {
  const { w, h } = ppr()
  return landscape ? h + 'mm ' + w + 'mm' : w + 'mm ' + h + 'mm'
}

export const DRAFT_SUFFIX = ' – DRAF BELUM TERVALIDASI'
const FOOTER_MAX = 90

// The name is cut before the draft suffix is added, so a long name never pushes the
// draft mark off the page. Control characters, quotes and backslashes would break the
// rule text; "<" is written as a CSS escape so a saved report's style element stays closed.
export function footerName(name, draft) {
  const clean = String(name ?? '')
    .replace(/[\r\n\t]/g, ' ')
    .replace(/[\p{Cc}\\"]/gu, '')
  const room = FOOTER_MAX - (draft ? DRAFT_SUFFIX.length : 0)
  return Array.from(clean).slice(0, room).join('') + (draft ? DRAFT_SUFFIX : '')
}

const FOOT_FONT = 'font:7.5pt Arial,"Liberation Sans",Helvetica,sans-serif;color:#555'
const cssString = text => '"' + text.replace(/</g, '\\3c ') + '"'

export function pageRules(draft) {
  const footer =
    '@bottom-left{content:' +
    cssString(footerName(set().proyek, draft)) +
    ';' +
    FOOT_FONT +
    '}' +
    '@bottom-right{content:"Halaman " counter(page) " dari " counter(pages);' +
    FOOT_FONT +
    '}'
  const landscape = set().ori === 'l'
  return (
    '@page{size:' +
    pgSize(landscape) +
    ';margin:12mm 12mm 14mm;' +
    footer +
    '}\n' +
    '@page ls{size:' +
    pgSize(true) +
    ';margin:10mm 10mm 13mm;' +
    footer +
    '}\n' +
    '@page cover{size:' +
    pgSize(false) +
    ';margin:0;@bottom-left{content:none}@bottom-right{content:none}}'
  )
}

// The draft state comes from the validation gate (`hooks.isDraft`); without it nothing is a draft.
export function setPage(doc = globalThis.document) {
  const el = doc && doc.getElementById('pgs')
  if (!el) return
  el.textContent = pageRules(!!(hooks.isDraft && hooks.isDraft()))
}
