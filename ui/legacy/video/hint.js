// Chapter links and the per-tab hint bar.

import { esc } from '../../shared/text.js'
import { chaptersFor, vtTitle } from './chapters.js'
import { vtLink } from './links.js'

// An opening link of a chapter; `inner` is markup.
export function vtA(id, m, inner, cls = '') {
  const l = vtLink(id, m)
  return (
    '<a href="' +
    esc(l.u) +
    '" target="_blank" rel="noopener" data-vt="' +
    esc(id) +
    '"' +
    (cls ? ' class="' + cls + '"' : '') +
    ' title="' +
    esc('Tonton di YouTube: ' + vtTitle(id)) +
    '">' +
    inner +
    '</a>'
  )
}

// m: the lists in force; hidden: the device switched the hints off.
export function vtHint(tab, m, hidden) {
  if (tab === 'vid' || hidden) return ''
  const ids = chaptersFor(tab)
  if (!ids.length) return ''
  return (
    '<div class="vtbar noprint"><span class="vtq">▶ Bingung di halaman ini? Tonton:</span>' +
    ids.map(id => vtA(id, m, esc(vtTitle(id)), 'vtl')).join('') +
    '<a href="#vid" class="vtall" data-go="vid">Semua video</a>' +
    '<button type="button" class="x vtx" id="vtx" title="Sembunyikan tombol video" aria-label="Sembunyikan tombol video">×</button></div>'
  )
}
