// "Harga satuan dasar bahan di lokasi pekerjaan": the working values of one material's
// site price, edited here and written into the basic price only when applied.

import { esc, options } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { fmtIn, fmtRp, fq, num, roundDp, rp } from '../../shared/format.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import {
  hlokWork,
  hlokCalc,
  hlokApply,
  hlokDelete,
  hourly,
  loaders,
  trucks,
  siteMaterials,
  readSite,
} from '../cost/hlok.js'
import { openDialog } from '../kit/overlay.js'
import { btn, resultRow } from './form.js'

const NOTE =
  'Untuk bahan dari quarry / borrow area yang harus dimuat dan diangkut ke lokasi (batu, pasir, kerikil, tanah timbunan). Rumus mengikuti analisis harga bahan dasar di lokasi (base camp / stockpile) pada AHSP Bidang Jalantara: HSD lokasi = harga di sumber + biaya muat (excavator/wheel loader) + biaya angkut (dump truck) + biaya lain/langsir. Harga sewa alat per jam diambil dari tab Harga dasar. Waktu tempuh = (L ÷ v) × 60 menit.'
const QUARRY = /batu|pasir|kerikil|krikil|sirtu|tanah|agregat/i

const f2 = x => fq(roundDp(x, 2))

// Materials used by the bill first, then by name.
export function materialList(need = calc().need) {
  const used = k => (need[k] || 0) > 0
  return siteMaterials()
    .map(r => ({ r, used: used(r.k) }))
    .sort((a, b) => b.used - a.used || String(a.r.n).localeCompare(String(b.r.n), 'id'))
}

export function firstMaterial(list, code) {
  const has = k => list.some(x => x.r.k === k)
  if (code && has(code)) return code
  const done = list.find(x => (S.set.hlok || {})[x.r.k])
  if (done) return done.r.k
  const quarry = list.find(x => x.used && QUARRY.test(x.r.n))
  return (quarry || list[0])?.r.k || ''
}

const input = (label, key, v, money) =>
  '<label><span>' +
  esc(label) +
  '</span><input type="text" inputmode="decimal" autocomplete="off" id="hl-' +
  key +
  '" data-hl="' +
  key +
  '" value="' +
  esc(money ? fmtRp(v) : fmtIn(v)) +
  '"' +
  (money ? ' data-rpf' : '') +
  '></label>'

const menu = (label, id, list, cur, text) =>
  '<label><span>' +
  esc(label) +
  '</span><select id="' +
  id +
  '"><option value="">(tidak ada)</option>' +
  options(
    list.map(r => [r.k, text(r)]),
    cur,
  ) +
  '</select></label>'

const res = resultRow

function body(list, code, w) {
  const item = list.find(x => x.r.k === code)?.r
  const unit = item?.s || ''
  const r = hlokCalc(w)
  const machine = r.machine
  const mats = options(
    list.map(x => [
      x.r.k,
      x.r.k +
        ' ' +
        x.r.n +
        ' (' +
        (x.r.s || '') +
        ')' +
        ((S.set.hlok || {})[x.r.k] ? ' ✓' : '') +
        (x.used ? ' · dipakai di RAB' : ''),
    ]),
    code,
  )
  const hire = r2 => r2.k + ' ' + r2.n + ' · ' + rp(hourly(r2.k)) + '/jam'
  const loader = machine
    ? menu('Excavator (harga sewa dari Harga dasar)', 'hlek', loaders(), w.ek, hire) +
      input('Kapasitas bucket V (m³)', 'V1', w.V1) +
      input('Faktor bucket Fb', 'Fb', w.Fb) +
      input('Faktor efisiensi Fa', 'Fa1', w.Fa1) +
      input('Waktu menggali/memuat T1 (menit)', 'T1', w.T1) +
      input('Waktu lain-lain T2 (menit)', 'T2', w.T2) +
      input('Faktor konversi/pengembangan Fk', 'Fk', w.Fk)
    : input('Waktu muat manual ke DT (menit)', 'T3m', w.T3m)
  const rows =
    (machine
      ? res('Q1 = V × Fb × Fa × 60 ÷ ((T1 + T2) × Fk)', f2(r.Q1) + ' m³/jam') +
        res('Rp1 = sewa excavator ÷ Q1', rp(r.he) + ' ÷ ' + f2(r.Q1) + ' = ' + rp(r.Rp1))
      : '') +
    res(
      'Ts2 = (L ÷ v1)×60 + (L ÷ v2)×60 + muat + T4',
      [r.t1, r.t2, r.t3, num(w.T4)].map(f2).join(' + ') + ' = ' + f2(r.Ts2) + ' menit',
    ) +
    res('Q2 = V × Fa × 60 ÷ Ts2', f2(r.Q2) + ' m³/jam') +
    res('Rp2 = sewa dump truck ÷ Q2', rp(r.hd) + ' ÷ ' + f2(r.Q2) + ' = ' + rp(r.Rp2)) +
    (r.Rp3 ? res('Rp3 = biaya lain / langsir', rp(r.Rp3)) : '') +
    res(
      'HSD ' + (item?.n || '') + ' di lokasi',
      rp(r.tot) +
        ' per ' +
        unit +
        ' (harga sumber ' +
        rp(num(w.q)) +
        ' + angkut ' +
        rp(r.tot - num(w.q)) +
        ')',
      'tt',
    )
  return (
    '<p class="note">' +
    esc(NOTE) +
    '</p><div class="fgrid"><label><span>Bahan (satuan m³/ton)</span><select id="hlm">' +
    mats +
    '</select></label>' +
    input('Harga bahan di quarry/BA (Rp per ' + unit + ')', 'q', w.q, true) +
    input('Jarak quarry/BA ke lokasi L (km)', 'L', w.L) +
    '</div><h4 class="aeh">a. Muat dengan excavator <label class="chk"><input type="checkbox" id="hlex"' +
    (machine ? ' checked' : '') +
    '> dipakai</label></h4><div class="fgrid">' +
    loader +
    '</div><h4 class="aeh">b. Angkut dengan dump truck</h4><div class="fgrid">' +
    menu('Dump truck (harga sewa dari Harga dasar)', 'hldk', trucks(), w.dk, hire) +
    input('Kapasitas bak V (m³)', 'V2', w.V2) +
    input('Faktor efisiensi Fa', 'Fa2', w.Fa2) +
    input('Kecepatan bermuatan v1 (km/jam)', 'v1', w.v1) +
    input('Kecepatan kosong v2 (km/jam)', 'v2', w.v2) +
    input('Waktu lain-lain/menumpahkan T4 (menit)', 'T4', w.T4) +
    input('Biaya lain: langsir manual, retribusi, dll. (Rp per ' + unit + ')', 'r3', w.r3, true) +
    '</div><div class="wrap"><table class="prt"><tbody>' +
    rows +
    '</tbody></table></div>' +
    (r.ok
      ? ''
      : '<p class="comp hlbad">' +
        esc(
          'Lengkapi harga bahan di sumber dan pastikan harga sewa ' +
            (machine ? 'excavator dan ' : '') +
            'dump truck sudah terisi di Harga dasar.',
        ) +
        '</p>')
  )
}

