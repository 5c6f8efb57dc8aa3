// The volume hint of a bill row: how its pay item is measured, what goes in each of the
// four dimension columns, an example line and the calculator that fits.

import { esc } from '../../shared/text.js'
import { numID, fq } from '../../shared/format.js'
import { bvRow, filled, recalc } from '../core/sections.js'
import { unz } from '../price/auto.js'
import { VGI, VGU } from './hints-data.js'

export function vgKey(u) {
  if (u === 'm3' || u === 'm2' || u === 'ton' || u === 'kg') return u
  if (u === 'liter' || u === 'ltr' || u === 'l') return 'liter'
  if (u === 'm' || u.startsWith('meter')) return 'm'
  if (u.startsWith('jam')) return 'jam'
  return 'bh'
}

const PATTERNS = VGI.map(r => (r[0] ? new RegExp(r[0]) : null))
const unitOk = (units, u) => units.some(x => (x.startsWith('~') ? u.includes(x.slice(1)) : x === u))
const padded = t => ' ' + String(t || '').toLowerCase() + ' '

function hintOf(r, u) {
  const [t, f, c] = VGU[vgKey(u)]
  return {
    t: r[2],
    f: r[3] || f,
    c: r[4] || c,
    ex: r[5] || null,
    nt: r[6] || '',
    k: r[7] || null,
  }
}

// (analysis, own description) → VolumeHint or null.
export function vgItem(a, desc) {
  if (!a) return null
  const u = unz(a.s)
  const last = VGI.length - 1
  const find = text => {
    const x = padded(text)
    for (let i = 0; i < last; i++) if (PATTERNS[i].test(x) && unitOk(VGI[i][1], u)) return VGI[i]
    return null
  }
  const r = (filled(desc) && find(desc)) || find(a.n)
  if (r) return hintOf(r, u)
  if (VGI[last][1].includes(u)) return hintOf(VGI[last], u)
  const [t, f, c] = VGU[vgKey(u)]
  return { t, f, c, ex: null, nt: '', k: null }
}

const dim = h => /^(kosongkan|—)/.test(h)
const COLS = ['Jumlah', 'Panjang', 'Lebar', 'Tinggi/tebal']

export function vgBox(i, a, desc) {
  const h = vgItem(a, desc)
  if (!h) return ''
  const nums = h.ex ? h.ex.slice(1).filter(filled) : []
  const product = nums.reduce((p, x) => p * numID(x), 1)
  const ex = h.ex
    ? '<p class="vgex">Contoh: ' +
      esc(h.ex[0]) +
      (nums.length
        ? esc(' → ' + nums.join(' × ') + ' = ') + '<b>' + esc(fq(product)) + '</b> ' + esc(a.s || '')
        : '') +
      (filled(h.ex[1]) || filled(h.ex[2])
        ? ' <button type="button" class="b g" data-vex="' + i + '">Tambah baris contoh</button>'
        : '') +
      '</p>'
    : ''
  const calc =
    h.k === 'pmi'
      ? '<button type="button" class="b g" data-vt="pm" data-vr="' + i + '">Hitung penampang</button>'
      : h.k === 'bsi'
        ? '<button type="button" class="b g" data-vt="bs" data-vr="' + i + '">Hitung pembesian</button>'
        : ''
  return (
    '<div class="vg"><p><span class="badge">Cara mengisi</span> <b>' +
    esc(h.t) +
    '</b></p><p>' +
    esc(h.f) +
    '</p><div class="vgc">' +
    COLS.map(
      (n, j) =>
        '<div' +
        (dim(h.c[j]) ? ' class="dim"' : '') +
        '><small>' +
        esc(n) +
        '</small><br>' +
        esc(h.c[j]) +
        '</div>',
    ).join('') +
    '</div>' +
    ex +
    (h.nt ? '<p class="note">' + esc(h.nt) + '</p>' : '') +
    (calc ? '<div class="bar">' + calc + '</div>' : '') +
    '</div>'
  )
}

// The example as a new volume line of the row; false when the hint has none.
export function vgExample(row, a) {
  const h = vgItem(a, row.u)
  if (!h?.ex) return false
  const [d, n, p, l, t] = h.ex
  const keep = (row.bv || []).filter(x => filled(x.d) || ['n', 'p', 'l', 't', 'v'].some(f => filled(x[f])))
  row.bv = keep.concat({ ...bvRow(), d: d + ' (contoh, ganti dengan ukuran Anda)', n, p, l, t })
  recalc(row)
  return true
}
