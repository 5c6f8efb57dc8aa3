// "Harga dasar": the basic items the used analyses name, labour, material, equipment, by code.
// The other sheets take every price from here, so a changed price recalculates the book.

import { sheet, ref, fx, PRM } from '../sheet.js'
import { SMKK } from '../../cost/smkk.js'

export const HD = 'Harga dasar'
const GROUPS = [
  ['A', 'UPAH TENAGA KERJA', 'Upah'],
  ['B', 'BAHAN', 'Bahan'],
  ['C', 'PERALATAN', 'Alat'],
]

// x: {c, hsdOf, typ, num, hsSrc}. Fills x.hd: code → {row, h}.
export function pricesSheet(x) {
  const sh = sheet(HD, 'Harga dasar upah, bahan, dan alat', [
    ['Kode', 12, 't'],
    ['Uraian', 52, 't', 1],
    ['Satuan', 10, 't'],
    ['Harga satuan (Rp)', 18, 'rp'],
    ['Jenis', 12, 't'],
    ['Sumber / keterangan', 34, 't', 1],
  ])
  const codes = new Set()
  for (const a of x.c.used) for (const c of a.c || []) codes.add(c.k)
  const byType = { A: [], B: [], C: [] }
  for (const k of codes) byType[x.typ(k)].push(k)
  x.hd = new Map()
  for (const [t, head, label] of GROUPS) {
    const list = byType[t].sort((p, q) => (p < q ? -1 : p > q ? 1 : 0))
    if (!list.length) continue
    sh.add([head], 'g', { m: [[0, 5]] })
    for (const k of list) {
      const row = x.hsdOf(k)
      const h = row ? x.num(row.h) : 0
      const r = sh.add([
        k,
        row ? row.n : '(tidak ada di harga dasar)',
        row ? row.s : '',
        k === SMKK && x.smkkTotal ? smkkPrice(x, h) : h,
        label,
        row ? x.hsSrc(row) : '',
      ])
      x.hd.set(k, { row: r, h })
    }
  }
  return sh
}

// The safety cost's price follows its sheet's total as the estimator derives it, so a
// changed overhead in the Parameter sheet moves both alike.
function smkkPrice(x, h) {
  const total = ref('SMKK', 'F', x.smkkTotal)
  return fx(x.smkkWhole ? total : 'ROUND(' + total + '/(1+' + PRM.oh + '/100),2)', h)
}

// The price cell of a code, or the number itself when the sheet does not list it.
export function priceRef(x, k, fallback = 0) {
  const p = x.hd.get(k)
  return p ? { f: ref(HD, 'D', p.row), v: p.h } : fallback
}
export const priceOf = (x, k, fallback = 0) => x.hd.get(k)?.h ?? fallback
