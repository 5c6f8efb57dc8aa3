// Monitoring data over 100 recorded weeks and the revision comparison, at 3 000 bill rows.
// Run: node bench/exec-bench.js

import { monData, monRows } from '../ui/legacy/exec/mon.js'
import { revCmp } from '../ui/legacy/exec/rev.js'

const ROWS = 3000
const WEEKS = 100
const RUNS = 15

function median(fn) {
  const t = []
  for (let i = 0; i < RUNS; i++) {
    const a = performance.now()
    fn()
    t.push(performance.now() - a)
  }
  t.sort((x, y) => x - y)
  return { med: t[RUNS >> 1], min: t[0] }
}

// A plan of 6-day weeks with every item spread over part of it, and every week recorded.
const T = WEEKS * 6
const it = Array.from({ length: ROWS }, (_, i) => {
  const s = 1 + ((i * 7) % (T - 60))
  const D = 10 + (i % 50)
  return { A: {}, s, e: s + D - 1, D, o: { j: 1000 + i, r: { id: 'r' + i, v: 10 }, no: 'I.' + i, u: 'x' } }
})
const P = { T, W: WEEKS, it, wof: d => Math.ceil(d / 6) }
const c = { sub: it.reduce((s, x) => s + x.o.j, 0) }
const mon = {}
for (let w = 1; w <= WEEKS; w++) {
  const rec = (mon[w] = {})
  for (let i = 0; i < ROWS; i++) rec['r' + i] = Math.min(100, w)
}

const rows = (n, shift) =>
  Array.from({ length: n }, (_, i) => {
    const k = (i + shift) % n
    return ['r' + k, 'A' + (k % 40), 'Pekerjaan ' + k, 'm3', 10 + k, 1000, 'Bagian ' + (k % 10)]
  })
// Newer: the same rows reordered, a tenth re-added under new ids, a copy above each fiftieth.
const A = { d: rows(ROWS, 0) }
const B = {
  d: rows(ROWS, 17).flatMap((r, i) =>
    i % 10 === 0 ? [['n' + i, ...r.slice(1)]] : i % 50 === 1 ? [['c' + i, ...r.slice(1)], r] : [r],
  ),
}

const m = median(() => monData(c, P, WEEKS, mon))
const ids = it.map(x => x.o.r.id)
const d = median(() => monRows(mon, ids, WEEKS))
const r = median(() => revCmp(A, B))
const ms = x => `median ${x.med.toFixed(1)} ms, best ${x.min.toFixed(1)} ms`
console.log(`monData, ${ROWS} rows × ${WEEKS} weeks: ${ms(m)} (goal ≤ 50 ms)`)
console.log(`monRows (document data), ${ROWS} rows × ${WEEKS} weeks: ${ms(d)}`)
console.log(`revCmp, ${A.d.length} × ${B.d.length} rows: ${ms(r)} (goal ≤ 20 ms)`)
