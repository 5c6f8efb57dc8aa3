// The printable terms and cash-flow section; the terms tab shows the same content.

import { esc, raw, row, NUM } from '../../../shared/text.js'
import { fq, money } from '../../../shared/format.js'
import { SEC } from '../registry.js'
import { table, note } from '../markup.js'
import { terCalc } from '../../sched/terms.js'
import { cashSvg } from '../../sched/cash.js'
import { tgl, BLNL, weekDates } from '../../sched/dates.js'

const bare = x => (x < 0 ? '−' : '') + money(Math.abs(x), { bare: true })
const sum = x => [x, NUM]
const neg = x => raw('<span class="neg">' + esc(x) + '</span>')

function termRows(D, P) {
  const { T, ppn } = D
  // An amount before VAT, its VAT and the two together.
  const taxed = x => [sum(money(x)), sum(money(x * ppn)), sum(money(x * (1 + ppn)))]
  let out = ''
  if (D.um > 0)
    out += row([
      'Uang muka',
      'kontrak + jaminan uang muka',
      'awal',
      'minggu 1',
      '-',
      '-',
      '-',
      ...taxed(D.um),
    ])
  for (const r of D.L) {
    const wd = weekDates(P, r.pw)
    out += row([
      'Termin ' + r.no,
      'progres fisik ≥ ' + fq(r.p) + '%',
      'minggu ' + r.w,
      raw(esc('minggu ' + r.pw) + (wd ? '<br><span class="comp">' + esc('±' + tgl(wd.a)) + '</span>' : '')),
      sum(money(r.pr)),
      sum(money(r.pu)),
      sum(money(r.re)),
      ...taxed(r.net),
    ])
  }
  if (D.ret > 0)
    out += row([
      'Pelepasan retensi',
      'setelah masa pemeliharaan ' + fq(T.mp) + ' hari (serah terima akhir)',
      '-',
      'minggu ' + D.rw,
      '-',
      '-',
      '-',
      ...taxed(D.ret),
    ])
  out += row([['Total', { colspan: 4 }], '', '', '', ...taxed(D.K)], { class: 'tt' })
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
    .map(r =>
      row([
        r.label,
        sum(money(r.o)),
        sum(r.i ? money(r.i) : '-'),
        sum(bare(r.i - r.o)),
        sum(r.c < 0 ? neg(bare(r.c)) : bare(r.c)),
      ]),
    )
    .join('')
  if (D.ret > 0) {
    const end = (D.cum[D.cum.length - 1] || 0) + D.ret
    body += row([
      'Pelepasan retensi (minggu ' + D.rw + ')',
      sum('-'),
      sum(money(D.ret)),
      sum(bare(D.ret)),
      sum(end < 0 ? neg(bare(end)) : bare(end)),
    ])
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