const foot = stored =>
  (stored ? btn('Hapus analisa ini', 'id="hldel"', 'g') : '') +
  btn('Tutup', 'id="hlx"', 'g') +
  btn('Terapkan ke Harga dasar', 'id="hlok"')

export function openHlok(start) {
  const list = materialList()
  if (!list.length) return toast('Belum ada bahan bersatuan m3 atau ton di Harga dasar.')
  let code = firstMaterial(list, start)
  let w = hlokWork(code)
  const d = openDialog({
    title: 'Harga satuan dasar bahan di lokasi pekerjaan',
    wide: true,
    id: 'hlokd',
    body: '<div id="hlb">' + body(list, code, w) + '</div>',
    foot: '<div id="hlf">' + foot(!!(S.set.hlok || {})[code]) + '</div>',
  })
  const box = d.box
  const host = box.querySelector('#hlb')
  // Redraws keep the focused field, its caret at the end.
  const draw = () => {
    const at = box.ownerDocument.activeElement
    const keep = at && host.contains(at) ? at.id : ''
    host.innerHTML = body(list, code, w)
    box.querySelector('#hlf').innerHTML = foot(!!(S.set.hlok || {})[code])
    const el = keep && host.querySelector('#' + keep)
    if (el) {
      el.focus()
      if (el.tagName === 'INPUT' && el.type === 'text') el.setSelectionRange(el.value.length, el.value.length)
    }
  }
  host.addEventListener('change', e => {
    const el = e.target
    if (el.id === 'hlm') {
      code = el.value
      w = hlokWork(code)
    } else if (el.id === 'hlex') w.ex = el.checked ? 1 : 0
    else if (el.id === 'hlek') w.ek = el.value
    else if (el.id === 'hldk') w.dk = el.value
    else if (el.hasAttribute('data-hl')) {
      const v = readSite(el.value)
      if (v == null || v < 0)
        toast('Isian “' + el.value.trim() + '” bukan angka 0 atau lebih. Nilai lama dipakai.')
      else w[el.getAttribute('data-hl')] = v
      // After the focus has moved on, so the redraw keeps the field the user went to.
      return setTimeout(draw, 0)
    } else return
    draw()
  })
  box.addEventListener('click', e => {
    const b = e.target.closest('button')
    if (!b) return
    if (b.id === 'hlx') d.close()
    else if (b.id === 'hldel') {
      const msg = hlokDelete(code)
      save()
      d.close()
      redraw()
      toast(msg)
    } else if (b.id === 'hlok') {
      const r = hlokApply(code, w)
      if (r.err) return toast(r.err)
      save()
      d.close()
      redraw()
      toast(r.msg)
    }
  })
  return d
}
