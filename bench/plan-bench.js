// Schedule engine on generated bills of 100, 1 000 and 3 000 rows.
// Run: node bench/plan-bench.js

import { pathToFileURL } from 'node:url'
import { plan } from '../ui/legacy/plan/plan.js'
import {
  bill,
  A_PASANGAN,
  A_PLESTER,
  A_BETON,
  A_POMPA,
  A_MOB,
  A_SMKK,
} from '../tests/node/fixtures/plan-db.js'

const SECTIONS = [
  'Pekerjaan Persiapan',
  'Pekerjaan Tanah',
  'Drainase',
  'Perkerasan Berbutir',
  'Perkerasan Aspal',
  'Struktur Bawah',
  'Struktur Atas',
  'Kolom 2',
  'Dinding',
  'Perlengkapan Jalan',
]

const ana = (k, n, s, c) => ({ k, n, s, c })
const KINDS = [
  ana('3.1.(1)', 'Galian biasa', 'm3', [
    { k: 'L01', q: 0.03 },
    { k: 'L03', q: 0.014 },
    { k: 'E10', q: 0.014 },
    { k: 'E35', q: 0.039 },
  ]),
  ana('5.1.(1)', 'Lapis fondasi agregat', 'm3', [
    { k: 'L01', q: 0.1 },
    { k: 'L03', q: 0.01 },
    { k: 'E19', q: 0.02 },
    { k: 'E35', q: 0.05 },
  ]),
  A_PASANGAN,
  A_PLESTER,
  A_BETON,
  A_POMPA,
  ana('7.3.(1)', 'Pembesian', 'kg', [
    { k: 'L15', q: 0.007 },
    { k: 'L13', q: 0.0004 },
  ]),
  ana('7.1.(9)', 'Bekisting', 'm2', [
    { k: 'L14', q: 0.3 },
    { k: 'L13', q: 0.03 },
  ]),
  ana('8.5', 'Pasangan bata merah', 'm2', [
    { k: 'L12', q: 0.2 },
    { k: 'L11', q: 0.3 },
    { k: 'L13', q: 0.015 },
  ]),
  ana('8.6', 'Acian dinding', 'm2', [
    { k: 'L12', q: 0.1 },
    { k: 'L11', q: 0.2 },
  ]),
  ana('9.5', 'Kolom praktis', 'm3', [
    { k: 'L12', q: 1 },
    { k: 'L11', q: 2 },
  ]),
]

// Deterministic pseudo-random numbers.
function lcg(seed) {
  let x = seed
  return () => (x = (x * 1103515245 + 12345) % 2147483648) / 2147483648
}

export function bigBill(n, jd) {
  const rnd = lcg(n),
    nSec = Math.max(SECTIONS.length, Math.round(n / 20))
  const bag = Array.from({ length: nSec }, (_, i) => ({
    id: 'g' + i,
    n: SECTIONS[i % SECTIONS.length] + ' ' + (i + 1),
  }))
  const rows = [
    { a: A_MOB, v: 1, b: 'g0' },
    { a: A_SMKK, v: 1, b: 'g0' },
  ]
  for (let i = rows.length; i < n; i++) {
    const kind = KINDS[Math.floor(rnd() * KINDS.length)]
    const row = { a: kind, v: Math.round(5 + rnd() * 400), b: 'g' + Math.floor((i * nSec) / n) }
    if (rnd() < 0.05) row.d = 1 + Math.floor(rnd() * 10)
    if (rnd() < 0.03) row.jm = 'b'
    rows.push(row)
  }
  return bill(rows, { bag, jd })
}

function median(xs) {
  const s = xs.slice().sort((a, b) => a - b)
  return s[s.length >> 1]
}

function time(n, jd, runs) {
  const { c, env } = bigBill(n, jd)
  plan(c, env)
  const ms = []
  let T = 0
  for (let r = 0; r < runs; r++) {
    const t0 = performance.now()
    T = plan(c, env).T
    ms.push(performance.now() - t0)
  }
  return { ms: median(ms), T }
}

export const SIZES = [100, 1000, 3000]
export const MODES = [
  ['ideal, area 14000 m² (two passes)', { v2: 1, ls: 14000, tm: '2026-03-02' }],
  ['contract 365 days, area 14000 m²', { v2: 1, ls: 14000, mode: 'kontrak', kt: 365, tm: '2026-03-02' }],
]
const nlogn = n => n * Math.log2(n)

function main() {
  for (const [label, jd] of MODES) {
    console.log(label)
    let prev = null
    for (const n of SIZES) {
      const { ms, T } = time(n, jd, n >= 3000 ? 31 : 61)
      const growth = prev
        ? `  growth ×${(ms / prev.ms).toFixed(2)} (n log n ×${(nlogn(n) / nlogn(prev.n)).toFixed(2)})`
        : ''
      console.log(`  ${String(n).padStart(5)} rows: median ${ms.toFixed(2)} ms, T ${T} days${growth}`)
      prev = { n, ms }
    }
  }
}

// The golden-output script imports the bills without running the benchmark.
if (import.meta.url == pathToFileURL(process.argv[1]).href) main()
