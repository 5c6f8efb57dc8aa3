// Report sections of the quantity calculators: rebar, cross sections, formwork; each lists
// the rows that hold elements.

import { esc, row, cell, raw, NUM } from '../../../shared/text.js'
import { fq, roundDp } from '../../../shared/format.js'
import { SEC } from '../registry.js'
import { table, note } from '../markup.js'
import { BST, bsCalc, bsGroup, bsByDia, wBesi } from '../../takeoff/rebar.js'
import { PMT, pmCalc, staRows } from '../../takeoff/section.js'
import { pmSvg } from '../../takeoff/section-svg.js'
import { BKT, bkCalc } from '../../takeoff/formwork.js'

const f2 = x => fq(roundDp(x, 2))
const bold = text => raw('<b>' + esc(text) + '</b>')
const withEls = (c, key) => c.rows.filter(x => x.r[key]?.rows?.length)
const head = (x, span) => row([x.no, [bold(x.u), { colspan: span }]], { class: 'vh' })
const total = (x, span, unit) =>
  row(['', [bold('Total'), { colspan: span }], [bold(fq(x.r.v) + ' ' + unit), NUM]], { class: 'sj' })
const named = (e, title) => String(e.d || '').trim() || title

const EMPTY_BS =
  'Belum ada perhitungan pembesian. Buka tab Volume, lalu klik “Hitung pembesian” pada pekerjaan penulangan.'

function groupRows(els) {
  const g = bsGroup(els)
  const sum = g.reduce((s, x) => s + x.kg, 0)
  return table(
    [['Jenis tulangan'], ['Diameter'], ['Panjang (m)', true], ['Berat (kg)', true]],
    g.map(x => row([x.k, 'Ø' + x.d + ' mm', [f2(x.len), NUM], [f2(x.kg), NUM]])).join('') +
      row(
        [
          [bold('Total'), { colspan: 3 }],
          [bold(f2(sum) + ' kg'), NUM],
        ],
        { class: 'sj' },
      ),
  )
}

SEC.besi = c => {
  const rows = withEls(c, 'bs')
  if (!rows.length) return note(EMPTY_BS)
  const body = rows
    .map(x => {
      const lines = x.r.bs.rows
        .map(e => {
          const { parts } = bsCalc(e)
          return parts
            .map(([d, len, label], j) =>
              row([
                '',
                j ? '' : named(e, BST[e.t]) + ' · ' + fq(e.n) + ' elemen',
                'Ø' + d + ' ' + label,
                [f2(len), NUM],
                [fq(wBesi(d)), NUM],
                [f2(len * wBesi(d)), NUM],
              ]),
            )
            .join('')
        })
        .join('')
      return head(x, 5) + lines + total(x, 4, 'kg')
    })
    .join('')
  const all = rows.flatMap(x => x.r.bs.rows)
  return (
    table(
      [['No'], ['Elemen'], ['Tulangan'], ['Panjang (m)', true], ['kg/m', true], ['Berat (kg)', true]],
      body,
    ) +
    '<h4>Rekap per jenis tulangan dan diameter</h4>' +
    groupRows(all) +
    '<h4>Rekap kebutuhan besi per diameter</h4>' +
    table(
      [['Diameter'], ['Panjang total (m)', true], ['Berat (kg)', true], ['Batang 12 m', true]],
      bsByDia(all)
        .map(x => row(['Ø' + x.d + ' mm', [f2(x.len), NUM], [f2(x.kg), NUM], [String(x.bars), NUM]]))
        .join(''),
    ) +
    note(
      'Berat besi = panjang × 0,0061654 × d² (kg). Jumlah batang dibulatkan ke atas tanpa memperhitungkan sisa potongan.',
    )
  )
}

const EMPTY_PM =
  'Belum ada perhitungan penampang. Buka tab Volume, lalu klik “Hitung penampang” pada pekerjaan galian, timbunan, lapis fondasi, campuran beraspal, lapis resap/perekat, aspal, marka, atau pasangan.'

SEC.pot = c => {
  const rows = withEls(c, 'pm')
  if (!rows.length) return note(EMPTY_PM)
  const body = rows
    .map(x => {
      const unit = x.a?.s || ''
      const lines = x.r.pm.rows
        .map(e => {
          const title = PMT[e.t]?.[0] || e.t
          const r = pmCalc(e)
          const sta =
            e.t === 'sta'
              ? '<br><span class="comp">' +
                esc(
                  staRows(e.tx)
                    .map(p => p.s + ': ' + fq(p.A) + ' m²')
                    .join(' · '),
                ) +
                '</span>'
              : ''
          return row([
            '',
            cell(esc(named(e, title) + ' (' + title + ')') + sta, { raw: true }),
            [fq(e.n), NUM],
            r.info,
            [f2(r.q), NUM],
          ])
        })
        .join('')
      return head(x, 4) + lines + total(x, 3, unit)
    })
    .join('')
  const figs = rows
    .flatMap(x => x.r.pm.rows)
    .filter(e => e.t !== 'pg')
    .slice(0, 8)
    .map(e => '<div>' + pmSvg(e) + '<div class="comp">' + esc(named(e, PMT[e.t]?.[0] || '')) + '</div></div>')
    .join('')
  return (
    table([['No'], ['Elemen'], ['Jumlah', true], ['Perhitungan'], ['Hasil', true]], body) +
    (figs ? '<div class="csdraw">' + figs + '</div>' : '')
  )
}

const EMPTY_BK =
  'Belum ada perhitungan bekisting. Buka tab Volume, lalu klik “Hitung bekisting” pada pekerjaan bekisting.'

SEC.bek = c => {
  const rows = withEls(c, 'bk')
  if (!rows.length) return note(EMPTY_BK)
  const body = rows
    .map(x => {
      const lines = x.r.bk.rows
        .map(e => {
          const title = BKT[e.t]?.[0] || e.t
          const r = bkCalc(e)
          return row(['', named(e, title) + ' (' + title + ')', [fq(e.n), NUM], r.info, [f2(r.area), NUM]])
        })
        .join('')
      return head(x, 4) + lines + total(x, 3, 'm²')
    })
    .join('')
  return table([['No'], ['Elemen'], ['Jumlah', true], ['Perhitungan'], ['Luas (m²)', true]], body)
}
