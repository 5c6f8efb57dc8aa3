// `DocData`: one snapshot of estimate, schedule, monitoring, terms, revisions and field
// reports for the document centre and the modules. Every call computes afresh.

import { S, hsdOf } from '../core/state.js'
import { calc, typ } from '../core/calc.js'
import { num } from '../../shared/format.js'
import { cname } from '../plan/plan.js'
import { planOf } from '../sched/plan-memo.js'
import { TER } from '../sched/terms.js'
import { monRows, planPct, weekEnds } from '../exec/mon.js'

const copy = o => (o == null ? o : JSON.parse(JSON.stringify(o)))
const LOG_MAX = 60

const ymd = d =>
  d instanceof Date
    ? d.getFullYear() +
      '-' +
      String(d.getMonth() + 1).padStart(2, '0') +
      '-' +
      String(d.getDate()).padStart(2, '0')
    : null

export function monLast() {
  let w = 0
  for (const k of Object.keys(S.mon || {})) if (+k > w) w = +k
  return w
}

// The value of the latest monitored week up to `week` that has an entry for the row.
export function monPct(id, week) {
  let best = 0,
    pct = 0
  for (const [k, rec] of Object.entries(S.mon || {})) {
    const w = +k
    if (w <= week && w > best && rec && Object.hasOwn(rec, id)) {
      best = w
      pct = num(rec[id])
    }
  }
  return pct
}

// Payment terms over their defaults.
export const terms = () => copy(TER())

function perUnit(a) {
  const out = { A: 0, B: 0, C: 0 }
  for (const c of a?.c || []) out[typ(c.k)] += num(c.q) * num(hsdOf(c.k)?.h)
  return out
}

function docPlan(P) {
  const weeks = []
  if (P.cal)
    for (let k = 1; k <= P.W; k++) {
      const w = P.wlab(k)
      weeks.push(w ? [ymd(w.a), ymd(w.b)] : null)
    }
  return {
    T: P.T,
    W: P.W,
    kal: P.kal,
    hk: P.J.hk,
    jk: P.J.jk,
    t0: P.cal ? ymd(P.t0) || '' : '',
    wk: P.wk.slice(),
    wl: weeks,
    peak: Math.max(0, ...P.wkTk),
    res: Object.values(P.res).map(r => ({ n: r.n, t: r.t, s: r.s, q: r.q, peak: r.peak })),
  }
}

function revision(r) {
  let sub = 0
  for (const d of r.d || []) sub += num(d[4]) * num(d[5])
  return {
    id: r.id,
    n: r.n,
    t: r.t,
    note: r.note || '',
    ppn: r.ppn,
    oh: r.oh,
    d: copy(r.d || []),
    total: sub * (1 + num(r.ppn) / 100),
  }
}

function report(g) {
  let tk = 0
  for (const n of Object.values(g.tk || {})) tk += num(n)
  return { d: g.d, cu: g.cu || '', jh: num(g.jh), tk, kj: g.kj || '', kd: g.kd || '' }
}

export function docData() {
  const c = calc()
  const env = { jd: S.set?.jd, hsdOf, typ }
  const P = planOf(c)
  const monL = monLast()
  const ends = P ? weekEnds(P) : null
  // The monitoring tab's plan of a row for each of its weeks w0 … w1, so that
  // a document prints the figures of the estimator's own progress report.
  // Before w0 nothing is planned; after w1 the plan stays at w1's.
  const planned = (it, w0, w1) => {
    const out = []
    for (let k = w0; k <= w1; k++) out.push(planPct(it, k, P, ends))
    return out
  }
  const monR = monRows(
    S.mon,
    c.rows.map(row => row.r.id),
    monL,
  )
  const rows = c.rows.map((row, i) => {
    const a = row.a,
      it = P?.it[i],
      on = !!(it && it.s > 0)
    const cost = perUnit(a)
    const res = list => (on ? list.map(([id, n]) => n + ' ' + (P.res[id]?.n ?? id)) : [])
    return {
      id: row.r.id,
      no: row.no,
      g: row.g,
      u: row.u,
      k: a ? a.k : '',
      n: a ? a.n : '',
      s: a ? a.s : '',
      v: num(row.r.v),
      hs: row.hs,
      j: row.j,
      up: cost.A,
      bh: cost.B,
      al: cost.C,
      comp: (a?.c || []).map(x => ({
        k: x.k,
        n: cname(x, env),
        t: typ(x.k),
        q: num(x.q),
        s: hsdOf(x.k)?.s || '',
        h: num(hsdOf(x.k)?.h),
      })),
      ifk: row.r.ifk || '',
      sg: row.r.sg || '',
      d0: on ? it.s : 0,
      d1: on ? it.e : 0,
      D: on ? it.D : 0,
      w0: on ? P.wof(it.s) : 0,
      w1: on ? P.wof(it.e) : 0,
      pl: on ? planned(it, P.wof(it.s), P.wof(it.e)) : [],
      crew: res(it?.crew || []),
      eq: res(it?.eq || []),
      mon: monR[i],
    }
  })
  const newest = (S.log || [])
    .slice()
    .sort((x, y) => String(y.d).localeCompare(String(x.d)))
    .slice(0, LOG_MAX)
  return {
    set: copy(S.set || {}),
    oh: S.set?.oh == null ? 0 : num(S.set.oh),
    ppn: S.set?.ppn == null ? 0 : num(S.set.ppn),
    sub: c.sub,
    ppnV: c.ppn,
    total: c.total,
    gs: c.gs.map(g => ({ n: g.n, no: g.no, sum: g.sum })),
    rows,
    plan: P ? docPlan(P) : null,
    monL,
    ter: terms(),
    krev: S.set?.krev || '',
    revs: (S.revs || []).map(revision),
    log: newest.map(report),
    logo: S.img?.logo || '',
  }
}
