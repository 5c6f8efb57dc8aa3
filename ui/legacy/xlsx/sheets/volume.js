// "Volume": the back-up of every bill volume. A row built from detail lines gets one line
// each with its own formula and a rounded total; the bill takes its volume from here.

import { sheet, fx } from '../sheet.js'

const FACTORS = ['n', 'p', 'l', 't']

// −1 for a deduction; the direct volume when given, else the product of the filled factors.
export const lineFormula = r =>
  'IF(H' +
  r +
  '="Ya",-1,1)*IF(G' +
  r +
  '<>"",G' +
  r +
  ',IF(COUNT(C' +
  r +
  ':F' +
  r +
  ')=0,0,PRODUCT(C' +
  r +
  ':F' +
  r +
  ')))'

// x: {c, num, numID, filled, bvLine}. Fills x.vol: calc row index → row of its volume (column I).
export function volumeSheet(x) {
  const sh = sheet(
    'Volume',
    'Perhitungan volume (backup volume)',
    [
      ['No', 7, 't'],
      ['Uraian / keterangan', 44, 't', 1],
      ['Jumlah', 9, 'q'],
      ['Panjang', 9, 'q'],
      ['Lebar', 9, 'q'],
      ['Tinggi/tebal', 10, 'q'],
      ['Vol. langsung', 11, 'q'],
      ['Kurangi', 8, 't'],
      ['Volume', 12, 'q'],
      ['Satuan', 8, 't'],
    ],
    { land: true },
  )
  x.vol = new Map()
  for (const g of x.c.gs) {
    sh.add([g.no, g.n], 'g', { m: [[1, 9]] })
    for (const row of g.rows) {
      const r = row.r,
        unit = (row.a && row.a.s) || ''
      sh.add([row.no, row.u + ' (' + (r.a || '') + ')'], 's', { m: [[1, 9]] })
      const lines = r.vm === 'r' ? r.bv || [] : []
      if (!lines.length) {
        const label = 'Volume langsung' + (r.vs ? ' – ' + r.vs : '')
        x.vol.set(row.i, sh.add(['', label, '', '', '', '', '', '', x.num(r.v), unit]))
        continue
      }
      let first = 0,
        last = 0
      lines.forEach((l, k) => {
        const at = sh.next()
        const val = f => (x.filled(l[f]) ? x.numID(l[f]) : null)
        sh.add([
          String(k + 1),
          x.filled(l.d) ? String(l.d) : '-',
          ...FACTORS.map(val),
          val('v'),
          +l.k ? 'Ya' : '',
          fx(lineFormula(at), x.bvLine(l)),
          unit,
        ])
        first ||= at
        last = at
      })
      x.vol.set(
        row.i,
        sh.add(
          [
            '',
            'Total volume',
            '',
            '',
            '',
            '',
            '',
            '',
            fx('ROUND(SUM(I' + first + ':I' + last + '),4)', x.num(r.v)),
            unit,
          ],
          't',
        ),
      )
    }
  }
  return sh
}
