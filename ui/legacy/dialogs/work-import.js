// "Impor daftar pekerjaan dari tabel Excel / CSV": an existing work list read, matched to
// the analyses, reviewed line by line, then added to the bill or put in its place.

import { esc, row, raw, NUM } from '../../shared/text.js'
import { S } from '../core/state.js'
import { fq } from '../../shared/format.js'
import { save } from '../persist/autosave.js'
import { verSave } from '../persist/versions.js'
import { toast } from '../kit/toast.js'
import { redraw as render } from '../kit/drawn.js'
import { vs } from '../kit/view-state.js'
import { openDialog } from '../kit/overlay.js'
import { openPicker } from './picker.js'
import { btn, options } from './form.js'
import { bindTable } from './table-file.js'
import { toks } from '../imp/words.js'
import { LIMITS, LIMIT0, ahspIdx } from '../imp/match.js'
import {
  guessHeader,
  guessCols,
  readItems,
  groupItems,
  summary,
  unitDiffers,
  importItems,
  importedText,
} from '../imp/worklist.js'

const HELP =
  'Cocok untuk RAB lama, BQ dari pemilik pekerjaan, atau daftar volume dari konsultan. Pilih kolom uraian, satuan, dan volume. Baris tanpa volume dibaca sebagai nama kelompok pekerjaan, sedangkan baris jumlah/total dilewati. Setiap item dicocokkan dengan AHSP, lewat kode bila ada, atau lewat kemiripan uraian. Periksa hasil pencocokan sebelum diterapkan.'
const ALT_CHARS = 70

const pct = s => Math.round(s * 100) + '%'
const select = (id, label) => '<label>' + esc(label) + ' <select id="' + id + '" disabled></select></label>'

function ahspCell(it) {
  if (!it.a) return '<i>belum ada yang cocok, pilih manual</i>'
  return (
    '<b>' +
    esc(it.a.k) +
    '</b> ' +
    esc(it.a.n) +
    ' <span class="comp">(per ' +
    esc(it.a.s) +
    ')</span>' +
    (unitDiffers(it) ? ' <span class="tag beda">satuan beda</span>' : '')
  )
}

// The alternatives fill their list when first used: thousands of lines each carrying six
// options would weigh on the review table.
function altList(it, i) {
  if (it.alt.length < 2) return ''
  return (
    '<select class="walt" data-wa="' +
    i +
    '" aria-label="Alternatif lain"><option value="">Alternatif lain…</option></select>'
  )
}

function fillAlts(sel, it) {
  if (sel.dataset.full || !it) return
  sel.dataset.full = '1'
  sel.insertAdjacentHTML(
    'beforeend',
    options(it.alt.map((h, j) => [j, h.a.k + ' ' + h.a.n.slice(0, ALT_CHARS) + ' (' + pct(h.s) + ')'])),
  )
}

export function itemRow(it, i) {
  return row(
    [
      raw(
        '<input type="checkbox" data-wi="' +
          i +
          '"' +
          (it.a ? (it.on ? ' checked' : '') : ' disabled') +
          ' aria-label="Impor baris ini">',
      ),
      it.n,
      it.u,
      [fq(it.v), NUM],
      raw(ahspCell(it) + altList(it, i)),
      [it.src === 'kode' ? 'kode' : it.a ? pct(it.s) : '', NUM],
      raw(btn('Pilih AHSP', 'data-wp="' + i + '"', 'g')),
    ],
    { 'data-wr': i, class: it.a ? null : 'nomatch' },
  )
}

// The table's lines in order: a section name (its heading) or an item index.
function reviewLines(items) {
  const out = []
  for (const [g, list] of groupItems(items)) out.push(g, ...list)
  return out
}
const lineHtml = (items, x) =>
  typeof x === 'string' ? row([[x.toUpperCase(), { colspan: 7 }]], { class: 'grp' }) : itemRow(items[x], x)

// `upto`: how many lines to draw now (the rest follows in `drawRest`).
export function reviewTable(items, upto = Infinity) {
  if (!items.length)
    return (
      '<p class="empty">' +
      esc('Tidak ada baris pekerjaan bervolume. Periksa baris judul dan pilihan kolom.') +
      '</p>'
    )
  return (
    '<div class="wrap"><table class="impt"><thead><tr><th></th><th>Uraian di file</th><th>Sat.</th>' +
    '<th class="n">Volume</th><th>AHSP yang dipakai</th><th class="n">Kecocokan</th><th></th></tr></thead><tbody>' +
    reviewLines(items)
      .slice(0, upto)
      .map(x => lineHtml(items, x))
      .join('') +
    '</tbody></table></div>'
  )
}

// A long list is drawn in slices so the first lines show at once; `live()` false stops it
// (a newer matching run or a closed dialog).
const SLICE = 400
function drawRest(box, items, live) {
  const lines = reviewLines(items)
  let at = SLICE
  const step = () => {
    const body = box.querySelector('.impt tbody')
    if (!live() || !body || at >= lines.length) return
    body.insertAdjacentHTML(
      'beforeend',
      lines
        .slice(at, at + SLICE)
        .map(x => lineHtml(items, x))
        .join(''),
    )
    at += SLICE
    setTimeout(step, 0)
  }
  setTimeout(step, 0)
}

