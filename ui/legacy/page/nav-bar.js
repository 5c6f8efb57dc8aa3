// The sticky navigation bar and the previous/next footer, as markup from the tab order.

import { esc, options } from '../../shared/text.js'
import { TG, tabTitle } from './tab-ids.js'

export const TAB_ORDER = TG.flatMap(g => g[1])

export const groupOf = tab => TG.find(g => g[1].includes(tab)) || TG[0]

// [previous id or '', next id or ''] in tab order.
export function neighbours(tab) {
  const i = TAB_ORDER.indexOf(tab)
  if (i < 0) return ['', '']
  return [TAB_ORDER[i - 1] || '', TAB_ORDER[i + 1] || '']
}

// sv: the save chip {cls, short} of the save status.
export function drawNav(tab, canBack, sv) {
  const [prev, next] = neighbours(tab)
  const [group, , cls] = groupOf(tab)
  const menu = TG.map(
    ([label, ids]) =>
      '<optgroup label="' +
      esc(label) +
      '">' +
      options(
        ids.map(id => [id, tabTitle(id)]),
        tab,
      ) +
      '</optgroup>',
  ).join('')
  const step = (id, glyph) =>
    id
      ? '<button type="button" class="b g nvs" data-go="' +
        id +
        '" title="' +
        esc(tabTitle(id)) +
        '" aria-label="' +
        esc(tabTitle(id)) +
        '">' +
        glyph +
        '</button>'
      : ''
  return (
    '<div>' +
    '<button type="button" class="b g" id="nvbk" title="Kembali ke halaman sebelumnya (Alt + ←)"' +
    (canBack ? '' : ' disabled') +
    '>← Kembali</button>' +
    '<label class="nvg ' +
    cls +
    '"><span class="nvgl">' +
    esc(group) +
    '</span><select id="nvsel" aria-label="Pindah ke fitur">' +
    menu +
    '</select></label>' +
    '<button type="button" class="b g" id="nvfd" title="Cari fitur atau perintah (Ctrl + K)">' +
    '<span class="nvlg">⌕ Cari fitur</span><span class="nvsm">⌕ Cari</span> <kbd class="nvk">Ctrl K</kbd></button>' +
    '<button type="button" class="b g" data-go="vid" title="Video tutorial di YouTube">▶ Video tutorial</button>' +
    '<span class="nvsp"></span>' +
    step(prev, '‹') +
    step(next, '›') +
    '<span id="svs2" class="' +
    esc(sv.cls) +
    '">' +
    esc(sv.short) +
    '</span>' +
    '</div>'
  )
}

export function navFoot(tab) {
  const [prev, next] = neighbours(tab)
  return (
    '<nav class="nvf noprint" aria-label="Halaman sebelum dan sesudah">' +
    (prev
      ? '<button type="button" class="b g" data-go="' + prev + '">‹ ' + esc(tabTitle(prev)) + '</button>'
      : '<span></span>') +
    '<button type="button" class="b g" id="nvtop">↑ Ke atas</button>' +
    (next
      ? '<button type="button" class="b" data-go="' + next + '">' + esc(tabTitle(next)) + ' ›</button>'
      : '<span></span>') +
    '</nav>'
  )
}
