// The local-content account: components by type with their percentages, in the tab as
// input fields.

import { esc, row, cell, NUM } from '../../../shared/text.js'
import { S, hsdOf } from '../../core/state.js'
import { typ } from '../../core/calc.js'
import { fq, fmtIn, money } from '../../../shared/format.js'
import { table } from '../markup.js'
import { tkdnCalc } from '../../exec/tkdn.js'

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
  // The share of a component: an input in the tab, its figure in the print.
  const share = l =>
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
      row([[title, { colspan: 7 }]], { class: 'gh' }) +
      list
        .map(l =>
          row(
            [
              l.k,
              l.h?.n || l.k,
              l.h?.s || '',
              [fq(l.q), NUM],
              [money(l.b), NUM],
              cell(share(l), { num: true, raw: true }),
              [money((l.b * (l.p || 0)) / 100), NUM],
            ],
            { class: l.p == null ? 'chg' : null },
          ),
        )
        .join('') +
      row(
        [
          '',
          ['Subjumlah', { colspan: 3 }],
          [money(g.b), NUM],
          [p2(g.b > 0 ? (g.d / g.b) * 100 : 0), NUM],
          [money(g.d), NUM],
        ],
        { class: 'sub' },
      )
  }
  if (T.inc)
    body += row([
      '',
      ['Biaya umum dan keuntungan ' + fq(oh) + '% (penyedia dalam negeri)', { colspan: 3 }],
      [money(T.bk), NUM],
      ['100', NUM],
      [money(T.bk), NUM],
    ])
  body += row(
    [
      '',
      ['Total', { colspan: 3 }],
      [money(T.tot), NUM],
      [p2(T.v), { num: true, 'data-ck': 'tkv' }],
      [money(T.dn), NUM],
    ],
    { class: 'tot' },
  )
  const bmp = +String(set.bmp ?? '').replace(',', '.') || 0
  const kv = (k, v, ck) => row([k, [v, { num: true, 'data-ck': ck }]])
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
