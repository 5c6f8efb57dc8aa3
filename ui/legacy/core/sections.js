// Work sections of the bill and the volume of a row from its detail lines.

import { S, ahspOf } from './state.js'
import { num, numID, fmtIn, roundDp } from '../../shared/format.js'
import { nz } from './search.js'

export const BAGS = [
  'Divisi 1 – Umum',
  'Pekerjaan Penerapan SMKK',
  'Divisi 2 – Drainase',
  'Divisi 3 – Pekerjaan Tanah dan Geosintetik',
  'Divisi 4 – Pekerjaan Preventif',
  'Divisi 5 – Perkerasan Berbutir dan Perkerasan Beton Semen',
  'Divisi 6 – Perkerasan Aspal',
  'Divisi 7 – Struktur',
  'Divisi 7 – Struktur Bawah Jembatan',
  'Divisi 7 – Struktur Atas Jembatan',
  'Divisi 8 – Rehabilitasi Jembatan',
  'Divisi 9 – Pekerjaan Harian',
  'Divisi 9 – Perlengkapan Jalan dan Keselamatan',
  'Divisi 10 – Pemeliharaan Rutin Jalan',
  'Divisi 10 – Pemeliharaan Rutin Jembatan',
  'Pekerjaan Lain-lain',
]

let bagSeq = 0

export function newBag(name) {
  const id = 'b' + Date.now().toString(36) + bagSeq++
  S.bag.push({ id, n: name })
  return id
}

export const lastBag = () => (S.bag.length ? S.bag[S.bag.length - 1].id : undefined)

// Stable: rows keep their order within a section; unknown sections go last.
export function sortRab() {
  const pos = new Map()
  S.bag.forEach((b, i) => {
    if (!pos.has(b.id)) pos.set(b.id, i)
  })
  const at = r => pos.get(r.b) ?? Infinity
  S.rab.sort((x, y) => at(x) - at(y))
}

// Every row in an existing section, at least one section, rows in section order.
export function normBag() {
  if (!Array.isArray(S.bag)) S.bag = []
  if (!Array.isArray(S.rab)) S.rab = []
  const ids = new Set(S.bag.map(b => b.id))
  const byName = new Map()
  for (const b of S.bag) byName.set(b.n, b.id) // the last of a name wins
  for (const r of S.rab) {
    if (!ids.has(r.b)) {
      const name = String(r.g || '').trim() || String(ahspOf(r.a)?.d || '').trim() || 'Pekerjaan Lain-lain'
      let id = byName.get(name)
      if (!id) {
        id = newBag(name)
        ids.add(id)
        byName.set(name, id)
      }
      r.b = id
    }
    delete r.g
  }
  if (!S.bag.length) newBag('Pekerjaan Persiapan')
  sortRab()
}

// Detail lines.

export const BVF = ['n', 'p', 'l', 't']

export const filled = v => v != null && String(v).trim() !== ''

export const bvRow = () => ({ d: '', n: '', p: '', l: '', t: '', v: '', k: 0 })

export function bvLine(line) {
  const sign = +line.k ? -1 : 1
  if (filled(line.v)) return numID(line.v) * sign
  let prod = 1,
    any = false
  for (const f of BVF)
    if (filled(line[f])) {
      prod *= numID(line[f])
      any = true
    }
  return any ? prod * sign : 0
}

export const bvSum = row => (row.bv || []).reduce((s, l) => s + bvLine(l), 0)

export function recalc(row) {
  if (row.vm === 'r') row.v = roundDp(bvSum(row), 4)
}

// A stored "12.5" is shown as "12,5" in its field.
export const bvShow = v => (/^\d+\.\d+$/.test(String(v ?? '')) ? String(v).replace('.', ',') : (v ?? ''))

const lineFilled = l => filled(l.d) || BVF.some(f => filled(l[f])) || filled(l.v)

