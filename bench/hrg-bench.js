// The regional price list against every base item of the built-in database.
// Goals: a 10,000-line list read ≤ 100 ms; matched against ~900 base items
// (items, suggestions and default choices) ≤ 1 s; the contracting officer's
// workbook of a 5,000-row bill, from the estimator's snapshot to the file's
// bytes, ≤ 10 s.
// Run: node bench/hrg-bench.js

import { performance } from 'node:perf_hooks'
import EJ from 'exceljs'
import { S, replaceState, setDB, seed, hooks, buildHM } from '../ui/legacy/core/state.js'
import { initDB } from '../ui/legacy/core/db-merge.js'
import { DB } from '../ui/legacy/ahsp-db.js'
import { hsdList, srcInfo } from '../ui/legacy/api/prices.js'
import { docData } from '../ui/legacy/api/doc-data.js'
import { ppkSheets, writePpk } from '../ui/hrg/ppk-book.js'
import { guessCols, remap, rowsFromText } from '../ui/hrg/hrg-core.js'
import { priceList } from './lib/price-list.js'

const RUNS = 7
const LINES = 10000

setDB(DB)
replaceState(seed())
initDB()
hooks.save = () => {}

let seedN = 99
const rnd = () => (seedN = (seedN * 1103515245 + 12345) % 2147483648) / 2147483648
const pick = list => list[Math.floor(rnd() * list.length)]

function median(fn) {
  const t = []
  let out
  for (let i = 0; i < RUNS; i++) {
    const t0 = performance.now()
    out = fn()
    t.push(performance.now() - t0)
  }
  t.sort((a, b) => a - b)
  return [t[Math.floor(RUNS / 2)], out]
}

const bases = hsdList()
const text = priceList(bases, LINES)

const [tRead, rows] = median(() => rowsFromText(text))
console.log(`${bases.length} base items; ${LINES} list lines; median of ${RUNS} runs`)
console.log(`read list:   ${tRead.toFixed(1)} ms (goal ≤ 100 ms)`)
const cols = guessCols(rows)
const [tMatch, r] = median(() => remap(rows, cols, bases))
const ticked = [...r.choices.values()].filter(c => c.on).length
console.log(
  `remap:       ${tMatch.toFixed(1)} ms, ${r.choices.size} proposals, ${ticked} ticked (goal ≤ 1 s)`,
)

// A priced 5,000-row bill over 250 analyses in 12 sections.
for (const h of S.hsd) h.h = Math.round(1000 + rnd() * 500000)
S.bag = Array.from({ length: 12 }, (_, i) => ({ id: 'b' + i, n: 'Bagian ' + (i + 1) }))
const codes = Array.from({ length: 250 }, () => pick(S.ahsp).k)
S.rab = Array.from({ length: 5000 }, (_, i) => ({
  id: 'r' + i,
  a: pick(codes),
  v: Math.round(rnd() * 1e5) / 100,
  b: 'b' + Math.floor((i / 5000) * 12),
  u: '',
}))
buildHM()
const t0 = performance.now()
const dd = docData()
const t1 = performance.now()
const wb = writePpk(EJ, ppkSheets(dd, srcInfo().rows))
const bytes = await wb.xlsx.writeBuffer()
const t2 = performance.now()
console.log(
  `PPK workbook: ${((t2 - t0) / 1000).toFixed(2)} s for 5000 rows (snapshot ${((t1 - t0) / 1000).toFixed(2)} s), ${(bytes.byteLength / 1e6).toFixed(1)} MB (goal ≤ 10 s)`,
)
