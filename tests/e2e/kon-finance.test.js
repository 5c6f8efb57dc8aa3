// The finance module in the frame against the real loopback host: entries by
// hand, a week of attendance paid and a worker deleted afterwards, the
// stored ledger, and both themes at a laptop's size.
import assert from 'node:assert/strict'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { test } from 'node:test'
import EJ from 'exceljs'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady, tks } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const kon = page => page.locator('#konHost')
const stored = page =>
  page.evaluate(async () => {
    await window.__shell.flushAll?.()
    return window.__shell.kon._state.L
  })
const toast = (page, text) => page.locator('#toasts .toast', { hasText: text }).waitFor()

async function openKon(page, view) {
  await page.click('#ntree .nitem[data-id="kon"]')
  await kon(page).locator('.kn').waitFor()
  if (view) {
    await kon(page).locator(`.kn-i[data-v="${view}"]`).click()
    await kon(page).locator(`.kn-i.on[data-v="${view}"]`).waitFor()
  }
}

test('expenses, a paid week that outlives its worker, cancelling the payment, both themes', async () => {
  const page = await openFrame(browser, host)
  await page.setViewportSize({ width: 1366, height: 768 })
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await tks(page, (T, a) => T.addRab(a), [{ a: '2.2.(5)', v: 10 }])
  await tks(page, (T, a) => T.hsdSet(a), [
    { k: 'M12', h: 1500 },
    { k: 'M01a', h: 250000 },
  ])

  await openKon(page)
  assert.equal(await kon(page).locator('.kn-list .kn-i[data-v]').count(), 6)
  await kon(page).locator('.kn-kp', { hasText: 'Nilai kontrak (tanpa PPN)' }).waitFor()

  // An expense by hand; a zero amount is refused and nothing is stored.
  await openKon(page, 'exp')
  const form = kon(page).locator('[data-form="exp"]')
  await form.locator('[name="u"]').fill('Sewa scaffolding')
  await form.locator('button[data-a="addExp"]').click()
  await toast(page, 'Isi jumlah pengeluaran.')
  assert.equal((await stored(page)).exp.length, 0)
  assert.equal(
    await form.locator('[name="u"]').inputValue(),
    'Sewa scaffolding',
    'the form keeps what was typed',
  )
  await form.locator('[name="jml"]').fill('Rp 1.250.000')
  await form.locator('[name="kat"]').selectOption('Lain-lain')
  await form.locator('button[data-a="addExp"]').click()
  await kon(page).locator('.kn-bar', { hasText: '1 catatan · Rp 1.250.000' }).waitFor()
  assert.equal((await stored(page)).exp[0].u, 'Sewa scaffolding')
  // The properties pane (hidden in module views unless chosen) follows the ledger.
  const attached = { state: 'attached' }
  await page
    .locator('#pbody .prow', { hasText: 'Biaya aktual' })
    .filter({ hasText: 'Rp 1.250.000' })
    .waitFor(attached)
  await page.locator('#pbody .pnote', { hasText: 'Data keuangan tersimpan di file proyek' }).waitFor(attached)
  // Its bill row through the one shared chooser.
  await kon(page).locator('button[data-a="pickrow"]').click()
  const chooser = kon(page).locator('select[data-rowpick]')
  assert.equal(await chooser.count(), 1)
  const rowId = await tks(page, T => T.docData().rows[0].id)
  await chooser.selectOption(rowId)
  await page.waitForFunction(id => window.__shell.kon._state.L.exp[0].row === id, rowId)
  assert.equal(await kon(page).locator('select[data-rowpick]').count(), 0)

  // Two workers, a week of attendance, paid.
  await openKon(page, 'upah')
  const pick = kon(page).locator('select[data-c="worker"]')
  await pick.selectOption('')
  await kon(page).locator('button[data-a="addWorker"]').click()
  await kon(page).locator('button[data-a="addWorker"]').click()
  const names = kon(page).locator('input[data-e="tk:n"]')
  await names.nth(0).fill('Ani')
  await names.nth(0).press('Tab')
  await kon(page).locator('input[data-e="tk:upah"]').nth(0).fill('150.000')
  await kon(page).locator('input[data-e="tk:upah"]').nth(0).press('Tab')
  await kon(page).locator('input[data-e="tk:n"]').nth(1).fill('Budi')
  await kon(page).locator('input[data-e="tk:n"]').nth(1).press('Tab')
  await kon(page).locator('input[data-e="tk:upah"]').nth(1).fill('100.000')
  await kon(page).locator('input[data-e="tk:upah"]').nth(1).press('Tab')
  await page.waitForFunction(() => window.__shell.kon._state.L.tk[1]?.upah === 100000)
  for (let d = 0; d < 5; d++)
    await kon(page).locator(`select.kn-day[data-day="${d}"]`).nth(0).selectOption('1')
  await kon(page).locator('select.kn-day[data-day="0"]').nth(1).selectOption('0.5')
  const payBtn = kon(page).locator('button[data-a="pay"]')
  await kon(page).locator('button[data-a="pay"]', { hasText: 'Rp 800.000' }).waitFor()
  await payBtn.click()
  await toast(page, 'Upah minggu ini dicatat sebagai pengeluaran.')
  const chip = kon(page).locator('.chip.ok', { hasText: 'Dibayar' })
  await chip.waitFor()
  assert.match(await chip.innerText(), /^Dibayar \d{2}\/\d{2}\/\d{4}$/)
  assert.equal(
    await kon(page)
      .locator('fieldset.kn-grid')
      .evaluate(el => el.disabled),
    true,
  )
  const paidRow = kon(page).locator('.kn-t tr', { hasText: 'Rp 800.000' }).last()
  await paidRow.waitFor()
  await page.screenshot({ path: artifactPath('kon-upah-light.png') })

  // Budi is deleted and Ani's wage raised afterwards: the paid week keeps its figures.
  await kon(page).locator('button[data-a="del"][data-list="tk"]').nth(1).click()
  await kon(page).locator('input[data-e="tk:upah"]').nth(0).fill('300.000')
  await kon(page).locator('input[data-e="tk:upah"]').nth(0).press('Tab')
  await page.waitForFunction(() => window.__shell.kon._state.L.tk[0]?.upah === 300000)
  const grid = kon(page).locator('fieldset.kn-grid')
  assert.match(await grid.innerText(), /Budi/)
  assert.match(await grid.locator('tfoot').innerText(), /2 orang[\s\S]*5,5[\s\S]*Rp 800\.000/)
  await openKon(page, 'exp')
  const wage = kon(page).locator('tr.kn-der', { hasText: 'Upah minggu' })
  assert.match(await wage.innerText(), /\(2 orang, 5,5 HOK\)[\s\S]*Rp 800\.000/)
  await openKon(page, 'kas')
  assert.match(await kon(page).locator('.kn-t', { hasText: 'Saldo' }).last().innerText(), /Rp 800\.000/)

  // Dark theme: the palette follows without a reload.
  const bgLight = await kon(page)
    .locator('.kn-list')
    .evaluate(el => getComputedStyle(el).backgroundColor)
  await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'dark'))
  const bgDark = await kon(page)
    .locator('.kn-list')
    .evaluate(el => getComputedStyle(el).backgroundColor)
  assert.notEqual(bgDark, bgLight)
  await page.screenshot({ path: artifactPath('kon-kas-dark.png') })
  await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'light'))

  // Cancelling the payment: the grid is open again, at today's wages, and the expense is gone.
  await openKon(page, 'upah')
  await kon(page).locator('button[data-a="unpay"]').click()
  await kon(page).locator('button[data-a="pay"]', { hasText: 'Rp 1.500.000' }).waitFor()
  assert.equal(
    await kon(page)
      .locator('fieldset.kn-grid')
      .evaluate(el => el.disabled),
    false,
  )
  await openKon(page, 'exp')
  assert.equal(await kon(page).locator('tr.kn-der', { hasText: 'Upah minggu' }).count(), 0)

  // The whole ledger went to the project file under kon/d.
  const rows = await page.evaluate(async () => {
    await window.__shell.flushAll()
    const { host } = await import('./frame/host/host.js')
    return host.entries('kon')
  })
  const d = rows.find(r => r.ns === 'kon' && r.key === 'd')
  assert.equal(JSON.parse(d.value).exp[0].jml, 1250000)
  assert.deepEqual(page.errors, [])
})

