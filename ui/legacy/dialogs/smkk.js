// "Analisa biaya penerapan SMKK": the safety-cost breakdown of the project.

import { S } from '../core/state.js'
import { ROM, rp } from '../../shared/format.js'
import { SMG, SMKK, smkkDef, smkkFoot, smkkSave, smkkTot } from '../cost/smkk.js'
import { otherWork } from '../cost/basis.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import { openBreakdown } from './breakdown.js'

const INTRO =
  'Biaya penerapan Sistem Manajemen Keselamatan Konstruksi (Permen PUPR No. 10 Tahun 2021) adalah item ' +
  'tersendiri yang wajib pada pekerjaan pemerintah dan pilihan pada pekerjaan swasta. Volume dihitung dari ' +
  'durasi pelaksanaan dan jumlah pekerja puncak di jadwal, harga menurut indeks kemahalan lokasi; semua ' +
  'baris bisa diubah.'

export function openSmkk() {
  const rec = S.set.smkk || {}
  const other = otherWork(SMKK)
  return openBreakdown({
    title: 'Analisa biaya penerapan SMKK',
    intro: INTRO,
    groups: SMG,
    mark: g => ROM(g + 1),
    rows: rec.rows || smkkDef(),
    ticks: [
      [
        'smon',
        'Terapkan SMKK pada proyek ini',
        rec.on,
        'menambahkan item “Biaya penerapan SMKK” di Pekerjaan Persiapan',
      ],
      ['smbk', 'Tambahkan BU&K pada biaya SMKK', rec.bk],
    ],
    regen: ['Isi ulang volume & harga otomatis', smkkDef],
    foot: total => smkkFoot(total, other),
    ok: 'Simpan',
    save(rows, t) {
      const err = smkkSave(rows, { on: t.smon, bk: t.smbk })
      if (err) return err
      save()
      redraw()
      toast(
        S.set.smkk.on
          ? 'Biaya penerapan SMKK ' + rp(smkkTot()) + ' diterapkan di RAB.'
          : 'SMKK tidak diterapkan pada proyek ini.',
      )
      return ''
    },
  })
}
