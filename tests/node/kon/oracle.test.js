// The ledger's figures against an independent recomputation in Python over
// random ledgers: cash-flow order, running and lowest balance, the summary
// and the payment plan.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { fileURLToPath } from 'node:url'
import { test } from 'node:test'

import { cashflow, emptyK, summary, terminPlan } from '../../../ui/kon/kon-core.js'
import { randomCase } from '../fixtures/kon-ledgers.js'

const ORACLE = fileURLToPath(new URL('../fixtures/kon_oracle.py', import.meta.url))

const close = (a, b, what) => {
  if (a == null || b == null) return assert.equal(a ?? null, b ?? null, what)
  assert.ok(Math.abs(a - b) <= 1e-6 * Math.max(1, Math.abs(a), Math.abs(b)), `${what}: ${a} ≠ ${b}`)
}

test('random ledgers match the Python recomputation', () => {
  const cases = Array.from({ length: 300 }, (_, i) => randomCase(i + 1))
  // The default terms on Rp 1.000.000.000: 200 M, four of 187,5 M and 50 M.
  cases.push({
    L: emptyK(),
    D: { rows: [], sub: 0, total: 1e9, ter: { um: 20, ret: 5, tl: '25, 50, 75, 100' } },
  })
  const want = JSON.parse(
    execFileSync('python3', [ORACLE], { input: JSON.stringify({ cases }), encoding: 'utf8' }),
  )
  cases.forEach(({ L, D }, n) => {
    const at = `case ${n}`
    const C = cashflow(L)
    const py = want[n]
    assert.equal(C.rows.length, py.cash.rows.length, at + ' rows')
    C.rows.forEach((row, i) => {
      const [tg, masuk, keluar, saldo] = py.cash.rows[i]
      assert.equal(row.tg, tg, `${at} row ${i} date`)
      close(row.masuk, masuk, `${at} row ${i} inflow`)
      close(row.keluar, keluar, `${at} row ${i} outflow`)
      close(row.saldo, saldo, `${at} row ${i} balance`)
    })
    for (const k of ['saldo', 'min', 'masuk', 'keluar']) close(C[k], py.cash[k], `${at} ${k}`)
    const S = summary(L, D)
    for (const [k, v] of Object.entries(py.summary)) {
      if (k === 'byKat' || k === 'perRow') {
        assert.deepEqual(Object.keys(S[k]).sort(), Object.keys(v).sort(), `${at} ${k}`)
        for (const [kk, vv] of Object.entries(v)) close(S[k][kk], vv, `${at} ${k}.${kk}`)
      } else close(S[k], v, `${at} ${k}`)
    }
    assert.deepEqual(
      terminPlan(D).map(p => p.jml),
      py.plan,
      at + ' plan',
    )
  })
  assert.deepEqual(want.at(-1).plan, [200e6, 187.5e6, 187.5e6, 187.5e6, 187.5e6, 50e6])
})
