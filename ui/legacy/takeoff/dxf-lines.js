// Turning picked DXF layers into volume lines of a bill row.

import { fmtIn, numID, roundDp, fq } from '../../shared/format.js'
import { bvRow, filled, recalc, setMode } from '../core/sections.js'
import { unz } from '../price/auto.js'

// Measure of a layer in metres (or a count) for the unit factor f (m per drawing unit).
export function dxfValue(L, m, f) {
  if (m === 'len') return L.len * f
  if (m === 'area') return L.area * f * f
  if (m === 'cnt') return L.cnt
  if (m.startsWith('b:')) return L.blk[m.slice(2)] || 0
  return 0
}

export const dxfMeasureName = m =>
  m === 'len'
    ? 'panjang'
    : m === 'area'
      ? 'luas tertutup'
      : m === 'cnt'
        ? 'jumlah objek'
        : 'jumlah blok ' + m.slice(2)

export const dxfDefault = (L, unit) => {
  const u = unz(unit)
  return L.area > 0 && (u.includes('m2') || u.includes('m²')) ? 'area' : 'len'
}

// picks: Map name → {m, f}; layers in their order. → number of lines added.
export function dxfApply(row, layers, picks, f) {
  const lines = []
  for (const L of layers) {
    const p = picks.get(L.n)
    if (!p) continue
    const v = roundDp(dxfValue(L, p.m, f), 4)
    const k = numID(p.f)
    const line = { ...bvRow(), d: 'DXF layer ' + L.n + ' – ' + dxfMeasureName(p.m) }
    const extra = filled(p.f) && k !== 1 ? fmtIn(k) : ''
    if (p.m === 'cnt' || p.m.startsWith('b:')) {
      line.n = String(v)
      line.p = extra
    } else {
      line.p = fmtIn(v)
      line.l = extra
    }
    lines.push(line)
  }
  if (row.vm !== 'r') setMode(row, 'r')
  const anyFilled = l => filled(l.d) || ['n', 'p', 'l', 't', 'v'].some(x => filled(l[x]))
  row.bv = (row.bv || []).filter(anyFilled).concat(lines)
  recalc(row)
  return lines.length
}

export const dxfResult = (L, p, f) => fq(roundDp(dxfValue(L, p.m, f) * (numID(p.f) || 1), 3))
