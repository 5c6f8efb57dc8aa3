// Progress monitoring: cumulative realisation per bill row and week against the plan.
// Pure: the record `mon` ({week: {row id: %}}), the bill and its plan are passed in.

import { num } from '../../shared/format.js'

export function monLast(mon) {
  let w = 0
  for (const k of Object.keys(mon || {})) if (+k > w) w = +k
  return w
}

// Monitored weeks ascending with their records.
const weeksOf = mon =>
  Object.keys(mon || {})
    .map(k => [+k, mon[k]])
    .filter(([w]) => w > 0)
    .sort((x, y) => x[0] - y[0])

// The value of the latest monitored week ≤ week that has an entry for the row; 0 when none.
export function monPct(mon, id, week) {
  let pct = 0
  for (const [w, rec] of weeksOf(mon)) {
    if (w > week) break
    if (rec && Object.hasOwn(rec, id)) pct = num(rec[id])
  }
  return pct
}

// The last work day of every week 1 … W (0 when a week has none), so the plan of an item up
// to a week is one subtraction instead of a walk over its days.
export function weekEnds(P) {
  const W = Math.max(1, P?.W || 1)
  const end = new Int32Array(W + 2)
  for (let d = 1; d <= (P?.T || 0); d++) {
    const w = Math.min(W, P.wof(d))
    end[w] = d
  }
  for (let w = 1; w <= W + 1; w++) if (end[w] < end[w - 1]) end[w] = end[w - 1]
  return end
}

// Planned % of an item up to the end of the week.
export function planPct(item, week, P, ends = weekEnds(P)) {
  if (!item || !item.D || !item.s) return 0
  const last = ends[Math.min(Math.max(0, week), ends.length - 1)]
  const days = Math.min(item.e, last) - item.s + 1
  return days > 0 ? Math.min(100, (days / item.D) * 100) : 0
}

// Weighted cumulative realisation of every week 1 … monLast, with the realisation of every
// row at `week`. One pass over the weeks: the carried value of a row changes only where a
// week records it, so the sum is kept up to date instead of recomputed. Rows are looked up
// by their ids in order (a plain property read), never by walking each week's keys.
export function realRun(mon, ids, weights, week = 0) {
  const n = ids.length
  const cur = new Float64Array(n)
  const at = new Float64Array(n)
  const real = []
  let sum = 0,
    w0 = 1,
    took = false
  for (const [w, rec] of weeksOf(mon)) {
    if (!took && w > week) {
      at.set(cur)
      took = true
    }
    for (; w0 < w; w0++) real.push(sum)
    if (rec)
      for (let i = 0; i < n; i++) {
        const v = rec[ids[i]]
        // Absent, or a name the record inherits: not an entry.
        if (typeof v !== 'number' && typeof v !== 'string') continue
        const x = num(v)
        sum += (weights[i] * (x - cur[i])) / 100
        cur[i] = x
      }
    real.push(sum)
    w0 = w + 1
  }
  if (!took) at.set(cur)
  return { real, at }
}

// The weekly series alone, for a map of row id → weight %.
export function realSeries(mon, weight) {
  const ids = [...weight.keys()]
  return realRun(
    mon,
    ids,
    Float64Array.from(ids, id => weight.get(id)),
  ).real
}

export function monData(c, P, week, mon) {
  const ends = weekEnds(P)
  const items = (P?.it || []).filter(x => x.A)
  const ids = items.map(x => x.o.r.id)
  const weights = Float64Array.from(items, x => (c.sub ? ((+x.o.j || 0) / c.sub) * 100 : 0))
  const { real, at } = realRun(mon, ids, weights, week)
  let R = 0,
    Pl = 0
  const rows = items.map((x, i) => {
    const bo = weights[i]
    const pr = planPct(x, week, P, ends)
    const re = at[i]
    const row = { x, bo, pr, re, bp: (bo * pr) / 100, br: (bo * re) / 100 }
    R += row.br
    Pl += row.bp
    return row
  })
  return { rows, R, P: Pl, dev: R - Pl, real }
}

// The critical-contract rule: plan below 70 % and late by more than 10, or from 70 % on and
// late by more than 5 percentage points.
export const monKrit = (dev, plan) => dev < 0 && (plan < 70 ? -dev > 10 : -dev > 5)

const c2 = x => x.toFixed(2).replace('.', ',')

export function monStat(dev, plan) {
  if (Math.abs(dev) < 0.005) return 'Sesuai rencana'
  if (dev > 0) return 'Lebih cepat dari rencana'
  if (monKrit(dev, plan))
    return (
      'KONTRAK KRITIS: terlambat ' +
      c2(-dev) +
      '% (batas ' +
      (plan < 70 ? '10% pada rencana 0–70%' : '5% pada rencana 70–100%') +
      '). Perlu rapat pembuktian (show cause meeting) dan rencana percepatan.'
    )
  return 'Terlambat dari rencana'
}

// A typed realisation as the stored %: volume mode converts by the row's volume; clamped to
// 0 … 100; null for an empty field (the entry is removed).
export function monValue(text, volMode, vol, read) {
  if (String(text ?? '').trim() === '') return null
  let v = read(text)
  if (volMode) v = vol ? (v / vol) * 100 : 0
  return Math.min(100, Math.max(0, v))
}

// Sets (or with null removes) the row's entry of the week.
export function monSet(mon, week, id, value) {
  const rec = mon[week] || (mon[week] = {})
  if (value == null) delete rec[id]
  else rec[id] = value
  return mon
}

// Every item's entry at its plan, 2 decimals.
export function monFill(mon, week, P) {
  const ends = weekEnds(P)
  const rec = mon[week] || (mon[week] = {})
  for (const x of P?.it || []) if (x.A) rec[x.o.r.id] = Math.round(planPct(x, week, P, ends) * 100) / 100
  return mon
}

export const monWeek = (chosen, mon) => chosen || monLast(mon) || 1

// Each row's carried realisation for weeks 1 … W, in one pass over the weeks.
export function monRows(mon, ids, W) {
  const out = ids.map(() => new Array(W).fill(0))
  const cur = new Float64Array(ids.length)
  const weeks = weeksOf(mon)
  let k = 0
  for (let w = 1; w <= W; w++) {
    for (; k < weeks.length && weeks[k][0] <= w; k++) {
      const rec = weeks[k][1]
      if (!rec) continue
      ids.forEach((id, i) => {
        const v = rec[id]
        if (typeof v === 'number' || typeof v === 'string') cur[i] = num(v)
      })
    }
    for (let i = 0; i < ids.length; i++) out[i][w - 1] = cur[i]
  }
  return out
}
