// The volume tab: one card per bill row, its volume typed directly or summed from
// detail lines.

import { esc, row, raw } from '../../shared/text.js'
import { S, ahspOf } from '../core/state.js'
import { calc } from '../core/calc.js'
import { numID, fq, fmtIn } from '../../shared/format.js'
import { BVF, bvLine, bvRow, bvShow, filled, recalc, setMode, volHint } from '../core/sections.js'
import { unz } from '../price/auto.js'
import { save } from '../persist/autosave.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { redraw as render } from '../kit/drawn.js'
import { openPaste } from '../dialogs/paste.js'
import { volTools, NOT_YET } from '../dialogs/vol-tools.js'
import '../dialogs/takeoff-tools.js'

const NOTE =
  'Pilih cara mengisi volume tiap pekerjaan: <b>Input langsung</b> untuk angka yang sudah jadi (mis. dari software model 3D atau hitungan sendiri), atau <b>Rincian perhitungan</b> dari dimensi. Hasilnya langsung dipakai di RAB dan laporan.'
const LINES_TAIL =
  ' Kolom kosong tidak dikalikan. Jika “Vol. langsung” diisi, angka itu yang dipakai untuk baris tersebut. Gunakan koma untuk desimal (mis. 2,75). Rumus untuk jenis pekerjaan lain ada di tab Panduan → Volume.'
const DIRECT_TIP = 'Isi jika volume baris ini sudah diketahui, misalnya dari software model 3D'

// Which calculators fit the analysis: [key, label], by its unit and name.
export function calcTools(a) {
  if (!a) return []
  const u = unz(a.s),
    n = String(a.n || '').toLowerCase()
  const out = []
  if (u === 'kg' && /penulangan|pembesian|tulangan|besi|wiremesh|baja/.test(n))
    out.push(['bs', 'Hitung pembesian'])
  if (u === 'm2' && n.includes('bekisting')) out.push(['bk', 'Hitung bekisting'])
  if (
    ['m3', 'm2', 'ton', 'liter', 'ltr', 'l'].includes(u) ||
    (u === 'kg' && /aspal|anti pengelupasan/.test(n))
  )
    out.push(['pm', 'Hitung penampang'])
  return out
}

// The calculators store {rows: [elements]}.
const count = rec =>
  Array.isArray(rec)
    ? rec.length
    : Array.isArray(rec?.rows)
      ? rec.rows.length
      : rec && typeof rec === 'object'
        ? Object.keys(rec).length
        : 0

export function modeText(r) {
  if (r.vm === 'r') return 'Rincian perhitungan, ' + (r.bv || []).length + ' baris'
  return 'Input langsung' + (filled(r.vs) ? ' · ' + r.vs : '')
}

const cardVol = (r, a) => fq(r.v) + ' ' + (a?.s || '')

function lineRow(i, line, j) {
  const entry = f =>
    raw(
      '<input type="text" inputmode="decimal" class="vin" data-vr="' +
        i +
        '" data-vl="' +
        j +
        '" data-vf="' +
        f +
        '" value="' +
        esc(bvShow(line[f])) +
        '"' +
        (f === 'v' ? ' title="' + esc(DIRECT_TIP) + '"' : '') +
        '>',
    )
  return row([
    j + 1,
    raw(
      '<input type="text" class="vds" data-vr="' +
        i +
        '" data-vl="' +
        j +
        '" data-vf="d" value="' +
        esc(line.d ?? '') +
        '" aria-label="Keterangan baris ' +
        (j + 1) +
        '">',
    ),
    ...BVF.map(entry),
    entry('v'),
    raw(
      '<input type="checkbox" data-vr="' +
        i +
        '" data-vl="' +
        j +
        '" data-vf="k"' +
        (+line.k ? ' checked' : '') +
        ' aria-label="Kurangi">',
    ),
    [fq(bvLine(line)), { cls: 'num', 'data-vlv': i + ':' + j }],
    raw(
      '<button type="button" class="x" data-vx="' +
        i +
        ':' +
        j +
        '" title="Hapus baris" aria-label="Hapus baris ' +
        (j + 1) +
        '">×</button>',
    ),
  ])
}

