// The format helpers every template prints through. Printed values carry the
// mark `dv`, built blocks `da`: the edit merge replaces exactly those.
// No DOM here.

import { money, ROM, words } from '../shared/format.js'
import { BLNL } from '../legacy/sched/dates.js'
import { progress } from './shared.js'

export const MONTHS = BLNL
export const DAYS = ['Minggu', 'Senin', 'Selasa', 'Rabu', 'Kamis', 'Jumat', 'Sabtu']

const dots = n => '.'.repeat(n)

// Lower-case words of the whole part of |n|; "nol" for 0.
export function spell(n) {
  const v = Math.floor(Math.abs(Number(n) || 0))
  if (!Number.isFinite(v)) return ''
  return words(v).replace(/\s+/g, ' ').trim() || 'nol'
}

export function terbilang(n, noRp) {
  const s = spell(n)
  return s.charAt(0).toUpperCase() + s.slice(1) + (noRp ? '' : ' rupiah')
}

// The whole part of n; nothing for 0 or less.
export function roman(n) {
  const v = Math.floor(Number(n) || 0)
  return v > 0 && Number.isFinite(v) ? ROM(v) : ''
}

// "YYYY-MM-DD…" as the local calendar date at 00:00; anything else, or a day
// that does not exist, gives null.
export function readDate(iso) {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(iso ?? ''))
  if (!m) return null
  const y = +m[1],
    mo = +m[2],
    d = +m[3]
  const date = new Date(y, mo - 1, d)
  if (date.getFullYear() !== y || date.getMonth() !== mo - 1 || date.getDate() !== d) return null
  return date
}

const pad2 = n => String(n).padStart(2, '0')

export function tglText(iso) {
  const d = readDate(iso)
  return d ? d.getDate() + ' ' + MONTHS[d.getMonth()] + ' ' + d.getFullYear() : dots(26)
}

export function hariText(iso) {
  const d = readDate(iso)
  return d ? DAYS[d.getDay()] : dots(14)
}

export function tglKataText(iso) {
  const d = readDate(iso)
  if (!d) return dots(30)
  return (
    spell(d.getDate()) +
    ' bulan ' +
    MONTHS[d.getMonth()] +
    ' tahun ' +
    spell(d.getFullYear()) +
    ` (${pad2(d.getDate())}-${pad2(d.getMonth() + 1)}-${d.getFullYear()})`
  )
}

const finite = x => {
  const v = typeof x === 'number' ? x : Number(x)
  return typeof x !== 'boolean' && x !== null && x !== '' && Number.isFinite(v) ? v : 0
}

// Rounded to d decimals, Indonesian grouping, at most d decimals shown.
export function numText(x, d = 3) {
  const f = 10 ** d
  const v = Math.round(finite(x) * f) / f
  return (Object.is(v, -0) ? 0 : v).toLocaleString('id-ID', { maximumFractionDigits: d })
}

// Whole rupiah; a negative amount leads with an en dash ("– Rp 1.000", "–1.000").
export const rpText = x => money(finite(x), { neg: '– ' })
export const rp0Text = x => money(finite(x), { bare: true, neg: '–' })

const blank = x => x == null || String(x).trim() === ''

// The planned and realised S-curve as an SVG of 380 × 190 user units.
function curveSvg(esc, D, W, w) {
  const plan = D?.plan
  if (!plan || !plan.W || !(D.sub > 0)) return '<p class="da">Jadwal belum tersedia.</p>'
  W = Math.max(1, Math.floor(finite(W)) || plan.W)
  w = Math.floor(finite(w))
  const L = 30,
    B = 22,
    TOP = 8,
    R = 8,
    WD = 380,
    HT = 190
  const pw = WD - L - R,
    ph = HT - TOP - B
  const X = k => +(L + (pw * k) / W).toFixed(2)
  const Y = p => +(TOP + ph * (1 - Math.min(100, Math.max(0, p)) / 100)).toFixed(2)
  let grid = ''
  for (const p of [0, 25, 50, 75, 100])
    grid +=
      `<line x1="${L}" y1="${Y(p)}" x2="${WD - R}" y2="${Y(p)}" stroke="#ccc" stroke-width="0.5"/>` +
      `<text x="${L - 3}" y="${Y(p) + 3}" font-size="8" text-anchor="end">${p}%</text>`
  let cum = 0
  const planPts = [[X(0), Y(0)]]
  for (let i = 1; i <= plan.W; i++) {
    cum += finite(plan.wk?.[i - 1])
    planPts.push([X(i), Y((cum / D.sub) * 100)])
  }
  const realPts = [[X(0), Y(0)]]
  const last = Math.min(w, finite(D.monL))
  for (let k = 1; k <= last; k++) realPts.push([X(k), Y(progress(D, k).R)])
  const line = (pts, attrs) =>
    `<polyline fill="none" points="${pts.map(p => p.join(',')).join(' ')}" ${attrs}/>`
  const now =
    w > 0
      ? `<line x1="${X(Math.min(w, W))}" y1="${TOP}" x2="${X(Math.min(w, W))}" y2="${HT - B}" stroke="#c9a227" stroke-width="1" stroke-dasharray="3 2"/>`
      : ''
  return (
    '<div class="da crv"><svg viewBox="0 0 380 190" width="100%" style="max-width:380px">' +
    grid +
    `<line x1="${L}" y1="${HT - B}" x2="${WD - R}" y2="${HT - B}" stroke="#777" stroke-width="0.8"/>` +
    `<text x="${L + pw / 2}" y="${HT - 6}" font-size="8" text-anchor="middle">${esc('minggu (1–' + W + ')')}</text>` +
    now +
    line(planPts, 'stroke="#7a4a1e" stroke-width="1.6"') +
    (realPts.length > 1 ? line(realPts, 'stroke="#c0392b" stroke-width="1.6" stroke-dasharray="4 2"') : '') +
    `<line x1="${L + 8}" y1="14" x2="${L + 24}" y2="14" stroke="#7a4a1e" stroke-width="1.6"/>` +
    `<text x="${L + 28}" y="17" font-size="8">Rencana</text>` +
    `<line x1="${L + 78}" y1="14" x2="${L + 94}" y2="14" stroke="#c0392b" stroke-width="1.6" stroke-dasharray="4 2"/>` +
    `<text x="${L + 98}" y="17" font-size="8">Realisasi</text>` +
    '</svg></div>'
  )
}

