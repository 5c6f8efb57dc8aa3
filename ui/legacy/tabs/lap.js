// The report tab: which sections print, the print settings, and the preview of the
// report as it prints. Only the preview reaches paper.

import { esc, options } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { unpriced } from '../core/recap.js'
import { CVT } from '../cover/themes.js'
import { PPR, ppr, setPage } from '../kit/paper.js'
import { save } from '../persist/autosave.js'
import { SECS } from '../report/registry.js'
import {
  lapSel,
  lapOnly,
  isOn,
  tick,
  selectAll,
  selectNone,
  previewWhole,
  setPreviewWhole,
} from '../report/select.js'
import { lapBody, draftAttr, reportPlain } from '../report/body.js'
import { planOf } from '../sched/plan-memo.js'
import { hsAttr, HS, hsKey } from '../report/frame.js'
import { printSec } from '../page/print-sec.js'
import { exportXl, downloadReport, printReport } from '../page/report-actions.js'

const option = (value, label, on) => options([[value, label]], () => on)

const select = (attrs, label, list) =>
  '<label>' + esc(label) + '<select ' + attrs + '>' + list.join('') + '</select></label>'

function picks() {
  const set = S.set || {}
  return (
    '<section class="card noprint lsel"><h3>Pilih bagian yang dicetak <span class="comp">(setiap bagian dimulai di halaman baru)</span></h3>' +
    '<div class="lsg">' +
    SECS.map(
      ([id, title]) =>
        '<div class="lsi"><label><input type="checkbox" data-ls="' +
        esc(id) +
        '"' +
        (isOn(id, set) ? ' checked' : '') +
        '> ' +
        esc(title) +
        '</label><button type="button" class="b g sm" data-p1="' +
        esc(id) +
        '">Cetak ini saja</button></div>',
    ).join('') +
    '</div><div class="bar"><button type="button" class="b g" id="lsa">Pilih semua</button>' +
    '<button type="button" class="b g" id="lsn">Kosongkan</button></div></section>'
  )
}

function settings(count) {
  const set = S.set || {}
  const cvt = Object.hasOwn(CVT, set.cvt) ? set.cvt : 'oranye'
  const paper = Object.hasOwn(PPR, set.ppr) ? set.ppr : 'A4'
  const land = set.ori === 'l'
  return (
    '<section class="card noprint lset"><div class="bar">' +
    '<button type="button" class="b" id="prn">Cetak / simpan PDF (' +
    count +
    ' bagian)</button>' +
    '<button type="button" class="b g" id="dlh">Unduh laporan (siap cetak)</button>' +
    '<button type="button" class="b g" id="xl">Ekspor Excel</button></div><div class="fgrid">' +
    select(
      'data-set="hs"',
      'Gaya judul',
      Object.entries(HS).map(([k, l]) => option(k, l, k === hsKey(set))),
    ) +
    select(
      'data-set="cvt"',
      'Warna mengikuti cover',
      Object.entries(CVT).map(([k, t]) => option(k, t[2], k === cvt)),
    ) +
    select(
      'id="ppr"',
      'Ukuran kertas',
      Object.entries(PPR).map(([k, p]) => option(k, p.n, k === paper)),
    ) +
    select('id="ori"', 'Arah', [
      option('p', 'Potret (tegak)', !land),
      option('l', 'Lanskap (mendatar)', land),
    ]) +
    '</div>' +
    advice(land) +
    '</section>'
  )
}

function advice(land) {
  return (
    '<p class="comp lsadv">Saat jendela cetak terbuka, samakan pengaturannya: kertas <b>' +
    esc(ppr().n) +
    '</b>, arah <b id="lsori">' +
    (land ? 'Lanskap' : 'Potret') +
    '</b>, margin <b>Default</b>, skala <b>Default/100%</b>, dan centang <b>Grafik latar</b> ' +
    '(Background graphics) agar warna ikut tercetak.</p>' +
    '<p class="comp">Cover selalu tegak dan menyesuaikan ukuran kertas. Jika tombol Cetak tidak merespons, pilih “Unduh laporan”, buka filenya di browser, lalu cetak atau simpan sebagai PDF.</p>'
  )
}

// Above this many bill rows the preview starts with the cover and the recap; the rest is
// drawn when asked for, and always before printing.
export const PREVIEW_ROWS = 1500
const FIRST = new Set(['cover', 'rekap'])
const PLAN_FREE = new Set(['cover', 'rekap'])
const firstIds = ids => ids.filter(id => FIRST.has(id))

const moreButton = (c, n) =>
  '<div class="bar noprint lmore"><button type="button" class="b g" id="lapall">Tampilkan ' +
  n +
  ' bagian lainnya</button><span class="comp">RAB berisi ' +
  c.rows.length.toLocaleString('id-ID') +
  ' pekerjaan; pratinjau lengkap butuh beberapa saat. Cetak dan Unduh laporan selalu memuat semua bagian.</span></div>'

export function viewLap(plain) {
  if (plain) return reportPlain()
  const c = calc()
  const ids = lapSel()
  const missing = unpriced(c).length
  const cut = c.rows.length > PREVIEW_ROWS && !previewWhole() && !lapOnly() ? firstIds(ids) : ids
  const body = cut.length ? lapBody(cut, c, cut.some(id => !PLAN_FREE.has(id)) ? planOf(c) : null) : ''
  return (
    '<div class="lapv-tab">' +
    picks() +
    settings(ids.length) +
    (missing
      ? '<p class="note">' +
        missing +
        ' komponen terpakai belum berharga, jadi angka di laporan belum lengkap. Isi di tab Harga dasar.</p>'
      : '') +
    '<div id="lapv" ' +
    hsAttr() +
    draftAttr() +
    '>' +
    (body || '<p class="empty">Belum ada bagian yang dipilih.</p>') +
    (cut.length < ids.length ? moreButton(c, ids.length - cut.length) : '') +
    '</div></div>'
  )
}

export function bindLap(root, redraw) {
  const changed = () => {
    save()
    redraw()
  }
  for (const box of root.querySelectorAll('[data-ls]'))
    box.addEventListener('change', () => {
      tick(box.getAttribute('data-ls'), box.checked)
      changed()
    })
  for (const b of root.querySelectorAll('[data-p1]'))
    b.addEventListener('click', () => printSec(b.getAttribute('data-p1')))
  root.querySelector('#lsa')?.addEventListener('click', () => {
    selectAll()
    changed()
  })
  root.querySelector('#lsn')?.addEventListener('click', () => {
    selectNone()
    changed()
  })
  root.querySelector('#lapall')?.addEventListener('click', () => {
    setPreviewWhole(true)
    redraw()
  })
  root.querySelector('#prn')?.addEventListener('click', () => printReport())
  root.querySelector('#dlh')?.addEventListener('click', () => downloadReport())
  root.querySelector('#xl')?.addEventListener('click', () => exportXl())
  root.querySelector('#ppr')?.addEventListener('change', e => {
    ;(S.set ||= {}).ppr = e.target.value
    changed()
  })
  // The page rules change at once; the preview looks the same either way.
  root.querySelector('#ori')?.addEventListener('change', e => {
    ;(S.set ||= {}).ori = e.target.value === 'l' ? 'l' : 'p'
    setPage(root.ownerDocument)
    const word = root.querySelector('#lsori')
    if (word) word.textContent = S.set.ori === 'l' ? 'Lanskap' : 'Potret'
    save()
  })
}

export const lapView = { html: viewLap, bind: bindLap }
