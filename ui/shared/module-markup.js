// Markup pieces of the module views (the kn- skin): headings, cards, tables, long
// tables in blocks and bill-row names. Plain functions over values; every text is
// escaped here.

import { esc, cell, options } from '../shared/text.js'

export const NO_ROW = '— tanpa item RAB —'

export const head = (title, para) =>
  `<div class="kn-fh"><h2>${esc(title)}</h2>${para ? `<p>${esc(para)}</p>` : ''}</div>`

export const section = (title, right = '') =>
  `<div class="kn-st"><b>${title}</b>${right ? `<span>${right}</span>` : ''}</div>`

export const card = (label, value, sub = '', mark = '') =>
  `<div class="kn-kp${mark ? ' ' + mark : ''}"><small>${esc(label)}</small><b title="${esc(value)}">${esc(value)}</b>` +
  `${sub ? `<span>${esc(sub)}</span>` : ''}</div>`

// cols: [label, numeric] per column; rows: markup of <tr>s; foot: markup of one <tr>.
export function table(cols, rows, foot = '', cls = '') {
  const th = cols.map(([label, n]) => `<th${n ? ' class="n"' : ''}>${esc(label)}</th>`).join('')
  const body = rows.length
    ? rows.join('')
    : `<tr><td colspan="${cols.length}" class="kn-note">Belum ada data.</td></tr>`
  return (
    `<div class="kn-tw"><table class="kn-t${cls ? ' ' + cls : ''}"><thead><tr>${th}</tr></thead>` +
    `<tbody>${body}</tbody>${foot ? `<tfoot>${foot}</tfoot>` : ''}</table></div>`
  )
}

// Long tables show their rows a page at a time: thousands of rows of form
// fields would take seconds to lay out on every redraw.
export const PAGE = 300

// `page`: rows per block, for tables whose rows are heavier to lay out.
export const shownOf = (st, key, total, page = PAGE) => Math.min(total, st.shown?.[key] ?? page)

export const moreRow = (key, shown, total, span, page = PAGE) =>
  shown < total
    ? `<tr><td colspan="${span}" class="kn-note">${esc(shown.toLocaleString('id-ID'))} dari ${esc(total.toLocaleString('id-ID'))} baris ditampilkan · ` +
      `<button type="button" class="lnk" data-a="more" data-k="${esc(key)}">tampilkan ${esc(Math.min(page, total - shown).toLocaleString('id-ID'))} lagi</button></td></tr>`
    : ''

export const td = (text, cls = '') => String(cell(text, { cls }))

// "<no> <description>" of a bill row, or '' when it is not in the bill.
export const rowName = (r, max = 0) => {
  if (!r) return ''
  const t = [r.no, r.u].filter(x => String(x ?? '').trim() !== '').join(' ')
  return max && t.length > max ? t.slice(0, max) : t
}

// The one bill-row chooser: built on demand, for one field at a time.
export function rowOptions(rows, chosen) {
  let out = `<option value=""${chosen ? '' : ' selected'}>${esc(NO_ROW)}</option>`
  for (const r of rows)
    out += `<option value="${esc(r.id)}"${r.id === chosen ? ' selected' : ''}>${esc(rowName(r, 90))}</option>`
  return out
}

export { options }

export const field = (label, control, cls = '') =>
  `<label${cls ? ` class="${cls}"` : ''}>${esc(label)}${control}</label>`
