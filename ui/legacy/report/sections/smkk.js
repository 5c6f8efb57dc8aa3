// Report section "smkk": the safety-cost breakdown as it enters the bill.

import { S } from '../../core/state.js'
import { ROM } from '../../../shared/format.js'
import { SEC } from '../registry.js'
import { catN } from '../markup.js'
import { printed } from '../../cost/basis.js'
import { SMG } from '../../cost/smkk.js'
import { breakdownTable } from './breakdown-table.js'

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
