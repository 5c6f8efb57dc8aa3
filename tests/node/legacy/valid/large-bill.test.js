// Validation of long bills gives the same findings, byte for byte, as it always has: the
// realistic bill (the templates over many road segments) and a stress bill of random
// analyses, at 5,000 and 10,000 rows. The digests were taken from the rules before they
// were made faster; a rule that is meant to change its findings changes them here too.

import { test } from 'node:test'
import assert from 'node:assert/strict'
import { createHash } from 'node:crypto'
import { S, hsdOf } from '../../../../ui/legacy/core/state.js'
import { calc, typ } from '../../../../ui/legacy/core/calc.js'
import { plan } from '../../../../ui/legacy/plan/plan.js'
import { validate } from '../../../../ui/legacy/valid/validate.js'
import '../../../../ui/legacy/assemble.js'
import { loadBill } from '../../../../bench/lib/valid-bill.js'

const WORK = ['Pembesian', 'Bekisting', 'Pengecoran beton', 'Lantai kerja', 'Pasangan batu']

const project = (kind, rows) =>
  loadBill(
    kind,
    rows,
    i =>
      WORK[i % 5] + ' nomor ' + i + ' tebal ' + (i % 5) + ' cm fc ' + (i % 40) + ' K-' + (175 + (i % 4) * 75),
  )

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
