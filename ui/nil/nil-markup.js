// The road-condition views' markup pieces: a field bound to the document by
// its dotted path, a figure card, a view's heading and its button bar. Each
// answers markup (`html`); the parameters named markup go in as they are.

import { html } from '../shared/text.js'
import { fmtId, money } from '../shared/format.js'
import { getPath } from '../shared/fields.js'
import { staTxt } from './nil-core.js'

// Rows per block of the long tables: each row holds four or more fields,
// which take long to lay out.
export const BLOCK = 100

export const BADGE = html`<span class="nl-par" title="Tidak diatur dalam dokumen acuan; nilai bawaan dapat disesuaikan">parameter</span>`

export const fmt = (v, max = 3, min = 0) => fmtId(v, max, min)
// Whole rupiah, halves rounded as Math.round does.
export const rp = v => money(Math.round(v))

// What a field of its kind shows: 'text', 'sta' (a station), 'list' (numbers
// split by semicolons), 'kp' (empty when not entered), 'opt' (empty unless
// above zero), 'rp' (whole rupiah) or a number.
function shownField(v, kind) {
  if (kind === 'text') return v ?? ''
  if (kind === 'sta') return staTxt(v)
  if (kind === 'list') return (Array.isArray(v) ? v : []).map(x => fmt(x)).join('; ')
  if (kind === 'kp' && (v == null || v === '')) return ''
  if (kind === 'opt' && !(Number(v) > 0)) return ''
  if (kind === 'rp') return fmt(Number(v), 0)
  return fmt(Number(v))
}

// attrs: further attributes, as markup.
export const field = (D, path, kind = 'num', attrs = '') =>
  html`<input data-p="${path}" data-k="${kind}" value="${shownField(getPath(D, path), kind)}"${attrs}>`

export const card = (label, value, sub, mark = '') =>
  html`<div class="kn-kp${mark ? ' ' + mark : ''}"><small>${label}</small><b>${value}</b><span>${sub}</span></div>`

// body: markup.
export const head = (title, body) => html`<div class="kn-fh"><h2>${title}</h2><p>${body}</p></div>`

// add: [act, label] of the view's own button.
export const bar = ([act, label]) =>
  html`<div class="kn-bar"><button type="button" class="btn sm" data-act="${act}">${label}</button><button type="button" class="btn sm" data-act="print">Cetak</button><button type="button" class="btn sm" data-act="xlsx">Ekspor Excel</button></div>`
