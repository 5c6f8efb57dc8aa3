// The two CSV files of the price build-up: analyses (one line per component) and basic
// prices. Rows come split by `parseCSV`; what is written here reads back unchanged.

import { S, hsdOf, buildHM } from '../core/state.js'
import { num, rpNum, roundDp } from '../../shared/format.js'
import { setSa } from '../core/calc.js'
import { csvCell } from '../core/csv.js'

const hasDigit = t => /\d/.test(t ?? '')

// The export's guard against spreadsheet formulas comes off again on import.
const text = t => {
  const s = String(t ?? '').trim()
  return /^'[=+\-@\t\r]/.test(s) ? s.slice(1) : s
}

// Every text field quoted, so a unit like "m3, padat" never shifts the columns.
const quoted = t => {
  const c = csvCell(String(t ?? ''))
  return c.startsWith('"') ? c : '"' + c + '"'
}

// → {n analyses imported, missing component codes without a basic item}; the caller saves when n > 0.
export function importAhsp(rows) {
  const lines = rows[0] && !hasDigit(rows[0][4]) ? rows.slice(1) : rows
  const got = new Map(),
    missing = []
  for (const f of lines) {
    if (f.length < 5) continue
    const k = text(f[0])
    if (!k) continue
    let a = got.get(k)
    if (!a) {
      a = { k, n: text(f[1]), s: text(f[2]), d: text(f[5]), u: 1, c: [] }
      got.set(k, a)
    }
    const ck = text(f[3])
    if (!ck) continue
    a.c.push({ k: ck, q: num(f[4]) })
    if (!hsdOf(ck) && !missing.includes(ck)) missing.push(ck)
  }
  for (const a of got.values()) {
    const at = S.ahsp.findIndex(x => x.k === a.k)
    if (at >= 0) S.ahsp[at] = a
    else S.ahsp.push(a)
  }
  return { n: got.size, missing }
}

export function ahspToast({ n, missing }) {
  let t = n + ' AHSP diimpor.'
  if (missing.length) t += '\nKomponen belum ada harganya: ' + missing.slice(0, 15).join(', ')
  return t
}

// → number of prices imported (the caller saves when above 0). A line whose price has no
// digit is skipped: it would overwrite a price with 0.
export function importPrices(rows, file) {
  const lines = rows[0] && !hasDigit(rows[0][3]) ? rows.slice(1) : rows
  const origin = 'Impor daftar harga (CSV)' + (file ? ': ' + file : '')
  let n = 0
  for (const f of lines) {
    if (f.length < 4 || !hasDigit(f[3])) continue
    const k = text(f[0])
    if (!k) continue
    const item = { k, n: text(f[1]), s: text(f[2]), h: rpNum(f[3]) }
    const row = S.hsd.find(r => r.k === k)
    if (row) {
      Object.assign(row, item)
      delete row.a
    } else S.hsd.push(item)
    setSa(k, origin)
    n++
  }
  if (n) buildHM()
  return n
}

// "harga-dasar.csv": prices to 2 decimals, so the rupiah reader takes them back exactly.
export function pricesCsv() {
  const lines = ['kode,uraian,satuan,harga']
  for (const r of S.hsd || [])
    lines.push([quoted(r.k), quoted(r.n), quoted(r.s), String(roundDp(num(r.h), 2))].join(','))
  return lines.join('\n')
}

export const AHSP_TEMPLATE = [
  'kode_ahsp,uraian,satuan,kode_komponen,koefisien,divisi',
  'AM.01,Galian biasa dengan excavator (produktivitas lapangan),m3,L01,0.03,Divisi 3 Pekerjaan Tanah',
  'AM.01,Galian biasa dengan excavator (produktivitas lapangan),m3,L03,0.015,Divisi 3 Pekerjaan Tanah',
  'AM.01,Galian biasa dengan excavator (produktivitas lapangan),m3,E10,0.015,Divisi 3 Pekerjaan Tanah',
].join('\n')
