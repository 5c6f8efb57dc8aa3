// What the analysis picker lists for a query and what its footer says. No DOM here.

import { S } from '../core/state.js'
import { search, recentList } from '../core/search.js'
import * as found from '../core/search.js'
import { unit, incomplete } from '../core/calc.js'
import { rp } from '../../shared/format.js'
import { esc } from '../../shared/text.js'

export const PICK_MAX = 50

// → {items, foot, empty}: the analyses to show, the footer text and the text of an empty list.
export function pickList(query, sec) {
  const total = (S.ahsp || []).length
  if (!total) return { items: [], foot: '', empty: 'Database AHSP kosong. Impor dari CSV di tab AHSP.' }
  const q = String(query ?? '').trim()
  if (!q && !sec) {
    const items = recentList()
    return {
      items,
      foot:
        (items.length ? 'Terakhir dipakai. ' : '') +
        'Ketik kata kunci untuk mencari di ' +
        total +
        ' item AHSP.',
      empty: '',
    }
  }
  const all = search(q, sec)
  const full = found.lastFull
  let foot = all.length + ' item cocok'
  if (all.length > full) foot += ' (' + full + ' cocok penuh, sisanya sebagian)'
  foot += all.length > PICK_MAX ? '. Menampilkan 50 pertama, persempit pencarian.' : '.'
  return {
    items: all.slice(0, PICK_MAX),
    foot,
    empty: all.length ? '' : 'Tidak ada yang cocok. Coba kata kunci lebih pendek.',
  }
}

// One entry: name, the code line, and at the right the unit price or "harga belum lengkap".
export function pickItem(a, on) {
  const sub = a.k + (a.u ? ' – AHSP manual' : '') + (a.d ? ' – ' + a.d : '') + (a.g ? ' – ' + a.g : '')
  return (
    '<button type="button" class="it pki' +
    (on ? ' on' : '') +
    '" data-pick="' +
    esc(a.k) +
    '"><span class="pkn"><b>' +
    esc(a.n) +
    '</b><small>' +
    esc(sub) +
    '</small></span><span class="pkp">' +
    (incomplete(a) ? '<span class="pkw">harga belum lengkap</span>' : '<b>' + esc(rp(unit(a))) + '</b>') +
    '<small>per ' +
    esc(a.s || '') +
    '</small></span></button>'
  )
}
