// The schedule and terms tabs in Chromium: a template's bill planned with its Gantt chart
// and time schedule, the row inputs and the duration dialog, the terms tab's cash flow,
// and the time schedule of 100 rows printed to PDF with every row once and none cut.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { artifactPath, openFrame, startHost, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady, goTab } from './lib/workspace.js'
import { readPdf } from './lib/pdf.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const estOf = page => page.frame({ url: /\/legacy\/index\.html/ })

async function answer(est, label) {
  const box = est.locator('.ov.ask .pk')
  await box.waitFor()
  await box.locator('button', { hasText: label }).click()
  await box.waitFor({ state: 'detached' })
}

test('schedule tab of a template: Gantt, time schedule, row inputs and the duration dialog', async () => {
  const own = await startHost()
  const page = await openFrame(browser, own)
  try {
    await page.waitForSelector('#start .card[data-v="jbl"]')
    await page.click('#start .card[data-v="jbl"]')
    await estimatorReady(page)
    const est = estOf(page)
    await answer(est, 'Isi harga')
    await est.locator('#hap[open] #loc').selectOption('Kota Surabaya')
    await est.locator('#hap[open] #aap:not([disabled])').click()
    await est.locator('#toast', { hasText: 'harga diisi otomatis' }).waitFor()

    await goTab(page, 'jad')
    const tab = est.locator('.jadv')
    await tab.waitFor()
    const rows = await est.evaluate(async () => {
      const { calc } = await import('./core/calc.js')
      return calc().rows.filter(r => r.a).length
    })
    assert.ok(rows >= 20, 'a template-sized bill: ' + rows)
    // Drawings below the fold wait until scrolled to.
    assert.equal(await tab.locator('svg[aria-label="Time schedule dan kurva S"]').count(), 0)
    await tab.locator('.lz').first().scrollIntoViewIfNeeded()
    await tab.locator('svg[aria-label="Time schedule dan kurva S"]').first().waitFor()
    await est.evaluate(async () => (await import('./sched/lazy.js')).fillAll())
    assert.equal(await tab.locator('.lz').count(), 0)
    assert.equal(await tab.locator('.jdrows tbody tr').count(), rows)
    assert.match(
      await tab.locator('.jds').innerText(),
      /Proyek ini (idealnya|dijadwalkan) selesai dalam \d+ hari kerja/,
    )
    assert.equal(await tab.locator('svg[aria-label="Diagram jadwal"]').count(), Math.ceil(rows / 30))
    assert.ok((await tab.locator('svg[aria-label="Time schedule dan kurva S"]').count()) >= 1)
    const bars = await tab.locator('svg[aria-label="Diagram jadwal"] rect[rx="2"]').count()
    assert.ok(bars >= rows - 2, 'bars ' + bars)
    const curve = await tab.locator('svg.ts polyline').first().getAttribute('points')
    assert.ok(curve.split(' ').length > 2 && !/NaN/.test(curve))
    assert.doesNotMatch(await tab.innerHTML(), /NaN|Infinity|undefined/)

    // A start date brings the calendar line and the month band.
    await tab.locator('input[data-jdset="tm"]').fill('2026-03-23')
    await tab.locator('input[data-jdset="tm"]').dispatchEvent('change')
    await est.locator('.jdcal b', { hasText: 'Pelaksanaan 23 Maret 2026 s.d.' }).waitFor()

    // A manual duration on the first row with a labour analysis, then back to the suggestion.
    const button = est.locator('.jdrows [data-ana]').first()
    const i = Number(await button.getAttribute('data-ana'))
    await est.locator(`[data-jd-d="${i}"]`).fill('9')
    await est.locator(`[data-jd-d="${i}"]`).dispatchEvent('change')
    await est.locator(`[data-jd-d="${i}"][value="9"]`).waitFor()
    assert.equal(await est.evaluate(async i => (await import('./core/state.js')).S.rab[i].d, i), 9)

    await est.locator(`.jdrows [data-ana="${i}"]`).click()
    const dlg = est.locator('#anad')
    await dlg.waitFor()
    assert.match(await dlg.locator('.hd').innerText(), /^Analisa durasi: /)
    const pick = dlg.locator('[data-pakai]').first()
    const n = Number(await pick.getAttribute('data-pakai'))
    await pick.click()
    await dlg.waitFor({ state: 'detached' })
    const row = await est.evaluate(async i => (await import('./core/state.js')).S.rab[i], i)
    assert.equal(row.n, n)
    assert.equal(row.d, undefined)

    // The terms tab turns the curve into payments.
    await goTab(page, 'ter')
    const ter = est.locator('.terv')
    await ter.locator('table.tter').waitFor()
    assert.ok((await ter.locator('table.tter tbody tr').count()) >= 7)
    assert.equal(await ter.locator('svg[aria-label="Grafik arus kas"]').count(), 1)
    await ter.locator('select[data-ter="per"]').selectOption('b')
    await est.locator('table.tcash th', { hasText: 'Bulan' }).waitFor()
    assert.match(await ter.locator('table.tcash').innerText(), /Maret 2026/)
    await page.screenshot({ path: artifactPath('legacy-schedule-ter.png') })
    assert.deepEqual(page.errors, [])
  } finally {
    await page.context().close()
    await own.stop({ clean: true })
  }
})

