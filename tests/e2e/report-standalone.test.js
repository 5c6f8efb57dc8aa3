// The standalone report, saved from the estimator, opens from a file with the network cut
// off: it asks for nothing, has its fonts and prints with the page's rules.
import assert from 'node:assert/strict'
import { writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { pathToFileURL } from 'node:url'
import { test } from 'node:test'

import { openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

test('the standalone report needs no network and no other file', async () => {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  const est = page.frames().find(f => /\/legacy\//.test(f.url()))
  const html = await est.evaluate(async () => {
    const TKS = window.TKS
    const a = TKS.ahspFind('galian biasa')[0]
    await TKS.addRab([{ ifk: 'uji::1', a: a.k, v: 120, bag: 'Divisi 3 – Pekerjaan Tanah' }])
    TKS.hsdSet(TKS.hsdUsed().map((k, i) => ({ k, h: 15000 + i * 250 })))
    TKS.setProject({ proyek: 'Jalan <Uji> & Jembatan' })
    const { reportHTML } = await import(new URL('page/standalone.js', document.baseURI).href)
    return reportHTML()
  })
  const file = join(host.dir, 'Laporan RAB.html')
  writeFileSync(file, html)

  const context = await browser.newContext()
  const asked = []
  await context.route('**/*', route => {
    const url = route.request().url()
    if (url === pathToFileURL(file).href) return route.continue()
    asked.push(url)
    return route.abort()
  })
  const view = await context.newPage()
  const errors = []
  view.on('pageerror', e => errors.push(String(e)))
  await view.goto(pathToFileURL(file).href)
  await view.evaluate(() => document.fonts.ready)
  const seen = await view.evaluate(() => ({
    fonts: [...document.fonts].filter(f => f.family.includes('Source Sans 3') && f.status === 'loaded')
      .length,
    scripts: document.scripts.length,
    title: document.title,
    lang: document.documentElement.lang,
    main: !!document.querySelector('main > div'),
    text: document.body.innerText,
  }))
  assert.deepEqual(asked, [])
  assert.deepEqual(errors, [])
  assert.equal(seen.scripts, 0)
  assert.equal(seen.lang, 'id')
  assert.equal(seen.title, 'RAB Jalan Uji Jembatan')
  assert.ok(seen.main)
  assert.match(seen.text, /Jalan <Uji> & Jembatan/, 'the report body, its texts escaped')
  assert.ok(seen.fonts >= 1, 'the page font comes from inside the file')
  assert.match(html, /@page/)
  await view.pdf({ path: join(host.dir, 'laporan.pdf') })
  await context.close()
})
