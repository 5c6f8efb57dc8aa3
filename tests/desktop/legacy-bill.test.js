// The bill tab in the desktop window under Xvfb: a blank project becomes a priced
// three-section bill through the page's own controls, and the tab is photographed.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync, statSync } from 'node:fs'
import { runWindow, PROBE_BLANK } from './lib.js'
import { artifactPath } from '../e2e/lib/harness.js'

const PROBE =
  PROBE_BLANK +
  `
  await go('rab')
  for (const name of ['Divisi 2 – Drainase', 'Divisi 3 – Pekerjaan Tanah dan Geosintetik']) {
    $('#addb').click()
    const input = await until(() => $('input[data-pt]'), 'prompt')
    input.value = name
    input.dispatchEvent(new w.KeyboardEvent('keydown', { key: 'Enter', bubbles: true }))
    await until(() => [...doc.querySelectorAll('input[data-bn]')].some(x => x.value === name), 'section ' + name)
  }
  const items = [[0, 'mobilisasi', '1'], [1, 'galian saluran', '45,75'], [1, 'pasangan batu mortar', '12,5'], [2, 'galian biasa', '1.250']]
  for (const [bi, query, vol] of items) {
    const before = T.summary().items
    $('button[data-badd="' + bi + '"]').click()
    const q = await until(() => $('#pkq'), 'picker')
    q.value = query
    q.dispatchEvent(new w.Event('input', { bubbles: true }))
    ;(await until(() => $('#pkl [data-pick]'), 'results ' + query)).click()
    await until(() => T.summary().items === before + 1, 'row ' + query)
    // The new row is the last of its section.
    const last = [...doc.querySelectorAll('tr.rr')].filter(tr => {
      const heads = [...doc.querySelectorAll('tr.bh')]
      const after = heads[bi], next = heads[bi + 1]
      return after.compareDocumentPosition(tr) & 4 && (!next || tr.compareDocumentPosition(next) & 4)
    }).at(-1)
    type(last.querySelector('input[data-f="v"]'), vol)
  }
  await go('hsd')
  const prices = await until(() => doc.querySelectorAll('input.hp').length && [...doc.querySelectorAll('input.hp')], 'prices')
  for (let k = 0; k < prices.length; k++) {
    const el = doc.querySelectorAll('input.hp')[k]
    type(el, String(12000 + k * 900))
  }
  await go('rab')
  await until(() => $('[data-tot="total"]'), 'totals')
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  return {
    summary: T.summary(),
    shown: $('[data-tot="total"]').textContent,
    numerals: [...doc.querySelectorAll('tr.bh td.bno')].map(td => td.textContent),
    rows: doc.querySelectorAll('tr.rr').length,
  }
`

test('the bill tab in the window: three priced sections by the page controls', async () => {
  const snapshot = artifactPath('desktop-bill.png')
  const win = await runWindow({ snapshot, probe: PROBE, timeoutMs: 120000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    assert.equal(r.summary.items, 4)
    assert.equal(r.rows, 4)
    assert.deepEqual(r.numerals, ['I', 'II', 'III'])
    assert.ok(r.summary.total > 0, 'priced')
    assert.equal(r.shown, 'Rp ' + Math.round(r.summary.total).toLocaleString('id-ID'))
    assert.ok(existsSync(snapshot) && statSync(snapshot).size > 0, 'no snapshot')
  } finally {
    await win.stop()
  }
})
