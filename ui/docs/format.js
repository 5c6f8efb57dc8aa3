// The format helpers every template prints through. Printed values carry the
// mark `dv`, built blocks `da`: the edit merge replaces exactly those.
// No DOM here.

import { money, ROM, words } from '../shared/format.js'
import { cell, esc, html, NUM, raw, row } from '../shared/text.js'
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
function curveSvg(D, W, w) {
  const plan = D?.plan
  if (!plan || !plan.W || !(D.sub > 0)) return html`<p class="da">Jadwal belum tersedia.</p>`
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
  const grid = [0, 25, 50, 75, 100].map(
    p =>
      html`<line x1="${L}" y1="${Y(p)}" x2="${WD - R}" y2="${Y(p)}" stroke="#ccc" stroke-width="0.5"/><text x="${L - 3}" y="${Y(p) + 3}" font-size="8" text-anchor="end">${p}%</text>`,
  )
  let cum = 0
  const planPts = [[X(0), Y(0)]]
  for (let i = 1; i <= plan.W; i++) {
    cum += finite(plan.wk?.[i - 1])
    planPts.push([X(i), Y((cum / D.sub) * 100)])
  }
  const realPts = [[X(0), Y(0)]]
  const last = Math.min(w, finite(D.monL))
  for (let k = 1; k <= last; k++) realPts.push([X(k), Y(progress(D, k).R)])
  // `stroke` is the line's own attributes, chosen here.
  const line = (pts, stroke) =>
    html`<polyline fill="none" points="${pts.map(p => p.join(',')).join(' ')}" ${raw(stroke)}/>`
  const now =
    w > 0
      ? html`<line x1="${X(Math.min(w, W))}" y1="${TOP}" x2="${X(Math.min(w, W))}" y2="${HT - B}" stroke="#c9a227" stroke-width="1" stroke-dasharray="3 2"/>`
      : ''
  return html`<div class="da crv"><svg viewBox="0 0 380 190" width="100%" style="max-width:380px">${[
    grid,
    html`<line x1="${L}" y1="${HT - B}" x2="${WD - R}" y2="${HT - B}" stroke="#777" stroke-width="0.8"/>`,
    html`<text x="${L + pw / 2}" y="${HT - 6}" font-size="8" text-anchor="middle">minggu (1–${W})</text>`,
    now,
    line(planPts, 'stroke="#7a4a1e" stroke-width="1.6"'),
    realPts.length > 1 && line(realPts, 'stroke="#c0392b" stroke-width="1.6" stroke-dasharray="4 2"'),
    html`<line x1="${L + 8}" y1="14" x2="${L + 24}" y2="14" stroke="#7a4a1e" stroke-width="1.6"/>`,
    html`<text x="${L + 28}" y="17" font-size="8">Rencana</text>`,
    html`<line x1="${L + 78}" y1="14" x2="${L + 94}" y2="14" stroke="#c0392b" stroke-width="1.6" stroke-dasharray="4 2"/>`,
    html`<text x="${L + 98}" y="17" font-size="8">Realisasi</text>`,
  ]}</svg></div>`
}

// A table row as `row` takes its cells: values escaped, markup as it is.
export const tr = (cells, attrs) => raw(row(cells, attrs))

// The helpers answer markup (`html`): a value goes in escaped, markup as it is.
export function helpers() {
  const mark = text => html`<span class="dv">${text}</span>`
  const H = {
    F: {},
    v: x => mark(blank(x) ? dots(36) : String(x)),
    br: x => raw(esc(x ?? '').replace(/\r?\n/g, '<br>')),
    num: (x, d = 3) => mark(numText(x, d)),
    rp: x => mark(rpText(x)),
    rp0: x => mark(rp0Text(x)),
    roman: n => mark(roman(n)),
    terbilang: (n, noRp) => mark(terbilang(n, noRp)),
    tgl: iso => mark(tglText(iso)),
    hari: iso => mark(hariText(iso)),
    tglKata: iso => mark(tglKataText(iso)),
    kop(D, title, no, tg) {
      const set = D?.set || {}
      const F = H.F || {}
      const ad = [F.kopAlamat, F.kopKontak].filter(x => !blank(x)).join(' · ')
      const loc = set.lok || set.loc || ''
      const line = [
        blank(no) ? '' : html`Nomor: ${no}`,
        blank(tg) ? '' : html`Tanggal: ${tglText(tg)}`,
      ].filter(Boolean)
      const logo = D?.logo ? html`<img class="lg" src="${D.logo}" alt="">` : ''
      return html`<div class="kop da">${logo}<div class="co">${set.pembuat || ''}${
        ad ? html`<div class="ad">${ad}</div>` : ''
      }</div><div class="pr">${set.proyek || ''}${loc ? html`<br>${loc}` : ''}</div></div><h1 class="da">${title ?? ''}</h1><div class="no da">${
        line.length ? raw(line.join(' &nbsp;·&nbsp; ')) : 'Nomor: ' + dots(36)
      }</div>`
    },
    ttd(list) {
      const one = p =>
        cell(
          html`<div>${p?.r ?? ''}</div><div class="sm">${p?.s ?? ''}</div><div class="sg"></div>${
            blank(p?.n) ? html`<div>(${dots(46)})</div>` : html`<div><b><u>${p.n}</u></b></div>`
          }<div>${p?.j ?? ''}</div>`,
        )
      return html`<table class="ttd da">${tr((list || []).map(one))}</table>`
    },
    // rows: arrays of cells (values, or markup), or {cells, cls} for a row of its own
    // class (e.g. 'gh' a group row). o: n (the right-aligned columns), tot (one total
    // row: [label, …values] filling the last columns), tots (several), style.
    table(head, rows, o = {}) {
      const right = new Set(o.n || [])
      const num = i => (right.has(i) ? NUM : undefined)
      const th = head.map((h, i) => cell(h, { th: true, num: right.has(i) }))
      const body = (rows || []).map(r => {
        const cells = Array.isArray(r) ? r : r?.cells || []
        return tr(
          cells.map((c, i) => [c, num(i)]),
          !Array.isArray(r) && r?.cls ? { class: r.cls } : null,
        )
      })
      const total = ([label, ...values]) => {
        const span = Math.max(1, head.length - values.length)
        return tr([[label, { colspan: span, class: 'n' }], ...values.map((v, i) => [v, num(span + i)])], {
          class: 'tot',
        })
      }
      const tots = [...(o.tot ? [o.tot] : []), ...(o.tots || [])].map(total)
      const style = o.style ? html` style="${o.style}"` : ''
      return html`<table class="t da"${style}><thead>${tr(th)}</thead><tbody>${body}${tots}</tbody></table>`
    },
    empty: m => html`<div class="pg"><div class="emp">${m ?? ''}</div></div>`,
    curve: (D, W, w) => curveSvg(D, W, w),
  }
  return H
}
