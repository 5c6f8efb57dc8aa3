// The schedule tab "Jadwal & Kurva S": the plan in words, its settings, the per-row
// overrides, then the S-curve and bar-chart sections as they print.

import { esc, cell, options, NUM } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { crewTxt } from '../plan/plan.js'
import { capOf, maOf, cbOf } from '../plan/settings.js'
import { secScreen } from '../report/body.js'
import { planRow } from '../report/sections/jadwal.js'
import { planOf } from '../sched/plan-memo.js'
import { save } from '../persist/autosave.js'
import { tgl, tglL } from '../sched/dates.js'
import { dec, top } from '../sched/svg.js'
import { setField, rowField } from '../sched/jad-edit.js'
import { basisHTML } from '../sched/basis.js'
import { openAna } from '../sched/ana-dialog.js'
import { collect, watch, fillAll, laterRows, laterTable } from '../sched/lazy.js'

function summary(P) {
  const J = P.J,
    kontrak = J.mode === 'kontrak'
  const peak = top(P.wkTk, 0)
  let text =
    '<p>Proyek ini ' +
    (kontrak ? 'dijadwalkan' : 'idealnya') +
    ' selesai dalam <b>' +
    P.T +
    ' hari kerja</b> (± ' +
    P.kal +
    ' hari kalender, ± ' +
    P.W +
    ' minggu), dengan tenaga kerja paling banyak <b>' +
    peak +
    ' orang</b> per hari.</p>'
  if (kontrak)
    text +=
      '<p class="comp">Jumlah tenaga/alat setiap pekerjaan dihitung sesedikit mungkin agar seluruh pekerjaan muat dalam waktu kontrak.</p>'
  else {
    const why =
      J.mx > 0
        ? '(batas yang Anda isi)'
        : J.ls > 0
          ? '(luas area kerja ' + esc(J.ls.toLocaleString('id-ID')) + ' m² ÷ ±10 m² per orang)'
          : '(ukuran regu praktis)'
    text +=
      '<p class="comp">Durasi pekerjaan manual dihitung dari koefisien tenaga kerja AHSP dengan paling banyak ' +
      capOf(J) +
      ' tenaga kunci per pekerjaan ' +
      why +
      '; pekerjaan mekanis dari alat utamanya dengan paling banyak ' +
      maOf(J) +
      ' unit. Urutan mengikuti logika pekerjaan jalan dan jembatan (umum → tanah → drainase → lapis pondasi → perkerasan kaku atau aspal → struktur jembatan → perlengkapan jalan, beton diberi waktu perawatan)' +
      (P.cs > 0 ? ', dengan jumlah orang di lokasi paling banyak ± <b>' + P.cs + ' orang</b> per hari' : '') +
      '. Biaya tidak berubah karena orang-hari dan jam alat tetap sama.' +
      (J.ls > 0
        ? ''
        : ' <b>Isi luas area kerja</b> (panjang ruas × lebar daerah kerja) agar jumlah orang dan kapasitas lokasi sesuai kondisi lapangan.') +
      '</p>'
  }
  return (
    '<section class="reco jds"><div class="rk">' +
    (kontrak ? 'Jadwal menyesuaikan waktu kontrak' : 'Saran aplikasi') +
    '</div>' +
    text +
    '</section>'
  )
}

const numField = (key, label, value, ph, title = '') =>
  '<label' +
  (title ? ' title="' + esc(title) + '"' : '') +
  '>' +
  esc(label) +
  '<input data-jdset="' +
  key +
  '" inputmode="numeric" value="' +
  esc(value) +
  '"' +
  (ph ? ' placeholder="' + esc(ph) + '"' : '') +
  '></label>'

