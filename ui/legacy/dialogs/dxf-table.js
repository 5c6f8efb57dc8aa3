// The layer table of "Ambil dari DXF" as markup: one row per layer with what to take and
// its factor, and the line of the drawing unit. No DOM: the dialog puts it in place.

import { esc, raw, row, options } from '../../shared/text.js'
import { fq, roundDp } from '../../shared/format.js'
import { DXU } from '../takeoff/dxf.js'
import { dxfResult } from '../takeoff/dxf-lines.js'

const FACTOR_TIP =
  'mis. lebar marka 0,12 untuk mengubah panjang garis menjadi luas, atau luas penampang galian (m²) untuk volume'

const f3 = x => fq(roundDp(x, 3))
const UNITS = [6, 5, 4, 1, 2]

// One layer `L` (index j) with its pick {m, f}; `on` when ticked; `f` the unit factor.
export function layerRow(L, j, p, on, f) {
  const blocks = Object.entries(L.blk)
  const opts = [
    ['len', 'Panjang (m)'],
    ['area', 'Luas tertutup (m²)'],
    ['cnt', 'Jumlah objek'],
    ...blocks.map(([b]) => ['b:' + b, 'Jumlah blok ' + b]),
  ]
  return row([
    raw('<input type="checkbox" data-dl="' + j + '" aria-label="Pilih layer"' + (on ? ' checked' : '') + '>'),
    raw('<b>' + esc(L.n) + '</b>'),
    [f3(L.len * f), { cls: 'num' }],
    [L.cl ? f3(L.area * f * f) : '-', { cls: 'num' }],
    [String(L.cnt), { cls: 'num' }],
    blocks.length ? blocks.map(([b, n]) => b + ' × ' + n).join(', ') : '-',
    raw('<select data-dm="' + j + '" aria-label="Ambil">' + options(opts, p.m) + '</select>'),
    raw(
      '<input type="text" inputmode="decimal" data-df="' +
        j +
        '" placeholder="1" title="' +
        esc(FACTOR_TIP) +
        '" value="' +
        esc(p.f) +
        '" aria-label="Dikali">',
    ),
    [on ? dxfResult(L, p, f) : '', { cls: 'num', 'data-dr': j }],
  ])
}

// The unit line and the table for a read drawing `res` at unit factor `f`; `pickOf` and
// `picks` give each layer's choice and whether it is ticked.
export function layerTable(res, f, pickOf, picks) {
  const known = DXU[res.ins]
  const unitLine =
    '<div class="bar"><label>Satuan gambar <select data-du>' +
    options(
      UNITS.map(u => [u, DXU[u][1]]),
      u => DXU[u][0] === f,
    ) +
    '</select></label><span class="note">' +
    esc(
      (known ? 'terbaca dari file: ' + known[1] : 'satuan tidak tercatat di file, periksa pilihan ini') +
        ' · ' +
        res.L.length +
        ' layer · ' +
        res.n +
        ' objek' +
        (res.skip ? ' · ' + res.skip + ' objek paper space diabaikan' : '') +
        (res.bad ? ' · ' + res.bad + ' objek dengan koordinat di luar batas dilewati' : ''),
    ) +
    '</span></div>'
  return (
    unitLine +
    (res.L.length
      ? '<div class="wrap"><table class="tbl"><thead><tr><th></th><th>Layer</th><th class="num">Panjang (m)</th><th class="num">Luas tertutup (m²)</th><th class="num">Objek</th><th>Blok</th><th>Ambil</th><th>Dikali</th><th class="num">Hasil</th></tr></thead><tbody>' +
        res.L.map((L, j) => layerRow(L, j, pickOf(L), picks.has(L.n), f)).join('') +
        '</tbody></table></div>'
      : '<p class="empty">Tidak ada objek yang terbaca.</p>')
  )
}
