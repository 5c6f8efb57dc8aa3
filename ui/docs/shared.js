// Pieces the templates share: contract rows and value, planned and realised
// progress, the critical-contract rule, the week of a date and the lenient
// number reader. No DOM here.

import { readNumber } from './text.js'

const n0 = x => {
  const v = Number(x)
  return Number.isFinite(v) ? v : 0
}

// The contract revision's rows when the snapshot names one that exists, else the
// current estimate.
export function contractRows(D) {
  const rev = D?.krev ? (D.revs || []).find(r => r.id === D.krev) : null
  if (rev)
    return {
      src: rev.n + (rev.note ? ' – ' + rev.note : ''),
      ppn: n0(rev.ppn),
      rows: (rev.d || []).map(d => ({
        id: d[0],
        k: d[1],
        u: d[2],
        s: d[3],
        v: n0(d[4]),
        hs: n0(d[5]),
        g: d[6],
      })),
    }
  return {
    src: 'RAB saat ini',
    ppn: n0(D?.ppn),
    rows: (D?.rows || []).map(r => ({ id: r.id, k: r.k, u: r.u, s: r.s, v: n0(r.v), hs: n0(r.hs), g: r.g })),
  }
}

export function contractValue(D) {
  const c = contractRows(D)
  let sum = 0
  for (const r of c.rows) sum += r.v * r.hs
  return sum * (1 + c.ppn / 100)
}

// A row's planned cumulative % at week w, from the schedule's plan of each of
// its weeks w0 … w1 (`pl`) that the estimator's monitoring tab shows: a signed
// minute must carry the figures of the estimator's own progress report.
export function plannedPct(row, w) {
  const pl = Array.isArray(row?.pl) ? row.pl : []
  const k = Math.floor(n0(w)) - n0(row?.w0)
  if (!pl.length || k < 0) return 0
  return n0(pl[Math.min(k, pl.length - 1)])
}

export function realisedPct(row, w) {
  const m = Array.isArray(row?.mon) ? row.mon : []
  if (!(w > 0) || !m.length) return 0
  return n0(m[Math.min(w, m.length) - 1])
}

export function progress(D, w) {
  const sub = n0(D?.sub) || 1
  const rows = (D?.rows || [])
    .filter(r => r.k)
    .map(r => ({ ...r, bo: (n0(r.j) / sub) * 100, pr: plannedPct(r, w), re: realisedPct(r, w) }))
  let P = 0,
    R = 0
  for (const r of rows) {
    P += (r.bo * r.pr) / 100
    R += (r.bo * r.re) / 100
  }
  const gs = (D?.gs || []).map(g => {
    const out = { n: g.n, no: g.no, bo: 0, p: 0, re: 0 }
    for (const r of rows)
      if (r.g === g.n) {
        out.bo += r.bo
        out.p += (r.bo * r.pr) / 100
        out.re += (r.bo * r.re) / 100
      }
    return out
  })
  return { rows, P, R, dev: R - P, gs }
}

export const critical = (dev, P) => dev < 0 && (P < 70 ? -dev > 10 : -dev > 5)

export function statusWords(dev, P) {
  if (Math.abs(dev) < 0.005) return 'sesuai rencana'
  if (dev > 0) return 'lebih cepat dari rencana'
  if (critical(dev, P)) return 'KONTRAK KRITIS'
  return 'terlambat dari rencana'
}

const dayNumber = iso => {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(iso ?? ''))
  return m ? Date.UTC(+m[1], +m[2] - 1, +m[3]) / 86400000 : null
}

// Days counted between calendar dates, so a daylight-saving change never
// shortens a week.
export function weekOf(D, iso) {
  const a = dayNumber(D?.plan?.t0),
    b = dayNumber(iso)
  if (a == null || b == null) return 0
  return Math.max(1, Math.floor((b - a) / 7) + 1)
}

// A decimal comma read as a point, nothing grouped: "12,5" is 12.5.
export const readNum = text => Number(String(text ?? '').replace(',', '.'))

export const r2 = x => Math.round(x * 100) / 100

// Groups in the order of their first row: [{n, rows}].
export function groupRows(rows, key = r => r.g) {
  const out = []
  for (const r of rows) {
    const n = key(r) ?? ''
    let g = out.find(x => x.n === n)
    if (!g) out.push((g = { n, rows: [] }))
    g.rows.push(r)
  }
  return out
}

// Two decimals, Indonesian marks. With `plus` the sign is always written and
// comes from the value itself, not from its rounding: a reduction too small
// for two decimals reads "-0,00", never "+0,00".
export function fix2(x, plus = false) {
  const x0 = Number(x) || 0
  const v = Math.abs(r2(x0))
  const t = v.toLocaleString('id-ID', { minimumFractionDigits: 2, maximumFractionDigits: 2 })
  if (x0 < 0 && (plus || v > 0)) return '-' + t
  return (plus ? '+' : '') + t
}

// A form's number field, read like the table editors read theirs; `blank` for
// an empty or unreadable text.
export function fieldNumber(text, blank = 0) {
  const v = readNumber(text)
  return v == null ? blank : v
}

// A percentage as the minutes print it: up to two decimals, Indonesian marks.
export const pctText = x => (r2(Number(x) || 0) + 0).toLocaleString('id-ID', { maximumFractionDigits: 2 })

export const lines = text =>
  String(text ?? '')
    .split(/\r?\n/)
    .map(x => x.trim())
    .filter(Boolean)
