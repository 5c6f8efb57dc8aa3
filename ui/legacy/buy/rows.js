// Purchase lines of the bill's material needs: [key, basic-price row, quantity].

import { hsdOf } from '../core/state.js'
import { typ } from '../core/calc.js'
import { num } from '../../shared/format.js'
import { unz } from '../price/auto.js'
import { SMKK } from '../cost/smkk.js'
import { buyKey } from './merge.js'
import { dec } from './numbers.js'

// The material codes of the needs, in their order, the safety cost left out.
const materialCodes = c => Object.keys(c.need).filter(k => k !== SMKK && typ(k) === 'B')

export function buyRows(c) {
  const out = [],
    groups = new Map()
  for (const code of materialCodes(c)) {
    const row = hsdOf(code) || null,
      q = c.need[code]
    const g = buyKey(code, row)
    if (!g) {
      out.push([code, row, q])
      continue
    }
    let grp = groups.get(g.key)
    if (!grp) {
      grp = { g, q: 0, cost: 0, m: [], at: out.length }
      groups.set(g.key, grp)
      out.push(null)
    }
    grp.q += q * g.f
    grp.cost += q * num(row.h)
    grp.m.push([code, row, q, q * g.f])
  }
  for (const grp of groups.values()) out[grp.at] = groupLine(grp)
  return out
}

function groupLine({ g, q, cost, m }) {
  if (g.kind === 'same' && m.length === 1) return [m[0][0], m[0][1], m[0][2]]
  const row = { k: g.key, n: g.name || m[0][1].n, s: g.unit, h: q ? cost / q : 0, m }
  return [g.key, row, q]
}

// "Gabungan: …" under a merged line's name, or '' when there is nothing to explain.
export function membersText(row) {
  const m = row && row.m
  if (!m || !m.length) return ''
  const u = unz(row.s)
  if (m.length < 2 && unz(m[0][1].s) === u) return ''
  return (
    'Gabungan: ' +
    m
      .map(
        ([code, r, q, cq]) =>
          code +
          ' ' +
          r.n +
          ' ' +
          dec(q, 2) +
          ' ' +
          r.s +
          (unz(r.s) !== u ? ' ≈ ' + dec(cq, 2) + ' ' + row.s : ''),
      )
      .join('; ')
  )
}
