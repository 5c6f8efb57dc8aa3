// "Rekap": section sums linked to the RAB sheet, the totals, the amount in words, the notes
// and the preparer's signature.

import { sheet, fx, ref, PRM } from '../sheet.js'

const DOTS = '…'.repeat(26)

// x: {c, set, bulat, terbilang, longDate, noteLines}
export function rekapSheet(x) {
  const sh = sheet('Rekap', 'Rekapitulasi rencana anggaran biaya', [
    ['No', 8, 't'],
    ['Uraian pekerjaan', 58, 't', 1],
    ['Jumlah harga (Rp)', 22, 'rp'],
  ])
  const c = x.c,
    set = x.set
  let first = 0,
    last = 0
  c.gs.forEach((g, k) => {
    const r = sh.add([g.no, g.n, fx(ref('RAB', 'G', x.rab.subs[k]), g.sum)])
    first ||= r
    last = r
  })
  const rounded = x.bulat(c.total)
  const jumlah = sh.add(['', 'Jumlah', fx(first ? 'SUM(C' + first + ':C' + last + ')' : '0', c.sub)], 't')
  const ppn = sh.add(['', 'PPN', fx('C' + jumlah + '*' + PRM.ppn + '/100', c.ppn)])
  const total = sh.add(['', 'Total', fx('C' + jumlah + '+C' + ppn, c.total)], 't')
  sh.add(['', 'Dibulatkan', fx('ROUND(ROUND(C' + total + ',6),-3)', rounded)], 't')
  sh.add([], '', { nb: 1 })
  sh.add(['Terbilang: ' + x.terbilang(rounded)], 'n')
  sh.add([], '', { nb: 1 })
  if (set.rcm !== 'tidak') {
    sh.add([{ v: 'Catatan:', b: 1 }], '', { nb: 1 })
    const notes = x.noteLines(set.rcat)
    const lines = notes.length ? notes.map((l, i) => i + 1 + '. ' + l) : [DOTS, DOTS]
    for (const l of lines) sh.add([{ v: l, wrap: 1, al: 'left' }], '', { nb: 1, m: [[0, 1]] })
    sh.add([], '', { nb: 1 })
  }
  const sign = (v, o = {}) => sh.add(['', '', { v, al: 'center', ...o }], '', { nb: 1 })
  sign((set.ttdK || '............') + ', ' + (x.longDate(set.ttdT) || '............'))
  sign('Disusun oleh,')
  sign(set.pembuat || '')
  for (let k = 0; k < 3; k++) sign('')
  sign(set.pj || '(.................................)', set.pj ? { b: 1, u: 1 } : {})
  sign(set.jab || '')
  return sh
}
