// Basic prices of every item the used analyses take, by type, with their price source.

import { NUM, row } from '../../../shared/text.js'
import { S, hsdOf, hooks } from '../../core/state.js'
import { typ, hsSrc } from '../../core/calc.js'
import { SEC } from '../registry.js'
import { money, table, note, groupHead } from '../markup.js'

const GROUPS = [
  ['A', 'I', 'UPAH TENAGA KERJA'],
  ['B', 'II', 'BAHAN'],
  ['C', 'III', 'PERALATAN'],
]
const HEADS = [
  ['No', false, '6%'],
  ['Kode', false, '12%'],
  ['Uraian'],
  ['Sat.', false, '8%'],
  ['Harga satuan', true, '15%'],
  ['Sumber / keterangan', false, '26%'],
]
const MISSING = '(tidak ada di harga dasar)'
const AUTO =
  ' Harga “acuan × IKK” adalah perkiraan dari harga acuan dikalikan Indeks Kemahalan Konstruksi (BPS) lokasi proyek.'

const byCode = new Intl.Collator('id', { numeric: true }).compare

// code → name given by the first component that names it (for items missing from the list)
export function usedItems(c) {
  const names = new Map()
  for (const a of c.used) for (const k of a.c || []) if (!names.has(k.k)) names.set(k.k, k.n || '')
  return [...names.keys()].sort(byCode).map(k => ({ k, row: hsdOf(k), n: names.get(k) }))
}

export function secHsd(c) {
  const items = usedItems(c)
  let auto = false
  const body = GROUPS.map(([t, no, name]) => {
    const list = items.filter(x => typ(x.k) === t)
    if (!list.length) return ''
    return (
      groupHead(no, name, HEADS.length) +
      list
        .map((x, i) => {
          if (x.row && hooks.isAutoP && hooks.isAutoP(x.row)) auto = true
          return row([
            i + 1,
            x.k,
            x.row?.n || x.n || x.k,
            x.row?.s || '',
            [money(x.row?.h), NUM],
            x.row ? hsSrc(x.row) : MISSING,
          ])
        })
        .join('')
    )
  }).join('')
  const general = String(S.set?.hsrc ?? '').trim()
  const text =
    'Harga satuan dasar upah, bahan, dan alat yang dipakai dalam analisa harga satuan pekerjaan.' +
    (general ? ' Sumber harga: ' + general + '.' : '') +
    (auto ? AUTO : '')
  return table(HEADS, body, 'hsdr') + note(text)
}

SEC.hsd = secHsd
