// What both breakdowns read off the estimate: the other work's amount, the schedule's
// months, weeks and peak labour, and the location factor. Rows are [group, text, unit,
// volume, price]; a text cell counts when it holds a number.

import { S, newRowId } from '../core/state.js'
import { calc } from '../core/calc.js'
import { num } from '../../shared/format.js'
import { newBag, sortRab } from '../core/sections.js'
import { gcat } from '../plan/plan.js'
import { planOf } from '../sched/plan-memo.js'
import { up } from '../plan/round.js'
import { locIkk, rnd } from '../price/auto.js'

// M = max(1, ⌈calendar days ÷ 30⌉).
export const months = kal => Math.max(1, up(kal / 30))

export function basis(own) {
  const c = calc()
  const P = planOf(c)
  let other = 0
  for (const row of c.rows) if (row.r.a !== own) other += row.j
  return {
    c,
    P,
    other,
    M: months(P ? P.kal : 0),
    W: P ? P.W : 1,
    peak: P ? Math.max(0, ...P.wkTk) : 0,
    k: locIkk() / 100,
  }
}

// A default price at index 100, at the location.
export const atLoc = (p, k) => rnd(p * k)

// Σ amounts of the bill rows whose analysis is not `own`.
export const otherWork = own => calc().rows.reduce((s, row) => s + (row.r.a === own ? 0 : row.j), 0)

const P2 = new Intl.NumberFormat('id-ID', { minimumFractionDigits: 2, maximumFractionDigits: 2 })

// A share of the other work, "2,35"; none when there is no other work to divide by.
export const shareOf = (total, other) => (other > 0 ? P2.format((total / other) * 100) : '')

export const amount = row => num(row[3]) * num(row[4])

export const sumRows = rows => (rows || []).reduce((s, row) => s + amount(row), 0)

// The groups that print: each with its rows of positive volume.
export function printed(rows, names) {
  return names
    .map((n, g) => ({ g, n, rows: (rows || []).filter(r => r[0] === g && num(r[3]) > 0) }))
    .filter(x => x.rows.length)
}

// The dialogs' "+ baris": an empty row after the group's last one, or at the end.
export function addRowTo(rows, g) {
  let at = -1
  rows.forEach((r, i) => {
    if (r[0] === g) at = i
  })
  const row = [g, '', 'ls', 1, 0]
  if (at < 0) rows.push(row)
  else rows.splice(at + 1, 0, row)
  return rows
}

export const keepFilled = rows => rows.filter(r => String(r[1] ?? '').trim() !== '')

export const NEGATIVE = 'Volume dan harga tidak boleh negatif.'

export const negative = rows => rows.some(r => num(r[3]) < 0 || num(r[4]) < 0)

// The first preparation section, or a new one named `name` in front of the others.
export function prepBag(name) {
  const b = (S.bag || []).find(x => gcat(x.n) === 'persiapan')
  if (b) return b.id
  newBag(name)
  S.bag.unshift(S.bag.pop())
  return S.bag[0].id
}

// Adds a row of analysis `code` in the preparation section unless the bill has one.
export function ensureRow(code, bagName, desc) {
  if (!Array.isArray(S.rab)) S.rab = []
  if (S.rab.some(r => r.a === code)) return
  if (!Array.isArray(S.bag)) S.bag = []
  const b = prepBag(bagName)
  S.rab.push({ id: newRowId(), a: code, v: 1, b, u: desc })
  sortRab()
}
