// Report section "smkk": the safety-cost breakdown as it enters the bill.

import { S } from '../core/state.js'
import { ROM } from '../core/format.js'
import { SEC } from '../report/registry.js'
import { catN } from '../report/markup.js'
import { printed } from './basis.js'
import { SMG } from './smkk.js'
import { breakdownTable } from './section-table.js'

export function secSmkk() {
  const rec = S.set?.smkk || {}
  const rows = rec.rows || []
  return (
    breakdownTable(printed(rows, SMG), {
      mark: g => ROM(g + 1),
      uraian: 'Uraian kegiatan',
      totalLabel: 'Total biaya penerapan SMKK',
      rows,
    }) +
    catN([
      'Rincian kegiatan penerapan SMKK mengikuti Permen PUPR No. 10 Tahun 2021.',
      'Nilai ini masuk ke RAB sebagai item “Biaya penerapan SMKK” (1 ls)' +
        (rec.bk ? ' dengan tambahan BU&K' : ' tanpa tambahan BU&K') +
        '.',
      'Biaya SMKK dibebankan merata sepanjang waktu pelaksanaan pada Kurva S.',
    ])
  )
}

SEC.smkk = secSmkk
