// The frame every printed section sits in: number badge and title, the draft banner,
// the source line of the analyses, and the report header.

import { esc } from '../../shared/text.js'
import { S } from '../core/state.js'
import { theme } from '../cover/themes.js'
import { draftBar } from './marks.js'
import { secTitle } from './registry.js'

export const HS = { pita: 'Pita warna', aksen: 'Garis aksen', nomor: 'Lingkaran nomor' }
export const hsKey = (set = S.set || {}) => (Object.hasOwn(HS, set.hs) ? set.hs : 'pita')

// The heading-style wrapper: its class and the theme colours as style variables.
export function hsAttr(extra = '') {
  const set = S.set || {}
  const [sh, sa] = theme(set.cvt)
  return (
    'class="hsw hs-' +
    hsKey(set) +
    '" style="--sh:' +
    sh +
    ';--sa:' +
    sa +
    ';--sat:' +
    sa +
    '38' +
    (extra ? ';' + esc(extra) : '') +
    '"'
  )
}

export const NEED_ROWS = 'Belum ada pekerjaan di RAB.'
export const needRows = c => (c.rows.length ? '' : '<p class="empty">' + NEED_ROWS + '</p>')

export function kop() {
  const set = S.set || {}
  const line = (k, v) => '<div>' + esc(k) + '</div><div>:</div><div>' + v + '</div>'
  const rows = [
    line('Pekerjaan', '<b>' + esc(String(set.proyek ?? '').trim() || '-') + '</b>'),
    ...[
      ['Lokasi', set.lok],
      ['Pemilik', set.client],
      ['Tahun anggaran', set.ta],
    ]
      .filter(([, v]) => String(v ?? '').trim())
      .map(([k, v]) => line(k, esc(v))),
  ]
  return '<div class="kop">' + rows.join('') + '</div>'
}

export const SRC = 'Sumber: AHSP Bidang Jalantara – Lampiran V SE DJBK No. 47/SE/DK/2026'
export const SRC_MAN = ' (item bertanda [Manual] adalah analisa yang disusun sendiri)'
const SRC_ON = new Set(['ahsp', 'hsp'])

// The bill uses a manual analysis (`c.used` holds only analyses of the bill).
const usesManual = c => !!c && c.used.some(a => a.u)

export function srcLine(id, c) {
  if (!SRC_ON.has(id)) return ''
  return '<p class="src">' + esc(SRC + (usesManual(c) ? SRC_MAN : '')) + '</p>'
}

// Sections too wide for a portrait page print on the landscape page `ls`.
export const LANDSCAPE = new Set(['hsp'])

// One framed section; n is its number among the printed sections.
export function sec(id, body, n, c) {
  return (
    '<section class="rep' +
    (LANDSCAPE.has(id) ? ' lsp' : '') +
    '" data-sec="' +
    esc(id) +
    '"><h2 class="sh"><span class="sn">' +
    esc(n) +
    '</span><span class="st">' +
    esc(secTitle(id)) +
    '</span></h2>' +
    draftBar() +
    srcLine(id, c) +
    kop() +
    body +
    '</section>'
  )
}
