// One analysis block per used analysis: its components by type, then D, E and F.

import { esc, NUM, row } from '../../../shared/text.js'
import { hsdOf } from '../../core/state.js'
import { typ, unit } from '../../core/calc.js'
import { num, fq } from '../../../shared/format.js'
import { SEC } from '../registry.js'
import { money, table } from '../markup.js'
import { ohRate, roundingStep, typeSums, manTag } from './hsp.js'

const HEADS = [
  ['Uraian'],
  ['Kode', false, '11%'],
  ['Sat.', false, '8%'],
  ['Koefisien', true, '11%'],
  ['Harga satuan', true, '15%'],
  ['Jumlah harga', true, '16%'],
]
const TYPES = [
  ['A', 'Tenaga kerja', 'tenaga kerja'],
  ['B', 'Bahan', 'bahan'],
  ['C', 'Peralatan', 'peralatan'],
]

const compName = k => k.n || hsdOf(k.k)?.n || k.k

const total = (label, x, cls = 'sj') =>
  row(
    [
      [label, { colspan: 5 }],
      [money(x), NUM],
    ],
    { class: cls },
  )

function block(a) {
  const sums = typeSums(a)
  const oh = ohRate()
  const d = sums.A + sums.B + sums.C
  const step = roundingStep()
  const body =
    TYPES.map(([t, head, low]) => {
      const comps = (a.c || []).filter(k => typ(k.k) === t)
      return (
        row([[t + '. ' + head, { colspan: 6 }]], { class: 'gh' }) +
        comps
          .map(k => {
            const item = hsdOf(k.k)
            const h = num(item?.h)
            return row([
              compName(k),
              k.k,
              item?.s || '',
              [fq(k.q), NUM],
              [money(h), NUM],
              [money(num(k.q) * h), NUM],
            ])
          })
          .join('') +
        total('Jumlah harga ' + low, sums[t])
      )
    }).join('') +
    total('D. Jumlah harga tenaga kerja, bahan, dan peralatan (A+B+C)', d, 'tt') +
    total('E. Biaya umum dan keuntungan ' + fq(oh) + '% × D', (d * oh) / 100, '') +
    total('F. Harga satuan pekerjaan (D+E)', (d * (100 + oh)) / 100, 'tt') +
    (step > 0 ? total('Dibulatkan (ke Rp ' + step.toLocaleString('id-ID') + ')', unit(a), 'tt') : '')
  return (
    '<div class="ah"><h3>' +
    esc(a.k) +
    ' ' +
    esc(a.n || '') +
    ' <span class="comp">(per ' +
    esc(a.s || '') +
    ')</span>' +
    esc(manTag(a)) +
    '</h3>' +
    table(HEADS, body, 'aht') +
    '</div>'
  )
}

export const secAhsp = c => c.used.map(block).join('')

SEC.ahsp = secAhsp
