// Road condition from roughness (IRI) and quality-control payment factors.
// No DOM here.

import { fieldNum, isRecord, toNumber, typed } from '../shared/fields.js'

export const KONDISI_JALAN = [
  { n: 'Baik', h: 'Pemeliharaan rutin', mark: 'ok' },
  { n: 'Sedang', h: 'Pemeliharaan berkala (lapis tambah nonstruktural)', mark: '' },
  { n: 'Rusak ringan', h: 'Rehabilitasi (lapis tambah struktural, desain lendutan)', mark: 'warn' },
  { n: 'Rusak berat', h: 'Rekonstruksi', mark: 'bad' },
]

// Thickness rule: a tolerance in mm (asphalt), 'cm' or 'beton'; density rule.
export const LAPIS = {
  lfa: { n: 'Lapis Fondasi Agregat / Lapis Drainase (5.1)', t: 'cm', k: 'lfa' },
  berbutir: { n: 'Perkerasan Berbutir tanpa Penutup Aspal (5.2)', t: 'cm', k: 'lfa' },
  ctb: { n: 'Lapis Fondasi Agregat Semen CTB/CTSB (5.5)', t: 'cm', k: 'ctb' },
  beton: { n: 'Perkerasan Beton Semen (5.3)', t: 'beton', k: 'lentur' },
  acwc: { n: 'Laston Lapis Aus AC-WC (6.3)', t: 3, k: 'aspal' },
  acbc: { n: 'Laston Lapis Antara AC-BC (6.3)', t: 4, k: 'aspal' },
  acb: { n: 'Laston Lapis Fondasi AC-Base (6.3)', t: 5, k: 'aspal' },
  hrswc: { n: 'Lataston Lapis Aus HRS-WC (6.3)', t: 3, k: 'hrs' },
  hrsb: { n: 'Lataston Lapis Fondasi HRS-Base (6.3)', t: 3, k: 'hrs' },
  smat: { n: 'SMA Tipis (6.3)', t: 2, k: 'aspal' },
  sma: { n: 'SMA Halus/Kasar (6.3)', t: 3, k: 'aspal' },
}

export const IRI_LIMITS = [4, 8, 12]
export const DENSITY = 2.32

export function kondisiIRI(iri, limits = IRI_LIMITS) {
  const v = Number(iri)
  if (!Number.isFinite(v)) return 3
  if (v < limits[0]) return 0
  if (v < limits[1]) return 1
  if (v < limits[2]) return 2
  return 3
}

// Minimum non-structural overlay (mm) to bring the IRI to 3; null above 6,
// where the road needs a structural design.
export function overlayIRI(iri) {
  const v = Number(iri)
  if (!(v > 3)) return 0
  if (v <= 4) return 40
  if (v <= 6) return 40 + (v - 4) * 5
  return null
}

const steps = (x, table) => {
  for (const [limit, f] of table) if (x <= limit) return f
  return null
}

// k: thickness shortfall in mm → factor, or null (repair).
export function fTebal(jenis, shortfall) {
  const L = LAPIS[jenis]
  if (!L) return null
  const k = Math.max(0, Number(shortfall) || 0)
  if (L.t === 'beton')
    return steps(k, [
      [5, 1],
      [8, 0.8],
      [10, 0.72],
      [12.5, 0.68],
    ])
  if (L.t === 'cm')
    return steps(k / 10, [
      [1, 1],
      [2, 0.9],
      [3, 0.8],
    ])
  return steps(k / L.t, [
    [1, 1],
    [2, 0.75],
    [3, 0.55],
  ])
}

const atLeast = (p, table) => {
  for (const [limit, f] of table) if (p >= limit) return f
  return null
}

// p: density % (or flexural strength % for concrete), null when not entered.
export function fKepadatan(jenis, p, shortfallMpa = 0) {
  const L = LAPIS[jenis]
  if (!L) return null
  if (L.k === 'lentur') {
    if (p == null || p >= 100) return 1
    if (p < 90) return null
    // 0.04 less per 0.1 MPa, halves rounded up.
    const tenths = Math.floor((Number(shortfallMpa) || 0) * 10 + 0.5 + 1e-9)
    return Math.max(0, 1 - 0.04 * tenths)
  }
  if (p == null) return 1
  const T = {
    lfa: [
      [100, 1],
      [99, 0.9],
      [98, 0.8],
      [97, 0.7],
    ],
    ctb: [
      [98, 1],
      [97, 0.9],
      [96, 0.8],
      [95, 0.7],
    ],
    hrs: [
      [97, 1],
      [96, 0.9],
      [95, 0.8],
    ],
    aspal: [
      [98, 1],
      [97, 0.9],
      [96, 0.8],
    ],
  }[L.k]
  return atLeast(p, T)
}

const n0 = v => {
  const x = typeof v === 'number' ? v : fieldNum(v)
  return Number.isFinite(x) ? x : 0
}

// An empty density is one not entered (factor 1), never 0 %.
const density = v => (v == null || v === '' ? null : n0(v))

export function bayar(lot) {
  const ft = fTebal(lot.jenis, n0(lot.tr) - n0(lot.ta))
  const fk = fKepadatan(lot.jenis, density(lot.kp), n0(lot.kl))
  const ok = ft != null && fk != null
  const f = ok ? ft * fk : 0
  const nilai = n0(lot.v) * n0(lot.h)
  return { ft, fk, f, ok, nilai, dibayar: nilai * f, potong: ok ? nilai * (1 - f) : nilai }
}

