// The middle pane of an entry that starts an action (a back-up of the model,
// a section of the report) instead of showing a document. No DOM here.

import { html } from '../shared/text.js'

export function actionPane(ctx) {
  const { entry, hasModel } = ctx
  const model = entry.act === 'bim' || entry.act === 'sta'
  const head = html`<div class="dc-form-head"><h2>${entry.t}</h2><p>${entry.desc}</p></div>`
  if (model && !hasModel)
    return html`${head}<div class="dc-note">Belum ada model IFC. Impor model di tab BIM dulu.</div>`
  const label =
    { bim: 'Buat back-up volume model', sta: 'Buat back-up per STA' }[entry.act] || 'Cetak / simpan PDF'
  const note = model
    ? 'Dokumen dibuka sebagai halaman HTML siap cetak; simpan sebagai PDF dari dialog cetak.'
    : 'Bagian ini dicetak dari modul Laporan dengan kop, nomor halaman, dan kertas sesuai pengaturan laporan.'
  return html`${head}<button type="button" class="btn primary" data-a="act">${label}</button><div class="dc-note">${note}</div>`
}