const label = k => 'Baris uji ' + String(k).padStart(3, '0')

test('the time schedule of 100 rows prints every row once on landscape pages', async () => {
  const page = await openFrame(browser, host, '/legacy/index.html')
  await page.waitForFunction(() => window.TKS)
  await page.evaluate(
    async rows => {
      const t = window.TKS
      await t.addRab(rows)
      t.hsdSet(t.hsdUsed().map((k, i) => ({ k, h: 10000 + 1000 * i })))
      t.setProject({ proyek: 'Jalan Uji Jadwal' })
    },
    Array.from({ length: 100 }, (_, k) => ({
      a: k % 2 ? '3.1.(1)' : '2.2.(1)',
      v: 10 + k,
      bag: k < 50 ? 'Divisi 2 – Drainase' : 'Divisi 3 – Pekerjaan Tanah',
      u: label(k + 1),
    })),
  )
  await page.click('#tabs [data-t="lap"]')
  await page.locator('#lapv section[data-sec="rab"]').waitFor()
  await page.selectOption('#ori', 'l')
  await page.click('#lsn')
  await page.locator('[data-ls="kurva"]').check()
  await page.waitForFunction(() => document.querySelectorAll('#lapv .tsw').length > 0)
  // 100 items and 2 section headings, 30 rows to a landscape page.
  assert.equal(await page.locator('#lapv .tsw').count(), 4)

  const path = artifactPath('chromium-time-schedule.pdf')
  await page.pdf({ path, preferCSSPageSize: true, printBackground: true })
  const pdf = readPdf(path)
  const texts = Array.from({ length: pdf.pages }, (_, p) => pdf.flat(p + 1))
  const all = texts.join(' ')
  for (let k = 1; k <= 100; k++) {
    const hits = all.split(label(k)).length - 1
    assert.equal(hits, 1, label(k) + ' printed ' + hits + ' times')
  }
  // Each drawing page on a sheet of its own, lying across.
  const drawn = texts.filter(t => t.includes('Uraian pekerjaan'))
  assert.equal(drawn.length, 4)
  assert.ok(texts.some(t => t.includes('Bobot rencana kumulatif (%)')))
  for (const [w, h] of pdf.sizes) assert.ok(w > h, 'landscape ' + w + '×' + h)
  // Nothing runs past a sheet: each drawing lies wholly inside one printed page.
  const fits = await page.evaluate(() => {
    const out = []
    for (const svg of document.querySelectorAll('#lapv .tsw svg')) {
      const w = parseFloat(getComputedStyle(svg.parentElement).getPropertyValue('--tsw'))
      const [, , vw, vh] = svg.getAttribute('viewBox').split(' ').map(Number)
      out.push((w * vh) / vw)
    }
    return out
  })
  for (const mm of fits) assert.ok(mm <= 210 - 26, 'drawing height ' + mm + ' mm')
  assert.deepEqual(page.errors, [])
  await page.context().close()
})

test('the schedule table of 150 rows waits in blocks, fills when scrolled to and before print', async () => {
  const own = await startHost()
  const page = await openFrame(browser, own, '/legacy/index.html')
  try {
    await page.waitForFunction(() => window.TKS)
    await page.evaluate(
      rows => window.TKS.addRab(rows),
      Array.from({ length: 150 }, (_, k) => ({
        a: k % 2 ? '3.1.(1)' : '2.2.(1)',
        v: 10 + k,
        u: label(k + 1),
      })),
    )
    await page.click('#tabs [data-t="jad"]')
    const jdt = page.locator('.jadv table.jdt')
    await jdt.waitFor()
    const waiting = jdt.locator('tbody.lz')
    assert.ok((await waiting.count()) >= 1)
    assert.ok(!(await jdt.innerText()).includes(label(150)))
    await waiting.last().scrollIntoViewIfNeeded()
    await page.waitForFunction(() => !document.querySelector('.jadv table.jdt tbody.lz'))
    // A new draw defers again; a print fills every block at once. Both are seen in one
    // turn of the page: the blocks near the screen fill on the next frame by themselves.
    const blocks = await page.evaluate(async () => {
      const { redraw } = await import('./kit/drawn.js')
      redraw()
      const drawn = document.querySelectorAll('.jadv table.jdt tbody.lz').length
      window.dispatchEvent(new Event('beforeprint'))
      return { drawn, printed: document.querySelectorAll('.jadv .lz').length }
    })
    assert.ok(blocks.drawn >= 1, 'a new draw defers')
    assert.equal(blocks.printed, 0)
    const text = await page.locator('.jadv table.jdt').innerText()
    let at = -1
    for (let k = 1; k <= 150; k++) {
      assert.equal(text.split(label(k)).length - 1, 1, label(k))
      assert.ok(text.indexOf(label(k)) > at, label(k) + ' in order')
      at = text.indexOf(label(k))
    }
    assert.deepEqual(page.errors, [])
  } finally {
    await page.context().close()
    await own.stop({ clean: true })
  }
})
