// Bill computation and database merge over the full built-in database.
// Run: node bench/calc-bench.js

import { readFile } from 'node:fs/promises'
import { performance } from 'node:perf_hooks'
import { S, replaceState, setDB, seed, touched } from '../ui/legacy/core/state.js'
import { calc } from '../ui/legacy/core/calc.js'
import { initDB } from '../ui/legacy/core/db-merge.js'

const RUNS = 15

async function loadDB() {
  const url = new URL('../ui/legacy/ahsp-db.js', import.meta.url)
  try {
    const mod = await import(url)
    if (mod.DB) return mod.DB
  } catch {
    /* a classic page script: evaluate it below */
  }
  const text = await readFile(url, 'utf8')
  return new Function(text + '\nreturn DB;')()
}

// A seeded pseudo-random sequence keeps runs comparable.
let seedN = 12345
const rnd = () => (seedN = (seedN * 1103515245 + 12345) % 2147483648) / 2147483648

function project(DB, rows) {
  setDB(DB)
  replaceState(seed())
  initDB()
  for (const r of S.hsd) r.h = Math.round(rnd() * 500000)
  S.bag = Array.from({ length: 12 }, (_, i) => ({ id: 'b' + i, n: 'Bagian ' + (i + 1) }))
  const codes = S.ahsp.map(a => a.k)
  S.rab = Array.from({ length: rows }, (_, i) => ({
    id: 'r' + String(i).padStart(7, '0'),
    a: codes[Math.floor(rnd() * codes.length)],
    v: Math.round(rnd() * 1e5) / 100,
    b: 'b' + Math.floor((i / rows) * 12),
    u: '',
  }))
  return JSON.stringify(S)
}

function median(fn, prepare) {
  const t = []
  for (let i = 0; i < RUNS; i++) {
    if (prepare) prepare()
    const t0 = performance.now()
    fn()
    t.push(performance.now() - t0)
  }
  t.sort((a, b) => a - b)
  return t[Math.floor(RUNS / 2)]
}

const DB = await loadDB()
console.log(`database ${DB.v}: ${DB.h.length} basic items, ${DB.a.length} analyses; median of ${RUNS} runs`)

// The bill is kept until the state changes: each run counts a change first, so it computes.
const compute = () => (touched(), calc())

let prev = null
for (const n of [100, 1000, 5000]) {
  project(DB, n)
  for (let i = 0; i < 50; i++) compute() // warm-up: compiled code, settled heap
  const ms = median(compute)
  const growth = prev ? `  ×${(ms / prev.ms).toFixed(1)} for ×${n / prev.n} rows` : ''
  console.log(`calc   ${String(n).padStart(5)} rows: ${ms.toFixed(2)} ms${growth}`)
  prev = { n, ms }
}

const stored = project(DB, 5000)
const load = () => replaceState(JSON.parse(stored))
console.log(`initDB  5000 rows, same version: ${median(initDB, load).toFixed(2)} ms`)
const older = () => {
  load()
  S.dbv = 'JT-lama'
}
console.log(`initDB  5000 rows, migration:    ${median(initDB, older).toFixed(2)} ms`)
