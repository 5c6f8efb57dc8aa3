// Markup pieces every report section shares: money and quantity cells, dates, sub-group
// headings, numbered notes and the recap notes box.

import { esc, row } from '../../shared/text.js'
import { S } from '../core/state.js'
import { fq, num } from '../../shared/format.js'
import { BLNL, tglL } from '../sched/dates.js'

export { money } from '../../shared/format.js'
export const qty = x => esc(fq(x))

// VAT rate as the settings hold it (11 when never set).
export const ppnRate = (set = S.set || {}) => (set.ppn == null ? 11 : num(set.ppn))
export const pct = x => esc(Number(x).toLocaleString('id-ID'))

// "2026-12-15" → "15 Desember 2026"; read as written, whatever the time zone.
export function longDate(iso) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(iso ?? ''))
  if (!m || +m[2] < 1 || +m[2] > 12) return ''
  return +m[3] + ' ' + BLNL[+m[2] - 1] + ' ' + m[1]
}

// A local date of the schedule → "15 Desember 2026" or "15/12/2026".
export const dateLong = tglL
const two = n => String(n).padStart(2, '0')
export const dateShort = d =>
  d ? two(d.getDate()) + '/' + two(d.getMonth() + 1) + '/' + d.getFullYear() : ''

// A section's heading row, its name in capitals, over a table of `cols` columns.
export const groupHead = (no, name, cols) =>
  row([no, [String(name ?? '').toUpperCase(), { colspan: cols - 1 }]], { class: 'gh' })

// The sub-group heading row for `sgJoin`, over a table of `cols` columns.
export const subHead = cols => sg => row(['', [sg, { colspan: cols - 1 }]], { class: 'sgh' })

// A heading row before the first entry with a sub-group and whenever the sub-group text
// changes to another non-empty one.
export function sgJoin(list, rowHtml, headHtml) {
  let last = ''
  let out = ''
  list.forEach((x, i) => {
    const sg = String((x && x.r ? x.r.sg : x && x.sg) ?? '').trim()
    if (sg && sg !== last) {
      out += headHtml(sg, x, i)
      last = sg
    }
    out += rowHtml(x, i)
  })
  return out
}

// A "Catatan:" box with its lines numbered; empty lines dropped.
export function catN(lines, style = '') {
  const kept = (lines || []).map(l => String(l ?? '').trim()).filter(Boolean)
  if (!kept.length) return ''
  return (
    '<div class="ctn"' +
    (style ? ' style="' + esc(style) + '"' : '') +
    '><b>Catatan:</b><ol>' +
    kept.map(l => '<li>' + esc(l) + '</li>').join('') +
    '</ol></div>'
  )
}

// One note a line, without a leading list marker.
export const noteLines = text =>
  String(text ?? '')
    .split(/\r?\n/)
    .map(l => l.replace(/^\s*(?:\d+[.)]|[-•*])?\s*/, '').trim())
    .filter(Boolean)

export function rcatHTML(set = S.set || {}) {
  if (set.rcm === 'tidak') return ''
  const lines = noteLines(set.rcat)
  const body = lines.length
    ? '<ol>' + lines.map(l => '<li>' + esc(l) + '</li>').join('') + '</ol>'
    : '<div class="rcl"></div><div class="rcl"></div><div class="rcl"></div>'
  return '<div class="rcat"><b>Catatan:</b>' + body + '</div>'
}

// A table with its column heads; `heads` as [text, numeric?, width?].
export function table(heads, body, cls = '') {
  const cols = heads.some(h => h[2])
    ? '<colgroup>' +
      heads.map(h => (h[2] ? '<col style="width:' + h[2] + '">' : '<col>')).join('') +
      '</colgroup>'
    : ''
  return (
    '<table' +
    (cls ? ' class="' + cls + '"' : '') +
    '>' +
    cols +
    '<thead><tr>' +
    heads.map(([t, n]) => '<th' + (n ? ' class="n"' : '') + '>' + esc(t) + '</th>').join('') +
    '</tr></thead><tbody>' +
    body +
    '</tbody></table>'
  )
}

// A plain note paragraph of a section.
export const note = text => '<p class="comp rnote">' + esc(text) + '</p>'