function detail(i, r, a) {
  const lines = r.bv || []
  const guide = volTools.guide ? volTools.guide(i) : ''
  const table = lines.length
    ? '<div class="wrap"><table class="vtab"><thead>' +
      row([
        ['No', { th: true }],
        ['Keterangan / lokasi', { th: true }],
        ['Jumlah', { th: true }],
        ['Panjang', { th: true }],
        ['Lebar', { th: true }],
        ['Tinggi/tebal', { th: true }],
        ['Vol. langsung', { th: true, title: DIRECT_TIP }],
        ['Kurangi', { th: true }],
        ['Volume', { th: true }],
        ['', { th: true }],
      ]) +
      '</thead><tbody>' +
      lines.map((l, j) => lineRow(i, l, j)).join('') +
      '</tbody></table></div>'
    : '<p class="empty">Belum ada baris. Klik “Tambah baris” atau “Tempel dari software 3D/Excel”.</p>'
  return (
    (guide || '') +
    table +
    '<div class="bar"><button type="button" class="b g" data-vadd="' +
    i +
    '">Tambah baris</button><button type="button" class="b g" data-vpaste="' +
    i +
    '">Tempel dari software 3D/Excel</button></div><p class="note">' +
    esc(volHint(a?.s) + LINES_TAIL) +
    '</p>'
  )
}

const direct = (i, r, a) =>
  '<div class="fgrid"><label><span>Volume (' +
  esc(a?.s || '-') +
  ')</span><input type="text" inputmode="decimal" data-vv="' +
  i +
  '" value="' +
  esc(fmtIn(r.v)) +
  '"></label><label><span>Sumber / catatan (opsional)</span><input type="text" data-vs="' +
  i +
  '" value="' +
  esc(r.vs ?? '') +
  '"></label></div>'

function card(cr) {
  const { r, i, a } = cr
  const rec = { bs: r.bs, bk: r.bk, pm: r.pm }
  const tool = ([k, label]) => {
    const n = count(rec[k])
    return (
      '<button type="button" class="b g" data-vt="' +
      k +
      '" data-vr="' +
      i +
      '">' +
      esc(label + (n ? ' (' + n + ')' : '')) +
      '</button>'
    )
  }
  const mode = (m, label) =>
    '<button type="button" class="b g' +
    ((r.vm === 'r') === (m === 'r') ? ' on' : '') +
    '" data-vm="' +
    m +
    '" data-vr="' +
    i +
    '" aria-pressed="' +
    ((r.vm === 'r') === (m === 'r')) +
    '">' +
    esc(label) +
    '</button>'
  return (
    '<details class="card vcard" data-vc="' +
    i +
    '"' +
    (vs.vOpen.has(i) ? ' open' : '') +
    '><summary><span class="vsm"><span><b>' +
    esc(cr.no) +
    '</b> ' +
    esc(cr.u) +
    ' <code>' +
    esc(r.a || '') +
    '</code></span><small data-vmode="' +
    i +
    '">' +
    esc(modeText(r)) +
    '</small></span><b class="vvol" data-vsum="' +
    i +
    '">' +
    esc(cardVol(r, a)) +
    '</b></summary><div class="vbody"><div class="bar">' +
    mode('', 'Input langsung') +
    mode('r', 'Rincian perhitungan') +
    tool(['dxf', 'Ambil dari DXF']) +
    calcTools(a).map(tool).join('') +
    '</div>' +
    (r.vm === 'r' ? detail(i, r, a) : direct(i, r, a)) +
    '</div></details>'
  )
}

export function viewVol() {
  const res = calc()
  const bar =
    '<div class="bar"><button type="button" class="b" id="vaddb">Tambah pekerjaan</button><button type="button" class="b g" id="vopen">Buka semua</button><button type="button" class="b g" id="vclose">Tutup semua</button><button type="button" class="b g" id="vxl">Ekspor Excel</button></div><p class="note">' +
    NOTE +
    '</p>'
  const body = res.rows.length
    ? res.gs
        .filter(g => g.rows.length)
        .map(g => '<h3 class="vsec">' + esc(g.no + '. ' + g.n) + '</h3>' + g.rows.map(card).join(''))
        .join('')
    : '<p class="empty">Belum ada pekerjaan. Klik “Tambah pekerjaan”.</p>'
  return '<div id="volv">' + bar + body + '</div>'
}

// Another tab's button, pressed there (the bill adds work, the report writes the workbook).
function pressOn(tab, id) {
  vs.tab = tab
  render()
  const b = document.getElementById(id)
  if (b) b.click()
  else toast(NOT_YET)
}

const rowAt = el => S.rab[+el.getAttribute('data-vr')]

// The card's line and volume figures follow each keystroke without a redraw.
function refresh(root, i) {
  const r = S.rab[i]
  const a = ahspOf(r.a)
  const sum = root.querySelector('[data-vsum="' + i + '"]')
  if (sum) sum.textContent = cardVol(r, a)
  const m = root.querySelector('[data-vmode="' + i + '"]')
  if (m) m.textContent = modeText(r)
}