test('at 900 px the list is a strip above the view', async () => {
  const page = await openFrame(browser, host)
  await page.setViewportSize({ width: 880, height: 700 })
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await openKon(page)
  const list = await kon(page).locator('.kn-list').boundingBox()
  const main = await kon(page).locator('.kn-main').boundingBox()
  assert.ok(main.y >= list.y + list.height - 1, 'the view is below the strip')
  assert.equal(await kon(page).locator('.kn-list .kn-h').isVisible(), false)
  await page.screenshot({ path: artifactPath('kon-narrow.png') })
  // The ribbon's commands open a view of the module.
  await page.evaluate(() => window.__shell.exec({ act: 'kon:kas' }))
  await kon(page).locator('.kn-i.on[data-v="kas"]').waitFor()
  await kon(page).locator('.kn-fh h2', { hasText: 'Kas proyek' }).waitFor()
})

test('a long expense list shows a page of rows at a time; the count and total cover all', async () => {
  const page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(() => {
    const exp = Array.from({ length: 650 }, (_, i) => ({
      id: 'e' + i,
      tg: '2026-02-' + String(1 + (i % 28)).padStart(2, '0'),
      kat: 'Lain-lain',
      u: 'Biaya ' + i,
      row: '',
      nota: '',
      jml: 1000,
    }))
    window.__shell.kon.load([{ ns: 'kon', key: 'd', value: JSON.stringify({ v: 1, exp }) }])
  })
  await openKon(page, 'exp')
  const rows = kon(page).locator('input[data-e="exp:jml"]')
  assert.equal(await rows.count(), 300)
  await kon(page).locator('.kn-bar', { hasText: '650 catatan · Rp 650.000' }).waitFor()
  // Newest first: the last day of the month heads the list.
  assert.equal(await kon(page).locator('input[data-e="exp:tg"]').first().inputValue(), '2026-02-28')
  // An edit deep in the table leaves the table where it was.
  const frame = kon(page).locator('.kn-tw').first()
  await frame.evaluate(el => (el.scrollTop = 3000))
  const deep = await frame.evaluate(el => el.scrollTop)
  assert.ok(deep > 1000)
  await kon(page)
    .locator('input[data-e="exp:jml"]')
    .nth(60)
    .evaluate(el => {
      el.value = '2.000'
      el.dispatchEvent(new Event('change', { bubbles: true }))
    })
  await kon(page).locator('.kn-bar', { hasText: '650 catatan · Rp 651.000' }).waitFor()
  assert.equal(
    await kon(page)
      .locator('.kn-tw')
      .first()
      .evaluate(el => el.scrollTop),
    deep,
  )
  await kon(page).locator('button[data-a="more"]').click()
  await page.waitForFunction(
    () => document.querySelectorAll('#konHost input[data-e="exp:jml"]').length === 600,
  )
  await kon(page).locator('button[data-a="more"]', { hasText: 'tampilkan 50 lagi' }).click()
  await page.waitForFunction(
    () => document.querySelectorAll('#konHost input[data-e="exp:jml"]').length === 650,
  )
  assert.equal(await kon(page).locator('button[data-a="more"]').count(), 0)
  assert.deepEqual(page.errors, [])
})

