// The desktop window's print route, driven in Chromium by standing in for the window's paper
// host: the page lays out its own pages (cover without a footer, every other page numbered
// out of all), tells the host the paper and only then prints; a layout that runs out of time
// says so and nothing reaches the printer.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { LONG_WAIT_MS, openFrame, waitUntil, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, goTab } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

// A priced estimate, the report tab open, and the page's print hooks in place: the paper host
// records what it is told, the layout reports its pages before they print.
async function setUp() {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(async () => {
    const t = window.__shell.state.legacy.TKS
    await t.addRab([
      { a: '3.1.(1)', v: 120, bag: 'Divisi 3 – Pekerjaan Tanah' },
      { a: '2.2.(1)', v: 12.5, bag: 'Divisi 2 – Drainase' },
    ])
    t.hsdSet(t.hsdUsed().map((k, i) => ({ k, h: 10000 + 1000 * i })))
    t.setProject({ proyek: 'Jalan Uji Cetak' })
  })
  await goTab(page, 'lap')
  const est = estimator(page)
  await est.locator('#lapv section[data-sec="rab"]').waitFor()
  const frame = page.frame({ url: /\/legacy\/index\.html/ })
  await frame.evaluate(() => {
    window.__paper = []
    window.webkit = {
      messageHandlers: { tjPrint: { postMessage: async m => (window.__paper.push(m), true) } },
    }
  })
  return { page, est, frame }
}

// Presses "Cetak" and lets the validation gate through until `done` holds in the estimator.
async function print(est, frame, done) {
  await est.locator('#prn').click()
  await waitUntil(
    async () => {
      if (await frame.evaluate(done)) return true
      const go = frame.locator('[data-vg="ok"], [data-vg="draft"]')
      if (await go.count()) await go.first().click()
    },
    { what: 'the print' },
  )
}

test(
  'the report laid out by the page itself: pages counted and numbered before the paper and the print',
  { timeout: LONG_WAIT_MS },
  async () => {
    const { page, est, frame } = await setUp()
    await frame.evaluate(() => {
      window.__laid = null
      window.__tjPrintProfile = x => {
        if (x.phase !== 'laid') return
        const fwin = document.getElementById('pgd').contentWindow
        // The frame prints itself once the paper is told: its print is the one to count,
        // and every page must be in its document by then.
        fwin.print = () =>
          (window.__laid.printed = [
            window.__paper.length,
            fwin.document.querySelectorAll('.tj-sheet').length,
          ])
        window.__laid = {
          pages: x.pages,
          feet: [...x.held.querySelectorAll('.tj-sheet')].map(s =>
            [...s.querySelectorAll('.tj-band > *')].map(b => b.textContent),
          ),
          empty: [...x.held.querySelectorAll('.tj-flow')].filter(f => !f.textContent.trim()).length,
        }
      }
    })
    await print(est, frame, () => window.__laid?.printed !== undefined)
    const laid = await frame.evaluate(() => window.__laid)
    assert.ok(laid.pages >= 3, laid.pages + ' pages')
    assert.equal(laid.feet.length, laid.pages)
    assert.equal(laid.empty, 0, 'no blank page')
    assert.deepEqual(laid.feet[0], [], 'the cover has no footer')
    laid.feet.slice(1).forEach((feet, i) => {
      assert.match(feet[0], /^Jalan Uji Cetak/)
      assert.equal(feet[1], 'Halaman ' + (i + 2) + ' dari ' + laid.pages)
    })
    assert.deepEqual(laid.printed, [1, laid.pages], 'the paper is told first, then every page prints')
    assert.deepEqual(await frame.evaluate(() => window.__paper), [
      { paper: 'A4', w: 210, h: 297, landscape: false },
    ])
    await frame.waitForFunction(() => !document.getElementById('pgd'))
    await page.close()
  },
)

test(
  'a layout that runs out of its time prints nothing and says why',
  { timeout: LONG_WAIT_MS },
  async () => {
    const { page, est, frame } = await setUp()
    // The page's clock runs ahead past the layout's limit once the pages are under way.
    await frame.evaluate(() => {
      const real = performance.now.bind(performance)
      let calls = 0
      window.__laid = false
      window.__tjPrintProfile = x => {
        if (x.phase === 'ready') performance.now = () => real() + (++calls > 2 ? 3600000 : 0)
        if (x.phase === 'laid') window.__laid = true
      }
    })
    await print(est, frame, () =>
      (document.querySelector('#toast.on')?.textContent || '').startsWith('Cetak tidak tersedia'),
    )
    assert.equal(
      await est.locator('#toast').textContent(),
      'Cetak tidak tersedia: penataan halaman melebihi batas waktu.',
    )
    assert.equal(await frame.evaluate(() => window.__laid), false)
    assert.deepEqual(await frame.evaluate(() => window.__paper), [], 'the paper is never asked for')
    assert.equal(
      await frame.evaluate(() => document.querySelectorAll('#pgd, .pgd').length),
      0,
      'nothing left behind',
    )
    await page.close()
  },
)
