// "Tenaga kerja" and "Alat": the schedule's labour and equipment, priced from 'Harga dasar'.

import { sheet, fx } from '../sheet.js'
import { priceRef, priceOf } from './prices.js'

const KINDS = {
  A: ['Tenaga kerja', 'Kebutuhan tenaga kerja', 'Jenis tenaga kerja', 'Orang maks. per hari'],
  C: ['Alat', 'Kebutuhan peralatan', 'Uraian peralatan', 'Unit maks. per hari'],
}

// x: {c, P (PlanResult or null), num}; t: "A" or "C".
export function resourceSheet(x, t) {
  const [name, title, what, peak] = KINDS[t]
  const sh = sheet(name, title, [
    ['No', 6, 't'],
    ['Kode', 11, 't'],
    [what, 40, 't', 1],
    ['Satuan', 9, 't'],
    ['Total kebutuhan', 15, 'q'],
    ['Harga satuan (Rp)', 16, 'rp'],
    ['Total biaya (Rp)', 18, 'rp'],
    [peak, 13, 'i'],
  ])
  const res = x.P ? Object.values(x.P.res).filter(r => r.t === t) : []
  let first = 0,
    last = 0,
    sum = 0
  res.forEach((p, i) => {
    const r = sh.next()
    const h = priceOf(x, p.k, x.num(p.h))
    sh.add([String(i + 1), p.k, p.n, p.s, p.q, priceRef(x, p.k, h), fx('E' + r + '*F' + r, p.q * h), p.peak])
    sum += p.q * h
    first ||= r
    last = r
  })
  sh.add(['', '', 'Total biaya', '', '', '', fx(first ? 'SUM(G' + first + ':G' + last + ')' : '0', sum)], 't')
  if (t === 'A' && x.P) {
    sh.add([])
    sh.add(['Durasi dan tenaga kerja per pekerjaan'], 'g', { m: [[0, 7]] })
    for (const it of x.P.it) {
      if (!(it.D > 0)) continue
      const crew = it.crew.map(([id, n]) => n + ' ' + (x.P.res[id] ? x.P.res[id].n : id)).join(', ')
      sh.add([it.o.no, it.o.u + ' – ' + it.D + ' hari', crew], '', { m: [[2, 7]] })
    }
  }
  return sh
}
