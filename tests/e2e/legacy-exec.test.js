// Execution and contract tabs against the real loopback host: a field report with a photo
// survives closing and reopening the project file, a frozen revision against a changed bill
// gives the change order, and the offer prints its rounded total in words.
import assert from 'node:assert/strict'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, goTab, settledStatus, sql, tks } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

// A blank project with priced rows of one analysis.
async function project(page, volumes) {
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await tks(page, T => T.setProject({ proyek: 'Jalan Uji', pembuat: 'CV Maju' }))
  await tks(
    page,
    (T, vs) => T.addRab(vs.map((v, i) => ({ a: '3.1.(1)', v, u: 'Galian ruas ' + (i + 1) }))),
    volumes,
  )
  await tks(page, T => T.hsdSet(T.hsdUsed().map(k => ({ k, h: 10000 }))))
}

async function toast(page, pattern) {
  const el = estimator(page).locator('#toast')
  await el.filter({ hasText: pattern }).waitFor()
  return el.innerText()
}

// A 1600 × 1200 PNG drawn by the browser itself.
const bigPng = page =>
  page.evaluate(() => {
    const c = document.createElement('canvas')
    c.width = 1600
    c.height = 1200
    const g = c.getContext('2d')
    g.fillStyle = '#3a7'
    g.fillRect(0, 0, 1600, 1200)
    g.fillStyle = '#fff'
    g.fillRect(100, 100, 600, 400)
    return c.toDataURL('image/png').split(',')[1]
  })

test('a field report with a photo is saved, and after closing and reopening the project it shows again', async () => {
  const page = await openFrame(browser, host)
  await project(page, [10, 20])
  const path = join(host.dir, 'lapangan.taksorajt')
  await host.queueDialog(path)
  await page.keyboard.press('Control+Shift+S')
  await page.waitForFunction(p => window.__shell.state.info?.path === p, path)

  await goTab(page, 'lh')
  const ed = estimator(page)
  await ed.locator('#lgnew').click()
  const dlg = ed.locator('.pk[role="dialog"]')
  await dlg.locator('#lgc').selectOption('Hujan ringan')
  await dlg.locator('#lgj').fill('2')
  await dlg.locator('[data-tk="Pekerja"]').fill('7')
  await dlg.locator('#lgk').fill('Galian ruas 1 <b>selesai</b>')
  await dlg.locator('#lgfile').setInputFiles({
    name: 'progres.png',
    mimeType: 'image/png',
    buffer: Buffer.from(await bigPng(page), 'base64'),
  })
  await dlg.locator('[data-fc]').waitFor()
  await dlg.locator('[data-fc]').fill('Galian STA 0+100')
  await dlg.locator('[data-lg="ok"]').click()
  assert.match(await toast(page, 'disimpan'), /^Laporan .* disimpan\.$/)

  const card = ed.locator('.lhc')
  await card.locator('img').waitFor()
  const shot = await card
    .locator('img')
    .evaluate(img => ({ src: img.src.slice(0, 23), w: img.naturalWidth, h: img.naturalHeight }))
  assert.deepEqual(shot, { src: 'data:image/jpeg;base64,', w: 1000, h: 750 })
  // Typed markup stays text in the card and in the period report.
  assert.equal(await ed.locator('.lhc b:not(:first-child)').count(), 0)
  assert.match(await card.innerText(), /Galian ruas 1 <b>selesai<\/b>/)
  assert.match(await ed.locator('[data-sec="lh"]').innerText(), /1 hari tercatat · 1 hari hujan \(2 jam\)/)

  await settledStatus(page)
  const fid = JSON.parse(
    sql(path, "select value from kv where ns = 'legacy.ls' and key = 'rab-jt-v1'")[0].value,
  ).log[0].f[0].id
  const photoRows = sql(path, "select key, substr(value, 1, 24) as head from kv where ns = 'legacy.idb.foto'")
  assert.deepEqual(photoRows, [{ key: JSON.stringify(fid), head: '"data:image/jpeg;base64,' }])

  await page.keyboard.press('Control+w')
  await page.waitForSelector('body.no-project')
  // A fresh page: nothing cached, the photo must come from the file.
  await page.reload()
  await page.click('#start [data-recent="0"]')
  await estimatorReady(page)
  await goTab(page, 'lh')
  const again = estimator(page).locator('.lhc img')
  await again.waitFor()
  assert.equal(await again.getAttribute('alt'), 'Galian STA 0+100')
  assert.match(await estimator(page).locator('[data-sec="lh"] .lfg').innerText(), /Galian STA 0\+100/)
  await page.screenshot({ path: artifactPath('legacy-exec-lh.png') })
})

