// Writing a calculator's elements into a bill row: the elements with a result are stored
// on the row and each becomes one tagged volume line.

import { bsCalc, BST } from './rebar.js'
import { pmCalc, PMT } from './section.js'
import { bkCalc, BKT } from './formwork.js'
import { putTagged, asLine } from './tagged.js'

const named = (e, title, suffix) => (String(e.d || '').trim() || title) + suffix

export function bsSave(row, elements) {
  const kept = elements.map(e => [e, bsCalc(e).kg]).filter(([, kg]) => kg > 0)
  if (kept.length) row.bs = { rows: kept.map(([e]) => e) }
  else delete row.bs
  putTagged(
    row,
    'bs',
    kept.map(([e, kg]) => ({ d: named(e, BST[e.t], ' (pembesian)'), v: asLine(kg, 2) })),
  )
  return { ok: true }
}

export const PM_ONLY_NEG = 'Isi minimal satu elemen yang bernilai positif.'

export function pmSave(row, elements, u) {
  const kept = elements.map(e => [e, pmCalc(e).q]).filter(([, q]) => q !== 0)
  if (kept.some(([, q]) => q < 0) && !kept.some(([, q]) => q > 0)) return { err: PM_ONLY_NEG }
  if (kept.length) row.pm = { rows: kept.map(([e]) => e), u }
  else delete row.pm
  putTagged(
    row,
    'pm',
    kept.map(([e, q]) => ({
      d: named(e, PMT[e.t][0], ' (penampang)'),
      v: asLine(Math.abs(q), 4),
      k: q < 0 ? 1 : 0,
    })),
  )
  return { ok: true }
}

export function bkSave(row, elements) {
  const kept = elements.map(e => [e, bkCalc(e).area]).filter(([, a]) => a !== 0)
  if (kept.length) row.bk = { rows: kept.map(([e]) => e) }
  else delete row.bk
  putTagged(
    row,
    'bk',
    kept.map(([e, a]) => ({ d: named(e, BKT[e.t][0], ' (bekisting)'), v: asLine(a, 2) })),
  )
  return { ok: true }
}
