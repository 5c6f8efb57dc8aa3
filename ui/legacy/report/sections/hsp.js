// Unit prices of the used analyses: labour, material and equipment per unit, overhead
// and profit, the unit price.

import { NUM, raw, row } from '../../../shared/text.js'
import { S, hsdOf } from '../../core/state.js'
import { typ, unit } from '../../core/calc.js'
import { num, fq } from '../../../shared/format.js'
import { SEC } from '../registry.js'
import { money, table, note } from '../markup.js'

export const ohRate = () => num(S.set?.oh ?? 10)
export const roundingStep = () => num(S.set?.rhs ?? 0)

// Σ coefficient × price per type A, B, C.
export function typeSums(a) {
  const out = { A: 0, B: 0, C: 0 }
  for (const k of a.c || []) out[typ(k.k)] += num(k.q) * num(hsdOf(k.k)?.h)
  return out
}

export const manTag = a => (a.u ? ' [Manual]' : '')

export function secHsp(c) {
  const oh = ohRate()
  const heads = [
    ['No', false, '5%'],
    ['Kode analisa', false, '10%'],
    ['Uraian pekerjaan'],
    ['Sat.', false, '6%'],
    ['Tenaga kerja', true],
    ['Bahan', true],
    ['Peralatan', true],
    ['Jumlah', true],
    ['BU & K ' + fq(oh) + '%', true],
    ['Harga satuan', true],
  ]
  const body = c.used
    .map((a, i) => {
      const t = typeSums(a)
      const d = t.A + t.B + t.C
      return row([
        i + 1,
        a.k,
        (a.n || '') + manTag(a),
        a.s || '',
        [money(t.A), NUM],
        [money(t.B), NUM],
        [money(t.C), NUM],
        [money(d), NUM],
        [money((d * oh) / 100), NUM],
        [raw('<b>' + money(unit(a)) + '</b>'), NUM],
      ])
    })
    .join('')
  const step = roundingStep()
  const text =
    'Tenaga kerja, bahan, dan peralatan per 1 satuan pekerjaan, sebelum biaya umum dan keuntungan (BU & K). Harga satuan = Jumlah + BU & K' +
    (step > 0 ? ', dibulatkan ke Rp ' + step.toLocaleString('id-ID') : '') +
    '.'
  return table(heads, body, 'hspt') + note(text)
}

SEC.hsp = secHsp
