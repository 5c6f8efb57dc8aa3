// The validation speaks about the cost helpers' records once they exist: a material whose
// price no longer matches its site-price analysis, a productivity analysis on an unpriced machine.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, buildHM } from '../../../../ui/legacy/core/state.js'
import { estimate, ana, row, run, has, HSD } from '../../fixtures/valid-estimate.js'
import '../../../../ui/legacy/assemble.js'

const SITE = 'tidak sama dengan analisa harga bahan di lokasi'
const PROD = 'AHSP manual AM.1 (produktivitas alat) memakai alat E13 yang belum berharga di Harga dasar.'

function site(record) {
  estimate({
    hsd: [
      ...HSD(),
      { k: 'E35', n: 'DUMP TRUCK TRONTON 10 TON', s: 'jam', h: 400000 },
      { k: 'E13', n: 'Motor Grader', s: 'jam', h: 0 },
      { k: 'M02', n: 'Batu Kali', s: 'm3', h: 349000 },
    ],
    ahsp: [
      ana('2.2.(1)', 'Pasangan Batu', 'm3', [['M02', 1.2]]),
      ana('AM.1', 'Hampar', 'm3', [['E13', 0.01]], { u: 1 }),
    ],
    rab: [row('2.2.(1)', 10), row('AM.1', 5)],
    set: { hlok: { M02: record } },
  })
}

test('site price: quiet while the applied price holds, speaks when a machine price moves', () => {
  site({ q: 200000, ek: 'E10', dk: 'E35' })
  S.hsd.find(r => r.k === 'E10').h = 600000
  buildHM()
  assert.equal(has(run(), SITE), false)
  S.hsd.find(r => r.k === 'E35').h = 500000
  buildHM()
  assert.equal(has(run(), SITE), true)
})

test('productivity record: speaks only while its analysis exists and its machine is unpriced', () => {
  site({ q: 0 })
  S.set.prdL = [{ t: 'mg', k: 'AM.1', al: 'E13', Q: 94.5 }]
  assert.equal(has(run(), PROD), true)
  S.hsd.find(r => r.k === 'E13').h = 450000
  buildHM()
  assert.equal(has(run(), PROD), false)
  S.set.prdL = [{ t: 'mg', k: 'AM.9', al: 'E13', Q: 94.5 }]
  S.hsd.find(r => r.k === 'E13').h = 0
  buildHM()
  assert.equal(has(run(), 'AM.9'), false)
})
