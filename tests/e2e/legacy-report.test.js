// The report tab on a small priced estimate: ticking and unticking sections changes the
// preview and its numbering, "Kosongkan" leaves nothing, and "Cetak ini saja" shows the one
// section while the print dialog is open and returns to the previous tab afterwards.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { LONG_WAIT_MS, artifactPath, openFrame, waitUntil, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, goTab } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const TKS = page => page.evaluateHandle(() => window.__shell.state.legacy.TKS)

const previewIds = est =>
  est.locator('#lapv section[data-sec]').evaluateAll(els => els.map(s => s.getAttribute('data-sec')))

// Answers the validation dialog, when it asks, with the first way forward, until `done`.
async function passGate(frame, done) {
  await waitUntil(
    async () => {
      if (await frame.evaluate(done)) return true
      const go = frame.locator('[data-vg="ok"], [data-vg="draft"]')
      if (await go.count()) await go.first().click()
    },
    { what: 'the print to start' },
  )
}

const printed = (frame, n) => passGate(frame, new Function('return window.__printed.length === ' + n))

async function fixture(page) {
  const tks = await TKS(page)
  const res = await tks.evaluate(async t => {
    const add = await t.addRab([
      { a: '3.1.(1)', v: 120, bag: 'Divisi 3 – Pekerjaan Tanah' },
      { a: '2.2.(1)', v: 12.5, bag: 'Divisi 2 – Drainase', u: 'Pasangan <batu> kiri' },
    ])
    t.hsdSet(t.hsdUsed().map((k, i) => ({ k, h: 10000 + 1000 * i })))
    t.setProject({ proyek: 'Jalan Uji Laporan' })
    return add
  })
  assert.equal(res.added, 2)
}

test('report tab: ticks, clearing and printing one section', { timeout: LONG_WAIT_MS }, async () => {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await fixture(page)
  const est = estimator(page)

  await goTab(page, 'lap')
  await est.locator('#lapv section[data-sec="rab"]').waitFor()
  const first = await previewIds(est)
  assert.deepEqual(first.slice(0, 4), ['cover', 'rekap', 'rab', 'vol'])
  assert.ok(!first.includes('belanja') && !first.includes('mon'), 'excluded by default')
  assert.equal(await est.locator('#lapv [data-sec="rab"] .sn').textContent(), '2')
  assert.match(await est.locator('#lapv [data-sec="rab"]').textContent(), /Pasangan <batu> kiri/)
  const ticked = await est.locator('input[data-ls]:checked').count()
  assert.equal(await est.locator('#prn').innerText(), 'Cetak / simpan PDF (' + ticked + ' bagian)')

  // Unticking the recap renumbers the bill as section 1.
  await est.locator('input[data-ls="rekap"]').uncheck()
  await est.locator('#lapv section[data-sec="rekap"]').waitFor({ state: 'detached' })
  assert.equal(await est.locator('#lapv [data-sec="rab"] .sn').textContent(), '1')
  await est.locator('input[data-ls="rekap"]').check()
  await est.locator('#lapv section[data-sec="rekap"]').waitFor()

  // Cleared, then only the bill.
  await est.locator('#lsn').click()
  await est.locator('#lapv .empty', { hasText: 'Belum ada bagian yang dipilih.' }).waitFor()
  assert.equal(await est.locator('input[data-ls]:checked').count(), 0)
  await est.locator('input[data-ls="rab"]').check()
  await est.locator('#lapv section[data-sec="rab"]').waitFor()
  assert.deepEqual(await previewIds(est), ['rab'])
  await page.waitForFunction(() => {
    const t = window.__shell.state.legacy.TKS
    t.flush()
    return JSON.parse(localStorage.getItem('rab-jt-v1')).set.lx.length === 20
  })
  await est.locator('#lsa').click()
  await est.locator('#lapv section[data-sec="cover"]').waitFor()

  // "Cetak ini saja": the preview holds the one section while printing; afterwards the
  // report is whole again. The print dialog is stubbed.
  const frame = page.frame({ url: /\/legacy\/index\.html/ })
  await frame.evaluate(() => {
    window.__printed = []
    window.print = () => {
      window.__printed.push([...document.querySelectorAll('#lapv section[data-sec]')].map(s => s.dataset.sec))
      setTimeout(() => window.dispatchEvent(new Event('afterprint')), 50)
    }
  })
  await est.locator('button[data-p1="ahsp"]').click()
  await printed(frame, 1)
  assert.deepEqual(await frame.evaluate(() => window.__printed[0]), ['ahsp'])
  await frame.waitForFunction(() => document.querySelectorAll('#lapv section[data-sec]').length > 1)
  assert.equal(await page.evaluate(() => window.__shell.state.legacy.TKS.tab()), 'lap')

  // From another tab through the interface: the tab comes back after printing.
  await goTab(page, 'hsp')
  await page.evaluate(() => window.__shell.state.legacy.TKS.printSec('cover'))
  await printed(frame, 2)
  assert.deepEqual(await frame.evaluate(() => window.__printed[1]), ['cover'])
  await page.waitForFunction(() => window.__shell.state.legacy.TKS.tab() === 'hsp')

  // Printing that throws tells the user and restores the tab.
  await frame.evaluate(() => {
    window.print = () => {
      throw new Error('no printer')
    }
  })
  // Not awaited in the page: the gate may be waiting for an answer.
  await page.evaluate(() => {
    window.__shell.state.legacy.TKS.printSec('rab')
  })
  await passGate(frame, () =>
    (document.querySelector('#toast.on')?.textContent || '').startsWith('Cetak tidak'),
  )
  await est.locator('#toast', { hasText: 'Cetak tidak tersedia di sini. Pakai “Unduh laporan”.' }).waitFor()
  await page.waitForFunction(() => window.__shell.state.legacy.TKS.tab() === 'hsp')
  await goTab(page, 'lap')
  await page.screenshot({ path: artifactPath('legacy-report.png'), fullPage: true })
})
