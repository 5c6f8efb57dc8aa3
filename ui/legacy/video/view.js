// The video tutorial tab, and the video handlers every view gets (chapter links, the hint
// bar's ×). Markup comes from `vidHtml`, which takes everything it shows as parameters.

import { esc } from '../../shared/text.js'
import { VTB_ } from './chapters.js'
import { THUMB } from './config.js'
import { vtA } from './hint.js'
import { vtLink, vtNow, videoId, watchUrl } from './links.js'
import { vtSeen, vtMarkSeen, vtClearSeen, vtHidden, vtSetHidden } from './device.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'

const SEARCH_MS = 250

// The video search text lives as long as the page, like the other view filters.
let vq = ''
const ALL = VTB_.length

const store = () => {
  try {
    return globalThis.localStorage || null
  } catch {
    return null
  }
}

const ext = (u, label, cls = 'b g') =>
  '<a class="' + cls + '" href="' + esc(u) + '" target="_blank" rel="noopener">' + label + '</a>'

const thumb = y =>
  y
    ? '<img class="vtth" data-vth alt="" loading="lazy" src="' + esc(THUMB(y)) + '">'
    : '<span class="vtth vtnone"></span>'

export function vidProgress(seenCount) {
  return (
    '<div id="vtp" class="vtp"><span>' +
    seenCount +
    ' dari ' +
    ALL +
    ' bab sudah ditonton</span><span class="vtpb" role="progressbar" aria-valuemin="0" aria-valuemax="' +
    ALL +
    '" aria-valuenow="' +
    seenCount +
    '"><i style="width:' +
    ((seenCount / ALL) * 100).toFixed(1) +
    '%"></i></span>' +
    (seenCount > 0 ? '<button type="button" class="b g" id="vtreset">Ulang tanda</button>' : '') +
    '</div>'
  )
}

const watched = '<span class="vtw">✓ ditonton</span>'

function card([id, title, , sub], m, seen) {
  const l = vtLink(id, m)
  const no = id === '00' ? '▶' : String(Number(id))
  const inner =
    '<span class="vtcv">' +
    thumb(l.y) +
    '<span class="vtno">' +
    esc(no) +
    '</span><span class="vtcap">' +
    (id === '00' ? 'PEMBUKA' : 'BAB ' + Number(id)) +
    '<small>Taksora Jalantara Rarevuz</small></span><span class="vtplay" aria-hidden="true">▶</span></span>' +
    '<span class="vtcb">' +
    (seen.has(id) ? watched : '') +
    '<b>' +
    esc(title) +
    '</b><span class="comp">' +
    esc(sub) +
    '</span><span class="vtgo">' +
    (l.ok ? 'Tonton di YouTube' : 'Cari di YouTube') +
    '</span></span>'
  return vtA(id, m, inner, 'vtc' + (seen.has(id) ? ' seen' : ''))
}

