// The estimator computes its bill once per change: a template opened and every tab shown
// afterwards read one and the same bill, and a volume typed or a price typed gives the next
// draw a new one with the figures the interface reports.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, goTab, summary } from './lib/workspace.js'
import { TABS } from '../../ui/legacy/page/tab-ids.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const rp = x => 'Rp ' + new Intl.NumberFormat('id-ID', { maximumFractionDigits: 0 }).format(Math.round(x))

test('every tab reads the one bill until an edit; an edit gives the next draw a new one', async () => {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card[data-v="grg"]')
  await page.click('#start .card[data-v="grg"]')
  await estimatorReady(page)
  const est = estimator(page)
  const box = est.locator('.ov.ask .pk')
  await box.waitFor()
  await box.locator('button', { hasText: 'Batal' }).click()
  await box.waitFor({ state: 'detached' })
  const frame = page.frame({ url: /\/legacy\/index\.html/ })
  // Keeps the bill of now in the page; answers whether the bill of now is still that one.
  const keep = () =>
    frame.evaluate(async () => {
      window.__bill = (await import('./core/calc.js')).calc()
    })
  const same = () => frame.evaluate(async () => (await import('./core/calc.js')).calc() === window.__bill)

  // Every estimator tab but the guide, which opens a view of the frame's own.
  const tabs = TABS.map(([id]) => id).filter(id => id !== 'pan')
  await keep()
  for (const id of tabs) {
    await goTab(page, id)
    assert.equal(await same(), true, 'tab ' + id)
  }

  // A price typed on the basic-price tab.
  await goTab(page, 'hsd')
  const price = est.locator('input.hp').first()
  await price.fill('125.000')
  await price.press('Tab')
  await page.waitForFunction(async () => {
    const st = JSON.parse(localStorage.getItem('rab-jt-v1') || '{}')
    return (st.hsd || []).some(h => h.h === 125000)
  })
  assert.equal(await same(), false, 'the price')
  await keep()

  // A volume typed on the bill tab: amounts and totals in place, from a new bill.
  await goTab(page, 'rab')
  const before = await summary(page)
  const vol = est.locator('input[data-i="0"][data-f="v"]')
  await vol.fill('7.500')
  await vol.press('Tab')
  await page.waitForFunction(t => window.__shell.state.legacy.TKS.summary().total !== t, before.total)
  assert.equal(await same(), false, 'the volume')
  const after = await summary(page)
  assert.equal(await est.locator('[data-tot="total"]').innerText(), rp(after.total))
  // The total a second way: Σ volume × unit price of the state, with VAT.
  const direct = await frame.evaluate(async () => {
    const { S, ahspOf } = await import('./core/state.js')
    const { unit } = await import('./core/calc.js')
    const sub = S.rab.reduce((s, r) => s + (ahspOf(r.a) ? unit(ahspOf(r.a)) * r.v : 0), 0)
    return (sub * (100 + (S.set.ppn ?? 11))) / 100
  })
  assert.ok(Math.abs(direct - after.total) < 1e-6 * after.total, direct + ' ≠ ' + after.total)
  assert.deepEqual(page.errors, [])
  await page.context().close()
})
