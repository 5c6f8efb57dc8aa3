// Regenerates the estimator's data modules from the tables of tools/data:
//   ui/legacy/ahsp-db.js  (DB, the built-in AHSP database)
//   ui/legacy/ikk-data.js (IKK and ACU, the cost index and the reference prices)
//   ui/legacy/tpl-data.js (TPL, the project templates)
// Usage: node tools/data/gen-all.js [--out <dir>]   (default: ui/legacy of the repository)

import { join } from 'node:path'
import { DATA_DIR, loadTables } from './lib/build.js'
import { writeAhsp } from './gen-ahsp.js'
import { writeIkk } from './gen-ikk.js'
import { writeTpl } from './gen-tpl.js'

const i = process.argv.indexOf('--out')
const out = i > 0 ? process.argv[i + 1] : join(DATA_DIR, '..', '..', 'ui', 'legacy')
const t = loadTables()
const DB = writeAhsp(t, out)
const { IKK, ACU } = writeIkk(t, DB, out)
const TPL = writeTpl(DB, out)
const comps = DB.a.reduce((s, x) => s + x[5].length, 0)
console.log(
  `ahsp-db.js: ${DB.h.length} basic items, ${DB.d.length} sections, ${DB.a.length} analyses, ${comps} components`,
)
console.log(
  `ikk-data.js: ${IKK.length} provinces, ${IKK.reduce((s, p) => s + p[1].length, 0)} regencies and cities, ${ACU.length} reference rows`,
)
const items = Object.values(TPL).reduce((s, x) => s + x.bag.reduce((n, b) => n + b[1].length, 0), 0)
console.log(`tpl-data.js: ${Object.keys(TPL).length} templates, ${items} items`)
console.log('written to ' + out)
