// "Buat AHSP manual" / "Edit AHSP manual": the working copy of an analysis with its
// component table, the search over the basic prices and the quick custom component.

import { esc, raw, row } from '../../shared/text.js'
import { S, hsdOf, isKost } from '../core/state.js'
import { num, fq, fmtCoef, rp } from '../../shared/format.js'
import { typ, KJN } from '../core/calc.js'
import { divs } from '../core/search.js'
import { ahspWork, hsdFind, compAdd, compNew, ahspSave, coefOk } from '../core/editor.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { redraw as render } from '../kit/drawn.js'
import { openDialog } from '../kit/overlay.js'
import { btn, datalist, field, options } from './form.js'

const UNITS = ['m3', 'm2', "m'", 'kg', 'bh', 'unit', 'titik', 'ls']
const NEW_TYPES = [
  ['A', 'Upah'],
  ['B', 'Bahan'],
  ['C', 'Alat'],
]
const EMPTY = 'Belum ada komponen. Tambahkan dari daftar harga dasar atau buat komponen baru di bawah.'
const BAD_COEF = 'Isi angka 0 atau lebih, mis. 0,25'

const ohPct = () => (S.set?.oh == null ? 10 : num(S.set.oh))
const priceOf = k => num(hsdOf(k)?.h)
const priced = k => priceOf(k) > 0

function compRow(c, i) {
  const h = hsdOf(c.k)
  const ok = coefOk(c.q)
  return row([
    KJN[typ(c.k)] || '',
    c.k,
    c.n || h?.n || '(tidak ada di harga dasar)',
    h?.s || '',
    raw(
      '<input type="text" inputmode="decimal" class="aeq' +
        (ok ? '' : ' vbad') +
        '" data-cq="' +
        i +
        '" value="' +
        esc(fmtCoef(c.q)) +
        '" aria-label="Koefisien ' +
        esc(c.k) +
        '"' +
        (ok ? '' : ' title="' + BAD_COEF + '"') +
        '>',
    ),
    [raw(priced(c.k) ? esc(rp(priceOf(c.k))) : '<span class="pkw">belum berharga</span>'), { cls: 'num' }],
    [rp(num(c.q) * priceOf(c.k)), { cls: 'num', 'data-cj': i }],
    raw(
      '<button type="button" class="x" data-cdel="' +
        i +
        '" title="Hapus komponen" aria-label="Hapus komponen ' +
        esc(c.k) +
        '">×</button>',
    ),
  ])
}

export const compTable = work =>
  work.c.length
    ? '<div class="wrap"><table class="aet"><thead><tr><th>Jenis</th><th>Kode</th><th>Komponen</th><th>Sat.</th><th>Koefisien</th><th>Harga</th><th>Jumlah</th><th></th></tr></thead><tbody>' +
      work.c.map(compRow).join('') +
      '</tbody></table></div>'
    : '<p class="empty">' + esc(EMPTY) + '</p>'

export function sumLine(work) {
  const sum = work.c.reduce((s, c) => s + num(c.q) * priceOf(c.k), 0)
  const oh = ohPct()
  return (
    'Jumlah ' +
    esc(rp(sum)) +
    ' + overhead ' +
    esc(fq(oh)) +
    '% = <b>' +
    esc(rp((sum * (100 + oh)) / 100)) +
    '</b>'
  )
}

function findList(query) {
  if (!String(query).trim()) return ''
  const hits = hsdFind(query)
  if (!hits.length) return '<p class="empty">Tidak ditemukan. Buat komponen baru di bawah.</p>'
  return hits
    .map(
      r =>
        '<button type="button" class="it pki" data-hk="' +
        esc(r.k) +
        '"><span><b>' +
        esc(r.n) +
        '</b><small>' +
        esc(r.k + ' · ' + (KJN[typ(r.k)] || '') + (isKost(r.k) ? ' · kustom' : '')) +
        '</small></span><span class="pkp">' +
        (priced(r.k) ? '<b>' + esc(rp(priceOf(r.k))) + '</b>' : '<span class="pkw">belum berharga</span>') +
        '<small>per ' +
        esc(r.s || '') +
        '</small></span></button>',
    )
    .join('')
}

