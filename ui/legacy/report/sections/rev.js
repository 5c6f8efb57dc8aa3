// The revision comparison and the change order (pekerjaan tambah/kurang).

import { esc, row, cell, NUM } from '../../../shared/text.js'
import { S } from '../../core/state.js'
import { rp, fq, ROM, money } from '../../../shared/format.js'
import { table, groupHead } from '../markup.js'
import { tgl } from '../../sched/dates.js'
import { revCmp, revTot, revById, remark, ccoData, curRev, overLimit, pct, CUR } from '../../exec/rev.js'
import { ttd3, tglNow, penyedia } from '../../exec/sign.js'

const EPS = 1e-9
const bare = x => money(Math.abs(x), { bare: true })
const diff = x => (Math.abs(x) < 0.5 ? '0' : (x > 0 ? '+' : '−') + bare(x))

export const revName = R => (R.id === CUR ? 'RAB saat ini' : R.n + (R.note ? ' – ' + R.note : ''))
const revDated = R => revName(R) + (R.id === CUR ? '' : ' (' + tgl(new Date(R.t)) + ')')

// Pairs with a heading row at every change of section, items numbered "{Roman}.{k}".
function grouped(pairs, cols, rowOf) {
  let g = null,
    rom = 0,
    k = 0,
    out = ''
  for (const p of pairs) {
    if (p.g !== g || !rom) {
      g = p.g
      rom++
      k = 0
      out += groupHead(ROM(rom), g, cols)
    }
    out += rowOf(p, ROM(rom) + '.' + ++k)
  }
  return out
}

export function pickPair(set = S.set || {}, c) {
  const A = revById(S.revs, set.rva)
  const B = !set.rvb || set.rvb === CUR ? curRev(c, set) : revById(S.revs, set.rvb)
  return { A, B }
}

export function secRevc(c) {
  const { A, B } = pickPair(S.set || {}, c)
  if (!A || !B) return '<p class="empty">Pilih dua revisi untuk dibandingkan di tab Revisi &amp; CCO.</p>'
  const pairs = revCmp(A, B)
  const an = A.n,
    bn = B.n
  const heads = [
    ['No', false, '6%'],
    ['Uraian pekerjaan'],
    ['Sat.'],
    ['Volume ' + an, true],
    ['Volume ' + bn, true],
    ['Harga satuan ' + an, true],
    ['Harga satuan ' + bn, true],
    ['Jumlah ' + an, true],
    ['Jumlah ' + bn, true],
    ['Selisih', true],
    ['Ket.'],
  ]
  const side = (r, f) => [r ? f(r) : '-', NUM]
  const body = grouped(pairs, heads.length, (p, no) => {
    const ja = p.A ? p.A.v * p.A.hs : 0,
      jb = p.B ? p.B.v * p.B.hs : 0
    const why = remark(p)
    return row(
      [
        no,
        p.u,
        p.s,
        side(p.A, r => fq(r.v)),
        side(p.B, r => fq(r.v)),
        side(p.A, r => rp(r.hs)),
        side(p.B, r => rp(r.hs)),
        [money(ja), NUM],
        [money(jb), NUM],
        [diff(jb - ja), NUM],
        why,
      ],
      { class: why ? 'chg' : null },
    )
  })
  const ta = revTot(A),
    tb = revTot(B)
  const tot = (label, a, b, extra = '') =>
    row(['', [label, { colspan: 6 }], [money(a), NUM], [money(b), NUM], [diff(b - a), NUM], extra], {
      class: 'tot',
    })
  return (
    '<p><b>' +
    esc(revDated(A)) +
    '</b> dibandingkan dengan <b>' +
    esc(revDated(B)) +
    '</b></p>' +
    table(
      heads,
      body +
        tot('Jumlah', ta.sub, tb.sub) +
        tot('PPN', ta.ppn, tb.ppn) +
        tot('Total', ta.total, tb.total, ta.total ? pct(tb.total - ta.total, ta.total) : '-'),
      'revt',
    ) +
    '<p class="comp rnote">Baris berwarna adalah pekerjaan yang berubah. Pekerjaan dicocokkan menurut baris RAB yang sama; pekerjaan yang dihapus lalu ditambah ulang dianggap pekerjaan baru.</p>'
  )
}

export const ccoNow = c => ccoData(S.revs, S.set?.krev, curRev(c, S.set || {}))