// "Rincian perhitungan" (mode "r") or "Input langsung" (mode "").
export function setMode(row, mode) {
  if (mode === 'r') {
    if (row.vm === 'r') return
    row.vm = 'r'
    if (!row.bv || !row.bv.length) {
      const v = num(row.v)
      row.bv = [v ? { ...bvRow(), d: row.vs || 'Volume awal', v: fmtIn(v) } : bvRow()]
    }
    recalc(row)
  } else {
    delete row.vm
  }
}

const HINTS = {
  m3: 'Untuk m3: isi Panjang × Lebar × Tebal padat, atau pakai Hitung penampang (metode STA / lapisan).',
  m2: 'Untuk m2: isi Panjang × Lebar.',
  ton: 'Untuk ton campuran beraspal: Panjang × Lebar × (tebal × berat isi), atau Hitung penampang → Lapisan beraspal.',
  liter: 'Untuk liter: Panjang × Lebar × takaran (l/m²).',
  m: "Untuk m': isi Panjang saja (tiang: Jumlah tiang × panjang).",
  jam: 'Untuk jam: Jumlah unit × hari × jam per hari.',
  kg: 'Untuk kg aspal: ton campuran × kadar aspal × 1.000; baja tulangan: pakai Hitung pembesian.',
  other: 'Untuk satuan buah/unit cukup isi Jumlah.',
}

export function volHint(unit) {
  const u = nz(unit)
  if (u === 'm3' || u === 'm2' || u === 'ton' || u === 'kg') return HINTS[u]
  if (u === 'liter' || u === 'ltr' || u === 'l') return HINTS.liter
  if (u === 'm' || u === "m'" || u === 'm’') return HINTS.m
  if (u.startsWith('jam')) return HINTS.jam
  return HINTS.other
}

// Paste import: a table from a spreadsheet or a 3D program's quantity schedule.

export function splitRows(text) {
  const lines = String(text ?? '')
    .replace(/\r/g, '')
    .split('\n')
    .filter(l => l.trim())
  const sep = lines.some(l => l.includes('\t')) ? '\t' : lines.some(l => l.includes(';')) ? ';' : ','
  return lines.map(line => {
    const cells = []
    let cur = '',
      quoted = false
    for (const ch of line) {
      if (ch === '"') quoted = !quoted
      else if (ch === sep && !quoted) {
        cells.push(cur.trim())
        cur = ''
      } else cur += ch
    }
    cells.push(cur.trim())
    return cells
  })
}

// "3,24 m²" is a number with a short unit; "3,24 m3" is not.
export const isNumCell = t => /^\s*-?\d[\d.,]*\s*[^\d\s]{0,4}\s*$/.test(String(t ?? ''))

// Column guess: {vol, desc (-1 when none), heads}.
export function pasteCols(rows) {
  const width = Math.max(0, ...rows.map(r => r.length))
  const counts = Array(width).fill(0)
  for (const r of rows)
    r.forEach((c, i) => {
      if (isNumCell(c)) counts[i]++
    })
  let vol = width - 1
  for (let i = width - 1; i >= 0; i--) if (counts[i] > counts[vol]) vol = i
  const text = c => c && !isNumCell(c)
  let desc = -1
  for (let i = 0; i < width && desc < 0; i++) if (i !== vol && rows.some(r => text(r[i]))) desc = i
  const head = desc < 0 ? null : rows.find(r => text(r[desc]))
  return { vol, desc, heads: head || [] }
}

export function pastePick(rows, desc, vol) {
  return rows
    .map(r => ({ d: desc >= 0 ? r[desc] || '' : '', c: r[vol] || '' }))
    .filter(x => isNumCell(x.c) && !/total|jumlah/i.test(x.d))
}

// Adds picked lines to a row as direct line volumes: {n} or {err}.
export function pasteApply(row, picked, replace) {
  if (!picked.length) return { err: 'Belum ada baris volume untuk ditambahkan.' }
  const lines = picked.map(p => ({ ...bvRow(), d: p.d.trim(), v: fmtIn(num(p.c)) }))
  row.bv = replace ? lines : [...(row.bv || []).filter(lineFilled), ...lines]
  row.vm = 'r'
  recalc(row)
  return { n: lines.length, msg: lines.length + ' baris volume ditambahkan.' }
}
