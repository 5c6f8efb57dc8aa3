// "Rincian biaya mobilisasi (mata pembayaran 1.2)": the breakdown priced into LS.1.2.

import { S } from '../core/state.js'
import { num, rp } from '../../shared/format.js'
import { MBG, MOB, mobDef, mobFoot, mobSave, mobTot } from '../cost/mob.js'
import { otherWork } from '../cost/basis.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import { openBreakdown } from './breakdown.js'

const INTRO =
  'Susunan mengikuti contoh analisa A.1 Mobilisasi pada lampiran V AHSP Bidang Jalantara. Daftar alat ' +
  'diambil dari kebutuhan alat di jadwal proyek, harga menurut indeks kemahalan lokasi; semua baris bisa diubah.'

export function openMob() {
  const rec = S.set.mob || {}
  const other = otherWork(MOB)
  const oh = S.set.oh == null ? 10 : num(S.set.oh)
  return openBreakdown({
    title: 'Rincian biaya mobilisasi (mata pembayaran 1.2)',
    intro: INTRO,
    groups: MBG,
    mark: g => String.fromCharCode(65 + g),
    rows: rec.rows || mobDef(),
    ticks: [['mbadd', 'Tambahkan mata pembayaran 1.2 Mobilisasi ke RAB bila belum ada', rec.add !== false]],
    regen: ['Isi ulang dari kebutuhan alat proyek', mobDef],
    foot: total => mobFoot(total, other, oh),
    ok: 'Terapkan',
    save(rows, t) {
      const err = mobSave(rows, t.mbadd)
      if (err) return err
      save()
      redraw()
      toast('Rincian mobilisasi ' + rp(mobTot()) + ' diterapkan sebagai harga LS.1.2.')
      return ''
    },
  })
}
