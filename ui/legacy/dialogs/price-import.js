// "Impor daftar harga HSPK / SSH dari Excel": an official price list matched to the basic
// prices by words and unit, reviewed, then written into the prices with its origin.

import { esc, row, raw, NUM } from '../../shared/text.js'
import { S } from '../core/state.js'
import { fmtRp } from '../../shared/format.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { redraw as render } from '../kit/drawn.js'
import { openDialog } from '../kit/overlay.js'
import { btn, options } from './form.js'
import { bindTable } from './table-file.js'
import { guessPriceCols, priceIdx, readPrices, shownPrices, priceFoot, applyPrices } from '../imp/prices.js'

const NOTE =
  'Pilih file Excel (.xlsx / .xls) atau CSV berisi daftar harga resmi. Aplikasi mencocokkan uraian dan satuan dengan komponen di Harga dasar. Periksa hasil pencocokan sebelum diterapkan.'

const select = (id, label) => '<label>' + esc(label) + ' <select id="' + id + '" disabled></select></label>'

function lineRow(l, i) {
  const it = l.b ? S.hsd[l.b.i] : null
  return row(
    [
      raw(
        '<input type="checkbox" data-sl="' +
          i +
          '"' +
          (it ? (l.on ? ' checked' : '') : ' disabled') +
          ' aria-label="Pakai harga ini">',
      ),
      l.n,
      l.u,
      [fmtRp(l.h), NUM],
      raw(it ? '<b>' + esc(it.k) + '</b> ' + esc(it.n) : '<i>tidak ada yang cocok</i>'),
      [l.b ? Math.round(l.b.s * 100) + '%' : '', NUM],
    ],
    { class: it ? null : 'nomatch' },
  )
}

export function openSSH() {
  const d = openDialog({
    title: 'Impor daftar harga HSPK / SSH dari Excel',
    wide: true,
    id: 'sshd',
    top:
      '<p class="note">' +
      esc(NOTE) +
      '</p><div class="bar"><label class="b g">Pilih file<input type="file" id="ssf" accept=".xlsx,.xls,.csv"></label>' +
      select('sss', 'Sheet') +
      select('ssd', 'Kolom uraian') +
      select('ssu', 'Kolom satuan') +
      select('ssh', 'Kolom harga') +
      '<label class="chk"><input type="checkbox" id="ssa"> Tampilkan yang tidak cocok</label></div>',
    body: '<div id="ssl"><p class="empty">Belum ada file.</p></div>',
    foot:
      '<span class="pk-note" id="ssn"></span>' +
      btn('Batal', 'id="ssx"', 'g') +
      btn('Terapkan harga terpilih', 'id="ssok"'),
  })
  const box = d.box
  const $ = id => box.querySelector('#' + id)
  const st = { X: null, wb: null, sheet: '', file: '', rows: [], lines: [], idx: priceIdx(S.hsd || []) }

  const draw = () => {
    const shown = shownPrices(st.lines, $('ssa').checked)
    $('ssl').innerHTML = shown.length
      ? '<div class="wrap"><table class="impt"><thead><tr><th></th><th>Uraian di file</th><th>Sat.</th>' +
        '<th class="n">Harga</th><th>Komponen di aplikasi</th><th class="n">Kecocokan</th></tr></thead><tbody>' +
        shown.map(i => lineRow(st.lines[i], i)).join('') +
        '</tbody></table></div>'
      : '<p class="empty">' + esc('Tidak ada baris yang cocok. Periksa pilihan kolom.') + '</p>'
    $('ssn').textContent = priceFoot(st.lines)
  }
  const lines = () => {
    const cols = { d: +$('ssd').value, u: +$('ssu').value, h: +$('ssh').value }
    st.lines = readPrices(st.rows, cols, st.idx)
    draw()
  }
  // The columns guessed and the lines matched for the rows read.
  const columns = () => {
    const g = guessPriceCols(st.rows)
    const cols = g.used.map(i => [i, g.labels[i]])
    $('ssd').innerHTML = options(cols, g.d)
    $('ssu').innerHTML = options(cols, g.u)
    $('ssh').innerHTML = options(cols, g.h)
    lines()
  }
  bindTable(
    { file: $('ssf'), sheet: $('sss'), note: $('ssn'), inputs: [$('ssd'), $('ssu'), $('ssh')] },
    st,
    columns,
  )
  for (const id of ['ssd', 'ssu', 'ssh']) $(id).addEventListener('change', lines)
  $('ssa').addEventListener('change', draw)
  $('ssl').addEventListener('change', e => {
    const el = e.target.closest('[data-sl]')
    if (!el) return
    const l = st.lines[+el.getAttribute('data-sl')]
    if (l) l.on = el.checked
    $('ssn').textContent = st.lines.filter(x => x.b && x.on).length + ' dipilih.'
  })
  $('ssx').addEventListener('click', () => d.close())
  $('ssok').addEventListener('click', () => {
    const n = applyPrices(st.lines, S.hsd || [], st.file)
    save()
    d.close()
    render()
    toast(n + ' harga dasar diperbarui dari file HSPK/SSH.')
  })
  return d
}
