// The purchase list block of the material tab: settings, lines by material group and the
// reconciliation.

import { esc, row, NUM, raw, options } from '../../shared/text.js'
import { hooks } from '../core/state.js'
import { fq, fmtIn, rp } from '../../shared/format.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import { groupMat } from '../buy/groups.js'
import { BO, TRUCKS, truckLabel } from '../buy/settings.js'
import { DIAS, TILES, tileArea, rebarDia } from '../buy/options.js'
import { membersText } from '../buy/rows.js'
import { buyList, buyRekon, tripHint, isRebarLine } from '../buy/calc.js'
import { rekonHTML } from '../report/sections/rekon.js'
import { editBo, editLine, resetLine } from '../buy/edit.js'
import { dec } from '../buy/numbers.js'

const opt = (value, label, on) => options([[value, label]], () => on)

// A menu of [value, label]; a value outside the list shows as its own entry.
function menu(key, list, cur, own) {
  const known = list.some(([v]) => v === cur)
  return (
    '<select data-bo="' +
    key +
    '">' +
    list.map(([v, l]) => opt(v, l, v === cur)).join('') +
    (known ? '' : opt(cur, own(cur), true)) +
    '</select>'
  )
}

const field = (label, control, after = '') =>
  '<label class="buyf"><span>' +
  esc(label) +
  '</span><span>' +
  control +
  (after ? ' ' + esc(after) : '') +
  '</span></label>'

const numIn = (attrs, v, ph = '') =>
  '<input ' +
  attrs +
  ' inputmode="decimal" size="5" value="' +
  esc(fmtIn(v)) +
  '" placeholder="' +
  esc(ph) +
  '">'

const sizes = (list, unit) => list.map(x => [x, fq(x) + ' ' + unit])

function settings(bo) {
  const own = unit => x => fq(x) + ' ' + unit
  return (
    '<div class="buyset"><b>Pengaturan satuan beli di lokasi proyek</b><div class="buyfs">' +
    field('Kendaraan material curah (pasir/batu/tanah)', menu('rit', TRUCKS, bo.rit, truckLabel)) +
    field('atau isi 1 rit (m³)', numIn('data-bo="rit"', bo.rit)) +
    field('Semen 1 sak', menu('sak', sizes([50, 40], 'kg'), bo.sak, own('kg'))) +
    field('Panjang kayu per batang', numIn('data-bo="lk"', bo.lk), 'm') +
    field('Cat tembok per kemasan', menu('cat', sizes([2.5, 5, 20, 25], 'kg'), bo.cat, own('kg'))) +
    field('Besi beton per batang', menu('lb', sizes([12, 11, 10, 6], 'm'), bo.lb, own('m'))) +
    field('Pipa PVC per batang', menu('lp', sizes([4, 5.8, 6], 'm'), bo.lp, own('m'))) +
    '</div>' +
    tileTable() +
    '<p class="comp">Untuk satuan lokal, pilih “Lainnya (isi sendiri)” pada baris material, mis. 1 colt pasir = 2 m³.</p>' +
    '<details class="buyd"><summary>Apa itu susut tambahan?</summary><p>Susut tambahan menutup kehilangan di lokasi ' +
    'di luar susut normal yang sudah ada di koefisien AHSP (mis. tercecer, rusak saat bongkar muat). Biasanya 0. ' +
    'Susut tambahan hanya mengubah jumlah yang dibeli, tidak mengubah RAB.</p></details>' +
    '<p class="comp">Satu baris = satu barang yang dibeli. Kode harga dasar yang digabung ditulis di bawah nama material.</p>' +
    '</div>'
  )
}

function tileTable() {
  return (
    '<details class="buyd"><summary>Isi keramik / granit per dus menurut ukuran <span class="comp">(umum di pasaran)</span></summary><table class="buytile"><thead>' +
    '<tr><th>Ukuran (cm)</th><th class="n">Isi per dus</th><th class="n">Luas per dus</th></tr>' +
    '</thead><tbody>' +
    TILES.map(([size, n]) =>
      row([size.replace('x', ' × '), [n + ' buah', NUM], [fq(tileArea(size, n)) + ' m²', NUM]]),
    ).join('') +
    '</tbody></table><p class="comp">Isi per dus berbeda menurut merek; periksa kemasan atau tanyakan ke toko.</p></details>'
  )
}

