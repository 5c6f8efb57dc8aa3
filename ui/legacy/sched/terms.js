// Payment terms: progress payments when the planned S-curve reaches each threshold, the
// advance and its repayment, retention and its release, and the contractor's weekly cash.

import { S } from '../core/state.js'
import { num, numID } from '../../shared/format.js'

const EPS = 1e-6

const setNum = (set, key, dflt) => (set[key] == null || set[key] === '' ? dflt : num(set[key]))

export function TER(set = S.set || {}) {
  const oh = setNum(set, 'oh', 10)
  return {
    um: 20,
    ret: 5,
    lag: 14,
    mp: 180,
    tl: '25, 50, 75, 100',
    bo: Math.round(100 / (1 + oh / 100)),
    per: 'm',
    ...(set.ter || {}),
  }
}

const NUMERIC = new Set(['um', 'ret', 'lag', 'mp', 'bo'])

// One edit of the terms, into a copy of the stored record. An empty entry or a negative
// number removes the field so that the default applies again.
export function terEdit(stored, field, raw) {
  const ter = { ...(stored || {}) }
  if (field === 'tl' || field === 'per') ter[field] = String(raw ?? '')
  else if (NUMERIC.has(field)) {
    const text = String(raw ?? '').trim()
    const v = numID(text)
    if (!text || v < 0) delete ter[field]
    else ter[field] = v
  }
  return ter
}

export function thresholds(text) {
  const seen = new Set()
  for (const part of String(text ?? '').split(/[,;\s]+/)) {
    if (!part) continue
    const p = numID(part)
    if (p > 0 && p <= 100) seen.add(p)
  }
  const list = [...seen].sort((a, b) => a - b)
  if (!list.length || list[list.length - 1] < 100) list.push(100)
  return list
}

// c: CalcResult, P: PlanResult (its week count W and weekly amounts wk).
export function terCalc(c, P, set = S.set || {}) {
  const T = TER(set)
  const K = c.sub > 0 ? c.sub : 0
  const um = num(T.um),
    ret = num(T.ret),
    bo = num(T.bo)
  const planW = P ? Math.max(1, P.W) : 1
  const wk = P && P.T > 0 ? P.wk : []
  const lw = Math.ceil(num(T.lag) / 7)
  const cumAmt = []
  let run = 0
  for (let k = 0; k < planW; k++) cumAmt.push((run += wk[k] || 0))

  let prev = 0
  const L = thresholds(T.tl).map((p, i) => {
    let w
    if (K === 0) w = 1
    else {
      const at = cumAmt.findIndex(x => (x / K) * 100 >= p - EPS)
      w = at < 0 ? planW : at + 1
    }
    const pr = ((p - prev) / 100) * K
    prev = p
    const pu = (pr * um) / 100,
      re = (pr * ret) / 100
    return { no: i + 1, p, w, pw: w + lw, pr, pu, re, net: pr - pu - re }
  })

  const W = Math.max(planW, ...L.map(r => r.pw))
  const out = new Array(W).fill(0),
    inn = new Array(W).fill(0)
  for (let k = 0; k < planW; k++) out[k] = ((wk[k] || 0) * bo) / 100
  const umAmt = (K * um) / 100
  if (um > 0) inn[0] += umAmt
  for (const r of L) inn[r.pw - 1] += r.net
  let bal = 0,
    low = 0
  const cum = out.map((o, k) => {
    bal += inn[k] - o
    if (bal < low) low = bal
    return bal
  })
  return {
    T,
    K,
    L,
    um: umAmt,
    ret: (K * ret) / 100,
    rw: planW + Math.ceil(num(T.mp) / 7) + lw,
    ppn: setNum(set, 'ppn', 11) / 100,
    W,
    out,
    inn,
    cum,
    mk: low < 0 ? -low : 0,
    bt: K * (1 - bo / 100),
  }
}
