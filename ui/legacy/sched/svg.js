// Small pieces of SVG markup: numbers written short, escaped text, the number forms the
// drawings print.

import { esc } from '../../shared/text.js'

// The red of late work and realisation, in every drawing.
export const RED = '#c0392b'

// Coordinates to two decimals, without trailing zeros.
export const n = x => String(Math.round((Number.isFinite(x) ? x : 0) * 100) / 100)

export const txt = (x, y, text, attrs = '') =>
  '<text x="' + n(x) + '" y="' + n(y) + '"' + (attrs ? ' ' + attrs : '') + '>' + esc(text) + '</text>'

export const line = (x1, y1, x2, y2, attrs = '') =>
  '<line x1="' +
  n(x1) +
  '" y1="' +
  n(y1) +
  '" x2="' +
  n(x2) +
  '" y2="' +
  n(y2) +
  '"' +
  (attrs ? ' ' + attrs : '') +
  '/>'

export const rect = (x, y, w, h, attrs = '') =>
  '<rect x="' +
  n(x) +
  '" y="' +
  n(y) +
  '" width="' +
  n(w) +
  '" height="' +
  n(h) +
  '"' +
  (attrs ? ' ' + attrs : '') +
  '/>'

export const open = (w, h, cls, label) =>
  '<svg class="' +
  cls +
  '" viewBox="0 0 ' +
  n(w) +
  ' ' +
  n(h) +
  '" role="img" aria-label="' +
  esc(label) +
  '" xmlns="http://www.w3.org/2000/svg">'

// Percent with a decimal comma: dec(12.345, 2) → "12,35".
export const dec = (x, dp) => (Number.isFinite(x) ? x : 0).toFixed(dp).replace('.', ',')

// The largest number of a list, `floor` when the list holds none larger.
export const top = (list, floor) => (list || []).reduce((m, x) => (x > m ? x : m), floor)

// An identifier no other drawing of the page uses: ids of inline SVGs share the document.
let seq = 0
export const uid = prefix => prefix + Math.random().toString(36).slice(2, 7) + ++seq

// Stripes of equal width across a region with one pattern instead of a shape per stripe:
// `tile` is the markup of one period `w` wide, placed from x.
export const stripes = (id, x, y, w, h, period, tile) =>
  '<defs><pattern id="' +
  id +
  '" patternUnits="userSpaceOnUse" x="' +
  n(x) +
  '" y="' +
  n(y) +
  '" width="' +
  n(period) +
  '" height="' +
  n(h) +
  '">' +
  tile +
  '</pattern></defs>' +
  rect(x, y, w, h, 'fill="url(#' + id + ')"')
