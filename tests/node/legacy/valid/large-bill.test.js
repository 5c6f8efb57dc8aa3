// Validation of long bills gives the same findings, byte for byte, as it always has: the
// realistic bill (the templates over many road segments) and a stress bill of random
// analyses, at 5,000 and 10,000 rows. The digests were taken from the rules before they
// were made faster; a rule that is meant to change its findings changes them here too.

import { test } from 'node:test'
import assert from 'node:assert/strict'
import { createHash } from 'node:crypto'
import { S, replaceState, setDB, seed, hsdOf } from '../../../../ui/legacy/core/state.js'
import { calc, typ } from '../../../../ui/legacy/core/calc.js'
import { initDB } from '../../../../ui/legacy/core/db-merge.js'
import { plan } from '../../../../ui/legacy/plan/plan.js'
import { DB } from '../../../../ui/legacy/ahsp-db.js'
import { validate } from '../../../../ui/legacy/valid/validate.js'
import { TPL } from '../../../../ui/legacy/tpl-data.js'
import '../../../../ui/legacy/assemble.js'
import { realBill } from '../../../../bench/lib/real-bill.js'

const WORK = ['Pembesian', 'Bekisting', 'Pengecoran beton', 'Lantai kerja', 'Pasangan batu']

function project(kind, rows) {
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
    u:
      i % 7
        ? ''
        : WORK[i % 5] +
          ' nomor ' +
          i +
          ' tebal ' +
          (i % 5) +
          ' cm fc ' +
          (i % 40) +
          ' K-' +
          (175 + (i % 4) * 75),
  }))
}

const digest = x => createHash('sha256').update(JSON.stringify(x)).digest('hex').slice(0, 16)

const CASES = [
  ['real', 5000, '3f168dc2c79b7778'],
  ['real', 10000, '8647e863630c33a1'],
  ['stress', 5000, 'd1cb200fa28bbb52'],
  ['stress', 10000, 'dc50d7f9d22fee55'],
]

test('levels 1–2 of long bills: the same findings as before', () => {
  const got = []
  for (const [kind, rows] of CASES) {
    project(kind, rows)
    const c = calc()
    const P = plan(c, { jd: S.set.jd, hsdOf, typ })
    const V = validate(false, c, P)
    got.push([kind, rows, digest({ I: V.I, ig: V.ig, k: V.k, p: V.p })])
  }
  assert.deepEqual(got, CASES)
})
