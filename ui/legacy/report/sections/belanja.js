// The printed purchase list, report section "belanja".

import { NUM, row } from '../../../shared/text.js'
import { ROM } from '../../../shared/format.js'
import { SEC } from '../registry.js'
import { money, table, catN, groupHead } from '../markup.js'
import { groupMat } from '../../buy/groups.js'
import { buyList, buyRekon } from '../../buy/calc.js'
import { rekonHTML } from './rekon.js'
import { dec } from '../../buy/numbers.js'

const HEADS = [
  ['No', false, '6%'],
  ['Uraian material'],
  ['Kebutuhan (termasuk susut)', true, '17%'],
  ['Jumlah beli', true, '10%'],
  ['Satuan beli', false, '12%'],
  ['Harga per satuan beli', true, '14%'],
  ['Perkiraan biaya', true, '15%'],
]
const COLS = HEADS.length

const NOTES = [
  'Material yang sama dari beberapa kode harga dasar (mis. semen, pasir beton dalam kg dan m³) digabung menjadi satu baris.',
  'Material curah dihitung dalam m³ dengan perkiraan jumlah rit.',
  'Jumlah beli dibulatkan ke atas ke satuan beli; barang satuan (unit/buah) dibulatkan ke bilangan terdekat, minimal 1.',
  'Harga per satuan beli = isi satuan beli × harga dasar; perkiraan biaya = jumlah beli × harga per satuan beli.',
  'Selisih terhadap biaya material RAB dirinci pada tabel rekonsiliasi.',
]

function line({ key, row: item, x }, i) {
  const sf = x.b.sf ? ' (+' + dec(x.b.sf, 2) + '%)' : ''
  return row([
    i + 1,
    item ? item.n : key,
    [dec(x.qs, 3) + ' ' + ((item && item.s) || '') + sf, NUM],
    [dec(x.nb, 2), NUM],
    x.b.opt[1],
    [x.nob ? '–' : money(x.hb), NUM],
    [x.nob ? 'tidak dibeli' : money(x.cost), NUM],
  ])
}

export function secBelanja(c) {
  const list = buyList(c)
  const k = buyRekon(c, list)
  const body =
    groupMat(list.map(l => [l.key, l.row, l]))
      .map(
        ([g, items], gi) => groupHead(ROM(gi + 1), g, COLS) + items.map((it, i) => line(it[2], i)).join(''),
      )
      .join('') +
    row(['', ['Total perkiraan belanja material', { colspan: COLS - 2 }], [money(k.t), NUM]], { class: 'tt' })
  return table(HEADS, body, 'buyp') + rekonHTML(k) + catN(NOTES)
}

SEC.belanja = secBelanja
