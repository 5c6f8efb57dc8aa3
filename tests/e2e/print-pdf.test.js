// Chromium prints the estimator's own page rules: the whole report and one section as PDF
// (page sizes from @page, the landscape page `ls`, the marginless cover, footers with the
// project name and "Halaman x dari y", the draft suffix), read back with poppler.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { LONG_WAIT_MS, artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { readPdf, PT } from './lib/pdf.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const NAME = 'Jalan Uji Cetak Ruas "A"'
const A4 = [Math.round(210 * PT), Math.round(297 * PT)]

async function estimate(page, prices) {
  await page.waitForFunction(() => window.TKS)
  await page.evaluate(
    async ([name, prices]) => {
      const t = window.TKS
      await t.addRab([
        { a: '3.1.(1)', v: 120, bag: 'Divisi 3 – Pekerjaan Tanah' },
        { a: '2.2.(1)', v: 12.5, bag: 'Divisi 2 – Drainase' },
      ])
      if (prices) t.hsdSet(t.hsdUsed().map((k, i) => ({ k, h: 10000 + 1000 * i })))
      t.setProject({ proyek: name })
    },
    [NAME, prices],
  )
  await page.click('#tabs [data-t="lap"]')
  await page.locator('#lapv section[data-sec="rab"]').waitFor()
}

const pdfOf = async (page, name) => {
  const path = artifactPath(name)
  await page.pdf({ path, preferCSSPageSize: true, printBackground: true })
  return readPdf(path)
}

const footerName = page =>
  page.evaluate(() => /@bottom-left\{content:"([^"]*)"/.exec(document.getElementById('pgs').textContent)[1])

test('the whole report and one section print with their page rules', { timeout: LONG_WAIT_MS }, async () => {
  const page = await openFrame(browser, host, '/legacy/index.html')
  await estimate(page, true)
  const footer = await footerName(page)
  assert.ok(footer.startsWith('Jalan Uji Cetak Ruas A'), footer)
  const wide = await page.locator('#lapv section.rep.lsp').count()

  const all = await pdfOf(page, 'chromium-report.pdf')
  assert.ok(all.pages >= 4, 'pages ' + all.pages)
  // The cover: portrait, no footer, ink to the edge.
  assert.deepEqual(all.sizes[0], A4)
  assert.doesNotMatch(all.flat(1), /Halaman/)
  assert.ok(all.inkAtEdge(1), 'the cover reaches the sheet edge')
  // Every other page carries the footer; the wide sections lie across.
  let across = 0
  for (let p = 2; p <= all.pages; p++) {
    const t = all.flat(p)
    assert.ok(t.includes('Halaman ' + p + ' dari ' + all.pages), 'page ' + p + ': ' + t)
    assert.ok(t.includes(footer), 'page ' + p + ' names the project')
    const [w, h] = all.sizes[p - 1]
    if (w > h) across++
    else assert.deepEqual([w, h], A4)
  }
  assert.equal(across > 0, wide > 0, 'landscape pages only where a section asks for them')

  // One section: "Kosongkan", then only the bill.
  await page.click('#lsn')
  await page.locator('[data-ls="rab"]').check()
  await page.waitForFunction(() => document.querySelectorAll('#lapv section[data-sec]').length === 1)
  const one = await pdfOf(page, 'chromium-section.pdf')
  assert.ok(one.pages >= 1 && one.pages < all.pages)
  assert.ok(
    one.sizes.every(s => s[0] === A4[0] && s[1] === A4[1]),
    JSON.stringify(one.sizes),
  )
  assert.match(one.flat(1), /Rencana Anggaran Biaya/)
  for (let p = 1; p <= one.pages; p++) assert.ok(one.flat(p).includes('Halaman ' + p + ' dari ' + one.pages))
  assert.deepEqual(page.errors, [])
})

test(
  'a draft prints its footer with the draft suffix; paper and orientation follow the settings',
  { timeout: LONG_WAIT_MS },
  async () => {
    const page = await openFrame(browser, host, '/legacy/index.html')
    await estimate(page, false)
    await page.selectOption('#ppr', 'F4')
    await page.locator('#ppr').waitFor()
    await page.selectOption('#ori', 'l')
    const footer = await footerName(page)
    assert.ok(footer.endsWith(' – DRAF BELUM TERVALIDASI'), footer)
    const doc = await pdfOf(page, 'chromium-report-draft.pdf')
    const F4 = [Math.round(215 * PT), Math.round(330 * PT)]
    // The cover stays portrait; every other page is landscape F4.
    assert.deepEqual(doc.sizes[0], F4)
    for (let p = 2; p <= doc.pages; p++) {
      assert.deepEqual(doc.sizes[p - 1], [F4[1], F4[0]])
      assert.ok(doc.flat(p).includes('DRAF BELUM TERVALIDASI'), doc.flat(p))
      assert.ok(doc.flat(p).includes('Halaman ' + p + ' dari ' + doc.pages))
    }
  },
)
