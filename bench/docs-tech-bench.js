// The RKS (technical terms) and the method statement over a 1,000-row bill (the bridge template's
// rows repeated over 20 sections, with their schedule): render time, median of 9 (goal
// ≤ 500 ms each), and the size of the markup.
// Run: node bench/docs-tech-bench.js
import { templateDocData } from '../tests/node/lib/template-doc-data.js'
import { helpers } from '../ui/docs/format.js'
import { resolveFields } from '../ui/docs/fields.js'
import { esc } from '../ui/shared/text.js'
import rks from '../ui/docs/templates/rks.js'
import metode from '../ui/docs/templates/metode.js'

const ROWS = 1000
const RUNS = 9
const D = await templateDocData('jmb')
const base = D.rows
const rows = []
const gs = []
for (let i = 0; rows.length < ROWS; i++) {
  const g = 'Divisi ' + ((i % 20) + 1) + ' – bagian ' + (i + 1)
  if (!gs.some(x => x.n === g)) gs.push({ n: g, no: String(gs.length + 1) })
  const r = base[i % base.length]
  rows.push({ ...r, id: 'b' + i, g, u: r.u + ' (segmen ' + i + ')' })
}
const big = { ...D, rows, gs }

for (const t of [rks, metode]) {
  const F = resolveFields({}, t.id, t.fields, big)
  const ms = []
  let size = 0
  for (let i = 0; i < RUNS; i++) {
    const H = helpers(esc)
    H.F = F
    const t0 = performance.now()
    size = t.render(big, F, H, {}).length
    ms.push(performance.now() - t0)
  }
  ms.sort((a, b) => a - b)
  console.log(
    `${t.id}: ${ROWS} rows, ${ms[RUNS >> 1].toFixed(1)} ms (goal ≤ 500), ${(size / 1e6).toFixed(2)} MB of markup`,
  )
}