export function openImpRab() {
  const d = openDialog({
    title: 'Impor daftar pekerjaan dari tabel Excel / CSV',
    wide: true,
    id: 'wimp',
    top:
      '<p class="note">' +
      esc(HELP) +
      '</p><div class="bar"><label class="b g">Pilih file<input type="file" id="wif" accept=".xlsx,.xls,.csv"></label>' +
      select('wis', 'Sheet') +
      '<label>Baris judul <input type="number" id="wih" min="1" value="1" disabled></label>' +
      select('wid', 'Uraian') +
      select('wiu', 'Satuan') +
      select('wiv', 'Volume') +
      select('wik', 'Kode AHSP (opsional)') +
      '</div><div class="bar"><label class="chk"><input type="radio" name="wim" value="add" checked> Tambahkan ke RAB yang ada</label>' +
      '<label class="chk"><input type="radio" name="wim" value="rep"> Ganti semua pekerjaan (RAB lama disimpan sebagai versi)</label>' +
      '<label>Batas kecocokan otomatis <select id="wit">' +
      options(
        LIMITS.map(([k, t]) => [k, t]),
        LIMIT0,
      ) +
      '</select></label></div>',
    body: '<div id="wil"><p class="empty">Belum ada file.</p></div>',
    foot:
      '<span class="pk-note" id="win"></span>' +
      btn('Batal', 'id="wix"', 'g') +
      btn('Terapkan ke RAB', 'id="wiok"'),
  })
  const box = d.box
  box.setAttribute('aria-label', 'Impor RAB dari Excel')
  const $ = id => box.querySelector('#' + id)
  const st = { X: null, wb: null, sheet: '', rows: [], items: [], run: 0 }

  const foot = () => ($('win').textContent = st.wb ? summary(st.items) : '')
  const limit = () => LIMITS.find(l => l[0] === $('wit').value)?.[2] ?? 0.4
  const match = () => {
    if (!st.wb) return
    const cols = {
      hr: +$('wih').value - 1,
      d: +$('wid').value,
      u: +$('wiu').value,
      v: +$('wiv').value,
      k: +$('wik').value,
    }
    st.items = readItems(st.rows, cols, limit(), ahspIdx())
    const run = ++st.run
    $('wil').innerHTML = reviewTable(st.items, SLICE)
    drawRest($('wil'), st.items, () => d.open && st.run === run)
    foot()
  }
  const columns = () => {
    const g = guessCols(st.rows, Math.max(0, (+$('wih').value || 1) - 1))
    $('wih').value = g.hr + 1
    const cols = g.used.map(i => [i, g.labels[i]])
    $('wid').innerHTML = options(cols, g.d)
    $('wiu').innerHTML = options(cols, g.u)
    $('wiv').innerHTML = options(cols, g.v)
    $('wik').innerHTML = options([[-1, '(tidak ada)'], ...cols], g.k)
    match()
  }
  const rowsRead = () => {
    $('wih').value = guessHeader(st.rows) + 1
    columns()
  }
  const redrawRow = i => {
    const tr = $('wil').querySelector('tr[data-wr="' + i + '"]')
    if (tr) tr.outerHTML = itemRow(st.items[i], i)
    foot()
  }

  bindTable(
    {
      file: $('wif'),
      sheet: $('wis'),
      note: $('win'),
      inputs: ['wih', 'wid', 'wiu', 'wiv', 'wik'].map($),
    },
    st,
    rowsRead,
  )
  $('wih').addEventListener('change', columns)
  for (const id of ['wid', 'wiu', 'wiv', 'wik', 'wit']) $(id).addEventListener('change', match)

  $('wil').addEventListener('change', e => {
    const el = e.target
    if (el.hasAttribute('data-wi')) {
      const it = st.items[+el.getAttribute('data-wi')]
      if (it) it.on = el.checked && !!it.a
      foot()
    } else if (el.hasAttribute('data-wa') && el.value !== '') {
      const i = +el.getAttribute('data-wa')
      const it = st.items[i],
        h = it?.alt[+el.value]
      if (!h) return
      Object.assign(it, { a: h.a, s: h.s, src: 'uraian', on: true })
      redrawRow(i)
    }
  })
  const fill = e => {
    const sel = e.target.closest?.('select[data-wa]')
    if (sel) fillAlts(sel, st.items[+sel.getAttribute('data-wa')])
  }
  $('wil').addEventListener('focusin', fill)
  $('wil').addEventListener('mousedown', fill)
  $('wil').addEventListener('click', e => {
    const b = e.target.closest('[data-wp]')
    if (!b) return
    const i = +b.getAttribute('data-wp')
    const it = st.items[i]
    if (!it) return
    openPicker(code => {
      const a = (S.ahsp || []).find(x => x.k === code)
      if (!a || !d.open) return
      Object.assign(it, { a, s: 1, src: 'dipilih', on: true })
      redrawRow(i)
    }, toks(it.n).slice(0, 3).join(' '))
  })
  $('wix').addEventListener('click', () => d.close())
  $('wiok').addEventListener('click', async () => {
    const replace = box.querySelector('input[name="wim"]:checked')?.value === 'rep'
    const res = await importItems(st.items, replace, verSave)
    if (res.err) return toast(res.err, 9000)
    vs.vOpen?.clear()
    save()
    d.close()
    vs.tab = 'rab'
    render()
    toast(importedText(res.n, st.items.length))
  })
  return d
}
