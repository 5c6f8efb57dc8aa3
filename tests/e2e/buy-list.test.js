// The purchase list under the material needs: settings, a line's own unit and the
// reconciliation, driven in the estimator against the real loopback host.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, tks } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const stored = page => page.evaluate(() => JSON.parse(localStorage.getItem('rab-jt-v1')))

test('cement by the sack, a setting resets line choices, sand by the trip, the totals reconcile', async () => {
  const page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  // Cyclopean concrete: 180 kg cement and 0,35 m³ concrete sand per m³.
  await tks(page, (T, a) => T.addRab(a), [{ a: '2.2.(5)', v: 10 }])
  await tks(page, (T, a) => T.hsdSet(a), [
    { k: 'M12', h: 1500 },
    { k: 'M01a', h: 250000 },
  ])
  await tks(page, T => T.go('mat'))
  const est = estimator(page)
  const semen = est.locator('#buyv tr', { hasText: 'Semen Portland (PC)' })
  await semen.waitFor()
  assert.equal((await semen.locator('td').nth(4).innerText()).trim(), '36')
  assert.match(await est.locator('#buyv .rekon').innerText(), /✓ Rekonsiliasi cocok/)

  // A line's own sack size, then the setting: the line follows the setting again.
  await semen.locator('select[data-buy="o"]').selectOption('sak40')
  await est.locator('#buyv tr', { hasText: 'pilihan khusus baris ini' }).waitFor()
  await semen.locator('select[data-buy="o"]').selectOption('sakg')
  await semen.locator('select[data-buy="o"]').selectOption('sak40')
  await est.locator('#buyv select[data-bo="sak"]').selectOption('40')
  await est
    .locator('#toast', { hasText: '1 pilihan khusus per baris dikembalikan ke pengaturan baru.' })
    .waitFor()
  assert.equal((await semen.locator('td').nth(4).innerText()).trim(), '45')
  assert.equal(await semen.locator('select[data-buy="o"]').inputValue(), 'sakg')

  // Sand by the truck trip of 4 m³: 3,5 m³ → 1 trip; 5 % shrinkage → 3,675 m³, still 1 trip.
  const pasir = est.locator('#buyv tr', { hasText: 'Pasir beton' }).first()
  await est.locator('#buyv select[data-bo="rit"]').selectOption('4')
  await pasir.locator('select[data-buy="o"]').selectOption('rit')
  await pasir.locator('input[data-buy="sf"]').fill('5')
  await pasir.locator('input[data-buy="sf"]').press('Tab')
  await page.waitForFunction(
    () => JSON.parse(localStorage.getItem('rab-jt-v1') || '{}').buy?.['G:Pasir beton']?.sf === 5,
  )
  assert.equal((await pasir.locator('td').nth(4).innerText()).trim(), '1')
  assert.match(await est.locator('#buyv .rekon').innerText(), /Ditambah: susut tambahan/)
  assert.match(await est.locator('#buyv .rekon').innerText(), /✓ Rekonsiliasi cocok/)

  await est.locator('#buyv').scrollIntoViewIfNeeded()
  await page.screenshot({ path: artifactPath('buy-list.png') })

  const st = await stored(page)
  assert.deepEqual(st.set.bo, { sak: 40, rit: 4 })
  assert.deepEqual(st.buy['G:Pasir beton'], { o: 'rit', sf: 5 })

  // The printed list: ticked on the report tab, with the shrinkage and the reconciliation.
  await tks(page, T => T.go('lap'))
  await est.locator('input[data-ls="belanja"]').check()
  const sec = est.locator('#lapv section[data-sec="belanja"]')
  await sec.waitFor()
  // Sections off screen skip layout and have no rendered text until they come into view.
  await sec.scrollIntoViewIfNeeded()
  await sec.evaluate(el => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))))
  const text = await sec.innerText()
  assert.match(text, /Daftar belanja material/)
  assert.match(text, /SEMEN, BETON, MORTAR, DAN BAHAN JADI BETON/)
  assert.match(text, /3,675 m³ \(\+5%\)/)
  assert.match(text, /✓ Rekonsiliasi cocok/)
})
