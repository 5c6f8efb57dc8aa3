// Which purchase line a material joins: the same goods under several basic-price codes are
// bought as one line.

import { unz } from '../price/auto.js'
import { bulkOf, isCement, isTieWire } from './options.js'

// The name two codes of the same goods share.
export const normName = name =>
  String(name ?? '')
    .toLowerCase()
    .replace(/’/g, "'")
    .replace(/\(pc\)|\*+\)|dia\.|uk\.|cm/g, '')
    .replace(/[^a-z0-9"'≥<>]/g, '')

// → {key, name, unit, f factor to the line unit, kind 'bulk' | 'pack' | 'same'}, or null for a
// material that is never merged: a custom one, or a code without a basic-price row.
export function buyKey(code, row) {
  if (!row || String(code).startsWith('Kost-')) return null
  const name = row.n || '',
    u = unz(row.s)
  const bulk = bulkOf(name)
  if (bulk && (u === 'm3' || u === 'kg'))
    return { key: 'G:' + bulk[0], name: bulk[0], unit: 'm³', f: u === 'kg' ? 1 / bulk[1] : 1, kind: 'bulk' }
  if (u === 'kg' && isCement(name)) return pack('Semen Portland (PC)')
  if (u === 'kg' && isTieWire(name)) return pack('Kawat beton (bendrat)')
  return { key: 'G:' + normName(name) + '|' + u, name: '', unit: row.s || '', f: 1, kind: 'same' }
}

const pack = name => ({ key: 'G:' + name, name, unit: 'kg', f: 1, kind: 'pack' })
