import { test } from 'node:test'
import assert from 'node:assert/strict'
import { jobSheet, placement } from '../../../../ui/legacy/page/paged.js'

test('one job, one sheet orientation: pages that lie across it are turned onto it', () => {
  const F4 = { w: 215, h: 330 }
  const portrait = jobSheet(F4, false)
  const landscape = jobSheet(F4, true)
  assert.deepEqual(portrait, { w: 215, h: 330, landscape: false })
  assert.deepEqual(landscape, { w: 330, h: 215, landscape: true })
  const cases = [
    // [page, sheet, turned, placed size]
    [{ w: 215, h: 330 }, portrait, false, [215, 330]], // portrait page, portrait job
    [{ w: 330, h: 215 }, portrait, true, [215, 330]], // landscape section `ls` in a portrait job
    [{ w: 215, h: 330 }, landscape, true, [330, 215]], // the portrait cover in a landscape job
    [{ w: 330, h: 215 }, landscape, false, [330, 215]],
    // measured sizes carry rounding: a square-ish page is never turned for a hair
    [{ w: 215.4, h: 214.9 }, portrait, false, [215.4, 214.9]],
  ]
  for (const [page, sheet, turn, [w, h]] of cases)
    assert.deepEqual(placement(page, sheet), { turn, w, h }, JSON.stringify([page, sheet]))
})