function fresh(b) {
  const y = videoId(b.yt)
  const u = y ? watchUrl(y, /\/shorts\//.test(b.yt)) : /^https?:\/\//i.test(b.yt) ? b.yt : ''
  if (!u) return ''
  return (
    '<a class="vtc vtnew" href="' +
    esc(u) +
    '" target="_blank" rel="noopener"><span class="vtcv">' +
    thumb(y) +
    '<span class="vtplay" aria-hidden="true">▶</span></span><span class="vtcb"><b>' +
    esc(b.j || 'Video baru') +
    '</b><span class="comp">' +
    esc(b.d || '') +
    '</span><span class="vtgo">Tonton di YouTube</span></span></a>'
  )
}

export const chapterMatch = (query, c) => {
  const q = String(query || '')
    .trim()
    .toLowerCase()
  return !q || (c[1] + ' ' + c[3]).toLowerCase().includes(q)
}

// m: the lists in force; seen: watched ids; hidden: hints switched off; query: search text.
export function vidHtml(m, seen, hidden, query) {
  const n = VTB_.filter(c => seen.has(c[0])).length
  const lengkap = m.lengkap && videoId(m.lengkap.yt)
  const links =
    (m.kanal ? ext(m.kanal.replace(/\/+$/, '') + '?sub_confirmation=1', 'Subscribe kanal', 'b') : '') +
    (m.playlist ? ext(m.playlist, 'Putar semua (playlist)') : '') +
    (lengkap ? ext(watchUrl(lengkap), 'Video lengkap') : '')
  const list = VTB_.filter(c => chapterMatch(query, c))
  const news = !String(query || '').trim() && m.baru.length ? m.baru.map(fresh).join('') : ''
  return (
    '<section class="card vt"><h2>Video tutorial Taksora Jalantara Rarevuz</h2>' +
    '<p>Bingung memakai suatu fitur? Pilih babnya, video akan terbuka di YouTube. Urutan bab mengikuti alur kerja ' +
    'aplikasi dan buku Panduan (F1). Butuh internet untuk menonton.</p>' +
    (links ? '<div class="bar">' + links + '</div>' : '') +
    vidProgress(n) +
    '<div class="bar"><input id="vts" type="search" placeholder="Cari video, mis. volume, kurva, cetak" ' +
    'aria-label="Cari video" value="' +
    esc(query || '') +
    '"><label class="vtchk"><input type="checkbox" id="vthide"' +
    (hidden ? '' : ' checked') +
    '> Tampilkan tombol video di setiap tab</label></div></section>' +
    (news ? '<h3>Video terbaru</h3><div class="vtg">' + news + '</div>' : '') +
    '<h3>Tutorial per bab</h3>' +
    (list.length
      ? '<div class="vtg">' + list.map(c => card(c, m, seen)).join('') + '</div>'
      : '<p class="empty">Tidak ada bab yang cocok.</p>')
  )
}

export function viewVid() {
  const ls = store()
  return vidHtml(vtNow(ls), vtSeen(ls), vtHidden(ls), vq)
}

let searchT = null

function bindReset(root, redraw) {
  root.querySelector('#vtreset')?.addEventListener('click', () => {
    vtClearSeen(store())
    redraw()
  })
}

// After every draw: chapter links mark their chapter watched; the video tab updates its
// card and progress in place. `redraw` draws the page again.
export function bindVid(root, redraw) {
  const ls = store()
  for (const a of root.querySelectorAll('a[data-vt]')) {
    a.addEventListener('click', () => {
      const id = a.getAttribute('data-vt')
      vtMarkSeen(ls, id)
      if (vs.tab !== 'vid' || !a.classList.contains('vtc') || a.classList.contains('seen')) return
      a.classList.add('seen')
      a.querySelector('.vtcb')?.insertAdjacentHTML('afterbegin', watched)
      const prog = root.querySelector('#vtp')
      if (prog) {
        const seen = vtSeen(ls)
        prog.outerHTML = vidProgress(VTB_.filter(c => seen.has(c[0])).length)
        bindReset(root, redraw)
      }
    })
  }
  root.querySelector('#vtx')?.addEventListener('click', () => {
    vtSetHidden(ls, true)
    toast('Tombol video disembunyikan. Aktifkan lagi di tab Video tutorial.')
    redraw()
  })
  root.querySelector('#vthide')?.addEventListener('change', e => {
    vtSetHidden(ls, !e.target.checked)
  })
  bindReset(root, redraw)
  const q = root.querySelector('#vts')
  q?.addEventListener('input', () => {
    clearTimeout(searchT)
    searchT = setTimeout(() => {
      vq = q.value
      redraw()
      const again = root.ownerDocument.getElementById('vts')
      if (again) {
        again.focus()
        const end = again.value.length
        again.setSelectionRange(end, end)
      }
    }, SEARCH_MS)
  })
}

export const vid = { html: viewVid }
