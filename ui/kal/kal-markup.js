// The field calculators' markup pieces: a field bound to the document by its
// dotted path, a figure card, a view's heading and its print bar. Each answers
// markup (`html`); the parameters named markup go in as they are.

import { html } from '../shared/text.js'
import { fmtId, fmtSta } from '../shared/format.js'
import { getPath } from '../shared/fields.js'

export const n3 = v => fmtId(v, 3)
export const nd = (v, d) => fmtId(v, d, d)

// kind: 'num' (three decimals at most), 'sta' (a station) or 'text'.
export function field(D, path, kind = 'num') {
  const v = getPath(D, path)
  const shown = kind === 'text' ? (v ?? '') : kind === 'sta' ? fmtSta(Number(v) || 0) : n3(Number(v))
  return html`<input data-p="${path}" data-k="${kind}" value="${shown}">`
}

export const card = (label, value, sub) =>
  html`<div class="kn-kp"><small>${label}</small><b>${value}</b><span>${sub}</span></div>`

// body: markup.
export const head = (title, body) =>
  html`<div class="kn-fh"><h2>${title}</h2>${body ? html`<p>${body}</p>` : ''}</div>`

// note: markup.
export const printBar = note =>
  html`<div class="kn-bar"><button type="button" class="btn sm" data-act="print">Cetak</button></div>${note ? html`<p class="kn-note">${note}</p>` : ''}`
