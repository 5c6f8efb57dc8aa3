// The printable terms and cash-flow section; the terms tab shows the same content.

import { esc, raw, row } from '../../text.js'
import { fq, money } from '../core/format.js'
import { SEC } from '../report/registry.js'
import { table, note } from '../report/markup.js'
import { terCalc } from './terms.js'
import { cashSvg } from './cash.js'
import { tgl, BLNL, weekDates } from './dates.js'

const bare = x => (x < 0 ? '−' : '') + money(Math.abs(x), { bare: true })
const cell = (x, cls = 'n') => '<td class="' + cls + '">' + x + '</td>'
const tds = list => list.map(x => '<td>' + x + '</td>').join('')

function termRows(D, P) {
  const { T, ppn } = D
  let out = ''
  if (D.um > 0)
    out +=
      '<tr>' +
      tds(['Uang muka', 'kontrak + jaminan uang muka', 'awal', 'minggu 1', '-', '-', '-']) +
      cell(money(D.um)) +
      cell(money(D.um * ppn)) +
      cell(money(D.um * (1 + ppn))) +
      '</tr>'
  for (const r of D.L) {
    const wd = weekDates(P, r.pw)
    out +=
      '<tr>' +
      tds([
        esc('Termin ' + r.no),
        esc('progres fisik ≥ ' + fq(r.p) + '%'),
        esc('minggu ' + r.w),
        esc('minggu ' + r.pw) + (wd ? '<br><span class="comp">' + esc('±' + tgl(wd.a)) + '</span>' : ''),
      ]) +
      cell(money(r.pr)) +
      cell(money(r.pu)) +
      cell(money(r.re)) +
      cell(money(r.net)) +
      cell(money(r.net * ppn)) +
      cell(money(r.net * (1 + ppn))) +
      '</tr>'
  }
  if (D.ret > 0)
    out +=
      '<tr>' +
      tds([
        'Pelepasan retensi',
        esc('setelah masa pemeliharaan ' + fq(T.mp) + ' hari (serah terima akhir)'),
        '-',
        esc('minggu ' + D.rw),
        '-',
        '-',
        '-',
      ]) +
      cell(money(D.ret)) +
      cell(money(D.ret * ppn)) +
      cell(money(D.ret * (1 + ppn))) +
      '</tr>'
  out +=
    '<tr class="tt"><td colspan="4">Total</td><td></td><td></td><td></td>' +
    cell(money(D.K)) +
    cell(money(D.K * ppn)) +
    cell(money(D.K * (1 + ppn))) +
    '</tr>'
  return out
}

// Weekly, or monthly when asked for and the schedule has dates.
export function cashPeriods(D, P) {
  const monthly = D.T.per === 'b' && P && P.cal
  const list = []
  for (let k = 1; k <= D.W; k++) {
    const wd = weekDates(P, k)
    const o = D.out[k - 1],
      i = D.inn[k - 1],
      c = D.cum[k - 1]
    if (monthly && wd) {
      const key = wd.a.getFullYear() * 12 + wd.a.getMonth()
      const last = list[list.length - 1]
      if (last && last.key === key) {
        last.o += o
        last.i += i
        last.c = c
        continue
      }
      list.push({ key, label: BLNL[wd.a.getMonth()] + ' ' + wd.a.getFullYear(), o, i, c })
    } else list.push({ label: 'Minggu ' + k + (wd ? ' (' + tgl(wd.a) + ')' : ''), o, i, c })
  }
  return { monthly: !!monthly, list }
}

function cashTable(D, P) {
  const { monthly, list } = cashPeriods(D, P)
  let body = list
    .map(
      r =>
        '<tr><td>' +
        esc(r.label) +
        '</td>' +
        cell(money(r.o)) +
        cell(r.i ? money(r.i) : '-') +
        cell(bare(r.i - r.o)) +
        cell(r.c < 0 ? '<span class="neg">' + bare(r.c) + '</span>' : bare(r.c)) +
        '</tr>',
    )
    .join('')
  if (D.ret > 0) {
    const end = (D.cum[D.cum.length - 1] || 0) + D.ret
    body +=
      '<tr><td>' +
      esc('Pelepasan retensi (minggu ' + D.rw + ')') +
      '</td>' +
      cell('-') +
      cell(money(D.ret)) +
      cell(bare(D.ret)) +
      cell(end < 0 ? '<span class="neg">' + bare(end) + '</span>' : bare(end)) +
      '</tr>'
  }
  return table(
    [
      [monthly ? 'Bulan' : 'Minggu'],
      ['Pengeluaran (biaya pelaksanaan)', true],
      ['Penerimaan', true],
      ['Saldo periode', true],
      ['Saldo kumulatif', true],
    ],
    body,
    'tcash',
  )
}

export function secTer(c, P) {
  const D = terCalc(c, P)
  const T = D.T
  return (
    '<p>Nilai kontrak sebelum PPN <b>' +
    money(D.K) +
    '</b>' +
    esc(
      ' · uang muka ' +
        fq(T.um) +
        '% · retensi ' +
        fq(T.ret) +
        '% · pembayaran ±' +
        fq(T.lag) +
        ' hari setelah syarat progres tercapai',
    ) +
    '</p><h3>Jadwal termin pembayaran</h3>' +
    table(
      [
        ['Pembayaran'],
        ['Syarat'],
        ['Progres tercapai'],
        ['Perkiraan dibayar'],
        ['Nilai prestasi', true],
        ['Potongan uang muka', true],
        ['Retensi', true],
        ['Dibayar (sebelum PPN)', true],
        ['PPN', true],
        ['Diterima', true],
      ],
      termRows(D, P),
      'tter',
    ) +
    note(
      'Potongan uang muka = ' +
        fq(T.um) +
        '% dari nilai prestasi setiap termin (dikembalikan secara proporsional sampai lunas di termin terakhir).',
    ) +
    note(
      'Retensi ' +
        fq(T.ret) +
        '% ditahan setiap termin dan dibayar setelah masa pemeliharaan; bila retensi diganti jaminan pemeliharaan, isi retensi 0%.',
    ) +
    note('Minggu tercapainya progres diambil dari Kurva S rencana.') +
    '<h3>Arus kas penyedia (sebelum PPN)</h3><div class="ah">' +
    cashSvg(D) +
    '</div>' +
    cashTable(D, P) +
    '<table class="kvt"><tbody>' +
    row(['Modal kerja maksimum yang perlu disiapkan', raw('<b>' + money(D.mk) + '</b>')]) +
    row([raw('Perkiraan selisih (BU&amp;K yang tersisa setelah biaya pelaksanaan)'), money(D.bt)]) +
    '</tbody></table>' +
    note(
      'Pengeluaran = ' +
        fq(T.bo) +
        '% × nilai pekerjaan per minggu dari Kurva S (biaya upah, bahan, dan alat tanpa keuntungan; ubah di tab Termin & arus kas).',
    ) +
    note('PPN tidak dihitung dalam arus kas karena disetor kembali ke negara.')
  )
}

SEC.ter = secTer
