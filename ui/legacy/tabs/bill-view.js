// Markup of the bill tab, built from the computed bill and its schedule. No DOM here.

import { esc, row, cell, options, datalist, NUM } from '../../shared/text.js'
import { S, ahspOf } from '../core/state.js'
import { rp, fq, ROM } from '../../shared/format.js'
import { incomplete } from '../core/calc.js'
import { BAGS } from '../core/sections.js'
import { smkkOn } from '../cost/smkk.js'

export const SOON = 'Fitur ini belum tersedia di versi aplikasi ini.'

// [id, label, title, available]
const TOOLS = [
  ['addb', 'Tambah pekerjaan', '', true],
  ['imrab', 'Impor dari Excel/CSV', 'Impor daftar pekerjaan dari tabel Excel / CSV', true],
  ['xl', 'Ekspor Excel', '', true],
  ['csv', 'Ekspor CSV', '', true],
  ['lap', 'Laporan dan cetak', '', true],
  ['smk', 'Biaya SMKK', '', true],
  [
    'mbo',
    'Rincian mobilisasi',
    'Rincian biaya mata pembayaran 1.2 Mobilisasi (contoh analisa A.1 lampiran V)',
    true,
  ],
]

const HEADS = [
  ['No', 'c-no'],
  ['Uraian pekerjaan', 'c-u'],
  ['Kode AHSP', 'c-k'],
  ['Sat.', 'c-s'],
  ['Volume', 'c-v'],
  ['Harga satuan', 'c-hs n'],
  ['Jumlah', 'c-j n'],
  ['Durasi (hari)', 'c-d', 'Kosongkan untuk memakai saran'],
  ['Kelompok / urutan', 'c-b'],
  ['', 'c-x'],
]
export const COLS = HEADS.length

const attr = (name, v) => ' ' + name + '="' + esc(v) + '"'
const btn = (cls, label, attrs, title) =>
  '<button type="button" class="' +
  cls +
  '"' +
  attrs +
  (title ? attr('title', title) : '') +
  '>' +
  label +
  '</button>'

function toolbar() {
  return (
    '<div class="bar rab-tools">' +
    TOOLS.map(([id, label, title, on]) =>
      btn(
        'b' + (id === 'addb' ? '' : ' g') + (on ? '' : ' soon'),
        esc(id === 'smk' && smkkOn() ? label + ' ✓' : label),
        attr('id', id) + (id === 'lap' ? attr('data-go', 'lap') : ''),
        title,
      ),
    ).join('') +
    '</div>'
  )
}

export const hsCell = line =>
  (line.a && incomplete(line.a) ? '<b class="unp" title="Ada komponen yang belum diberi harga">!</b> ' : '') +
  esc(rp(line.hs))

// "manual" for a typed duration, else the schedule's duration when it gives one.
export function durHint(r, it) {
  if (+r.d > 0) return 'manual'
  return it && it.D > 0 ? 'saran ' + it.D + ' hari' : ''
}
export const durPh = it => (it && it.sug > 0 ? String(it.sug) : '')

