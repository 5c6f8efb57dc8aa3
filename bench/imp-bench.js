// The two imports over the full built-in database. Goals for a work list of 5,000 lines:
// index ≤ 50 ms, matching ≤ 300 ms, review table markup ≤ 1 s; a price list of 5,000
// lines read and matched ≤ 200 ms.
// Run: node bench/imp-bench.js

import { performance } from 'node:perf_hooks'
import { S, replaceState, setDB, seed, hooks } from '../ui/legacy/core/state.js'
import { initDB } from '../ui/legacy/core/db-merge.js'
import { DB } from '../ui/legacy/ahsp-db.js'
import { persistInit } from '../ui/legacy/persist/env.js'
import { buildIdx } from '../ui/legacy/imp/match.js'
import { guessCols, readItems } from '../ui/legacy/imp/worklist.js'
import { guessPriceCols, priceIdx, readPrices } from '../ui/legacy/imp/prices.js'
import { reviewTable } from '../ui/legacy/dialogs/work-import.js'

const RUNS = 15
const LINES = 5000

let seedN = 4242
const rnd = () => (seedN = (seedN * 1103515245 + 12345) % 2147483648) / 2147483648
const pick = list => list[Math.floor(rnd() * list.length)]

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

// Names as designers write them: shuffled case, a word dropped, a location added.
const EXTRA = ['', '', ' (lanjutan)', ' STA 0+000 - 1+200', ' sisi kiri', ' termasuk pemadatan']
function mangle(name) {
  let w = name.split(' ')
  if (w.length > 3 && rnd() < 0.3) w.splice(Math.floor(rnd() * w.length), 1)
  let t = w.join(' ') + pick(EXTRA)
  if (rnd() < 0.3) t = t.toUpperCase()
  return t
}

const rows = [['No', 'Uraian Pekerjaan', 'Satuan', 'Volume']]
for (let i = 0; i < LINES; i++) {
  if (i % 100 === 0) rows.push(['', 'DIVISI ' + (i / 100 + 1) + '. PEKERJAAN', '', ''])
  const a = pick(S.ahsp)
  rows.push([i + 1, mangle(a.n), a.s, (Math.round(rnd() * 1e6) / 100).toLocaleString('id-ID')])
}
const cols = guessCols(rows, 0)

const [tIdx, idx] = median(() => buildIdx(S.ahsp))
console.log(`${S.ahsp.length} analyses, ${idx.inv.size} words; median of ${RUNS} runs`)
console.log(`index:         ${tIdx.toFixed(2)} ms (goal ≤ 50 ms)`)
const [tMatch, items] = median(() => readItems(rows, cols, 0.4, idx))
const matched = items.filter(i => i.a).length
console.log(
  `matching:      ${tMatch.toFixed(2)} ms for ${items.length} lines, ${matched} matched (goal ≤ 300 ms)`,
)
const [tTable, html] = median(() => reviewTable(items))
console.log(
  `review table:  ${tTable.toFixed(2)} ms, ${(html.length / 1e6).toFixed(2)} M chars of markup (goal ≤ 1 s)`,
)

const prows = [['No', 'Uraian', 'Satuan', 'Harga']]
for (let i = 0; i < LINES; i++) {
  const r = pick(S.hsd)
  prows.push([
    i + 1,
    rnd() < 0.5 ? r.n : r.n + ' kualitas ' + (i % 7),
    r.s,
    'Rp ' + (1000 + i * 37).toLocaleString('id-ID'),
  ])
}
const [tPrice, lines] = median(() => readPrices(prows, guessPriceCols(prows), priceIdx(S.hsd)))
console.log(
  `price list:    ${tPrice.toFixed(2)} ms for ${lines.length} lines over ${S.hsd.length} items, ${lines.filter(l => l.b).length} matched (goal ≤ 200 ms)`,
)