export function helpers(esc) {
  const mark = text => `<span class="dv">${text}</span>`
  const H = {
    esc,
    F: {},
    v: x => mark(blank(x) ? dots(36) : esc(x)),
    br: x => esc(x ?? '').replace(/\r?\n/g, '<br>'),
    num: (x, d = 3) => mark(numText(x, d)),
    rp: x => mark(esc(rpText(x))),
    rp0: x => mark(esc(rp0Text(x))),
    roman: n => mark(roman(n)),
    terbilang: (n, noRp) => mark(esc(terbilang(n, noRp))),
    tgl: iso => mark(tglText(iso)),
    hari: iso => mark(hariText(iso)),
    tglKata: iso => mark(esc(tglKataText(iso))),
    kop(D, title, no, tg) {
      const set = D?.set || {}
      const F = H.F || {}
      const ad = [F.kopAlamat, F.kopKontak].filter(x => !blank(x)).join(' · ')
      const loc = set.lok || set.loc || ''
      const line = [blank(no) ? '' : 'Nomor: ' + esc(no), blank(tg) ? '' : 'Tanggal: ' + tglText(tg)].filter(
        Boolean,
      )
      return (
        '<div class="kop da">' +
        (D?.logo ? `<img class="lg" src="${esc(D.logo)}" alt="">` : '') +
        `<div class="co">${esc(set.pembuat || '')}` +
        (ad ? `<div class="ad">${esc(ad)}</div>` : '') +
        '</div>' +
        `<div class="pr">${esc(set.proyek || '')}${loc ? '<br>' + esc(loc) : ''}</div>` +
        '</div>' +
        `<h1 class="da">${esc(title ?? '')}</h1>` +
        `<div class="no da">${line.length ? line.join(' &nbsp;·&nbsp; ') : 'Nomor: ' + dots(36)}</div>`
      )
    },
    ttd(list) {
      const cell = p =>
        '<td>' +
        `<div>${esc(p?.r ?? '')}</div>` +
        `<div class="sm">${esc(p?.s ?? '')}</div>` +
        '<div class="sg"></div>' +
        (blank(p?.n) ? `<div>(${dots(46)})</div>` : `<div><b><u>${esc(p.n)}</u></b></div>`) +
        `<div>${esc(p?.j ?? '')}</div>` +
        '</td>'
      return `<table class="ttd da"><tr>${(list || []).map(cell).join('')}</tr></table>`
    },
    // rows: arrays of cell markup, or {cells, cls} for a row of its own class
    // (e.g. 'gh' a group row).
    table(head, rows, o = {}) {
      const right = new Set(o.n || [])
      const cls = i => (right.has(i) ? ' class="n"' : '')
      let out = '<table class="t da"><thead><tr>'
      head.forEach((h, i) => (out += `<th${cls(i)}>${esc(h)}</th>`))
      out += '</tr></thead><tbody>'
      for (const r of rows || []) {
        const cells = Array.isArray(r) ? r : r?.cells || []
        const rc = !Array.isArray(r) && r?.cls ? ` class="${esc(r.cls)}"` : ''
        out += `<tr${rc}>` + cells.map((c, i) => `<td${cls(i)}>${c ?? ''}</td>`).join('') + '</tr>'
      }
      if (o.tot) {
        const [label, ...values] = o.tot
        const span = Math.max(1, head.length - values.length)
        out += `<tr class="tot"><td colspan="${span}" class="n">${label ?? ''}</td>`
        values.forEach((v, i) => (out += `<td${cls(span + i)}>${v ?? ''}</td>`))
        out += '</tr>'
      }
      return out + '</tbody></table>'
    },
    empty: m => `<div class="pg"><div class="emp">${esc(m ?? '')}</div></div>`,
    curve: (D, W, w) => curveSvg(esc, D, W, w),
  }
  return H
}