// Whole metres: 1234.6 → 1+235.
export function staTxt(m) {
  const v = Math.round(Number(m) || 0)
  const k = Math.floor(v / 1000)
  return k + '+' + String(v - k * 1000).padStart(3, '0')
}

export function staNum(text) {
  const s = String(text ?? '').trim()
  const m = /^(\d+)\s*\+\s*(\d+(?:[.,]\d+)?)$/.exec(s)
  if (m) return Number(m[1]) * 1000 + Number(m[2].replace(',', '.'))
  return fieldNum(s)
}

// Numbers split at semicolons and blanks; unreadable parts dropped.
export const numList = text =>
  String(text ?? '')
    .split(/[;\s]+/)
    .map(fieldNum)
    .filter(Number.isFinite)

export function jalanRes(doc) {
  const limits = Array.isArray(doc.iriB) && doc.iriB.length >= 3 ? doc.iriB : IRI_LIMITS
  const bj = n0(doc.bj) > 0 ? n0(doc.bj) : DENSITY
  const rows = (doc.jl || []).map(seg => {
    const L = Math.max(0, n0(seg.b) - n0(seg.a))
    const w = n0(seg.w) > 0 ? n0(seg.w) : n0(doc.lebar) > 0 ? n0(doc.lebar) : 0
    const k = kondisiIRI(seg.iri, limits)
    const ov = k === 1 ? overlayIRI(seg.iri) : null
    const ton = ov ? ((L * w * ov) / 1000) * bj : 0
    return { seg, L, w, k, ov, area: L * w, ton }
  })
  const len = rows.reduce((t, r) => t + r.L, 0)
  const byClass = [0, 0, 0, 0]
  for (const r of rows) byClass[r.k] += r.L
  return {
    rows,
    len,
    byClass,
    mantap: len > 0 ? ((byClass[0] + byClass[1]) / len) * 100 : 0,
    ton: rows.reduce((t, r) => t + r.ton, 0),
    area: rows.filter(r => r.ov).reduce((t, r) => t + r.area, 0),
    bj,
  }
}

// Pasted survey lines: "STA awal; STA akhir; IRI; lebar" → segments.
export function parseSegments(text) {
  const out = []
  for (const line of String(text ?? '').split(/\r?\n/)) {
    const c = line.split(/[;\t]/).map(x => x.trim())
    if (c.length < 3) continue
    const a = staNum(c[0]),
      iri = fieldNum(c[2])
    if (!Number.isFinite(a) || !Number.isFinite(iri)) continue
    const b = staNum(c[1])
    const seg = { a, b: Number.isFinite(b) ? b : a, iri }
    const w = c.length > 3 ? fieldNum(c[3]) : NaN
    if (Number.isFinite(w)) seg.w = w
    out.push(seg)
  }
  return out
}

export const NIL_DEFAULTS = () => ({ jl: [], iriB: [4, 8, 12], bj: 2.32, lebar: 6, lot: [] })

const SEGMENT = { a: 'n', b: 'n', iri: 'n', w: 'n' }
const LOT = { nm: 't', jenis: 't', tr: 'n', ta: 'n', kl: 'n', v: 'n', h: 'n', rab: 't' }

// A lot's fields of their kinds; an empty density stays "not entered".
function lotOf(rec) {
  const lot = typed(rec, LOT)
  if ('kp' in lot && lot.kp != null && lot.kp !== '') lot.kp = toNumber(lot.kp)
  else if ('kp' in lot) lot.kp = ''
  return lot
}

// Top-level merge; unknown fields stay, the known ones are made their kinds.
export function mergeNil(stored) {
  const base = NIL_DEFAULTS()
  const d = { ...base, ...(isRecord(stored) ? stored : {}) }
  d.jl = Array.isArray(d.jl) ? d.jl.filter(isRecord).map(seg => typed(seg, SEGMENT)) : []
  d.lot = Array.isArray(d.lot) ? d.lot.filter(isRecord).map(lotOf) : []
  const limits = Array.isArray(d.iriB) ? d.iriB.map(v => toNumber(v, NaN)) : []
  d.iriB = limits.length >= 3 && limits.every(Number.isFinite) ? limits : base.iriB
  d.bj = toNumber(d.bj, base.bj)
  d.lebar = toNumber(d.lebar, base.lebar)
  return d
}

// A displayed figure ("Rp 67.500.000", "0,675", "12,5%") as its number, or null.
export function shownNumber(text) {
  const s = String(text ?? '').trim()
  if (!/\d/.test(s) || !/^(?:Rp\s?)?-?[\d.]+(?:,\d+)?%?$/.test(s)) return null
  const v = fieldNum(s.replace(/%$/, ''))
  return Number.isFinite(v) ? v : null
}

// A sheet name from a heading: no \ / ? * [ ] :, at most 28 characters, and
// one already used cut to 25 with its number after it.
export function sheetName(title, n, used) {
  let name = String(title || 'Tabel ' + n)
    .replace(/[\\/?*[\]:]/g, ' ')
    .slice(0, 28)
  if (used.has(name)) name = name.slice(0, 25) + ' ' + n
  used.add(name)
  return name
}