export function secCco(c) {
  const set = S.set || {}
  const D = ccoNow(c)
  if (!D)
    return '<p class="empty">Belum ada RAB kontrak. Di tab Revisi &amp; CCO, simpan revisi lalu klik “Jadikan kontrak”.</p>'
  const heads = [
    ['No', false, '6%'],
    ['Uraian pekerjaan'],
    ['Sat.'],
    ['Volume kontrak', true],
    ['Volume akhir', true],
    ['Selisih volume', true],
    ['Harga satuan', true],
    ['Pekerjaan tambah', true],
    ['Pekerjaan kurang', true],
  ]
  const L = num1(set.cco1) ? D.L.filter(p => Math.abs(p.dv) > EPS) : D.L
  const dvText = dv => (Math.abs(dv) <= EPS ? '0' : (dv > 0 ? '+' : '−') + fq(Math.abs(dv)))
  const body = L.length
    ? grouped(L, heads.length, (p, no) =>
        row(
          [
            no,
            cell(esc(p.u) + (p.nw ? ' <i>(pekerjaan baru)</i>' : ''), { raw: true }),
            p.s,
            [fq(p.vk), NUM],
            [fq(p.va), NUM],
            [dvText(p.dv), NUM],
            [money(p.hs), NUM],
            [p.tb ? money(p.tb) : '-', NUM],
            [p.kr ? money(p.kr) : '-', NUM],
          ],
          { class: Math.abs(p.dv) > EPS ? 'chg' : null },
        ),
      )
    : '<tr><td colspan="9" class="empty">Tidak ada perubahan volume.</td></tr>'
  const sum = row(
    [
      '',
      ['Jumlah', { colspan: 6 }],
      [money(D.tb), { num: true, 'data-ck': 'ctb' }],
      [money(D.kr), { num: true, 'data-ck': 'ckr' }],
    ],
    { class: 'tot' },
  )
  const chg = D.ak - D.kon
  const line = (k, v, extra = '') => row([k, [v, NUM], extra])
  const summary =
    '<table class="kvt ccos"><tbody>' +
    line('Nilai kontrak awal (sebelum PPN)', money(D.kon)) +
    line('Pekerjaan tambah', money(D.tb), pct(D.tb, D.kon)) +
    line('Pekerjaan kurang', money(D.kr), pct(D.kr, D.kon)) +
    line(
      'Nilai setelah perubahan (sebelum PPN)',
      money(D.ak),
      D.kon ? (chg >= 0 ? '+' : '−') + pct(Math.abs(chg), D.kon) : '-',
    ) +
    line('PPN ' + fq(D.pp * 100) + '%', money(D.ak * D.pp)) +
    line(
      'Nilai kontrak setelah perubahan',
      money(D.ak * (1 + D.pp)),
      'kontrak awal ' + rp(D.kon * (1 + D.pp)),
    ) +
    '</tbody></table>'
  const tbp = pct(D.tb, D.kon)
  const rule = overLimit(D)
    ? '<p class="warn">' +
      esc(
        'Pekerjaan tambah ' +
          tbp +
          ' melebihi batas 10% dari harga kontrak awal. Perpres 16/2018 jo. Perpres 12/2021 Pasal 54 ayat (2): penambahan nilai kontrak paling tinggi 10% dari harga yang tercantum dalam perjanjian awal, dan anggarannya harus tersedia.',
      ) +
      '</p>'
    : '<p class="comp">' +
      esc(
        'Pekerjaan tambah ' +
          tbp +
          ' dari harga kontrak awal (batas 10%, Perpres 16/2018 jo. Perpres 12/2021 Pasal 54 ayat (2)).',
      ) +
      '</p>'
  const who = penyedia(set)
  return (
    '<p>Dasar kontrak: <b>' +
    esc(revName(D.K)) +
    '</b> (' +
    esc(tgl(new Date(D.K.t))) +
    '). Volume akhir: RAB saat ini (hasil opname/pengukuran lapangan).</p>' +
    table(heads, body + sum, 'ccot') +
    summary +
    rule +
    '<p class="comp rnote">Harga satuan pekerjaan tambah/kurang memakai harga satuan kontrak. Pekerjaan baru memakai harga satuan RAB saat ini dan harus disepakati (negosiasi) sebelum dituangkan dalam addendum.</p>' +
    '<p class="tgl">' +
    esc(tglNow(set)) +
    '</p>' +
    ttd3([
      ['Penyedia jasa,', who.dir, who.pt],
      ['Pengawas / konsultan,', set.pws, ''],
      ['Pejabat Pembuat Komitmen,', set.ppk, ''],
    ])
  )
}

const num1 = v => +v === 1
