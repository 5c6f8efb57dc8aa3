// "RAB.csv": the priced bill as comma-separated text. Every text field is quoted (a unit
// "m3, padat" keeps its column) and guarded against spreadsheet formulas; numbers stay bare.

import { csvCell } from './csv.js'
import { num, roundStep } from '../../shared/format.js'

export const DRAFT_LINE = 'DRAF - BELUM TERVALIDASI'
const HEAD = ['No', 'Kode AHSP', 'Uraian', 'Satuan', 'Volume', 'Harga satuan', 'Jumlah']

const whole = x => roundStep(x, 1) + 0
const txt = v => {
  const t = csvCell(String(v ?? ''))
  return t.startsWith('"') ? t : '"' + t + '"'
}
const cell = v => (v == null ? '' : typeof v === 'number' ? csvCell(v) : txt(v))
const line = fields => fields.map(cell).join(',')

export const csvName = draft => (draft ? 'DRAF RAB.csv' : 'RAB.csv')

// c: the computed bill; ppn: the rate in percent.
export function rabCsv(c, { ppn = 11, draft = false } = {}) {
  const out = []
  if (draft) out.push(line([DRAFT_LINE]))
  out.push(line(HEAD))
  let sum = 0
  for (const g of c.gs) {
    out.push(line([g.no, null, String(g.n ?? '').toUpperCase()]))
    for (const row of g.rows) {
      if (!row.a) continue
      const j = whole(row.j)
      sum += j
      out.push(line([row.k, row.a.k, row.u, row.a.s, num(row.r.v), whole(row.hs), j]))
    }
  }
  const rate = num(ppn)
  const gap = [null, null, null, null, null]
  out.push(line([...gap, 'Jumlah', whole(sum)]))
  out.push(line([...gap, 'PPN ' + rate + '%', whole((sum * rate) / 100)]))
  out.push(line([...gap, 'Total', whole((sum * (100 + rate)) / 100)]))
  return out.join('\n')
}
