// "Material": the bill's material needs in the order first met, under their material groups.

import { sheet, fx } from '../sheet.js'
import { priceRef, priceOf } from './prices.js'

// x: {c, typ, hsdOf, groupMat, ROM}
export function materialSheet(x) {
  const sh = sheet('Material', 'Kebutuhan material', [
    ['No', 6, 't'],
    ['Kode', 11, 't'],
    ['Uraian material', 46, 't', 1],
    ['Satuan', 8, 't'],
    ['Volume kebutuhan', 15, 'q'],
    ['Harga satuan (Rp)', 16, 'rp'],
    ['Total biaya (Rp)', 18, 'rp'],
  ])
  const items = []
  for (const k in x.c.need) if (x.typ(k) === 'B') items.push([k, x.hsdOf(k) || null, x.c.need[k]])
  const subs = []
  let all = 0
  x.groupMat(items).forEach(([name, list], gi) => {
    sh.add([x.ROM(gi + 1), String(name).toUpperCase()], 'g', { m: [[1, 6]] })
    let first = 0,
      last = 0,
      sum = 0
    list.forEach(([k, row, q], i) => {
      const r = sh.next()
      const h = priceOf(x, k)
      sh.add([
        String(i + 1),
        k,
        row ? row.n : k,
        row ? row.s : '',
        q,
        priceRef(x, k),
        fx('E' + r + '*F' + r, q * h),
      ])
      sum += q * h
      first ||= r
      last = r
    })
    all += sum
    subs.push(
      sh.add(
        [
          '',
          '',
          'Subjumlah ' + String(name).toLowerCase(),
          '',
          '',
          '',
          fx('SUM(G' + first + ':G' + last + ')', sum),
        ],
        's',
      ),
    )
  })
  sh.add(
    [
      '',
      '',
      'Total biaya material',
      '',
      '',
      '',
      fx(subs.length ? subs.map(r => 'G' + r).join('+') : '0', all),
    ],
    't',
  )
  return sh
}
