// Markup pieces of the module views (the kn- skin): headings, cards, tables, long
// tables in blocks and bill-row names. Plain functions over values, each answering
// markup (`html`): texts go in escaped, markup pieces as they are.

import { cell, html, options, raw } from './text.js'

export const NO_ROW = '— tanpa item RAB —'

export const head = (title, para) =>
  html`<div class="kn-fh"><h2>${title}</h2>${para ? html`<p>${para}</p>` : ''}</div>`

// `title` and `right` are markup (a count, a button).
export const section = (title, right = '') =>
  html`<div class="kn-st"><b>${raw(title)}</b>${right ? html`<span>${raw(right)}</span>` : ''}</div>`

export const card = (label, value, sub = '', mark = '') =>
  html`<div class="kn-kp${mark ? ' ' + mark : ''}"><small>${label}</small><b title="${value}">${value}</b>${sub ? html`<span>${sub}</span>` : ''}</div>`

// cols: [label, numeric] per column; rows: markup of <tr>s; foot: markup of one <tr>.
export function table(cols, rows, foot = '', cls = '') {
  const th = cols.map(([label, n]) => html`<th${n ? raw(' class="n"') : ''}>${label}</th>`)
  const body = rows.length
    ? raw(rows.join(''))
    : html`<tr><td colspan="${cols.length}" class="kn-note">Belum ada data.</td></tr>`
  return html`<div class="kn-tw"><table class="kn-t${cls ? ' ' + cls : ''}"><thead><tr>${th}</tr></thead><tbody>${body}</tbody>${foot ? html`<tfoot>${raw(foot)}</tfoot>` : ''}</table></div>`
}

// Long tables show their rows a page at a time: thousands of rows of form
// fields would take seconds to lay out on every redraw.
export const PAGE = 300

// `page`: rows per block, for tables whose rows are heavier to lay out.
export const shownOf = (st, key, total, page = PAGE) => Math.min(total, st.shown?.[key] ?? page)

export const moreRow = (key, shown, total, span, page = PAGE) =>
  shown < total
    ? html`<tr><td colspan="${span}" class="kn-note">${shown.toLocaleString('id-ID')} dari ${total.toLocaleString('id-ID')} baris ditampilkan · <button type="button" class="lnk" data-a="more" data-k="${key}">tampilkan ${Math.min(page, total - shown).toLocaleString('id-ID')} lagi</button></td></tr>`
    : ''

export const td = (text, cls = '') => cell(text, { cls })

// "<no> <description>" of a bill row, or '' when it is not in the bill.
export const rowName = (r, max = 0) => {
  if (!r) return ''
  const t = [r.no, r.u].filter(x => String(x ?? '').trim() !== '').join(' ')
  return max && t.length > max ? t.slice(0, max) : t
}

// The one bill-row chooser: built on demand, for one field at a time.
export function rowOptions(rows, chosen) {
  let out = String(html`<option value=""${chosen ? '' : raw(' selected')}>${NO_ROW}</option>`)
  for (const r of rows)
    out += html`<option value="${r.id}"${r.id === chosen ? raw(' selected') : ''}>${rowName(r, 90)}</option>`
  return out
}

export { options }

// `control` is markup.
export const field = (label, control, cls = '') =>
  html`<label${cls ? raw(` class="${cls}"`) : ''}>${label}${raw(control)}</label>`
