// "RAB": the bill, volume from the Volume sheet × unit price from HSP, section sub-totals,
// then Jumlah, PPN (Parameter B7), Total and the total rounded to thousands (halves upward
// like the estimator: rounded to six decimals first, so a sum a hair under the half still
// rounds up).

import { sheet, fx, ref, PRM } from '../sheet.js'

// Fills x.rab: {subs: [row per section], jumlah, ppn, total, bulat}.
export function rabSheet(x) {
  const sh = sheet('RAB', 'Rencana anggaran biaya (RAB)', [
    ['No', 7, 't'],
    ['Uraian pekerjaan', 48, 't', 1],
    ['Kode AHSP', 12, 't'],
    ['Satuan', 8, 't'],
    ['Volume', 12, 'q'],
    ['Harga satuan (Rp)', 17, 'rp'],
    ['Jumlah harga (Rp)', 19, 'rp'],
  ])
  const subs = []
  for (const g of x.c.gs) {
    sh.add([g.no, g.n], 'g', { m: [[1, 6]] })
    let first = 0,
      last = 0
    for (const row of g.rows) {
      const r = sh.next()
      const v = x.num(row.r.v)
      const hsp = row.a ? x.hsp.get(row.a) : 0
      sh.add([
        row.no,
        row.u,
        row.a ? row.r.a : '-',
        (row.a && row.a.s) || '',
        fx(ref('Volume', 'I', x.vol.get(row.i)), v),
        hsp ? fx(ref('HSP', 'J', hsp), row.hs) : 0,
        fx('E' + r + '*F' + r, row.j),
      ])
      first ||= r
      last = r
    }
    subs.push(
      sh.add(
        [
          '',
          'Subjumlah ' + g.n,
          '',
          '',
          '',
          '',
          first ? fx('SUM(G' + first + ':G' + last + ')', g.sum) : fx('0', 0),
        ],
        's',
      ),
    )
  }
  sh.add([])
  const c = x.c
  const jumlah = sh.add(
    ['', '', '', '', '', 'Jumlah', fx(subs.length ? subs.map(r => 'G' + r).join('+') : '0', c.sub)],
    't',
  )
  const ppn = sh.add(['', '', '', '', '', 'PPN', fx('G' + jumlah + '*' + PRM.ppn + '/100', c.ppn)])
  const total = sh.add(['', '', '', '', '', 'Total', fx('G' + jumlah + '+G' + ppn, c.total)], 't')
  const bulat = sh.add(
    ['', '', '', '', '', 'Dibulatkan', fx('ROUND(ROUND(G' + total + ',6),-3)', x.bulat(c.total))],
    't',
  )
  x.rab = { subs, jumlah, ppn, total, bulat }
  return sh
}