test('an unreadable stored ledger is kept under a side key before the first write', async () => {
  const page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  const bad = '{"v":1,"exp":[{"id":"e1","jml":5'
  await page.evaluate(text => window.__shell.kon.load([{ ns: 'kon', key: 'd', value: text }]), bad)
  await toast(page, 'tidak terbaca')
  await openKon(page, 'exp')
  const form = kon(page).locator('[data-form="exp"]')
  await form.locator('[name="jml"]').fill('2.500')
  await form.locator('button[data-a="addExp"]').click()
  await kon(page).locator('.kn-bar', { hasText: '1 catatan · Rp 2.500' }).waitFor()
  const rows = await page.evaluate(async () => {
    await window.__shell.flushAll()
    const { host } = await import('./frame/host/host.js')
    return host.entries('kon')
  })
  const side = rows.find(r => r.key.startsWith('d.rusak-'))
  assert.equal(side?.value, bad)
  assert.equal(JSON.parse(rows.find(r => r.key === 'd').value).exp[0].jml, 2500)
  assert.equal(await page.locator('#toasts .toast', { hasText: 'tidak terbaca' }).count(), 1)
})

test('"Ekspor Excel" saves seven sheets under the project\'s safe name', async () => {
  const page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await tks(page, T => T.setProject({ proyek: 'Jalan: Tahap 1/2' }))
  await openKon(page)
  const target = join(mkdtempSync(join(tmpdir(), 'tj-kon-xlsx-')), 'Keuangan.xlsx')
  await host.queueDialog(target)
  await kon(page).locator('button[data-a="xlsx"]').click()
  await toast(page, 'Excel Keuangan.xlsx disimpan.')
  assert.equal((await host.state()).dialogs.at(-1).defaultPath, 'Keuangan proyek - Jalan Tahap 1 2.xlsx')
  const wb = new EJ.Workbook()
  await wb.xlsx.readFile(target)
  assert.deepEqual(
    wb.worksheets.map(ws => ws.name),
    ['Ringkasan', 'Per item', 'Pengeluaran', 'Kas', 'Upah', 'Material', 'Alat'],
  )
  assert.equal(wb.getWorksheet('Ringkasan').getCell('B2').value, 'Jalan: Tahap 1/2')
  assert.deepEqual(page.errors, [])
})

