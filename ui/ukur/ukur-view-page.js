// The workspace page: the list column with its commands, the heading, the
// survey box with its summary line, and the frame the results are drawn in.

import { html, raw } from '../shared/text.js'
import { nf } from '../shared/format.js'

const PLACEHOLDER = '0+000;-6;100,52;100,10\n0+000;0;100,61;100,40\n0+000;6;100,70;100,10'
const BAD_SHOWN = 8

// icon(name, size): the frame's icon markup.
export function pageMarkup(icon) {
  const ic = name => raw(icon(name, 16))
  return html`<div class="kn"><nav class="kn-list" aria-label="Penampang & STA"><div class="kn-h">${ic('ruler')}<span>Penampang &amp; STA</span></div><button type="button" class="kn-i" data-act="sample">${ic('table')}<span>Isi data contoh</span></button><label class="kn-i uk-file">${ic('import')}<span>Buka file CSV…</span><input type="file" accept=".csv,.txt,text/csv,text/plain" hidden></label><div class="kn-g">Hasil</div><button type="button" class="kn-i" data-act="send" disabled>${ic('export')}<span>Kirim volume ke RAB</span></button><button type="button" class="kn-i" data-act="print" disabled>${ic('printer')}<span>Cetak back-up per STA</span></button><button type="button" class="kn-i" data-act="xlsx" disabled>${ic('sheet')}<span>Ekspor Excel</span></button></nav><div class="kn-main"><div class="kn-fh"><h2>Penampang &amp; STA – volume galian/timbunan dari data ukur</h2><p>Satu titik per baris: STA; offset; elevasi tanah asli; elevasi rencana. Offset kiri bernilai negatif; salah satu elevasi boleh kosong. Luas galian dan timbunan tiap STA dihitung dari selisih garis tanah asli dan garis rencana, volume antar-STA dengan metode luas rata-rata, dan diagram massa menunjukkan sisa galian yang dibuang atau timbunan yang harus didatangkan.</p></div><div class="kn-fb"><details class="dc-com uk-data"><summary></summary><textarea class="uk-txt" rows="10" spellcheck="false" aria-label="Data ukur" placeholder="${PLACEHOLDER}"></textarea><p class="kn-note">Pemisah kolom: tab, titik koma (;) atau koma (bila angka memakai titik desimal). STA boleh ditulis 0+050, 1+012,5 atau dalam meter (50). Baris yang diawali # diabaikan.</p></details><div class="uk-res"></div></div></div></div><div class="kn-empty" hidden></div>`
}

// The survey box's summary line: what was read, and what was not.
export function summary(s) {
  const shown = s.bad.slice(0, BAD_SHOWN).join(', ') + (s.bad.length > BAD_SHOWN ? ', …' : '')
  const bad = s.bad.length
    ? html` · <span class="bad">${nf(s.bad.length)} baris tidak terbaca (baris ${shown})</span>`
    : ''
  const skipped = s.skipped
    ? html` · <span class="bad">${nf(s.skipped)} STA dilewati: nilainya di luar ±1.000.000.000 dan tidak bisa dihitung</span>`
    : ''
  return html`Data ukur <small>${nf(s.pts.length)} titik · ${nf(s.secs.length)} STA${bad}${skipped}</small>`
}

// The summary line is written only when it reads otherwise: a write lays out
// the survey box around it again, which takes long for a long survey.
const written = new WeakMap()

export function putSummary(root, s) {
  const el = root.querySelector('.uk-data > summary')
  const text = String(summary(s))
  if (written.get(el) === text) return
  el.innerHTML = text
  written.set(el, text)
}

// The box holds the survey text only while it is open: a long survey in a
// text box takes seconds to lay out, so a closed box is left empty and is
// filled when the user opens it.
export function syncBox(root, txt) {
  const box = root.querySelector('.uk-txt')
  const want = root.querySelector('.uk-data').open ? txt : ''
  if (box.value !== want) box.value = want
}

export function openBox(root, txt, open) {
  root.querySelector('.uk-data').open = open
  syncBox(root, txt)
}
