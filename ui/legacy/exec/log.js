// Daily field reports: ids, the report period, material balance and the planned crew of a
// day. Pure: reports, settings, the bill and its plan are passed in.

import { num } from '../../shared/format.js'
import { todayIso, isoAdd, fromIso, toIso } from './dates.js'
import { ownOf, ownSet } from '../core/own.js'

export const CUACA = ['Cerah', 'Berawan', 'Hujan ringan', 'Hujan lebat']
export const TKL0 = ['Mandor', 'Tukang', 'Operator alat berat', 'Pembantu operator', 'Sopir', 'Pekerja']

const b36 = () => Math.floor(Math.random() * 36).toString(36)
export const newLogId = (now = Date.now()) => 'g' + now.toString(36)
export const newFotoId = (now = Date.now()) => 'f' + now.toString(36) + b36() + b36() + b36() + b36()

export const logSort = log => [...(log || [])].sort((a, b) => (a.d < b.d ? 1 : a.d > b.d ? -1 : 0))

// [from, to] of the report period.
export function lhRange(set, log, today = todayIso()) {
  const newest = logSort(log)[0]
  const to = fromIso(set.lhb) ? set.lhb : newest && fromIso(newest.d) ? newest.d : today
  const from = fromIso(set.lha) ? set.lha : isoAdd(to, -6)
  return from > to ? [to, from] : [from, to]
}

// A saved report dated outside the period moves the period to end on it.
export function periodAfterSave(set, log, d, today) {
  const [from, to] = lhRange(set, log, today)
  if (d >= from && d <= to) return false
  set.lhb = d
  delete set.lha
  return true
}

export const persons = r => Object.values(r.tk || {}).reduce((s, n) => s + (num(n) > 0 ? num(n) : 0), 0)
export const rainy = r => /hujan/i.test(r.cu || '')

export const logFotoIds = log => [
  ...new Set((log || []).flatMap(r => (r.f || []).map(f => f.id)).filter(Boolean)),
]

const amount = v => (v === '' || v == null ? 0 : num(v))

// item(code) → basic-price row; need {code: quantity of the bill}.
export function matBal(log, from, to, item, need) {
  const by = new Map()
  for (const r of log || []) {
    if (!(r.d <= to)) continue
    const inPeriod = r.d >= from
    for (const m of r.m || []) {
      if (!m.k) continue
      let b = by.get(m.k)
      if (!b) by.set(m.k, (b = { k: m.k, ci: 0, cu: 0, pi: 0, pu: 0 }))
      const i = amount(m.i),
        u = amount(m.u)
      b.ci += i
      b.cu += u
      if (inPeriod) {
        b.pi += i
        b.pu += u
      }
    }
  }
  return [...by.values()]
    .filter(b => b.ci || b.cu || b.pi || b.pu)
    .map(b => {
      const h = item(b.k)
      return { ...b, n: h ? h.n : b.k, s: h ? h.s || '' : '', need: num(need?.[b.k]), st: b.ci - b.cu }
    })
    .sort((x, y) => String(x.n).localeCompare(String(y.n), 'id'))
}

// The plan's labour of the work day on that date: {tk {name: persons}, work [items]} or null.
export function planCrew(P, iso) {
  if (!P || !P.cal || !P.T) return null
  let day = 0
  for (let d = 1; d <= P.T; d++)
    if (toIso(P.dt(d)) === iso) {
      day = d
      break
    }
  if (!day) return null
  const tk = {}
  for (const id of Object.keys(P.res || {})) {
    const r = P.res[id]
    const n = r.t === 'A' ? Math.round(num(r.day?.[day])) : 0
    if (n > 0) ownSet(tk, r.n, (ownOf(tk, r.n) || 0) + n)
  }
  if (!Object.keys(tk).length) return null
  const work = (P.it || []).filter(x => x.A && x.s && x.s <= day && day <= x.e)
  return { tk, work }
}

// Labour names of the form: the usual ones, then the plan's, then the report's own.
export function labourNames(P, report) {
  const out = [...TKL0]
  for (const r of Object.values(P?.res || {})) if (r.t === 'A' && !out.includes(r.n)) out.push(r.n)
  for (const n of Object.keys(report?.tk || {})) if (!out.includes(n)) out.push(n)
  return out
}

// Movements with neither amount above 0 are dropped on save.
export const keptMoves = m => (m || []).filter(x => amount(x.i) > 0 || amount(x.u) > 0)