test('a negative amount is refused with the words of the bill, and the stored amount stays', async () => {
  const page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  // A refusal's toast, with the earlier toasts cleared away before the entry.
  const clearToasts = () =>
    page.evaluate(() => document.querySelectorAll('#toasts .toast').forEach(t => t.remove()))
  const refused = () => toast(page, 'Angka negatif tidak diterima.')
  await openKon(page, 'exp')
  const form = kon(page).locator('[data-form="exp"]')
  await form.locator('[name="jml"]').fill('-5.000')
  await clearToasts()
  await form.locator('button[data-a="addExp"]').click()
  await refused()
  assert.equal((await stored(page)).exp.length, 0)
  await form.locator('[name="jml"]').fill('5.000')
  await form.locator('button[data-a="addExp"]').click()
  const amount = kon(page).locator('input[data-e="exp:jml"]')
  await amount.waitFor()
  await amount.fill('-7.500')
  await clearToasts()
  await amount.press('Tab')
  await refused()
  await page.waitForFunction(
    () => document.querySelector('#konHost input[data-e="exp:jml"]')?.value === '5.000',
  )
  assert.equal((await stored(page)).exp[0].jml, 5000)
  // The opening cash field likewise shows what is stored.
  await openKon(page, 'kas')
  const saldo = kon(page).locator('input[data-c="saldo"]')
  await saldo.fill('-1.000.000')
  await clearToasts()
  await saldo.press('Tab')
  await refused()
  await page.waitForFunction(() => document.querySelector('#konHost input[data-c="saldo"]')?.value === '0')
  assert.equal((await stored(page)).set.saldo, 0)
  assert.deepEqual(page.errors, [])
})