test('a frozen revision and a changed bill give the change order and the comparison', async () => {
  const page = await openFrame(browser, host)
  await project(page, [10, 20])
  await goTab(page, 'rev')
  const ed = estimator(page)
  await ed.locator('#radd').click()
  await ed.locator('[data-pt]').fill('RAB awal')
  await ed.locator('[data-pt-ok]').click()
  assert.match(await toast(page, 'disimpan'), /Rev\.0 disimpan\./)
  await ed.locator('[data-rk]').click()
  await ed.locator('tr.chg:has-text("(kontrak)")').waitFor()

  const before = await tks(page, T => T.summary().total)
  await tks(page, T => T.addRab([{ a: '3.1.(1)', v: 5, u: 'Galian tambahan' }]))
  await goTab(page, 'rab')
  await goTab(page, 'rev')

  const cco = ed.locator('[data-sec="cco"]')
  await cco.waitFor()
  const text = await cco.innerText()
  assert.match(text, /Galian tambahan \(pekerjaan baru\)/)
  const added = await cco.locator('[data-ck="ctb"]').innerText()
  const kurang = await cco.locator('[data-ck="ckr"]').innerText()
  assert.equal(kurang, 'Rp 0')
  assert.notEqual(added, 'Rp 0')
  const num = t => Number(t.replace(/[^\d]/g, ''))
  // The addition is the new row's amount: a third of the contract's 30 units.
  const after = await tks(page, T => T.summary().total)
  assert.ok(Math.abs(num(added) - ((after - before) * 100) / 111) <= 1, added + ' vs ' + (after - before))
  assert.match(text, /Pekerjaan tambah 16,67% melebihi batas 10% dari harga kontrak awal/)
  assert.match(await ed.locator('[data-sec="revc"]').innerText(), /Galian tambahan[^\n]*baru/)

  // The changed-only filter hides the unchanged rows.
  await ed.locator('#cco1').check()
  await ed.locator('[data-sec="cco"] tr:has-text("Galian ruas 1")').waitFor({ state: 'detached' })
  await page.screenshot({ path: artifactPath('legacy-exec-cco.png') })
})

test('the offer section shows the rounded total in words and the HPS assessment', async () => {
  const page = await openFrame(browser, host)
  await project(page, [10, 20])
  await tks(page, T => T.setProject({ pnm: 'PT Bina Jalan', pdir: 'Budi' }))
  await goTab(page, 'bq')
  const ed = estimator(page)
  await ed.locator('[data-pen="ohp"]').fill('0')
  await ed.locator('[data-pen="ohp"]').press('Tab')
  await ed.locator('[data-pen="pf"]').fill('-30')
  await ed.locator('[data-pen="pf"]').press('Tab')
  await ed.locator('[data-ck="pwarn"]').filter({ hasText: 'di bawah 80%' }).waitFor()
  const pen = ed.locator('[data-sec="pen"]')
  const text = await pen.innerText()
  assert.match(text, /Penyedia: PT Bina Jalan · BU&K penawaran 0% · penyesuaian harga dasar -30%/)
  assert.match(text, /Dibulatkan/)
  assert.match(text, /Terbilang: .+ rupiah/)
  const rounded = await pen.locator('[data-ck="pbul"]').innerText()
  assert.match(rounded, /\.000$/)
  assert.match(text, /Budi/)
  await page.screenshot({ path: artifactPath('legacy-exec-offer.png') })
})

