// Automatic pricing over the whole basic-price list of a merged project, plus custom items
// matched by name pattern. Goal: applyAuto ≤ 100 ms.
// Run: node bench/auto-bench.js

import { performance } from 'node:perf_hooks'
import { S, replaceState, setDB, seed, hooks } from '../ui/legacy/core/state.js'
import { initDB } from '../ui/legacy/core/db-merge.js'
import { DB } from '../ui/legacy/ahsp-db.js'
import { applyAuto, isAutoP } from '../ui/legacy/price/auto.js'

const RUNS = 15
const NAMES = [
  ['Semen Portland', 'kg'],
  ['Pasir beton', 'm3'],
  ['Besi beton polos', 'kg'],
  ['Kayu kaso 5/7', 'm3'],
  ['Cat marka termoplastik', 'kg'],
  ['Barang tanpa acuan', 'buah'],
]

function project() {
  setDB(DB)
  replaceState(seed())
  initDB()
  hooks.save = () => {}
  for (let i = 0; i < 200; i++) {
    const [n, s] = NAMES[i % NAMES.length]
    S.hsd.push({ k: 'Kost-' + (i + 1), n: n + ' ' + i, s, h: 0, t: 'B' })
  }
  S.set.loc = 'Kab. Merauke'
}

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

// The first application after a page load finds every row's reference row; later ones
// find it remembered.
const fresh = () => import('../ui/legacy/price/auto.js?' + Math.random())

project()
const cold = await fresh()
let t0 = performance.now()
const res = cold.applyAuto(false)
const first = performance.now() - t0
console.log(`${S.hsd.length} basic items, ${res.n} priced, ${res.s} kept; median of ${RUNS} runs`)
console.log(`applyAuto first on a fresh page: ${first.toFixed(2)} ms (goal ≤ 100 ms)`)
console.log(`applyAuto again:                 ${median(() => applyAuto(true), project).toFixed(2)} ms`)
t0 = performance.now()
for (const r of S.hsd) isAutoP(r)
console.log(`isAutoP over the list:           ${(performance.now() - t0).toFixed(2)} ms`)