function rowHtml(line, it) {
  const r = line.r,
    i = line.i,
    a = line.a
  const lines = (r.bv || []).length
  // Grouped as everywhere else ("86.605,33"); the bill's reader takes "." as thousands.
  const vol =
    r.vm === 'r'
      ? '<input class="vin" readonly data-i="' +
        i +
        '" data-f="v" value="' +
        esc(volText(r.v)) +
        '" title="Dihitung dari rincian di tab Volume">'
      : '<input class="vin" inputmode="decimal" data-i="' +
        i +
        '" data-f="v" value="' +
        esc(volText(r.v)) +
        '" title="Isi volume langsung (koma untuk desimal)">'
  const bag = S.bag.find(b => b.id === r.b)
  const markup = html => cell(html, { raw: true })
  return row(
    [
      [line.k, NUM],
      markup(
        '<textarea class="ru" rows="1" data-i="' +
          i +
          '" data-f="u" aria-label="Uraian pekerjaan"' +
          attr('title', line.u) +
          '>' +
          esc(line.u) +
          '</textarea>',
      ),
      markup(
        btn(
          'pick pkb',
          '<b>' + esc(a ? a.k : r.a || 'Pilih') + '</b><span class="comp">Ganti</span>',
          attr('data-pk', i),
          a ? a.n : '',
        ),
      ),
      a ? a.s : '-',
      markup(
        '<div class="vcell">' +
          vol +
          btn(
            'b g sm',
            lines ? 'Rincian (' + lines + ')' : 'Rincian',
            attr('data-gov', i) + attr('data-go', 'vol'),
          ) +
          '</div>',
      ),
      cell(hsCell(line), { num: true, raw: true }),
      [rp(line.j), NUM],
      markup(
        '<input class="din" inputmode="numeric" data-i="' +
          i +
          '" data-f="d" value="' +
          (+r.d > 0 ? esc(r.d) : '') +
          '" placeholder="' +
          esc(durPh(it)) +
          '" aria-label="Durasi (hari)"><small class="comp">' +
          esc(durHint(r, it)) +
          '</small>',
      ),
      markup(
        '<div class="kcell">' +
          sectionPicker(i, r.b, line.no.split('.')[0], bag ? bag.n : '') +
          btn('x', '↑', attr('data-rup', i), 'Naikkan') +
          btn('x', '↓', attr('data-rdn', i), 'Turunkan') +
          '</div>',
      ),
      markup(btn('x', '×', attr('data-del', i), 'Hapus pekerjaan')),
    ],
    { class: 'rr', 'data-r': i },
  )
}

export const volText = v => fq(v)

// The row's section: a face with its numeral (and, where the column is wide enough, its name,
// wrapped rather than cut) over the selector itself, which takes the clicks and the keys.
const sectionPicker = (i, id, numeral, name) =>
  '<label class="ksel"' +
  attr('title', numeral + ' · ' + name) +
  '><span class="kface" aria-hidden="true"><b>' +
  esc(numeral) +
  '</b><span class="kname"> ' +
  esc(name) +
  '</span></span><select data-i="' +
  i +
  '" data-f="b" aria-label="Kelompok">' +
  options([[id, name]], () => true) +
  '</select></label>'

export const bagSum = (n, sum) => n + ' pekerjaan · ' + rp(sum)

// Appends the section's table rows to `out`: markup, or an item row's index, whose markup is
// built when its block is (a long bill's waiting markup took more memory than the bill), from
// the figures of that moment: a waiting row that held its own would keep the schedule it was
// drawn with alive beside every newer one.
function sectionRows(out, b, bi, rows, c) {
  const rank = c.rk[bi]
  const sum = rows.reduce((s, row) => s + row.j, 0)
  const last = S.bag.length - 1
  out.push(
    row(
      [
        [rank == null ? '–' : ROM(rank + 1), { cls: 'bno' }],
        cell(
          '<div class="bhw"><input class="bn" data-bn="' +
            bi +
            '" list="bagl" value="' +
            esc(b.n) +
            '" aria-label="Nama pekerjaan (kelompok)"><span class="comp" data-bsum="' +
            bi +
            '">' +
            esc(bagSum(rows.length, sum)) +
            '</span><span class="bhb">' +
            btn('b g sm', '+ Tambah item pekerjaan', attr('data-badd', bi)) +
            btn('x', '↑', attr('data-bup', bi) + (bi === 0 ? ' disabled' : ''), 'Naikkan bagian') +
            btn('x', '↓', attr('data-bdn', bi) + (bi === last ? ' disabled' : ''), 'Turunkan bagian') +
            btn('x', '×', attr('data-bdel', bi), 'Hapus bagian') +
            '</span></div>',
          { colspan: COLS - 1, raw: true },
        ),
      ],
      { class: 'bh' },
    ),
  )
  if (!rows.length) {
    out.push(
      row(
        [
          '',
          [
            'Belum ada item di pekerjaan ini. Klik “+ Tambah item pekerjaan”.',
            { colspan: COLS - 1, class: 'comp' },
          ],
        ],
        { class: 'bempty' },
      ),
    )
    return
  }
  let sg = ''
  for (const line of rows) {
    const g = String(line.r.sg ?? '')
    if (g && g !== sg) out.push(row(['', [g, { colspan: COLS - 1 }]], { class: 'sgh' }))
    sg = g
    out.push(line.i)
  }
  out.push(
    row(
      [
        '',
        ['Subjumlah ' + b.n, { colspan: 5 }],
        [rp(sum), { num: true, 'data-bsub': bi }],
        ['', { colspan: 3 }],
      ],
      { class: 'bsub' },
    ),
  )
}

