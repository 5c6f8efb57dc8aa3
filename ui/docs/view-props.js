// The document centre's section of the properties pane: the current document,
// the register's count and last number, and how to use the view. No DOM here.

import { html } from '../shared/text.js'

// e: the current entry; desc: its description; reg: the register.
export const propsPane = (e, desc, reg) =>
  html`<section class="psec"><h3>${e.t}</h3>${desc ? html`<p class="pnote">${desc}</p>` : ''}</section><section class="psec"><h3>Register dokumen</h3><p class="pnote">${reg.length} dokumen tercatat.</p>${
    reg.length ? html`<p class="pnote">Terakhir: ${reg[reg.length - 1].no || ''}</p>` : ''
  }</section><section class="psec"><h3>Cara pakai</h3><p class="pnote">1. Lengkapi isian di panel tengah.</p><p class="pnote">2. Periksa pratinjau; klik <b>Sunting teks</b> untuk mengubah kalimat langsung.</p><p class="pnote">3. <b>Terbitkan</b> untuk memberi nomor dan mencatat di register.</p><p class="pnote">4. <b>Cetak / PDF</b> atau simpan ke <b>Word</b>.</p></section>`
