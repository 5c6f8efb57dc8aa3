// "Hitung penampang": road and drainage sections and pavement layers into a row's volume lines.

import { esc } from '../../shared/text.js'
import { S, ahspOf } from '../core/state.js'
import { fq, roundDp } from '../../shared/format.js'
import { save } from '../persist/autosave.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import { PMT, PMU, UNIT_TEXT, pmCalc, pmRow, pmStart, pmUnit } from '../takeoff/section.js'
import { pmSvg } from '../takeoff/section-svg.js'
import { pmSave } from '../takeoff/store.js'
import { openCalc } from './calc-shell.js'

const HELP =
  'Galian dan timbunan badan jalan dengan metode luas penampang rata-rata dari daftar STA dan luas penampang: V = Σ (A₁ + A₂) ÷ 2 × jarak antar-STA. Lapisan perkerasan = panjang × lebar × tebal padat. Campuran beraspal dalam ton = volume × berat isi padat. Lapis resap pengikat dan lapis perekat dalam liter = luas × takaran. Aspal dalam kg = ton campuran × kadar aspal. Semua dimensi dalam meter.'

export function openPm(i) {
  const r = S.rab[i]
  if (!r) return null
  const a = ahspOf(r.a)
  const u = pmUnit(a?.s)
  const unit = UNIT_TEXT[u]
  const els = r.pm?.rows?.length
    ? structuredClone(r.pm.rows)
    : [pmRow(pmStart(u, (r.u || '') + ' ' + (a?.n || '')), a?.n)]
  const q2 = x => fq(roundDp(x, 2)) + ' ' + unit
  return openCalc({
    label: 'Hitung penampang',
    width: 1080,
    head:
      '<h3>Hitung penampang jalan &amp; lapisan perkerasan</h3><p><b>' +
      esc(r.u || a?.n || '') +
      '</b>' +
      esc(' · satuan ' + (a?.s || '')) +
      '</p><p class="note">' +
      esc(HELP) +
      '</p>',
    els,
    kinds: PMU[u].map(t => [t, PMT[t][0]]),
    title: e => PMT[e.t]?.[0] || e.t,
    descLabel: 'Keterangan / lokasi',
    descHint: 'mis. STA 0+000 – 0+500 jalur kiri',
    countLabel: e => PMT[e.t]?.[1] || 'Jumlah',
    fields: e => PMT[e.t]?.[2] || [],
    areaFields: ['tx'],
    result: e => q2(pmCalc(e).q),
    side: e => pmSvg(e) + '<p class="note">' + esc(pmCalc(e).info) + '</p>',
    below: () => '',
    total: all => q2(all.reduce((s, e) => s + pmCalc(e).q, 0)),
    make: t => pmRow(t, a?.n),
    save(all) {
      const res = pmSave(r, all, u)
      if (res.err) {
        toast(res.err)
        return false
      }
      vs.vOpen.add(i)
      save()
      redraw()
      toast('Volume ' + fq(r.v) + ' ' + (a?.s || '') + ' dari perhitungan penampang/lapisan dimasukkan.')
    },
  })
}