function settings(P) {
  const J = P.J,
    kontrak = J.mode === 'kontrak'
  const derived = !(J.cs > 0) && P.cs > 0
  return (
    '<section class="card jdset"><div class="fgrid">' +
    '<label>Cara menentukan durasi<select data-jdset="mode">' +
    options(
      [
        ['ideal', 'Saran ideal dari aplikasi'],
        ['kontrak', 'Menyesuaikan waktu kontrak'],
      ],
      kontrak ? 'kontrak' : 'ideal',
    ) +
    '</select></label>' +
    (kontrak
      ? numField('kt', 'Waktu pelaksanaan kontrak (hari kalender)', J.kt > 0 ? J.kt : '', 'mis. 120')
      : '') +
    '<label>Tanggal mulai pelaksanaan (SPMK)<input type="date" data-jdset="tm" value="' +
    esc(J.tm || '') +
    '"></label>' +
    '<label>Pola waktu kerja<select data-jdset="pola">' +
    options(
      [
        ['6', '6 hari × 7 jam per minggu'],
        ['5', '5 hari × 8 jam per minggu'],
      ],
      J.hk === 5 ? '5' : '6',
    ) +
    '</select></label>' +
    numField(
      'ls',
      'Luas area kerja (m²) = panjang ruas × lebar daerah kerja',
      J.ls > 0 ? J.ls : '',
      'mis. 14000',
    ) +
    numField('ma', 'Maks. unit alat berat utama per pekerjaan', maOf(J)) +
    numField(
      'cb',
      'Kapasitas cor beton per hari per unit (m³)',
      cbOf(J),
      '',
      'Pengecoran struktur jembatan dan perkerasan beton dilakukan bertahap per segmen. Batas ini mencegah jadwal cor ratusan m³ dalam satu hari.',
    ) +
    numField(
      'mx',
      'Batas tenaga kunci per pekerjaan (opsional)',
      J.mx > 0 ? J.mx : '',
      J.mx > 0 ? 'tanpa batas' : 'otomatis ' + capOf(J),
    ) +
    numField(
      'cs',
      'Kapasitas tenaga di lokasi per hari (opsional)',
      J.cs > 0 ? J.cs : '',
      derived ? 'otomatis ' + P.cs + ' orang' : 'isi luas area kerja',
    ) +
    '<label>Hari libur tambahan (opsional, format TTTT-BB-HH dipisah koma, mis. 2026-12-25, 2027-01-01)<input data-jdset="lb" value="' +
    esc(J.lb || '') +
    '" placeholder="kosongkan jika tidak ada"></label>' +
    '</div></section>'
  )
}

function calendarLine(P) {
  const J = P.J
  if (!P.cal)
    return '<p class="jdcal">Isi tanggal mulai agar jadwal, kurva S, dan laporan memakai tanggal dan bulan.</p>'
  return (
    '<p class="jdcal"><b>' +
    esc('Pelaksanaan ' + tglL(P.dt(1)) + ' s.d. ' + tglL(P.dt(Math.max(1, P.T)))) +
    '</b>' +
    esc(
      ' (' +
        P.kal +
        ' hari kalender). Hari Minggu' +
        (J.hk === 5 ? ' dan Sabtu' : '') +
        (String(J.lb || '').trim() ? ' serta hari libur yang diisi' : '') +
        ' tidak dihitung sebagai hari kerja.',
    ) +
    '</p>'
  )
}

function statusLine(P) {
  const J = P.J
  if (J.mode !== 'kontrak') return ''
  if (!(J.kt > 0))
    return '<p class="jdst">Isi waktu kontrak untuk menghitung jumlah tenaga yang dibutuhkan.</p>'
  return P.ok
    ? '<p class="jdst ok">' +
        esc('✓ Muat dalam waktu kontrak ' + J.kt + ' hari kalender (' + P.Tk + ' hari kerja).') +
        '</p>'
    : '<p class="jdst bad">' +
        esc(
          '✗ Tidak muat dalam ' +
            J.kt +
            ' hari kalender walaupun tenaga ditambah. Periksa durasi manual, batas tenaga, atau atur pekerjaan berjalan bersamaan.',
        ) +
        '</p>'
}

const CHUNK = 60,
  ROW_PX = 58

const MODES = [
  ['a', 'Otomatis (logika kerja)'],
  ['u', 'Setelah sebelumnya'],
  ['b', 'Bersamaan dg sebelumnya'],
  ['m', 'Mulai hari ke- (manual)'],
]

function keyCell(x) {
  const A = x.A
  if (!A) return '-'
  if (!(A.oh > 0)) return 'Tanpa koefisien tenaga (dari alat)'
  const unit = x.o.a.s || ''
  return (
    esc(A.key.n + ': ' + dec(A.oh, 2) + ' ' + (A.mech ? 'unit-hari' : 'OH')) +
    '<br><span class="comp">' +
    esc(dec(A.prod, 2) + ' ' + unit + '/' + (A.mech ? 'unit' : 'orang') + '/hari') +
    '</span>'
  )
}

const dayCell = (P, d) =>
  d > 0 ? d + (P.cal && P.dt(d) ? '<br><span class="comp">' + esc(tgl(P.dt(d))) + '</span>' : '') : '-'

