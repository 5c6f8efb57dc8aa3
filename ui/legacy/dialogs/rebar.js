// "Hitung pembesian": rebar elements of a bill row into its volume lines.

import { esc, raw, row } from '../../shared/text.js'
import { S, ahspOf } from '../core/state.js'
import { fq, roundDp } from '../../shared/format.js'
import { save } from '../persist/autosave.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import { BST, BSF, bsCalc, bsGroup, bsRow, diaNote } from '../takeoff/rebar.js'
import { beamSvg } from '../takeoff/rebar-svg.js'
import { bsSave } from '../takeoff/store.js'
import { openCalc } from './calc-shell.js'

const f2 = x => fq(roundDp(x, 2))
const kg2 = x => f2(x) + ' kg'

const HELP =
  'Berat per meter = 0,0061654 × d² kg (berat jenis baja 7.850 kg/m³). Panjang sengkang = keliling di dalam selimut + kait 135° 2 × 6d (min. 75 mm), SNI 2847:2019 Tabel 25.3.2. Tulangan pokok mode SNI = panjang bersih + kait 90° 2 × 12d (Tabel 25.3.1) + lewatan (default 40d, sesuaikan dengan mutu baja dan beton) setiap melewati panjang batang pabrik 12 m. Selimut (Tabel 20.6.1.3.1): balok/kolom 40 mm, pelat 20 mm, elemen berhubungan dengan tanah 40–50 mm, dicor langsung di atas tanah (footplat) 75 mm. Ini perkiraan untuk RAB, bukan bar bending schedule (BBS).'

export function groupTable(els) {
  const g = bsGroup(els)
  const total = g.reduce((s, x) => s + x.kg, 0)
  return (
    '<table class="tbl"><thead>' +
    '<tr><th>Jenis tulangan</th><th>Diameter</th><th class="num">Panjang (m)</th><th class="num">Berat (kg)</th></tr></thead><tbody>' +
    g
      .map(x => row([x.k, 'Ø' + x.d + ' mm', [f2(x.len), { cls: 'num' }], [f2(x.kg), { cls: 'num' }]]))
      .join('') +
    row(
      [
        [raw('<b>Total</b>'), { colspan: 3 }],
        [raw('<b>' + esc(kg2(total)) + '</b>'), { cls: 'num' }],
      ],
      { class: 'tot' },
    ) +
    '</tbody></table>'
  )
}

function side(e) {
  const { parts } = bsCalc(e)
  const table = parts.length
    ? '<table class="tbl"><thead><tr><th>Ø</th><th class="num">Panjang (m)</th><th class="num">Berat (kg)</th></tr></thead><tbody>' +
      parts
        .map(([d, len, label]) =>
          row([
            'Ø' + d + ' ' + label,
            [f2(len), { cls: 'num' }],
            [f2(len * 0.0061654 * d * d), { cls: 'num' }],
          ]),
        )
        .join('') +
      '</tbody></table>'
    : '<p class="empty">Isi data elemen.</p>'
  return (e.t === 'balok' ? beamSvg(e) : '') + table
}

export function openBesi(i) {
  const r = S.rab[i]
  if (!r) return null
  const a = ahspOf(r.a)
  const els = r.bs?.rows?.length ? structuredClone(r.bs.rows) : [bsRow('balok')]
  return openCalc({
    label: 'Hitung pembesian',
    width: 1100,
    head:
      '<h3>Hitung kebutuhan pembesian</h3><p><b>' +
      esc(r.u || a?.n || '') +
      '</b></p><p class="note">' +
      esc(HELP + diaNote(a?.n)) +
      '</p>',
    els,
    kinds: Object.entries(BST),
    title: e => BST[e.t] || e.t,
    descHint: 'mis. Pile cap abutment A1',
    fields: e => BSF[e.t] || [],
    result: e => kg2(bsCalc(e).kg),
    side,
    below: all => '<h4>Rincian berat per jenis dan diameter (semua elemen)</h4>' + groupTable(all),
    total: all => kg2(all.reduce((s, e) => s + bsCalc(e).kg, 0)),
    make: bsRow,
    save(all) {
      bsSave(r, all)
      vs.vOpen.add(i)
      save()
      redraw()
      toast('Pembesian ' + fq(r.v) + ' kg dimasukkan ke volume.')
    },
  })
}