test('monitoring fills a week from the plan and local content takes a typed percentage', async () => {
  const page = await openFrame(browser, host)
  const errors = []
  page.on('pageerror', e => errors.push(String(e)))
  await project(page, [10, 20])
  await goTab(page, 'mon')
  const ed = estimator(page)
  await ed.locator('#mfill').click()
  assert.match(await toast(page, 'diisi sesuai rencana'), /Realisasi minggu 1 diisi sesuai rencana\./)
  assert.equal(await ed.locator('[data-ck="mstat"]').innerText(), 'Sesuai rencana')
  assert.equal(await ed.locator('[data-ck="mP"]').innerText(), await ed.locator('[data-ck="mR"]').innerText())
  // Nothing done on the first item: behind the plan.
  const first = ed.locator('input[data-mon]').first()
  await first.fill('0')
  await first.press('Tab')
  await ed.locator('[data-ck="mstat"]').filter({ hasNotText: 'Sesuai rencana' }).waitFor()
  assert.match(await ed.locator('[data-ck="mstat"]').innerText(), /Terlambat|KONTRAK KRITIS/)
  await ed.locator('[data-m100]').first().click()
  await ed.locator('[data-ck="mstat"]').filter({ hasText: 'Sesuai rencana' }).waitFor()
  assert.match(await ed.locator('[data-sec="mon"] svg').innerHTML(), /stroke-dasharray="6 4"/)

  await goTab(page, 'tkdn')
  const field = ed.locator('input[data-tkd]').first()
  await field.fill('150')
  await field.press('Tab')
  await page.waitForFunction(() => {
    const tkd = JSON.parse(localStorage.getItem('rab-jt-v1') || '{}').set?.tkd || {}
    return Object.values(tkd).includes(100)
  })
  assert.doesNotMatch(await ed.locator('.tkv').innerText(), /NaN/)
  assert.deepEqual(errors, [])
})

test('reports merged from a project file are appended once, their text kept as text', async () => {
  const page = await openFrame(browser, host)
  await project(page, [10])
  await goTab(page, 'lh')
  const png = 'data:image/png;base64,' + (await bigPng(page))
  const file = {
    app: 'rab-jt',
    main: { set: { proyek: 'Ruas <i>Lain</i>' } },
    log: {
      L: [
        {
          id: 'gm1',
          d: '2026-03-02',
          cu: 'Berawan',
          tk: { Pekerja: '4' },
          kj: '<img src=x onerror="window.__hit=1">',
          f: [
            { id: 'fm1', c: 'Pilar' },
            { id: 'fm2', c: 'Bukan gambar' },
          ],
        },
      ],
    },
    lf: { fm1: png, fm2: 'javascript:alert(1)' },
  }
  const buffer = Buffer.from(JSON.stringify(file))
  const ed = estimator(page)
  const pick = () =>
    ed.locator('#lgmerge').setInputFiles({ name: 'lain.json', mimeType: 'application/json', buffer })
  await pick()
  assert.equal(await toast(page, 'digabungkan'), '1 laporan harian dari “Ruas <i>Lain</i>” digabungkan.')
  const card = ed.locator('.lhc')
  await card.locator('img').waitFor()
  assert.match(await card.innerText(), /<img src=x onerror/)
  assert.equal(await card.locator('.lfm').count(), 1, 'the refused photo keeps its placeholder')
  assert.equal(
    await page
      .frameLocator('#legacy')
      .locator('body')
      .evaluate(() => window.__hit ?? null),
    null,
  )
  await pick()
  await toast(page, 'Tidak ada laporan baru di file itu.')
  assert.equal(await ed.locator('.lhc').count(), 1)
})
