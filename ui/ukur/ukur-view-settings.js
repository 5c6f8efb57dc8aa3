// The settings part: the fill factor, the bill section, and the two analyses
// the volumes are sent under, each with its search.

import { html, raw } from '../shared/text.js'
import { fmtComma } from '../shared/format.js'

// which: 'gal' or 'tim'; t: the estimator's interface.
function picker(which, label, U, found, t) {
  const code = U[which]
  const info = code ? (t?.ahspInfo([code]) || [])[0] : null
  const cur = !code
    ? 'belum dipilih'
    : html`<b>${code}</b> ${info?.n || 'tidak ada di database'}${info?.s ? html` <span>(${info.s})</span>` : ''}`
  const list = found.length
    ? html`<select class="uk-pick" data-pick="${which}" size="${Math.min(6, Math.max(2, found.length))}" aria-label="Hasil pencarian ${label}">${found.map(
        a =>
          html`<option value="${a.k}"${a.k === code ? raw(' selected') : ''}>${a.k} – ${a.n} (${a.s})</option>`,
      )}</select>`
    : ''
  return html`<div><div class="uk-l">${label}</div><div class="uk-cur">${cur}</div><div class="uk-srch"><input type="search" data-q="${which}" placeholder="cari AHSP (mis. galian biasa)" aria-label="Cari ${label}"><button type="button" class="btn sm" data-find="${which}">Cari</button></div>${list}</div>`
}

// U: the document; find: the search results per analysis; dd: the
// estimator's document data (its sections name the choices).
export function settings(U, find, dd, t) {
  const names = [...new Set((dd.gs || []).map(g => String(g.n || '')).filter(Boolean))]
  return html`<div class="kn-st"><span>Pengaturan &amp; kirim ke RAB</span></div><div class="uk-set"><label>Faktor konversi timbunan<input data-set="f" inputmode="decimal" value="${fmtComma(U.f)}"><span class="kn-note">m³ galian per m³ timbunan padat (umumnya 1,1–1,3; 1 = tanpa koreksi)</span></label><label>Bagian RAB<input data-set="bag" list="ukBags" value="${U.bag}"></label><datalist id="ukBags">${names.map(n => html`<option value="${n}"></option>`)}</datalist>${picker('gal', 'AHSP galian', U, find.gal, t)}${picker('tim', 'AHSP timbunan', U, find.tim, t)}</div>`
}
