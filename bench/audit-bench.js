// Audit points on a 5,000-row bill over the full built-in database. Goals: one record after
// a single edit ≤ 50 ms; the record after automatic pricing changed every price ≤ 0.5 s.
// Run: node bench/audit-bench.js

import { performance } from 'node:perf_hooks'
import { S, replaceState, setDB, seed, hooks, buildHM } from '../ui/legacy/core/state.js'
import { initDB } from '../ui/legacy/core/db-merge.js'
import { DB } from '../ui/legacy/ahsp-db.js'
import { persistInit } from '../ui/legacy/persist/env.js'
import { applyAuto } from '../ui/legacy/price/auto.js'
import { audRec } from '../ui/legacy/audit/record.js'

const RUNS = 15
const ROWS = 5000

let seedN = 12345
const rnd = () => (seedN = (seedN * 1103515245 + 12345) % 2147483648) / 2147483648

const store = new Map()
persistInit({
  ls: {
    getItem: k => store.get(k) ?? null,
    setItem: (k, v) => store.set(k, v),
    removeItem: k => store.delete(k),
  },
  toast: () => {},
  onStatus: () => {},
})

setDB(DB)
replaceState(seed())
initDB()
hooks.save = () => {}
S.set.loc = 'Kab. Merauke'
const prices = S.hsd.map(() => Math.round(rnd() * 500000))
const reprice = () => {
  S.hsd.forEach((r, i) => {
    r.h = prices[i]
    delete r.a
  })
  buildHM()
}
reprice()
S.bag = Array.from({ length: 12 }, (_, i) => ({ id: 'b' + i, n: 'Bagian ' + (i + 1) }))
const codes = S.ahsp.map(a => a.k)
S.rab = Array.from({ length: ROWS }, (_, i) => ({
  id: 'r' + String(i).padStart(7, '0'),
  a: codes[Math.floor(rnd() * codes.length)],
  v: Math.round(rnd() * 1e5) / 100,
  b: 'b' + Math.floor((i / ROWS) * 12),
  u: '',
}))

function median(fn, prepare) {
  const t = []
  for (let i = 0; i < RUNS; i++) {
    prepare()
    const t0 = performance.now()
    fn()
    t.push(performance.now() - t0)
  }
  t.sort((a, b) => a - b)
  return t[Math.floor(RUNS / 2)]
}

const last = () => S.aud.L[S.aud.L.length - 1]
const used = [...new Set(S.rab.map(r => r.a))].length
audRec()
console.log(
  `${ROWS} rows over ${used} analyses; snapshot ${(JSON.stringify(S.aud.s).length / 1e6).toFixed(2)} M chars; median of ${RUNS} runs`,
)
for (let i = 0; i < 20; i++) audRec() // warm-up

const one = median(audRec, () => {
  const r = S.hsd[Math.floor(rnd() * S.hsd.length)]
  r.h += 1000
  buildHM()
})
console.log(`record after one price change:  ${one.toFixed(2)} ms (goal ≤ 50 ms), ${last().en} rows moved`)
console.log(`record with nothing changed:    ${median(audRec, () => {}).toFixed(2)} ms`)
const vol = median(audRec, () => {
  const r = S.rab[Math.floor(rnd() * ROWS)]
  r.v = Math.round(rnd() * 1e5) / 100
})
console.log(`record after one volume change: ${vol.toFixed(2)} ms`)

let n = 0
const bulk = median(audRec, () => {
  reprice()
  audRec()
  n = applyAuto(true).n
})
console.log(
  `record after automatic pricing:  ${bulk.toFixed(2)} ms (goal ≤ 500 ms), ${n} prices, ${last().ch.length} changes, ${last().en} rows moved`,
)
console.log(`trail: ${S.aud.L.length} entries, ${JSON.stringify(S.aud.L).length} chars`)