export const ppnRate = () => (S.set?.ppn == null ? 11 : +S.set.ppn || 0)

export const durText = P => (P?.T || 0) + ' hari kerja (± ' + (P?.kal || 0) + ' hari kalender)'

function totals(c, P) {
  const line = (label, key, value, cls = '') =>
    '<div' +
    (cls ? ' class="' + cls + '"' : '') +
    '><span>' +
    esc(label) +
    '</span><b data-tot="' +
    key +
    '">' +
    esc(value) +
    '</b></div>'
  return (
    '<div class="tot rab-tot">' +
    line('Jumlah', 'sub', rp(c.sub)) +
    line('PPN ' + ppnRate().toLocaleString('id-ID') + '%', 'ppn', rp(c.ppn)) +
    line('Total RAB', 'total', rp(c.total), 'grand') +
    line('Durasi total', 'dur', durText(P)) +
    '</div>'
  )
}

// Rows of each section of `S.bag` by index; rows of an unknown section count in the first.
export function rowsByBag(c) {
  const by = S.bag.map(() => [])
  for (const line of c.rows) (by[line.bi] || by[0]).push(line)
  return by
}

// The body goes in blocks of rows, each its own fixed-layout table with the same columns.
// Blocks beyond the first start as empty holders of about their height and get their rows
// when they come near the window, so a long bill opens without building every field. The
// first block is taller than any screen; each drawn block's fields weigh several megabytes.
const BLOCK = 40
const EAGER = 1
const ROW_PX = 58
const COLGROUP =
  '<colgroup>' + HEADS.map(([, cls]) => '<col class="' + cls.split(' ')[0] + '">').join('') + '</colgroup>'

// The markup of a block's rows (markup, or row indices), with the bill and schedule `c`, `P`;
// the bill's lines are in row order.
export function blockHtml(trs, c, P) {
  const tr = x => (typeof x === 'string' ? x : rowHtml(c.rows[x], P?.it[x]))
  return '<table class="rab-t">' + COLGROUP + '<tbody>' + trs.map(tr).join('') + '</tbody></table>'
}

// → {html, later}: later[k] holds the rows of holder k.
export function billHtml(c, P) {
  const by = rowsByBag(c)
  const trs = []
  S.bag.forEach((b, bi) => sectionRows(trs, b, bi, by[bi], c))
  const later = []
  let body = ''
  for (let k = 0; k < trs.length; k += BLOCK) {
    const part = trs.slice(k, k + BLOCK)
    if (k < EAGER * BLOCK) body += '<div class="rcv">' + blockHtml(part, c, P) + '</div>'
    else {
      body +=
        '<div class="rcv" data-blk="' +
        later.length +
        '" style="height:' +
        part.length * ROW_PX +
        'px"></div>'
      later.push(part)
    }
  }
  const html =
    '<div class="rabv">' +
    toolbar() +
    datalist('bagl', BAGS) +
    '<div class="xsw"><table class="rab-t rab-h">' +
    COLGROUP +
    '<thead><tr>' +
    HEADS.map(
      ([t, cls, title]) =>
        '<th class="' + cls + '"' + (title ? attr('title', title) : '') + '>' + esc(t) + '</th>',
    ).join('') +
    '</tr></thead></table>' +
    body +
    '</div>' +
    totals(c, P) +
    '</div>'
  return { html, later }
}

// The analysis name a description field shows when the row has none of its own.
export const nameOf = r => ahspOf(r.a)?.n || ''