function rowLine(P, x) {
  const r = x.o.r,
    i = x.o.i,
    A = x.A
  const labour = !!(A && A.oh > 0)
  const mode = r.jm || 'a'
  const sug =
    (x.sugN > 0 ? x.sugN + (A && A.mech ? ' unit → ' : ' org → ') : '') + (x.sug > 0 ? x.sug + ' hari' : '-')
  const start =
    mode === 'm'
      ? '<input data-jd-s="' +
        i +
        '" inputmode="numeric" aria-label="Mulai hari ke-" value="' +
        esc(+r.s > 0 ? r.s : x.s) +
        '">' +
        (P.cal && x.s > 0 && P.dt(x.s) ? '<br><span class="comp">' + esc(tgl(P.dt(x.s))) + '</span>' : '')
      : dayCell(P, x.s)
  const markup = (html, num = false) => cell(html, { num, raw: true })
  return planRow(x, [
    [(+r.v).toLocaleString('id-ID') + ' ' + (x.o.a.s || ''), NUM],
    markup(keyCell(x)),
    sug,
    markup(
      '<input data-jd-n="' +
        i +
        '" inputmode="numeric" aria-label="Jumlah tenaga kunci atau unit alat utama" value="' +
        esc(+r.n > 0 && !(+r.d > 0) ? r.n : '') +
        '" placeholder="' +
        esc(x.sugN || '') +
        '"' +
        (labour ? '' : ' disabled') +
        '>',
    ),
    markup(
      '<input data-jd-d="' +
        i +
        '" inputmode="numeric" aria-label="Durasi manual" value="' +
        esc(+r.d > 0 ? r.d : '') +
        '" placeholder="' +
        esc(x.D || '') +
        '">',
    ),
    markup(
      '<select data-jd-m="' +
        i +
        '" aria-label="Pelaksanaan">' +
        options(MODES, mode) +
        '</select>' +
        (x.why ? '<br><small class="comp">' + esc(x.why) + '</small>' : ''),
    ),
    markup(start, true),
    markup(dayCell(P, x.e), true),
    markup(x.crew.length ? crewTxt(x.crew, P) : '-'),
    markup(labour ? '<button type="button" class="b g sm" data-ana="' + i + '">Analisa</button>' : ''),
  ])
}

function rowTable(P) {
  const heads = [
    'No',
    'Uraian pekerjaan',
    'Volume',
    'Analisa tenaga kunci',
    'Saran',
    'Tenaga kunci dipakai (orang)',
    'Durasi manual (hari)',
    'Pelaksanaan',
    'Mulai hari ke-',
    'Selesai hari ke-',
    'Tenaga kerja per hari',
    '',
  ]
  const list = P.it.filter(x => x.o.a)
  const rowsOf = part => part.map(x => rowLine(P, x)).join('')
  // The first rows at once, the rest as they are scrolled to.
  let body = '<tbody>' + rowsOf(list.slice(0, CHUNK)) + '</tbody>'
  for (let k = CHUNK; k < list.length; k += CHUNK) {
    const part = list.slice(k, k + CHUNK)
    body += laterRows(() => rowsOf(part), heads.length, part.length * ROW_PX)
  }
  return (
    '<div class="xsw jdw"><table class="jdrows"><thead><tr>' +
    heads.map(h => '<th>' + esc(h) + '</th>').join('') +
    '</tr></thead>' +
    body +
    '</table></div>'
  )
}

export function viewJad() {
  const c = calc()
  if (!c.rows.length) return '<p class="empty">Belum ada pekerjaan di RAB.</p>'
  const P = planOf(c)
  return (
    '<div class="jadv">' +
    summary(P) +
    settings(P) +
    calendarLine(P) +
    statusLine(P) +
    collect(
      () =>
        basisHTML(P.J) +
        rowTable(P) +
        '<p class="comp">Urutan prioritas: durasi manual → jumlah tenaga kunci yang diisi → saran sistem. Kosongkan kolom untuk kembali ke saran.</p>' +
        laterTable(secScreen('kurva', c, P), 'kvw') +
        laterTable(secScreen('jadwal', c, P), 'jdt'),
    ) +
    '</div>'
  )
}

function plannedStart(i) {
  const P = planOf(calc())
  return P && P.it[i] ? P.it[i].s : 0
}

let printHooked = false

// Listeners go on the view's own box: the root outlives every draw.
export function bindJad(root, redraw) {
  const box = root.querySelector('.jadv')
  if (!box) return
  watch(box)
  if (!printHooked && globalThis.window) {
    // A print straight from this tab shows every drawing.
    globalThis.window.addEventListener('beforeprint', () => fillAll())
    printHooked = true
  }
  box.addEventListener('change', e => {
    const el = e.target
    if (!el || !el.getAttribute) return
    const field = el.getAttribute('data-jdset')
    if (field) {
      if (!S.set) S.set = {}
      S.set.jd = setField(S.set.jd, field, el.value)
    } else {
      const kind = ['n', 'd', 'm', 's'].find(k => el.hasAttribute('data-jd-' + k))
      if (!kind) return
      const i = +el.getAttribute('data-jd-' + kind)
      const r = (S.rab || [])[i]
      if (!r) return
      rowField(r, kind, el.value, kind === 'm' ? plannedStart(i) : 0)
    }
    save()
    redraw()
  })
  box.addEventListener('click', e => {
    const b = e.target.closest?.('[data-ana]')
    if (b) openAna(+b.getAttribute('data-ana'))
  })
}

export const jadView = { html: viewJad, bind: bindJad }
