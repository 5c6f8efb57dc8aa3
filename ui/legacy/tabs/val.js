// The validation tab: the full check with its summary, level cards, filtered findings that
// jump to their place, the integrity and read-back table, the recap consistency and the
// audit history.

import { esc, row, cell, NUM } from '../../shared/text.js'
import { S } from '../core/state.js'
import { rp, fq } from '../../shared/format.js'
import { near } from '../core/near.js'
import { fullCheck } from '../valid/gate.js'
import { setLatest } from '../report/latest.js'
import { vcode } from '../report/marks.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { tabTitle } from '../page/tab-ids.js'
import { linkCheck } from './link-check.js'
import { fillAll, vOpen } from './rab.js'
import { auditHistory, bindAuditHistory } from '../audit/view.js'

// "all", "k", "p", "1", "2" or "3"; kept while the page lives.
let vFil = 'all'
// The result the view shows; its findings are what the jump buttons point at.
let shown = null

const LEVELS = [
  ['Validasi input', 'Memeriksa data saat dimasukkan: volume, harga, koefisien, satuan'],
  ['Validasi integrasi', 'Memeriksa hubungan antarmodul: kode, keterkaitan, jadwal, Kurva S, hitung ulang'],
  ['Validasi final', 'Memeriksa keseluruhan proyek dan isi laporan sebelum diterbitkan'],
]
const PER_CAT = 60

export const passes = (f, fil) =>
  fil === 'all'
    ? true
    : fil === 'k' || fil === 'p'
      ? (f.sv === 'k' ? 'k' : 'p') === fil
      : String(f.lv) === fil

function summary(V) {
  const code =
    V.c && V.c.rows.length
      ? '<p>Kode verifikasi perhitungan: <b class="vcd">' +
        esc(vcode(V.c)) +
        '</b> · diperiksa ' +
        esc(new Date(V.t || Date.now()).toLocaleTimeString('id-ID')) +
        '</p>'
      : ''
  const [cls, head, text] = V.k
    ? [
        'bad',
        '⛔ ' + V.k + ' kesalahan kritis',
        'Dokumen final dikunci sampai semua kesalahan kritis diperbaiki. Draf tetap bisa dicetak atau diekspor dengan tanda DRAF.',
      ]
    : V.p
      ? [
          'warn',
          '✓ Tidak ada kesalahan kritis · ⚠ ' + V.p + ' peringatan',
          'Dokumen final bisa diterbitkan. Peringatan sebaiknya tetap diperiksa.',
        ]
      : ['ok', '✓ Semua pemeriksaan lolos', 'Dokumen final siap diterbitkan.']
  return (
    '<section class="card vsum ' +
    cls +
    '"><h3>' +
    esc(head) +
    '</h3><p>' +
    esc(text) +
    '</p>' +
    code +
    '</section>'
  )
}

function cards(V) {
  return (
    '<div class="vlv">' +
    LEVELS.map(([title, desc], i) => {
      const mine = V.I.filter(f => f.lv === i + 1)
      const k = mine.filter(f => f.sv === 'k').length
      const cls = k ? 'bad' : mine.length ? 'warn' : 'ok'
      return (
        '<div class="card vlc ' +
        cls +
        '" data-lv="' +
        (i + 1) +
        '"><div class="comp">Tingkat ' +
        (i + 1) +
        '</div><b>' +
        esc(title) +
        '</b><p class="comp">' +
        esc(desc) +
        '</p><div>' +
        k +
        ' kritis · ' +
        (mine.length - k) +
        ' peringatan</div></div>'
      )
    }).join('') +
    '</div>'
  )
}

function filters(V, fil) {
  const k = V.I.filter(f => f.sv === 'k').length
  const btn = (id, label) =>
    '<button type="button" class="b g sm' +
    (fil === id ? ' on' : '') +
    '" data-vfl="' +
    id +
    '"' +
    (fil === id ? ' aria-pressed="true"' : ' aria-pressed="false"') +
    '>' +
    esc(label) +
    '</button>'
  return (
    '<div class="bar vfil">' +
    btn('all', 'Semua (' + V.I.length + ')') +
    btn('k', 'Kritis (' + k + ')') +
    btn('p', 'Peringatan (' + (V.I.length - k) + ')') +
    btn('1', 'Tingkat 1') +
    btn('2', 'Tingkat 2') +
    btn('3', 'Tingkat 3') +
    '<button type="button" class="b sm" id="vre">Periksa ulang</button></div>'
  )
}

function finding(f, i) {
  return (
    '<li class="vf ' +
    (f.sv === 'k' ? 'k' : 'p') +
    '"><span class="vlt">T' +
    esc(f.lv) +
    '</span><span class="vst ' +
    (f.sv === 'k' ? 'k">Kritis' : 'p">Peringatan') +
    '</span><span class="vm">' +
    esc(f.m) +
    '</span>' +
    (f.go
      ? '<button type="button" class="b g sm" data-vj="' +
        i +
        '">Buka ' +
        esc(tabTitle(f.go) || f.go) +
        '</button>'
      : '') +
    '</li>'
  )
}

