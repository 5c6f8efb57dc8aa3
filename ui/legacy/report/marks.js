// The marks a document carries: the draft banner and watermark while a draft, the
// verification code when final, and the banner over tabs whose numbers rest on invalid data.

import { roundStep } from '../../shared/format.js'
import { latest, isDraft, critCount } from './latest.js'

export const draftBar = () =>
  isDraft()
    ? '<div class="drb">DRAF – BELUM TERVALIDASI: masih ada ' +
      critCount() +
      ' kesalahan kritis. Jangan dipakai sebagai dokumen final.</div>'
    : ''

// The watermark: an element with data-draft="1" gets a tiled overlay above its content.
export const draftAttr = () => (isDraft() ? ' data-draft="1"' : '')

const WM_SVG =
  "<svg xmlns='http://www.w3.org/2000/svg' width='560' height='380'>" +
  "<text x='280' y='200' text-anchor='middle' font-family='Arial' font-weight='bold' font-size='36' " +
  "fill='rgba(180,35,24,0.12)' transform='rotate(-28 280 190)'>DRAF - BELUM TERVALIDASI</text></svg>"

// The rules of both marks, also for documents that leave the page (the standalone report).
export const MARKS_CSS =
  '.drb{border:2px solid #b42318;color:#b42318;background:none;font-weight:bold;text-align:center;' +
  'font-size:12.5px;padding:6px 10px;margin:0 0 10px;border-radius:0}' +
  '[data-draft="1"]{position:relative}' +
  '[data-draft="1"]::after{content:"";position:absolute;inset:0;z-index:4;pointer-events:none;' +
  'background:url("data:image/svg+xml,' +
  encodeURIComponent(WM_SVG) +
  '") repeat;-webkit-print-color-adjust:exact;print-color-adjust:exact}'

// Once per document.
export function installMarks(doc = globalThis.document) {
  if (!doc || doc.getElementById('vmk')) return
  const el = doc.createElement('style')
  el.id = 'vmk'
  el.textContent = MARKS_CSS
  doc.head.appendChild(el)
}

// What the code is computed over: every row's id and whole-rupiah amount in order, then the total.
export const vtext = c =>
  c.rows.map(row => row.r.id + ':' + roundStep(row.j, 1)).join('|') + '|' + roundStep(c.total, 1)

// 32-bit FNV-1a over the UTF-16 units, base 36, as XXXX-XXX.
export function vcode(c) {
  const text = vtext(c)
  let h = 2166136261
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i)
    h = Math.imul(h, 16777619)
  }
  const s = (h >>> 0).toString(36).toUpperCase().padStart(7, '0')
  return s.slice(0, 4) + '-' + s.slice(4)
}

// The tabs whose numbers depend on the whole estimate.
export const VTB = [
  'rek',
  'rab',
  'vol',
  'hsp',
  'jad',
  'mat',
  'tk',
  'alat',
  'ter',
  'bq',
  'tkdn',
  'lap',
  'mon',
  'rev',
]

// The invalid-results banner above a banner tab's view (never printed); empty when none.
export function vBanner(tab) {
  const V = latest()
  if (!VTB.includes(tab) || !V || !(V.k > 0) || !V.n) return ''
  const here = (V.I || []).filter(f => f.sv === 'k' && f.go === tab).length
  return (
    '<div class="vbn noprint" role="alert"><span><b>⛔ Hasil di tab ini belum valid.</b> Ada ' +
    V.k +
    ' kesalahan kritis' +
    (here ? ' (' + here + ' di tab ini)' : ' di data sebelumnya') +
    ', sehingga angka di sini bisa salah dan dokumen final dikunci.</span>' +
    '<button type="button" class="b sm" data-go="val">Lihat dan perbaiki</button></div>'
  )
}
