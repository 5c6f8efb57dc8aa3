// The cost helpers driven from their tabs against the real loopback host: the hire rate
// written into an hourly equipment price, a productivity analysis used by a bill row, a
// material's price at site, and the printed sections.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, tks } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const priceOf = (page, k) => tks(page, (T, k) => T.hsdList().find(r => r.k === k), k)

async function emptyProject() {
  const page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  return page
}

test('hire rate: refused input, then the E10 rate written into its basic price', async () => {
  const page = await emptyProject()
  const est = estimator(page)
  await tks(page, (T, a) => T.addRab(a), [{ a: '2.1.(1)', v: 100 }])
  await tks(page, T => T.go('alat'))
  const panel = est.locator('#swv')
  await panel.waitFor()
  assert.match(await panel.locator('h2').innerText(), /Analisa biaya sewa alat per jam/)
  await panel.locator('#swk').selectOption('E10')
  const ok = panel.locator('#swok')
  await ok.filter({ hasText: 'Pakai Rp 573.770 sebagai harga Excavator' }).waitFor()

  // Text that is no number is refused and the old value stays.
  const life = panel.locator('input[data-sw="A"]')
  await life.fill('lima')
  await life.press('Tab')
  await est.locator('#toast', { hasText: 'bukan angka' }).waitFor()
  assert.equal(await panel.locator('input[data-sw="A"]').inputValue(), '5')
  // The redraw leaves the focus on the field the Tab went to.
  await page.waitForTimeout(100)
  assert.equal(await panel.evaluate(el => el.ownerDocument.activeElement.id), 'sw-W')
  // An economic life of 0 years disables the button instead of writing Infinity.
  await panel.locator('input[data-sw="A"]').fill('0')
  await panel.locator('input[data-sw="A"]').press('Tab')
  await panel.locator('#swok[disabled]').waitFor()
  await panel.locator('input[data-sw="A"]').fill('5')
  await panel.locator('input[data-sw="A"]').press('Tab')
  await panel.locator('#swok:not([disabled])').click()
  await est.locator('#toast', { hasText: 'Harga sewa Excavator diperbarui.' }).waitFor()
  const e10 = await priceOf(page, 'E10')
  assert.equal(e10.h, 573770)
  assert.equal(e10.src, 'Analisa biaya sewa alat')
  assert.match(await est.locator('#swv').innerText(), /Harga saat ini: Rp 573\.770 per jam/)
  await est.locator('#swv').scrollIntoViewIfNeeded()
  await page.screenshot({ path: artifactPath('cost-hire.png') })
  await page.close()
})

