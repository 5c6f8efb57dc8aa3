// The recap tab: cards, the signature and notes fields of the printed recap, the recap
// itself, the consistency check and the cost composition.

import { esc, row, NUM } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc, bulat } from '../core/calc.js'
import { rp } from '../../shared/format.js'
import { composition, unpriced } from '../core/recap.js'
import { secRekap } from '../report/sections/rekap.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import { gate } from '../valid/gate.js'
import { printError, printNow } from '../page/print.js'
import { linkCheck } from './link-check.js'
import { planOf } from '../sched/plan-memo.js'
import { ppnRate } from './bill-view.js'

const NOTES_PH =
  'Harga sudah termasuk PPN sesuai ketentuan.\nVolume mengacu pada gambar rencana terakhir.\nHarga dasar berlaku untuk tahun anggaran berjalan.'

const card = (title, big, small, extra = '') =>
  '<div class="card rk-c"><div class="comp">' +
  esc(title) +
  '</div><div class="rk-big">' +
  esc(big) +
  '</div><div class="comp">' +
  esc(small) +
  extra +
  '</div></div>'

function cards(c, P, missing) {
  const rate = ppnRate().toLocaleString('id-ID')
  let dur = '± ' + (P?.kal || 0) + ' hari kalender'
  if (P && P.J?.kt > 0) dur += P.T <= P.Tk ? ' · sesuai kontrak' : ' · melebihi kontrak'
  const peak = P ? Math.max(0, ...P.wkTk) : 0
  return (
    '<div class="cards">' +
    card('Total RAB (termasuk PPN ' + rate + '%)', rp(c.total), 'Dibulatkan ' + rp(bulat(c.total))) +
    card('Jumlah pekerjaan', c.rows.length + ' item', c.gs.length + ' bagian') +
    card('Durasi pelaksanaan', (P?.T || 0) + ' hari kerja', dur) +
    card('Tenaga kerja puncak', String(peak), 'orang/hari') +
    (missing
      ? card(
          'Komponen belum berharga',
          missing + ' item',
          '',
          '<a href="#" data-go="hsd">Isi di Harga dasar</a>',
        )
      : card('Komponen belum berharga', 'Lengkap', 'Semua komponen terpakai sudah berharga')) +
    '</div>'
  )
}

const field = (key, label, attrs = '') =>
  '<label>' +
  esc(label) +
  '<input data-set="' +
  key +
  '"' +
  attrs +
  ' value="' +
  esc(S.set?.[key] ?? '') +
  '"></label>'

function signFields() {
  const rcm = S.set?.rcm === 'tidak' ? 'tidak' : 'ya'
  const radio = (v, label) =>
    '<label class="rk-r"><input type="radio" name="rcm" data-set="rcm" value="' +
    v +
    '"' +
    (rcm === v ? ' checked' : '') +
    '> ' +
    esc(label) +
    '</label>'
  return (
    '<section class="card noprint"><h3>Keterangan tanda tangan penyusun</h3><div class="fgrid">' +
    field('ttdK', 'Tempat', ' placeholder="mis. Merauke"') +
    field('ttdT', 'Tanggal', ' type="date"') +
    field('pj', 'Nama penyusun') +
    field('jab', 'Jabatan', ' placeholder="mis. Estimator"') +
    '</div><div class="fgrid"><label>Catatan rekapitulasi (satu catatan per baris)<textarea data-set="rcat" rows="3" placeholder="' +
    esc(NOTES_PH) +
    '">' +
    esc(S.set?.rcat ?? '') +
    '</textarea></label><fieldset class="rk-f"><legend>Kolom catatan di laporan</legend>' +
    radio('ya', 'Tampilkan (kosong = garis isian)') +
    radio('tidak', 'Jangan tampilkan') +
    '</fieldset></div></section>'
  )
}

function compTable(c) {
  const { rows, gap } = composition(c)
  const note =
    'Komposisi dihitung dari kebutuhan upah, bahan, dan alat seluruh pekerjaan. ' +
    (gap
      ? 'Jumlahnya berselisih ' +
        rp(Math.abs(gap)) +
        ' dengan jumlah RAB sebelum PPN (' +
        rp(c.sub) +
        ') karena pembulatan harga satuan pekerjaan.'
      : 'Jumlahnya sama dengan jumlah RAB sebelum PPN.')
  return (
    '<section class="card"><h3>Komposisi biaya</h3><table class="rk-comp"><tbody>' +
    rows
      .map(([label, x, share], k) =>
        row([label, [rp(x), NUM], [share, NUM]], { class: k === rows.length - 1 ? 'grand' : null }),
      )
      .join('') +
    '</tbody></table><p class="comp" data-gap="' +
    (gap ? 1 : 0) +
    '">' +
    esc(note) +
    '</p></section>'
  )
}

export function viewRekap() {
  if (!(S.rab || []).length) return '<p class="empty">Belum ada pekerjaan. Mulai dari tab RAB.</p>'
  const c = calc(),
    P = planOf(c)
  const missing = unpriced(c).length
  return (
    '<div class="rekv">' +
    cards(c, P, missing) +
    (missing
      ? '<p class="note">' + missing + ' komponen terpakai belum berharga, jadi total RAB belum lengkap.</p>'
      : '') +
    signFields() +
    '<section class="rep rek-sec"><h2>Rekapitulasi RAB</h2>' +
    secRekap(c) +
    '</section>' +
    linkCheck(c, P) +
    compTable(c) +
    '<div class="bar"><button type="button" class="b" id="rkp">Cetak rekapitulasi</button>' +
    '<button type="button" class="b g" data-go="lap">Buka Laporan</button></div></div>'
  )
}

// The recap alone on paper: everything else of the page is hidden while printing.
async function printRekap(win) {
  const root = win.document.documentElement
  if (typeof win.print !== 'function') return toast('Cetak tidak tersedia di sini.')
  // Checked first; the draw that follows gives the recap its marks or its verification code.
  if (!(await gate('mencetak'))) return
  redraw()
  root.classList.add('pr-rek')
  try {
    await printNow(win)
  } catch (e) {
    toast(printError(e, 'Cetak tidak tersedia di sini.'))
  } finally {
    root.classList.remove('pr-rek')
  }
}

function bindRekap(root) {
  const box = root.querySelector('.rekv')
  box?.querySelector('#rkp')?.addEventListener('click', () => printRekap(root.ownerDocument.defaultView))
}

export const viewRekTab = { html: viewRekap, bind: bindRekap }
