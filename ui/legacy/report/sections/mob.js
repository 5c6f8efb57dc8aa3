// Report section "mob": the mobilisation breakdown behind pay item 1.2.

import { S } from '../../core/state.js'
import { SEC } from '../registry.js'
import { catN } from '../markup.js'
import { printed } from '../../cost/basis.js'
import { MBG } from '../../cost/mob.js'
import { breakdownTable } from './breakdown-table.js'

export function secMob() {
  const rows = S.set?.mob?.rows || []
  return (
    breakdownTable(printed(rows, MBG), {
      mark: g => String.fromCharCode(65 + g),
      uraian: 'Uraian',
      totalLabel: 'Total biaya mobilisasi (sebelum BU&K)',
      rows,
    }) +
    catN([
      'Susunan mengikuti contoh analisa A.1 Mobilisasi pada lampiran V AHSP Bidang Jalantara (SE DJBK No. 47/SE/DK/2026).',
      'Total rincian menjadi harga satuan komponen LS.1.2 pada mata pembayaran 1.2 Mobilisasi (1 ls); BU&K ditambahkan seperti mata pembayaran lain.',
      'Pada dokumen pemilihan, nilai mobilisasi umumnya dibatasi persentase tertentu dari nilai penawaran dan dibayar bertahap sesuai kemajuan mobilisasi.',
    ])
  )
}

SEC.mob = secMob
