// Volume backup: per bill row its volume lines with their factors, or the direct volume.

import { esc, raw, row, NUM } from '../../../shared/text.js'
import { BVF, filled, bvLine } from '../../core/sections.js'
import { numID } from '../../../shared/format.js'
import { SEC } from '../registry.js'
import { qty, table, note } from '../markup.js'

const HEADS = [
  ['No', false, '6%'],
  ['Uraian / keterangan'],
  ['Jumlah', true, '9%'],
  ['Panjang', true, '9%'],
  ['Lebar', true, '9%'],
  ['Tinggi/ tebal', true, '9%'],
  ['Volume', true, '12%'],
  ['Sat.', false, '7%'],
]

const NOTE =
  'Volume tiap baris = Jumlah × Panjang × Lebar × Tinggi/tebal (kolom kosong tidak dikalikan), kecuali baris volume langsung. Tanda (−) berarti pengurang.'

// "−" rather than "-" for a deduction, as the note explains.
const signed = x => (x < 0 ? '−' + qty(-x) : qty(x))

function line(l, unit) {
  const minus = +l.k ? '(−) ' : ''
  const desc = String(l.d ?? '').trim()
  const factors = filled(l.v)
    ? [['volume langsung', { colspan: 4, class: 'comp' }]]
    : BVF.map(f => [filled(l[f]) ? qty(numID(l[f])) : '', NUM])
  return row(['', minus + (desc || '-'), ...factors, [signed(bvLine(l)), NUM], unit])
}

function item(x) {
  const unit = x.a?.s || ''
  const head = row(
    [
      x.no,
      [
        raw('<b>' + esc(x.u) + '</b>' + (x.r.a ? ' <span class="comp">(' + esc(x.r.a) + ')</span>' : '')),
        { colspan: 7 },
      ],
    ],
    { class: 'vh' },
  )
  const lines = x.r.vm === 'r' && Array.isArray(x.r.bv) ? x.r.bv : null
  if (lines && lines.length)
    return (
      head +
      lines.map(l => line(l, unit)).join('') +
      row(['', [raw('<b>Total volume</b>'), { colspan: 5 }], [raw('<b>' + qty(x.r.v) + '</b>'), NUM], unit], {
        class: 'sj',
      })
    )
  const src = String(x.r.vs ?? '').trim()
  return (
    head + row(['', ['Volume langsung' + (src ? ' – ' + src : ''), { colspan: 5 }], [qty(x.r.v), NUM], unit])
  )
}

export const secVol = c => table(HEADS, c.rows.map(item).join(''), 'volt') + note(NOTE)

SEC.vol = secVol
