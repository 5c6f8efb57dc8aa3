// Every template from the start page of the real window under Xvfb: the estimator asks for
// prices, fills them for Kota Surabaya, and shows a priced bill with the safety-cost and
// mobilisation items.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { NEW_KINDS } from '../../ui/frame/screens/new-kinds.js'
import { runWindow, PROBE_UNTIL, OPEN_TEMPLATE, PRICE_SURABAYA } from './lib.js'

const probe = key =>
  PROBE_UNTIL +
  OPEN_TEMPLATE(key) +
  PRICE_SURABAYA +
  `
  const TKS = T
  TKS.go('rab')
  await until(() => doc.querySelector('.rabv [data-tot="total"]'), 'tab RAB')
  return {
    question,
    summary: TKS.summary(),
    shown: doc.querySelector('.rabv [data-tot="total"]').textContent,
    smk: doc.querySelector('#smk').textContent,
    codes: TKS.rabRows().map(r => r.a),
    unpriced: doc.querySelectorAll('.rabv .unp').length,
  }
`

const rp = x => 'Rp ' + new Intl.NumberFormat('id-ID', { maximumFractionDigits: 0 }).format(Math.round(x))

for (const { key } of NEW_KINDS.slice(1))
  test('template ' + key + ' opens priced in the window', async () => {
    const win = await runWindow({ probe: probe(key), timeoutMs: 90000 })
    try {
      const r = win.result
      assert.ok(r && !r.probeError, 'probe: ' + JSON.stringify(r) + win.stderr)
      assert.match(r.question, /^Harga dasar proyek ini masih kosong/)
      assert.ok(r.summary.total > 0)
      assert.equal(r.shown, rp(r.summary.total))
      assert.equal(r.smk, 'Biaya SMKK ✓')
      assert.equal(r.unpriced, 0)
      assert.ok(
        r.codes.includes('1.2') && r.codes.includes('SMKK'),
        'mobilisation and safety cost in the bill',
      )
    } finally {
      await win.stop()
    }
  })
