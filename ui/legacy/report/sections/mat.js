// Material needs of the bill by material group, each group with its sub-total.

import { NUM, row } from '../../../shared/text.js'
import { hsdOf } from '../../core/state.js'
import { typ } from '../../core/calc.js'
import { num, ROM } from '../../../shared/format.js'
import { groupMat } from '../../buy/groups.js'
import { SEC } from '../registry.js'
import { money, qty, table, note, groupHead } from '../markup.js'

const HEADS = [
  ['No', false, '6%'],
  ['Kode', false, '11%'],
  ['Uraian material'],
  ['Sat.', false, '8%'],
  ['Volume kebutuhan', true, '13%'],
  ['Harga satuan', true, '14%'],
  ['Total biaya', true, '16%'],
]
const COLS = HEADS.length
const NOTE =
  'Volume kebutuhan = koefisien bahan di AHSP × volume pekerjaan, dijumlahkan untuk semua pekerjaan. Belum termasuk biaya umum dan keuntungan, dan belum termasuk faktor susut di luar koefisien AHSP.'

const byName = new Intl.Collator('id', { numeric: true }).compare
const nameOf = it => (it[1] && it[1].n) || it[0]

// [[code, basic-price row or null, quantity]] of the material needs, sorted by name.
export const matItems = c =>
  Object.keys(c.need)
    .filter(k => typ(k) === 'B')
    .map(k => [k, hsdOf(k) || null, c.need[k]])
    .sort((x, y) => byName(nameOf(x), nameOf(y)))

const sumLine = (cls, label, x) => row(['', [label, { colspan: COLS - 2 }], [money(x), NUM]], { class: cls })

export function secMat(c) {
  const groups = groupMat(matItems(c))
  if (!groups.length) return '<p class="empty">Belum ada material.</p>'
  let all = 0,
    n = 0
  const body = groups
    .map(([name, items], gi) => {
      let sum = 0
      const rows = items
        .map(([k, item, q]) => {
          const cost = q * num(item?.h)
          sum += cost
          return row([
            ++n,
            k,
            item?.n || k,
            item?.s || '',
            [qty(q), NUM],
            [money(item?.h), NUM],
            [money(cost), NUM],
          ])
        })
        .join('')
      all += sum
      return groupHead(ROM(gi + 1), name, COLS) + rows + sumLine('sj', 'Subjumlah ' + name.toLowerCase(), sum)
    })
    .join('')
  return table(HEADS, body + sumLine('tt', 'Total biaya material', all), 'matt') + note(NOTE)
}

SEC.mat = secMat