test('productivity: the dialog keeps the caret, refuses a narrow grader, makes an analysis a bill row uses', async () => {
  const page = await emptyProject()
  const est = estimator(page)
  await tks(page, (T, a) => T.hsdSet(a), [{ k: 'E13', h: 450000 }])
  await tks(page, T => T.go('ahsp'))
  await est.locator('#prdo').click()
  const dlg = est.locator('#prdd')
  await dlg.waitFor()
  await dlg.locator('#prdt').selectOption('mg')
  await dlg.locator('tr', { hasText: 'Kapasitas produksi Q' }).filter({ hasText: '94,500 m3/jam' }).waitFor()
  assert.match(await dlg.innerText(), /N = 2; Ts = 1,75 menit/)

  // Typing redraws after a pause with the focus and caret back at the end of the field.
  const b = dlg.locator('#prp-b')
  await b.click()
  await b.press('End')
  await b.press('Backspace')
  await b.press('Backspace')
  await b.press('Backspace')
  await b.type('0,1')
  await dlg.locator('tr', { hasText: 'Kapasitas produksi Q' }).filter({ hasText: '0,000' }).waitFor()
  const caret = await dlg.locator('#prp-b').evaluate(el => {
    const at = el.ownerDocument.activeElement
    return [at.id, at.value, at.selectionStart]
  })
  assert.deepEqual(caret, ['prp-b', '0,1', 3])
  assert.match(await dlg.locator('tr', { hasText: 'Koefisien alat' }).innerText(), /-$/)
  await dlg.locator('#prdok').click()
  await est.locator('#toast', { hasText: 'Kapasitas produksi belum bisa dihitung. Periksa isian.' }).waitFor()

  await dlg.locator('#prp-b').fill('2,6')
  await dlg.locator('tr', { hasText: 'Kapasitas produksi Q' }).filter({ hasText: '94,500' }).waitFor()
  await dlg.locator('#prda').selectOption('E13')
  await dlg.locator('#prdok').click()
  const ed = est.locator('.pk', { hasText: 'Buat AHSP manual' })
  await ed.waitFor()
  const code = await ed.locator('#aek').inputValue()
  assert.equal(await ed.locator('#aen').inputValue(), 'Penghamparan 1 m³ lapisan dengan motor grader')
  await ed.locator('#aeok').click()
  await est
    .locator('#toast', { hasText: 'AHSP manual ' + code + ' dibuat dari perhitungan produktivitas.' })
    .waitFor()

  await tks(page, T => T.flush())
  const st = await page.evaluate(() => JSON.parse(localStorage.getItem('rab-jt-v1')))
  const a = st.ahsp.find(x => x.k === code)
  const comps = Object.fromEntries(a.c.map(c => [c.k, c.q]))
  assert.deepEqual(comps, { L01: 0.02116, L03: 0.01058, E13: 0.01058 })
  assert.equal(a.nt, 'AHSP manual – produktivitas alat')
  const set = await tks(page, T => T.project())
  assert.equal(set.prdL.length, 1)
  assert.equal(set.prdL[0].k, code)
  assert.equal(set.prdL[0].al, 'E13')

  await tks(page, (T, a) => T.addRab(a), [{ a: code, v: 50 }])
  assert.ok((await tks(page, T => T.rabRows())).some(r => r.a === code))
  await tks(page, T => T.go('lap'))
  const sec = est.locator('#lapv section[data-sec="prod"]')
  await sec.waitFor()
  const text = await sec.evaluate(el => el.textContent)
  assert.match(text, /Analisa produktivitas alat berat/)
  assert.match(text, new RegExp(code.replace(/\./g, '\\.') + ' Penghamparan'))
  assert.match(text, /94,50 m3/)
  assert.match(text, /Alat = 1 ÷ Q = 0,01058 jam/)
  await page.close()
})

test('price at site: applied to the material, shown in the basic prices and printed', async () => {
  const page = await emptyProject()
  const est = estimator(page)
  await tks(page, (T, a) => T.addRab(a), [{ a: '2.2.(1)', v: 20 }])
  await tks(page, (T, a) => T.hsdSet(a), [
    { k: 'E10', h: 600000 },
    { k: 'E35', h: 400000 },
    { k: 'M02', h: 200000 },
  ])
  await tks(page, T => T.go('hsd'))
  await est.locator('#hlok').click()
  const dlg = est.locator('#hlokd')
  await dlg.waitFor()
  await dlg.locator('#hlm').selectOption('M02')
  assert.equal(await dlg.locator('#hlek').inputValue(), 'E10')
  assert.equal(await dlg.locator('#hldk').inputValue(), 'E35')
  await dlg.locator('tr', { hasText: 'HSD Batu Kali di lokasi' }).filter({ hasText: 'Rp 348.974' }).waitFor()
  await dlg.locator('#hlok').click()
  await est
    .locator('#toast', {
      hasText:
        'Harga Batu Kali di lokasi: Rp 349.000 per m3. Semua AHSP yang memakai bahan ini ikut diperbarui.',
    })
    .waitFor()
  const m02 = await priceOf(page, 'M02')
  assert.equal(m02.h, 349000)
  assert.match(m02.src, /^HSD di lokasi = harga sumber Rp 200\.000/)
  const row = est.locator('#hsdv tr:has(input[data-f="k"][value="M02"])')
  await row.locator('.hss', { hasText: 'HSD di lokasi' }).waitFor()
  assert.match(await row.locator('input[data-f="h"]').inputValue(), /^349\.000/)

  await tks(page, T => T.go('lap'))
  const sec = est.locator('#lapv section[data-sec="hlok"]')
  await sec.waitFor()
  const text = await sec.evaluate(el => el.textContent)
  assert.match(text, /1\. M02 Batu Kali – di lokasi pekerjaan/)
  assert.match(text, /348\.974/)
  assert.match(text, /dipakai di Harga dasar: Rp 349\.000 per m3/)

  // Deleting the analysis keeps the applied price.
  await tks(page, T => T.go('hsd'))
  await est.locator('#hlok').click()
  await est.locator('#hlokd #hldel').click()
  await est
    .locator('#toast', { hasText: 'Analisa harga di lokasi dihapus. Harga dasar tidak diubah.' })
    .waitFor()
  assert.equal((await priceOf(page, 'M02')).h, 349000)
  await page.close()
})
