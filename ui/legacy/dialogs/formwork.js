// "Hitung bekisting": formwork elements of a bill row into its volume lines.

import { esc } from '../../shared/text.js'
import { S, ahspOf } from '../core/state.js'
import { fq, roundDp } from '../../shared/format.js'
import { save } from '../persist/autosave.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import { BKT, bkCalc, bkRow, bkStart } from '../takeoff/formwork.js'
import { bkSvg } from '../takeoff/formwork-svg.js'
import { bkSave } from '../takeoff/store.js'
import { openCalc } from './calc-shell.js'

const HELP =
  'Luas bekisting = luas permukaan beton yang bersentuhan dengan cetakan. Gunakan elemen “Pengurang” untuk lubang atau bukaan. Sloof di atas lantai kerja cukup 2 sisi; balok 2 sisi + bawah (tinggi sisi dikurangi tebal pelat bila dicor bersama pelat); kolom 4 sisi; pelat bagian bawah + tepi; footplat keliling tepi; tangga bawah pelat + tegak anak tangga + sisi samping. Agar tidak terhitung dua kali: tinggi kolom diukur bersih sampai bawah balok, panjang balok bersih di antara kolom, dan luas bawah pelat dikurangi lebar balok di bawahnya.'

const m2 = x => fq(roundDp(x, 2)) + ' m²'

export function openBek(i) {
  const r = S.rab[i]
  if (!r) return null
  const a = ahspOf(r.a)
  const els = r.bk?.rows?.length ? structuredClone(r.bk.rows) : [bkRow(bkStart(a?.n))]
  return openCalc({
    label: 'Hitung bekisting',
    width: 1050,
    head:
      '<h3>Hitung luas bekisting</h3><p><b>' +
      esc(r.u || a?.n || '') +
      '</b></p><p class="note">' +
      esc(HELP) +
      '</p>',
    els,
    kinds: Object.entries(BKT).map(([k, [t]]) => [k, t]),
    title: e => BKT[e.t]?.[0] || e.t,
    descHint: 'mis. Dinding sayap abutment A1',
    countLabel: () => 'Jumlah',
    fields: e => BKT[e.t]?.[1] || [],
    result: e => m2(bkCalc(e).area),
    side: e => bkSvg(e) + '<p class="note">' + esc(bkCalc(e).info) + '</p>',
    below: () => '',
    total: all => m2(all.reduce((s, e) => s + bkCalc(e).area, 0)),
    make: bkRow,
    save(all) {
      bkSave(r, all)
      vs.vOpen.add(i)
      save()
      redraw()
      toast('Bekisting ' + fq(r.v) + ' m² dimasukkan ke volume.')
    },
  })
}