function unitMenu(key, row, x) {
  const { ops, ch } = x.b
  const cur = ch.o === '_c' ? '_c' : ops.some(o => o[0] === ch.o) ? ch.o : ops[0][0]
  let out =
    '<select data-buy="o" data-bk="' +
    esc(key) +
    '">' +
    ops.map(([id, label, , note]) => opt(id, note ? label + ' (' + note + ')' : label, id === cur)).join('') +
    opt('_c', 'Lainnya (isi sendiri)…', cur === '_c') +
    '</select>'
  if (cur === '_c')
    out +=
      '<div class="buyc"><input data-buy="u" data-bk="' +
      esc(key) +
      '" size="10" value="' +
      esc(ch.u || '') +
      '" placeholder="nama, mis. colt"> isi ' +
      numIn('data-buy="z" data-bk="' + esc(key) + '"', ch.z) +
      ' ' +
      esc((row && row.s) || '') +
      '</div>'
  if (isRebarLine(row)) {
    const d = rebarDia(row.n, ch.dm)
    out +=
      '<div class="buyc">Ø <select data-buy="dm" data-bk="' +
      esc(key) +
      '">' +
      DIAS.map(v => opt(v, v + ' mm', v === d)).join('') +
      (DIAS.includes(d) ? '' : opt(d, d + ' mm', true)) +
      '</select></div>'
  }
  return out
}

function line({ key, row: item, q, x }, bo) {
  const [, label, , note] = x.b.opt
  const { ops, ch } = x.b
  const own = ch.o === '_c' || (ch.o != null && x.b.opt[0] !== ops[0][0])
  const members = membersText(item),
    hint = tripHint(item, x, bo)
  return row([
    raw(esc(item ? item.n : key) + (members ? '<div class="buym comp">' + esc(members) + '</div>' : '')),
    [dec(q, 3) + ' ' + ((item && item.s) || ''), NUM],
    raw(numIn('data-buy="sf" data-bk="' + esc(key) + '"', x.b.sf || '', '0')),
    raw(unitMenu(key, item, x)),
    [dec(x.nb, 2), NUM],
    raw(
      esc(label) +
        (own
          ? '<div class="buyown">pilihan khusus baris ini <button type="button" data-buyr="' +
            esc(key) +
            '">↺ ikuti pengaturan</button></div>'
          : '') +
        (note || hint ? '<div class="comp">' + esc(note + hint) + '</div>' : ''),
    ),
    [x.nob ? '–' : rp(x.hb), NUM],
    [x.nob ? 'tidak dibeli' : rp(x.cost), NUM],
  ])
}

const HEAD = [
  'Uraian material',
  'Kebutuhan (AHSP)',
  'Susut tambahan (%)',
  'Satuan beli',
  'Jumlah beli',
  'Satuan',
  'Harga per satuan beli',
  'Perkiraan biaya',
]
const NUMERIC = new Set([1, 4, 6, 7])

export function viewBuy(c) {
  const bo = BO()
  const list = buyList(c, bo)
  const k = buyRekon(c, list)
  const groups = groupMat(list.map(l => [l.key, l.row, l]))
  return (
    '<div class="buy" id="buyv"><h3>Daftar belanja material</h3>' +
    settings(bo) +
    '<div class="tw"><table class="buyt"><thead><tr>' +
    HEAD.map((h, i) => '<th' + (NUMERIC.has(i) ? ' class="n"' : '') + '>' + esc(h) + '</th>').join('') +
    '</tr></thead><tbody>' +
    (groups.length
      ? groups
          .map(
            ([g, items]) =>
              row([[g, { colspan: 8 }]], { class: 'gh' }) + items.map(it => line(it[2], bo)).join(''),
          )
          .join('')
      : '<tr><td colspan="8" class="empty">Belum ada material.</td></tr>') +
    row(
      [
        ['Total perkiraan belanja material', { colspan: 7 }],
        [rp(k.t), NUM],
      ],
      { class: 'tt' },
    ) +
    '</tbody></table></div>' +
    rekonHTML(k) +
    '</div>'
  )
}

function changed(n) {
  hooks.save()
  redraw()
  if (n > 0) toast(n + ' pilihan khusus per baris dikembalikan ke pengaturan baru.')
}

export function bindBuy(root) {
  const box = root && root.querySelector('#buyv')
  if (!box) return
  box.addEventListener('change', e => {
    const el = e.target
    if (el.hasAttribute('data-bo')) {
      const n = editBo(el.getAttribute('data-bo'), el.value)
      // A value not taken: the control shows the setting in force again.
      if (n < 0) redraw()
      else changed(n)
    } else if (el.hasAttribute('data-buy')) {
      editLine(el.getAttribute('data-bk'), el.getAttribute('data-buy'), el.value)
      changed(0)
    }
  })
  box.addEventListener('click', e => {
    const el = e.target.closest('[data-buyr]')
    if (!el) return
    resetLine(el.getAttribute('data-buyr'))
    changed(0)
  })
}
