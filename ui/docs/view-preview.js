// The preview pane: its toolbar, the notice above the page and the frame the
// page is shown in; and the complete page the preview and the print load.
// No DOM here.

import { html, raw } from '../shared/text.js'

// ctx: {icon (answering markup), edit, hasEdit, canTpl}.
export const previewPane = ctx =>
  html`<section class="dc-prev"><div class="dc-bar">${toolbar(ctx)}</div><div class="dc-ban" hidden></div><iframe class="dc-frame" title="Pratinjau dokumen" sandbox="allow-same-origin"></iframe></section>`

export function toolbar(ctx) {
  const { icon, edit, hasEdit, canTpl } = ctx
  const b = (act, label, tip, ic, extra = '') =>
    html`<button type="button" class="btn small${extra}" data-a="${act}"${tip ? html` title="${tip}"` : ''}>${
      ic ? icon(ic, 16) : ''
    }<span>${label}</span></button>`
  return html`${[
    b('publish', 'Terbitkan', 'Beri nomor dan catat di register dokumen', 'stamp'),
    b(
      'edit',
      edit ? 'Selesai menyunting' : 'Sunting teks',
      'Sunting teks langsung di pratinjau',
      'file-text',
    ),
    hasEdit && b('auto', 'Teks otomatis', 'Buang suntingan, pakai teks otomatis', 'undo'),
    canTpl &&
      hasEdit &&
      b(
        'mytpl',
        'Simpan sebagai templat saya',
        'Pakai kalimat suntingan ini untuk dokumen sejenis di semua proyek (angka tetap dari proyek masing-masing)',
        'save',
      ),
    html`<span class="dc-grow"></span>`,
    b('video', 'Video', 'Video tutorial Pusat Dokumen', 'play'),
    b('print', 'Cetak / PDF', '', 'printer', ' primary'),
    b('word', 'Word', '', 'file-text'),
  ]}`
}

// The complete page of a document, as the preview and the print frame load it. `css`,
// `body` and `head` are markup.
export function pageDoc({ css, title, body, edit, head = '' }) {
  return html`<!doctype html><html lang="id"><head><meta charset="utf-8">${raw(head)}<title>${
    title || 'Dokumen'
  }</title><style>${raw(css)}</style></head><body${edit ? raw(' class="edit"') : ''}>${raw(body)}</body></html>`
}