// `src`: the analysis to edit (manual) or to copy (built-in or prepared); nothing for a new
// one. `cb(code)` runs after saving; without it the page is redrawn.
export function openAhspEditor(src, cb) {
  const work = ahspWork(src)
  const d = openDialog({
    title: work.orig ? 'Edit AHSP manual' : 'Buat AHSP manual',
    wide: true,
    body:
      '<div class="fgrid">' +
      field('Kode', 'type="text" id="aek" autocomplete="off"', work.k) +
      field(
        'Uraian pekerjaan',
        'type="text" id="aen" placeholder="mis. Pemasangan 1 m2 ..." autocomplete="off"',
        work.n,
      ) +
      field('Satuan', 'type="text" id="aes" list="aesl" autocomplete="off"', work.s) +
      field(
        'Divisi / bagian',
        'type="text" id="aed" list="aedl" placeholder="mis. Pekerjaan Persiapan" autocomplete="off"',
        work.d,
      ) +
      '</div>' +
      datalist('aesl', UNITS) +
      datalist('aedl', divs()) +
      '<div id="aec"></div><p class="aesum" id="aesum"></p>' +
      '<h4 class="aeh">Tambah komponen dari daftar harga dasar</h4>' +
      '<input type="search" id="aeq" class="aef" placeholder="Cari upah, bahan, atau alat (mis. semen, tukang, molen)" autocomplete="off" aria-label="Cari komponen">' +
      '<div id="aer"></div>' +
      '<h4 class="aeh">Atau buat komponen baru</h4>' +
      '<div class="fgrid aenw"><label><span>Jenis</span><select id="ant">' +
      options(NEW_TYPES, 'B') +
      '</select></label>' +
      field('Uraian', 'type="text" id="ann" autocomplete="off"') +
      field('Satuan', 'type="text" id="ans" autocomplete="off"') +
      field('Harga (Rp)', 'type="text" id="anh" data-rpf inputmode="decimal" autocomplete="off"') +
      field('Koefisien', 'type="text" id="anq" inputmode="decimal" autocomplete="off"') +
      '<label><span>&nbsp;</span>' +
      btn('Tambah', 'id="ana"') +
      '</label></div>' +
      '<p class="note">Komponen baru mendapat kode kustom otomatis (Kost-1, Kost-2, …) dan langsung masuk ke tab Harga dasar.</p>',
    foot: btn('Batal', 'id="ex"', 'g') + btn('Simpan AHSP', 'id="aeok"'),
  })
  const box = d.box
  if (work.copyOf) {
    const note = document.createElement('small')
    note.className = 'hdn'
    note.textContent = ' disalin dari ' + work.copyOf + ', ubah sesuai kebutuhan'
    box.querySelector('.hd').appendChild(note)
  }
  const $ = id => box.querySelector('#' + id)
  const drawSum = () => ($('aesum').innerHTML = sumLine(work))
  const drawComps = () => {
    $('aec').innerHTML = compTable(work)
    drawSum()
  }
  const focusCoef = i => {
    const el = box.querySelector('[data-cq="' + i + '"]')
    if (el) {
      el.focus()
      el.select()
    }
  }
  drawComps()
  $('aen').focus()

  $('aec').addEventListener('input', e => {
    const el = e.target.closest('[data-cq]')
    if (!el) return
    const i = +el.getAttribute('data-cq')
    const c = work.c[i]
    c.q = el.value
    const ok = coefOk(c.q)
    el.classList.toggle('vbad', !ok)
    if (ok) el.removeAttribute('title')
    else el.title = BAD_COEF
    const cell = box.querySelector('[data-cj="' + i + '"]')
    if (cell) cell.textContent = rp(num(c.q) * priceOf(c.k))
    drawSum()
  })
  $('aec').addEventListener('click', e => {
    const b = e.target.closest('[data-cdel]')
    if (!b) return
    work.c.splice(+b.getAttribute('data-cdel'), 1)
    drawComps()
  })
  $('aeq').addEventListener('input', () => ($('aer').innerHTML = findList($('aeq').value)))
  $('aer').addEventListener('click', e => {
    const b = e.target.closest('[data-hk]')
    if (!b) return
    const err = compAdd(work, b.getAttribute('data-hk'))
    if (err) return toast(err)
    $('aeq').value = ''
    $('aer').innerHTML = ''
    drawComps()
    focusCoef(work.c.length - 1)
  })
  $('ana').addEventListener('click', () => {
    const r = compNew(work, {
      t: $('ant').value,
      n: $('ann').value,
      s: $('ans').value,
      h: $('anh').value,
      q: $('anq').value,
    })
    if (r.err) return toast(r.err)
    save()
    for (const id of ['ann', 'ans', 'anh', 'anq']) $(id).value = ''
    drawComps()
  })
  $('ex').addEventListener('click', () => d.close())
  $('aeok').addEventListener('click', () => {
    work.k = $('aek').value
    work.n = $('aen').value
    work.s = $('aes').value
    work.d = $('aed').value
    const r = ahspSave(work)
    if (r.err) {
      toast(r.err)
      const bad = work.c.findIndex(c => !coefOk(c.q))
      if (bad >= 0 && r.err.startsWith('Koefisien')) focusCoef(bad)
      return
    }
    save()
    d.close()
    if (cb) cb(r.k)
    else render()
  })
  return d
}
