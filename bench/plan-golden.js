// Golden output of the schedule engine, to check that a speed change keeps
// every result: plan() on the benchmark bills, on variants of them and on
// every call the node tests make, one JSON line per result.
// Run: node bench/plan-golden.js /tmp/plan-golden.jsonl > /dev/null
// (the test runner's report goes to stdout; the summary goes to stderr).
// Compare two runs with cmp; run under each time zone the tests use.

import { register } from 'node:module'
import { writeFileSync } from 'node:fs'
import { createHash } from 'node:crypto'
import { plan } from '../ui/legacy/plan/plan.js'
import { bigBill, SIZES, MODES } from './plan-bench.js'

const out = process.argv[2] || '/tmp/plan-golden.jsonl'
const lines = (globalThis.__planGolden = [])

// The tests import plan.js directly; a loader hook hands them a copy whose
// plan() also records its result.
const HOOKS = `
const TAG = "?golden"
export async function resolve(name, ctx, next) {
  const r = await next(name, ctx)
  const fromTest = ctx.parentURL && ctx.parentURL.includes("/tests/node/")
  return fromTest && r.url.endsWith("/ui/legacy/plan/plan.js") ? {...r, url: r.url + TAG} : r
}
export async function load(url, ctx, next) {
  if (!url.endsWith(TAG)) return next(url, ctx)
  const real = JSON.stringify(url.slice(0, -TAG.length))
  const source = "export * from " + real + "\\nimport {plan as real} from " + real +
    "\\nexport function plan(c, env) { const r = real(c, env); globalThis.__planGolden.push(JSON.stringify(r)); return r }"
  return {format: "module", source, shortCircuit: true}
}`
register('data:text/javascript,' + encodeURIComponent(HOOKS))

// Variants beyond the benchmark: a contract that fits part-way (the limit
// search), a small site, a five-day week with holidays.
const VARIANTS = [
  [1000, { v2: 1, ls: 14000, mode: 'kontrak', kt: 4000, tm: '2026-03-02' }],
  [1000, { v2: 1, ls: 14000, mode: 'kontrak', kt: 20000, tm: '2026-03-02' }],
  [300, { v2: 1, ls: 400, mode: 'kontrak', kt: 200 }],
  [1000, { v2: 1, ls: 400, tm: '2026-03-02', hk: 5, jk: 8, lb: '2026-03-20, 2026-04-01' }],
  [1000, { v2: 1, ls: 14000, cs: 40, mode: 'kontrak', kt: 900, tm: '2026-12-28' }],
]
for (const n of SIZES)
  for (const [, jd] of MODES) {
    const { c, env } = bigBill(n, jd)
    lines.push(JSON.stringify(plan(c, env)))
  }
for (const [n, jd] of VARIANTS) {
  const { c, env } = bigBill(n, jd)
  lines.push(JSON.stringify(plan(c, env)))
}

await import('../tests/node/legacy/plan/plan.test.js')

process.on('exit', () => {
  const text = lines.join('\n') + '\n'
  writeFileSync(out, text)
  const sha = createHash('sha256').update(text).digest('hex').slice(0, 16)
  process.stderr.write(`plan-golden: ${lines.length} results, ${text.length} bytes, sha256 ${sha} → ${out}\n`)
})
