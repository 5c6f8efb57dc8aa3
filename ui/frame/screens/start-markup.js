// Markup shared by the start page, the File tab and the kind chooser: the
// starting-point cards and the rows of the recent list. No state, no DOM.

import { baseName, esc, icon, when } from '../host/kit.js'

// What the built-in figures are, said where the application introduces itself.
export const DATA_NOTE =
  'Database AHSP bawaan, indeks kemahalan konstruksi, dan harga acuan sebagian besar berupa perkiraan ilustratif, bukan angka resmi; periksa dan sesuaikan sebelum dipakai.'

export const card = (value, title, desc, glyph) =>
  `<button type="button" class="card" data-v="${esc(value)}">${icon(glyph, 22)}` +
  `<span><b>${esc(title)}</b><small>${esc(desc)}</small></span></button>`

// The kind cards, answering their key through `data-v` (the kind chooser's
// modal and the File tab's Baru page read it).
export const kindCards = (kinds, three = false) =>
  `<div class="cards${three ? ' three' : ''}">${kinds.map(k => card(k.key, k.title, k.desc, k.icon)).join('')}</div>`

// Rows of the recent list; `times` adds the opening time (start page only).
export function recentRows(list, times) {
  if (!list.length) return '<p class="muted">Belum ada file yang pernah dibuka.</p>'
  const rows = list.map((r, i) => {
    const where = r.exists ? esc(r.path) : 'File tidak ditemukan · ' + esc(r.path)
    const drop = r.exists
      ? ''
      : `<button type="button" class="btn small" data-drop="${i}">Hapus dari daftar</button>`
    const time = times ? `<span class="list-time">${esc(when(r.opened))}</span>` : ''
    return (
      `<div class="list-row${r.exists ? '' : ' missing'}" data-recent="${i}" role="button" tabindex="0">` +
      `${icon('file-text', 18)}<span class="list-main"><b>${esc(r.title || baseName(r.path))}</b>` +
      `<small>${where}</small></span>${time}${drop}</div>`
    )
  })
  return `<div class="list">${rows.join('')}</div>`
}