function findings(V, fil) {
  const cats = new Map()
  V.I.forEach((f, i) => {
    if (!passes(f, fil)) return
    if (!cats.has(f.cat)) cats.set(f.cat, [])
    cats.get(f.cat).push([f, i])
  })
  if (!cats.size)
    return '<p class="empty">Tidak ada temuan' + (fil === 'all' ? '' : ' untuk filter ini') + '.</p>'
  return [...cats]
    .map(
      ([cat, list]) =>
        '<details class="card vcat" open><summary><b>' +
        esc(cat) +
        '</b> <span class="comp">' +
        list.length +
        ' temuan</span></summary><ul class="vfl">' +
        list
          .slice(0, PER_CAT)
          .map(([f, i]) => finding(f, i))
          .join('') +
        (list.length > PER_CAT ? '<li class="more">… dan ' + (list.length - PER_CAT) + ' lainnya</li>' : '') +
        '</ul></details>',
    )
    .join('')
}

const mark = ok => cell(ok ? '✓' : '✗', { cls: ok ? 'good' : 'bad' })
const diffRp = d => rp(Math.abs(d) < 0.5 ? 0 : d)

function integrity(V) {
  const step = +S.set?.rhs > 0 ? +S.set.rhs : 0
  const pairs = (V.ig || []).map(([t, a, b]) =>
    row([t, [rp(a), NUM], [rp(b), NUM], [diffRp(a - b), NUM], mark(near(a, b))]),
  )
  const show = (x, n) => (x == null ? '(tidak ada)' : n ? fq(x) : rp(x))
  const reads = (V.rep || []).map(r =>
    row(
      [
        'Isi laporan: ' + r.t,
        [show(r.x, r.n), NUM],
        [show(r.v, r.n), NUM],
        [r.x == null ? '–' : r.n ? fq(r.x - r.v) : diffRp(r.x - r.v), NUM],
        mark(r.ok),
      ],
      { 'data-rep': r.ok ? 1 : 0 },
    ),
  )
  return (
    '<section class="card vig"><h3>Cek integritas perhitungan</h3><p class="comp">Total dihitung ulang secara mandiri langsung dari harga dasar, koefisien, dan volume, lalu dibandingkan dengan hasil aplikasi dan angka yang tertulis di laporan. Toleransi Rp 1 untuk pembulatan tampilan' +
    (step ? '; harga satuan pekerjaan dibulatkan ke ' + esc(rp(step)) + ' sesuai pengaturan' : '') +
    '.</p><div class="wrap"><table><thead>' +
    '<tr><th>Pemeriksaan</th><th class="n">Hasil</th><th class="n">Pembanding</th><th class="n">Selisih</th><th></th></tr>' +
    '</thead><tbody>' +
    pairs.join('') +
    reads.join('') +
    '</tbody></table></div></section>' +
    linkCheck(V.c, V.P)
  )
}

export function viewVal() {
  let V
  try {
    V = fullCheck()
  } catch (e) {
    setLatest(null)
    shown = null
    return (
      '<div id="valv"><p class="empty">Pemeriksaan gagal: ' +
      esc(e?.message || e) +
      '</p>' +
      auditHistory() +
      '</div>'
    )
  }
  shown = V
  return valHtml(V)
}

// The tab's markup for a result, under the current filter.
export function valHtml(V, fil = vFil) {
  return (
    '<div id="valv">' +
    summary(V) +
    cards(V) +
    '<h3>Daftar temuan</h3>' +
    filters(V, fil) +
    findings(V, fil) +
    (V.c && V.c.rows.length ? integrity(V) : '') +
    auditHistory() +
    '</div>'
  )
}

// The place of a finding's row on its tab, once that tab is drawn.
function target(doc, f) {
  if (f.go === 'vol') return doc.querySelector('details[data-vc="' + f.ri + '"]')
  if (f.go === 'rab') fillAll()
  return (
    doc.querySelector('[data-i="' + f.ri + '"][data-f="v"]') || doc.querySelector('[data-i="' + f.ri + '"]')
  )
}

// Switches to the finding's tab and brings its row (if any) into view, outlined and focused.
export function jump(f, draw, win = globalThis.window) {
  vs.tab = f.go
  if (f.go === 'hsd' && f.hk) {
    vs.hsq = f.hk
    vs.hv = 'all'
  }
  const row = f.ri != null && f.ri >= 0
  if (f.go === 'vol' && row) vOpen().add(f.ri)
  draw()
  const el = row ? target(win.document, f) : null
  if (!el) return win.scrollTo(0, 0)
  el.scrollIntoView({ block: 'center' })
  el.classList.add('vhl')
  const focus = el.matches('details') ? el.querySelector('summary') : el
  focus?.focus({ preventScroll: true })
}

export function bindVal(main, draw) {
  const root = main.querySelector('#valv')
  if (!root) return
  root.addEventListener('click', e => {
    const b = e.target.closest('button')
    if (!b) return
    if (b.hasAttribute('data-vfl')) {
      vFil = b.getAttribute('data-vfl')
      draw()
    } else if (b.id === 'vre') {
      draw()
      toast('Pemeriksaan diulang.')
    } else if (b.hasAttribute('data-vj')) {
      const f = shown?.I[+b.getAttribute('data-vj')]
      if (f && f.go) jump(f, draw, root.ownerDocument.defaultView)
    }
  })
  bindAuditHistory(root)
}

export const viewValTab = { html: viewVal, bind: bindVal }
