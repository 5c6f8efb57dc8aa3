// The printed purchase list, report section "belanja".

import { esc } from '../../../text.js'
import { ROM } from '../../core/format.js'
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

function line({ key, row, x }, i) {
  const sf = x.b.sf ? ' (+' + dec(x.b.sf, 2) + '%)' : ''
  return (
    '<tr><td>' +
    (i + 1) +
    '</td><td>' +
    esc(row ? row.n : key) +
    '</td><td class="n">' +
    esc(dec(x.qs, 3) + ' ' + ((row && row.s) || '') + sf) +
    '</td><td class="n">' +
    esc(dec(x.nb, 2)) +
    '</td><td>' +
    esc(x.b.opt[1]) +
    '</td><td class="n">' +
    (x.nob ? '–' : money(x.hb)) +
    '</td><td class="n">' +
    (x.nob ? 'tidak dibeli' : money(x.cost)) +
    '</td></tr>'
  )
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
    '<tr class="tt"><td></td><td colspan="' +
    (COLS - 2) +
    '">Total perkiraan belanja material</td><td class="n">' +
    money(k.t) +
    '</td></tr>'
  return table(HEADS, body, 'buyp') + rekonHTML(k) + catN(NOTES)
}

SEC.belanja = secBelanja