// `main` outlives each draw; the listeners go on the view's own element, drawn anew each time.
export function bindVol(main) {
  const root = main.querySelector('#volv')
  if (!root) return
  const on = (id, fn) => root.querySelector('#' + id)?.addEventListener('click', fn)
  on('vaddb', () => pressOn('rab', 'addb'))
  on('vxl', () => pressOn('lap', 'xl'))
  on('vopen', () => {
    S.rab.forEach((_, i) => vs.vOpen.add(i))
    render()
  })
  on('vclose', () => {
    vs.vOpen.clear()
    render()
  })
  for (const d of root.querySelectorAll('details[data-vc]'))
    d.addEventListener('toggle', () => {
      const i = +d.getAttribute('data-vc')
      if (d.open) vs.vOpen.add(i)
      else vs.vOpen.delete(i)
    })

  root.addEventListener('input', e => {
    const el = e.target
    if (el.hasAttribute('data-vf') && el.type !== 'checkbox') {
      const r = rowAt(el),
        i = +el.getAttribute('data-vr'),
        j = +el.getAttribute('data-vl')
      const line = r.bv[j]
      line[el.getAttribute('data-vf')] = el.value
      recalc(r)
      const lv = root.querySelector('[data-vlv="' + i + ':' + j + '"]')
      if (lv) lv.textContent = fq(bvLine(line))
      refresh(root, i)
      save()
    } else if (el.hasAttribute('data-vv')) {
      const i = +el.getAttribute('data-vv')
      S.rab[i].v = numID(el.value)
      refresh(root, i)
      save()
    } else if (el.hasAttribute('data-vs')) {
      const i = +el.getAttribute('data-vs')
      const r = S.rab[i]
      if (el.value.trim()) r.vs = el.value
      else delete r.vs
      refresh(root, i)
      save()
    }
  })
  root.addEventListener('change', e => {
    const el = e.target
    if (el.type !== 'checkbox' || el.getAttribute('data-vf') !== 'k') return
    const r = rowAt(el),
      i = +el.getAttribute('data-vr'),
      j = +el.getAttribute('data-vl')
    r.bv[j].k = el.checked ? 1 : 0
    recalc(r)
    const lv = root.querySelector('[data-vlv="' + i + ':' + j + '"]')
    if (lv) lv.textContent = fq(bvLine(r.bv[j]))
    refresh(root, i)
    save()
  })
  root.addEventListener('focusout', e => {
    const el = e.target
    const f = el.getAttribute?.('data-vf')
    if (f && f !== 'd' && f !== 'k' && filled(el.value)) {
      const r = rowAt(el)
      const line = r?.bv?.[+el.getAttribute('data-vl')]
      if (!line) return
      line[f] = fmtIn(numID(el.value))
      el.value = line[f]
      save()
    } else if (el.hasAttribute?.('data-vv')) {
      const r = S.rab[+el.getAttribute('data-vv')]
      if (r) el.value = fmtIn(r.v)
    }
  })
  root.addEventListener('click', e => {
    const b = e.target.closest('button')
    if (!b || !root.contains(b)) return
    if (b.hasAttribute('data-vm')) {
      setMode(rowAt(b), b.getAttribute('data-vm'))
      save()
      render()
    } else if (b.hasAttribute('data-vadd')) {
      const i = +b.getAttribute('data-vadd')
      const r = S.rab[i]
      if (!Array.isArray(r.bv)) r.bv = []
      r.bv.push(bvRow())
      save()
      render()
      const inputs = document.querySelectorAll('input[data-vr="' + i + '"][data-vf="d"]')
      inputs[inputs.length - 1]?.focus()
    } else if (b.hasAttribute('data-vx')) {
      const [i, j] = b.getAttribute('data-vx').split(':').map(Number)
      const r = S.rab[i]
      r.bv.splice(j, 1)
      recalc(r)
      save()
      render()
    } else if (b.hasAttribute('data-vpaste')) {
      openPaste(+b.getAttribute('data-vpaste'))
    } else if (b.hasAttribute('data-vex')) {
      if (volTools.example) volTools.example(+b.getAttribute('data-vex'))
    } else if (b.hasAttribute('data-vt')) {
      const fn = volTools[b.getAttribute('data-vt')]
      if (fn) fn(+b.getAttribute('data-vr'))
      else toast(NOT_YET)
    }
  })
}
