// The local-content account: components by type with their percentages, in the tab as
// input fields.

import { esc } from '../../text.js'
import { S, hsdOf } from '../core/state.js'
import { typ } from '../core/calc.js'
import { fq, fmtIn, money } from '../core/format.js'
import { table } from '../report/markup.js'
import { tkdnCalc } from './tkdn.js'

const GROUPS = [
  ['A', 'Jasa: tenaga kerja'],
  ['B', 'Barang: bahan/material'],
  ['C', 'Jasa: peralatan'],
]
const p2 = x => x.toFixed(2).replace('.', ',')

export const tkdnNow = c => tkdnCalc(c.need, hsdOf, typ, S.set || {})

export function tkdnHTML(c, editable) {
  const set = S.set || {}
  const T = tkdnNow(c)
  const oh = set.oh == null ? 10 : +set.oh
  const cell = l =>
    editable
      ? '<input class="tkp" data-tkd="' +
        esc(l.k) +
        '" inputmode="decimal" placeholder="isi" value="' +
        (l.p == null ? '' : esc(fmtIn(l.p))) +
        '">'
      : l.p == null
        ? '–'
        : esc(fq(l.p))
  let body = ''
  for (const [t, title] of GROUPS) {
    const list = T.L.filter(l => l.t === t)
    if (!list.length) continue
    const g = T.g[t]
    body +=
      '<tr class="gh"><td colspan="7">' +
      esc(title) +
      '</td></tr>' +
      list
        .map(
          l =>
            '<tr' +
            (l.p == null ? ' class="chg"' : '') +
            '><td>' +
            esc(l.k) +
            '</td><td>' +
            esc(l.h?.n || l.k) +
            '</td><td>' +
            esc(l.h?.s || '') +
            '</td><td class="n">' +
            esc(fq(l.q)) +
            '</td><td class="n">' +
            money(l.b) +
            '</td><td class="n">' +
            cell(l) +
            '</td><td class="n">' +
            money((l.b * (l.p || 0)) / 100) +
            '</td></tr>',
        )
        .join('') +
      '<tr class="sub"><td></td><td colspan="3">Subjumlah</td><td class="n">' +
      money(g.b) +
      '</td><td class="n">' +
      p2(g.b > 0 ? (g.d / g.b) * 100 : 0) +
      '</td><td class="n">' +
      money(g.d) +
      '</td></tr>'
  }
  if (T.inc)
    body +=
      '<tr><td></td><td colspan="3">' +
      esc('Biaya umum dan keuntungan ' + fq(oh) + '% (penyedia dalam negeri)') +
      '</td><td class="n">' +
      money(T.bk) +
      '</td><td class="n">100</td><td class="n">' +
      money(T.bk) +
      '</td></tr>'
  body +=
    '<tr class="tot"><td></td><td colspan="3">Total</td><td class="n">' +
    money(T.tot) +
    '</td><td class="n" data-ck="tkv">' +
    p2(T.v) +
    '</td><td class="n">' +
    money(T.dn) +
    '</td></tr>'
  const bmp = +String(set.bmp ?? '').replace(',', '.') || 0
  const kv = (k, v, ck) =>
    '<tr><td>' +
    esc(k) +
    '</td><td class="n"' +
    (ck ? ' data-ck="' + ck + '"' : '') +
    '>' +
    esc(v) +
    '</td></tr>'
  return (
    table(
      [
        ['Kode'],
        ['Uraian komponen'],
        ['Sat.'],
        ['Kebutuhan', true],
        ['Biaya', true],
        ['TKDN (%)', true],
        ['Nilai dalam negeri', true],
      ],
      body,
      'tkt',
    ) +
    '<table class="kvt"><tbody>' +
    kv('TKDN barang (bahan)', p2(T.brg) + '%', 'tkb') +
    kv('TKDN jasa (tenaga kerja dan peralatan)', p2(T.jas) + '%', 'tkj') +
    kv('TKDN gabungan barang dan jasa', p2(T.v) + '%') +
    (bmp ? kv('Bobot manfaat perusahaan (BMP)', p2(bmp) + '%') + kv('TKDN + BMP', p2(T.v + bmp) + '%') : '') +
    '</tbody></table>' +
    (T.miss > 0
      ? '<p class="warn">' + esc(T.miss + ' komponen belum diisi nilai TKDN-nya dan dihitung 0%.') + '</p>'
      : '') +
    '<div class="comp rnote">' +
    [
      'TKDN gabungan = Σ (biaya komponen × TKDN komponen) ÷ Σ biaya komponen (Permenperin No. 16 Tahun 2011).',
      'Bawaan: tenaga kerja WNI dan material alam setempat (pasir, batu, kerikil, tanah, air, kayu) 100%.',
      'Komponen buatan pabrik memakai nilai TKDN dari sertifikat produknya di daftar sertifikat TKDN Kementerian Perindustrian (tkdn.kemenperin.go.id).',
      'Perpres 16/2018 jo. 12/2021 Pasal 66: wajib memakai produk dalam negeri bila ada produk yang nilai TKDN + BMP minimal 40%.',
      'Hasil ini perhitungan sendiri (self assessment), bukan sertifikat resmi.',
    ]
      .map(t => '<p>' + esc(t) + '</p>')
      .join('') +
    '</div>'
  )
}

export const secTkdn = c => tkdnHTML(c, false)
