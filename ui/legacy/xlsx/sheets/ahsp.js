// "AHSP": per used analysis its components by type, the type sums, overhead and the unit
// price rounded by the Parameter step, computed in the estimator's own order.

import { sheet, fx, PRM } from '../sheet.js'
import { priceRef } from './prices.js'

const TYPES = [
  ['A', 'Tenaga kerja', 'Jumlah harga tenaga kerja'],
  ['B', 'Bahan', 'Jumlah harga bahan'],
  ['C', 'Peralatan', 'Jumlah harga peralatan'],
]

// The estimator rounds base × (100 + oh) / 100 with halves upward; rounding that product to
// six decimals first keeps a spreadsheet from landing a hair under the half.
export const roundedUnit = D =>
  'IF(' + PRM.rs + '>0,ROUND(ROUND(' + D + '*(100+' + PRM.oh + ')/100,6)/' + PRM.rs + ',0)*' + PRM.rs + ','

// x: {c, typ, num, unit, hsdOf}. Fills x.an: analysis → {A, B, C, D, E, U} row numbers.
export function ahspSheet(x) {
  const sh = sheet('AHSP', 'Analisis harga satuan pekerjaan (AHSP)', [
    ['No', 7, 't'],
    ['Uraian', 50, 't', 1],
    ['Kode', 11, 't'],
    ['Satuan', 9, 't'],
    ['Koefisien', 12, 'k'],
    ['Harga satuan (Rp)', 17, 'rp'],
    ['Jumlah harga (Rp)', 18, 'rp'],
  ])
  x.an = new Map()
  x.c.used.forEach((a, ai) => {
    sh.add(
      [String(ai + 1), a.k + ' ' + (a.n || '') + ' (per ' + (a.s || '') + ')' + (a.u ? ' [Manual]' : '')],
      'g',
      { m: [[1, 6]] },
    )
    const refs = {},
      sums = {}
    for (const [t, label, sumLabel] of TYPES) {
      sh.add([t, t + '. ' + label], 's')
      const comps = (a.c || []).filter(c => x.typ(c.k) === t)
      let first = 0,
        last = 0,
        sum = 0
      comps.forEach((c, ci) => {
        const row = x.hsdOf(c.k)
        const q = x.num(c.q)
        const price = priceRef(x, c.k)
        const h = typeof price === 'number' ? price : price.v
        const r = sh.next()
        sh.add([
          String(ci + 1),
          (row && row.n) || c.n || c.k,
          c.k,
          (row && row.s) || '',
          q,
          price,
          fx('E' + r + '*F' + r, q * h),
        ])
        sum += q * h
        first ||= r
        last = r
      })
      sums[t] = sum
      refs[t] = sh.add([
        '',
        sumLabel,
        '',
        '',
        '',
        '',
        comps.length ? fx('SUM(G' + first + ':G' + last + ')', sum) : fx('0', 0),
      ])
    }
    const D = sums.A + sums.B + sums.C
    const rD = sh.add(
      ['', 'D. Jumlah A + B + C', '', '', '', '', fx('G' + refs.A + '+G' + refs.B + '+G' + refs.C, D)],
      's',
    )
    const E = (D * x.oh) / 100
    const rE = sh.add([
      '',
      'E. Biaya umum dan keuntungan (BU&K) × D',
      '',
      '',
      '',
      '',
      fx('G' + rD + '*' + PRM.oh + '/100', E),
    ])
    const rF = sh.add(
      ['', 'F. Harga satuan pekerjaan (D + E)', '', '', '', '', fx('G' + rD + '+G' + rE, D + E)],
      't',
    )
    const rU = sh.add(
      [
        '',
        'Harga satuan dipakai di RAB (dibulatkan sesuai Parameter)',
        '',
        '',
        '',
        '',
        fx(roundedUnit('G' + rD) + 'G' + rF + ')', x.unit(a)),
      ],
      't',
    )
    sh.add([])
    x.an.set(a, { A: refs.A, B: refs.B, C: refs.C, D: rD, E: rE, U: rU, sums, e: E, u: x.unit(a) })
  })
  return sh
}
