// Checks the codes of tools/data/named-codes.tsv against the generated database: every row is
// tested as its kind says (analysis, basic, basic-exact, prefix, absent), and the rows that fail
// are listed with the area that uses the code. Usage:
//   node tools/data/check-named.js
// Exits with 1 when a row fails; the data test runs the same checks.

import { join } from 'node:path'
import { DATA_DIR } from './lib/build.js'
import { readTsv } from './lib/tsv.js'

export function checkNamed(DB, named) {
  const byCode = new Map(DB.a.map(a => [a[0], a]))
  const itemOf = new Map(DB.h.map(h => [h[0], h]))
  const has = (row, r) => !r.name || row[1].toLowerCase().includes(r.name.toLowerCase())
  const unit = (row, r) => !r.unit || row[2] === r.unit
  const kinds = {
    analysis: r => {
      const a = byCode.get(r.code)
      return !!a && unit(a, r) && has(a, r)
    },
    basic: r => {
      const h = itemOf.get(r.code)
      return !!h && unit(h, r) && has(h, r)
    },
    'basic-exact': r => {
      const h = itemOf.get(r.code)
      return !!h && h[1] === r.name && unit(h, r)
    },
    prefix: r => DB.a.some(a => a[0].startsWith(r.code)) || DB.h.some(h => h[0].startsWith(r.code)),
    absent: r => !byCode.has(r.code) && !itemOf.has(r.code),
  }
  return named.filter(r => !kinds[r.kind] || !kinds[r.kind](r))
}

if (process.argv[1] && process.argv[1].endsWith('check-named.js')) {
  const { DB } = await import('../../ui/legacy/ahsp-db.js')
  const named = readTsv(join(DATA_DIR, 'named-codes.tsv'))
  const failed = checkNamed(DB, named)
  for (const r of failed) console.log(`FAIL ${r.code} (${r.kind}, ${r.area}) line ${r._line}`)
  console.log(
    failed.length ? `${failed.length} of ${named.length} row(s) fail` : `all ${named.length} rows hold`,
  )
  if (failed.length) process.exit(1)
}
