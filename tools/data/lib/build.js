// Building DB, IKK and ACU from the source tables of tools/data (shared by the generators
// and the data tests). Everything here is deterministic: table order in, same bytes out.

import { fileURLToPath } from 'node:url'
import { dirname, join } from 'node:path'
import { readTsv, parseParams } from './tsv.js'
import { componentsOf } from './recipes.js'
import { priceOf, sewaCalc } from './prices.js'

export const DATA_DIR = join(dirname(fileURLToPath(import.meta.url)), '..')
export const DB_VERSION = 'JT-2026.2'

export const NOTES = {
  lump: 'Pekerjaan lump sum/harga paket: isi harga sesuai penawaran atau HPS.',
  oh15: 'Contoh lampiran memakai overhead & profit 15%.',
  koreksi:
    'Koreksi: volume beton dan berat baja tulangan dihitung dari luas penampang tiang (π × D² ÷ 4), bukan dari diameter luar casing.',
}

export function loadTables(dir = DATA_DIR) {
  return {
    sections: readTsv(join(dir, 'sections.tsv')),
    items: readTsv(join(dir, 'basic-items.tsv')),
    equipment: readTsv(join(dir, 'equipment.tsv')),
    analyses: readTsv(join(dir, 'analyses.tsv')),
    provinces: readTsv(join(dir, 'provinces.tsv')),
    ikk: readTsv(join(dir, 'ikk.tsv')),
    acu: readTsv(join(dir, 'acu-patterns.tsv')),
    named: readTsv(join(dir, 'named-codes.tsv')),
  }
}

// ---------------------------------------------------------------------------- DB
export function buildDB(t) {
  const d = t.sections.map(s => `Divisi ${s.div} ${s.division} · ${s.sub} ${s.subsection}`)
  const secIndex = new Map(t.sections.map((s, i) => [s.sub, i]))
  const h = t.items.map(r => [r.code, r.name, r.unit, r.type])
  const hIndex = new Map(h.map((x, i) => [x[0], i]))
  if (hIndex.size !== h.length) throw new Error('basic-items.tsv: duplicate codes')
  const a = []
  for (const row of t.analyses) {
    const si = secIndex.get(row.section)
    if (si === undefined) throw new Error(`analyses.tsv line ${row._line}: unknown section ${row.section}`)
    const note = row.note ? NOTES[row.note] : ''
    if (note === undefined) throw new Error(`analyses.tsv line ${row._line}: unknown note ${row.note}`)
    const comps = componentsOf(row, parseParams(row.params)).map(([k, q]) => {
      const i = hIndex.get(k)
      if (i === undefined) throw new Error(`analyses.tsv line ${row._line} (${row.code}): no basic item ${k}`)
      return [i, q]
    })
    const seen = new Set()
    for (const [i] of comps) {
      if (seen.has(i))
        throw new Error(`analyses.tsv line ${row._line} (${row.code}): component ${h[i][0]} twice`)
      seen.add(i)
    }
    a.push([row.code, row.name, row.unit, si, note, comps, 0, Number(row.w), row.recipe === 'lump' ? 4 : 0])
  }
  return { v: DB_VERSION, h, d, a }
}

// ---------------------------------------------------------------------------- prices
// Reference price of every basic item that has one (code -> rupiah), following basic-items.tsv.
export function buildPrices(t, DB) {
  const eq = new Map(t.equipment.map(r => [r.code, r]))
  const equipment = code => {
    const r = eq.get(code)
    if (!r) throw new Error('equipment.tsv: no parameters for ' + code)
    const n = k => Number(r[k])
    return {
      B: n('B'),
      A: n('A'),
      W: n('W'),
      Pw: n('Pw'),
      fh: n('fh'),
      fi: n('fi'),
      fj: n('fj'),
      fk: n('fk'),
      nm: n('nm'),
    }
  }
  const prices = new Map()
  const pending = []
  for (const r of t.items) {
    if (r.price.startsWith('@xa(')) {
      pending.push(r)
      continue
    }
    const p = priceOf(r.price, { equipment })
    if (p != null) prices.set(r.code, p)
  }
  // Finished-work items: the unit price of the analysis they name, from the reference prices
  // of its components, with 10 % overhead and profit, rounded like an automatic price.
  const byCode = new Map(DB.a.map(x => [x[0], x]))
  for (const r of pending) {
    const code = /^@xa\((.*)\)$/.exec(r.price)[1]
    const x = byCode.get(code)
    if (!x) throw new Error(`basic-items.tsv: ${r.code} names unknown analysis ${code}`)
    let base = 0
    for (const [i, q] of x[5]) {
      const p = prices.get(DB.h[i][0])
      if (p == null) throw new Error(`${r.code}: component ${DB.h[i][0]} of ${code} has no price`)
      base += q * p
    }
    prices.set(r.code, rnd(base * 1.1))
  }
  return prices
}

// Rounding of automatic prices (as the estimator rounds them): whole rupiah below 1000, else to 100.
export function rnd(x) {
  return x < 1000 ? Math.floor(x + 0.5 + 1e-9) : Math.floor(x / 100 + 0.5 + 1e-9) * 100
}

export { sewaCalc }

// ---------------------------------------------------------------------------- ACU
export const ALB_ROW = ['Alat bantu (nilai rupiah langsung)', 'Rp', 1, null, ['ALB']]

export function buildACU(t, DB, prices) {
  const rows = []
  for (const [code, name, unit] of DB.h) {
    if (code === 'ALB') continue
    if (!prices.has(code)) continue // lump-sum placeholders priced by the user
    rows.push([`${name} (${code})`, unit, Math.round(prices.get(code)), null, [code]])
  }
  rows.push(ALB_ROW)
  for (const r of t.acu) rows.push([r.description, r.unit, Number(r.price), r.pattern, null])
  return rows
}

// ---------------------------------------------------------------------------- IKK
// Index of a regency or city without a figure in ikk.tsv: the province's base index times
// (1 + spread × h), h a fixed pseudo-random number in [-1, 1] made from the name (FNV-1a),
// cities 4 % below regencies, kept inside (76.68, 361.36) and rounded to 2 decimals.
export function fnv(text) {
  let x = 0x811c9dc5
  for (const ch of Buffer.from(text, 'utf8')) {
    x ^= ch
    x = Math.imul(x, 0x01000193) >>> 0
  }
  return x
}

export function ikkEstimate(name, base, spread) {
  const h = (fnv(name) / 0xffffffff) * 2 - 1
  const city = name.startsWith('Kota ') ? 0.96 : 1
  const v = base * city * (1 + spread * h)
  return Math.round(Math.min(355, Math.max(78, v)) * 100) / 100
}

export function buildIKK(t) {
  const prov = new Map(t.provinces.map(p => [p.province, p]))
  const out = []
  for (const p of t.provinces) out.push([p.province, []])
  const idx = new Map(out.map((p, i) => [p[0], i]))
  for (const r of t.ikk) {
    const p = prov.get(r.province)
    if (!p) throw new Error(`ikk.tsv line ${r._line}: unknown province ${r.province}`)
    const v = r.index !== '' ? Number(r.index) : ikkEstimate(r.name, Number(p.base), Number(p.spread))
    out[idx.get(r.province)][1].push([r.name, v])
  }
  return out
}
