// The bills of the validation benchmark and its findings test, built into the estimator's state:
// the realistic bill (the templates over many road segments) or a stress bill of random
// analyses, from the same seeded sequence each time. `desc(i)` writes the description of
// every seventh stress row; the others keep the analysis name.

import { S, replaceState, setDB, seed } from '../../ui/legacy/core/state.js'
import { initDB } from '../../ui/legacy/core/db-merge.js'
import { DB } from '../../ui/legacy/ahsp-db.js'
import { TPL } from '../../ui/legacy/tpl-data.js'
import { realBill } from './real-bill.js'

export function loadBill(kind, rows, desc) {
  let n = 12345
  const rnd = () => (n = (n * 1103515245 + 12345) % 2147483648) / 2147483648
  setDB(DB)
  replaceState(seed())
  initDB()
  for (const r of S.hsd) r.h = Math.round(rnd() * 200000)
  Object.assign(S.set, { proyek: 'Jalan contoh', lok: 'Kab. Contoh', pj: 'Penyusun' })
  if (kind === 'real') {
    const known = new Set(S.ahsp.map(a => a.k))
    const b = realBill(TPL, k => known.has(k), rows)
    Object.assign(S, { bag: b.bag, rab: b.rab })
    S.set.jd = b.jd
    return
  }
  S.bag = Array.from({ length: 12 }, (_, i) => ({ id: 'b' + i, n: 'Bagian ' + (i + 1) }))
  const codes = S.ahsp.map(a => a.k)
  S.rab = Array.from({ length: rows }, (_, i) => ({
    id: 'r' + String(i).padStart(7, '0'),
    a: codes[Math.floor(rnd() * codes.length)],
    v: Math.round(rnd() * 1e4) / 100,
    b: 'b' + Math.floor((i / rows) * 12),
    u: i % 7 ? '' : desc(i),
  }))
}
