// The basic-price tab with automatic prices for a regency, and the AHSP tab, driven by
// clicks and keys in the frame against the real loopback host.
import assert from 'node:assert/strict'
import { existsSync, readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath, openFrame, waitUntil, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, readCsv, goTab } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const go = goTab

const stored = page => page.evaluate(() => JSON.parse(localStorage.getItem('rab-jt-v1')))

// The stored copy lags the page by the autosave delay.
const priceStored = (page, code, h) =>
  page.waitForFunction(
    ([k, v]) => JSON.parse(localStorage.getItem('rab-jt-v1')).hsd.find(r => r.k === k)?.h === v,
    [code, h],
  )

async function toastText(est, re) {
  const t = est.locator('#toast.on')
  await t.filter({ hasText: re }).waitFor()
  return t.innerText()
}

const waitFile = path => waitUntil(() => existsSync(path) && readFileSync(path), { what: path + ' written' })

// Both tests share one blank project in one frame page.
let shared = null
async function blankProject() {
  if (shared) return shared
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  shared = page
  return page
}

const priceOf = async (page, code) => {
  const st = await stored(page)
  const r = st.hsd.find(x => x.k === code)
  return [r.h, r.a || 0]
}

test('basic prices: filters, own prices, automatic prices for a regency, CSV out and in', async () => {
  const page = await blankProject()
  const est = estimator(page)
  await go(page, 'hsd')

  // An empty bill lists the whole database, nothing priced.
  const hva = est.locator('#hva')
  await hva.waitFor()
  assert.match(await hva.getAttribute('class'), /^b$/)
  assert.match(
    await est.locator('#hsdv').innerText(),
    /(\d+) dari \1 komponen belum berharga \(menampilkan 150 pertama\)/,
  )

  // Search keeps the focus while the list redraws; an own price is typed.
  await est.locator('#hq').click()
  await page.keyboard.type('pekerja')
  assert.equal(await est.locator('#hq').evaluate(el => el === document.activeElement), true)
  assert.match(
    await est.locator('#hsdv .note').innerText(),
    /Daftar sedang disaring dengan pencarian “pekerja”: \d+ komponen tampil/,
  )
  const l01 = est.locator('tr:has(input[data-f="k"][value="L01"]) input.hp')
  await l01.fill('50000')
  await l01.press('Tab')
  await priceStored(page, 'L01', 50000)
  await est.locator('#hqx').click()
  assert.equal(await est.locator('#hq').inputValue(), '')

  // The location search leaves one city for "bontang"; Enter takes it.
  await est.locator('#hap summary').click()
  await est.locator('#locq').click()
  await page.keyboard.type('bontang')
  const groups = await est
    .locator('#loc optgroup')
    .evaluateAll(gs => gs.map(g => [g.label, g.children.length]))
  assert.deepEqual(groups, [['Kalimantan Timur', 1]])
  assert.equal(
    await est.locator('#locq').getAttribute('title'),
    '1 lokasi cocok – tekan Enter untuk memilih yang teratas',
  )
  await page.keyboard.press('Enter')
  await est.locator('#hap[open] summary', { hasText: 'Kota Bontang · IKK' }).waitFor()
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('rab-jt-v1')).set.loc === 'Kota Bontang')

  // Adjustment: 150 refused, -100 accepted, 0 removes it again.
  const esk = est.locator('#aesk')
  await esk.fill('150')
  await esk.press('Tab')
  await toastText(est, /harus antara −100% dan 100%/)
  assert.equal(await est.locator('#aesk').inputValue(), '')
  await est.locator('#aesk').fill('-100')
  await est.locator('#aesk').press('Tab')
  await toastText(est, /Penyesuaian -100% dipakai/)
  await est.locator('#aesk').fill('0')
  await est.locator('#aesk').press('Tab')
  await toastText(est, /Penyesuaian harga acuan dihapus\./)

  // Applying keeps the typed price and fills the others.
  const ikk = await page.evaluate(() => window.__shell.state.legacy.TKS.ikk())
  await est.locator('#aap').click()
  const told = await toastText(est, /harga diisi otomatis untuk Kota Bontang\./)
  assert.match(told, /\n1 harga manual tidak ditimpa\./)
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('rab-jt-v1')).hsd.some(r => r.a === 1))
  assert.deepEqual(await priceOf(page, 'L01'), [50000, 0])
  const tukang = Math.round((29050 * ikk) / 100 / 100) * 100
  assert.deepEqual(await priceOf(page, 'L02'), [tukang, 1])
  await est.locator('#hq').fill('L02')
  const row = est.locator('tr:has(input[data-f="k"][value="L02"])')
  assert.equal(await row.locator('input.hp').inputValue(), tukang.toLocaleString('id-ID'))
  assert.match(await row.innerText(), /otomatis/)
  assert.match(await row.locator('.hss.au').innerText(), /Harga acuan × IKK BPS 2025 Kota Bontang/)
  assert.equal(await row.locator('input[data-f="k"]').getAttribute('readonly'), '')

  // A database item still used by analyses is not deleted.
  await row.locator('[data-delh]').click()
  await toastText(est, /^L02 masih dipakai di AHSP .+\. Hapus dulu dari AHSP tersebut\.$/)
  await est.locator('#hqx').click()
  await page.screenshot({ path: artifactPath('legacy-prices.png'), fullPage: false })

  // The list goes out and comes back: a semicolon file adds M99 at Rp 150.000.
  const out = join(host.dir, 'harga-dasar.csv')
  await host.queueDialog(out)
  await est.locator('#eh').click()
  const bytes = await waitFile(out)
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf])
  const rows = readCsv(out)
  assert.deepEqual(rows[0], ['kode', 'uraian', 'satuan', 'harga'])
  assert.deepEqual(
    rows.find(r => r[0] === 'L01'),
    ['L01', 'Pekerja', 'jam', '50000'],
  )
  assert.equal((await stored(page)).hsd.length, rows.length - 1)
  const inFile = join(host.dir, 'harga.csv')
  writeFileSync(inFile, 'kode;uraian;satuan;harga\nM99;Pasir;m3;150.000\n')
  await est.locator('#fh').setInputFiles(inFile)
  await toastText(est, /^1 harga diimpor\.$/)
  await est.locator('#hq').fill('M99')
  const m99 = est.locator('tr:has(input[data-f="k"][value="M99"])')
  assert.equal(await m99.locator('input.hp').inputValue(), '150.000')
  assert.match(await m99.innerText(), /Impor daftar harga \(CSV\): harga\.csv/)

  // A project-only code may be renamed, but not onto a code in use.
  const code = m99.locator('input[data-f="k"]')
  await code.fill('L01')
  await code.press('Tab')
  await toastText(est, /Kode L01 sudah dipakai komponen lain\. Pakai kode lain\./)
  assert.equal(await code.inputValue(), 'M99')
  await code.fill('PSR-1')
  await code.press('Tab')
  await toastText(est, /^Kode diganti\.$/)

  // The reference prices: an edit becomes the row's override and shows its local price.
  await est.locator('#aed').click()
  const acu = est.locator('.ov table.acut')
  assert.equal(await acu.locator('tbody tr').count(), 994)
  const tukangRef = acu.locator('tbody tr', { hasText: 'Tukang (L02)' }).first()
  await tukangRef.locator('input').fill('40000')
  assert.equal(
    await tukangRef.locator('td').nth(3).innerText(),
    'Rp ' + (Math.round((40000 * ikk) / 100 / 100) * 100).toLocaleString('id-ID'),
  )
  await est.locator('.ov button', { hasText: 'Selesai' }).click()
  await page.waitForFunction(() =>
    Object.values(JSON.parse(localStorage.getItem('rab-jt-v1')).acu).includes(40000),
  )

  // A location of one's own index.
  await est.locator('#loc').selectOption('_lain')
  await est.locator('#ikk').fill('150')
  await est.locator('#ikk').press('Tab')
  await est.locator('#hap summary', { hasText: 'Lokasi lain · IKK 150' }).waitFor()
  await est.locator('#aap').click()
  await toastText(est, /harga diisi otomatis untuk lokasi lain\./)
  await priceStored(page, 'L02', 60000)

  // Clearing the automatic prices after the question.
  await est.locator('#aclr').click()
  await est.locator('.ov button', { hasText: 'Hapus' }).click()
  await page.waitForFunction(() => !JSON.parse(localStorage.getItem('rab-jt-v1')).hsd.some(r => r.a === 1))
  assert.deepEqual(await priceOf(page, 'L02'), [0, 0])
  assert.deepEqual(await priceOf(page, 'L01'), [50000, 0])
  assert.deepEqual(page.errors, [])
})

test('AHSP: search with division, CSV import, coefficient edit, template, copy and delete', async () => {
  const page = await blankProject()
  const est = estimator(page)
  await go(page, 'ahsp')
  const box = est.locator('#ahspv')
  await box.waitFor()
  assert.equal((await stored(page)).ahsp.length, 0) // only manual analyses are stored

  await est.locator('#aq').click()
  await page.keyboard.type('galian biasa')
  assert.equal(await est.locator('#aq').evaluate(el => el === document.activeElement), true)
  assert.match(await box.innerText(), /\d+ dari \d+ AHSP/)
  const first = est.locator('details.ab').first()
  assert.match(await first.locator('summary').innerText(), /Galian Biasa/)
  const div = await est.locator('#ad option', { hasText: '3.1 Galian' }).first().getAttribute('value')
  await est.locator('#ad').selectOption(div)
  const shown = await est.locator('details.ab summary').allInnerTexts()
  assert.ok(
    shown.every(t => t.includes(div)),
    'only the chosen division',
  )
  await first.locator('summary').click()
  assert.equal(await first.locator('input.cf').first().getAttribute('readonly'), '')

  // Import: a new analysis and a component without basic item.
  const file = join(host.dir, 'ahsp.csv')
  writeFileSync(
    file,
    'kode_ahsp,uraian,satuan,kode_komponen,koefisien,divisi\n' +
      'AM.50,"Galian manual, tanah keras",m3,L01,"0,75",Divisi 3 Pekerjaan Tanah\n' +
      'AM.50,"Galian manual, tanah keras",m3,Q7,1\n',
  )
  await est.locator('#fa').setInputFiles(file)
  assert.match(await toastText(est, /AHSP diimpor/), /^1 AHSP diimpor\.\nKomponen belum ada harganya: Q7$/)
  await est.locator('#ad').selectOption('')
  await est.locator('#aq').fill('')
  await est.locator('#avm').click()
  const man = est.locator('details.ab', { hasText: 'AM.50' })
  assert.match(await man.locator('summary').innerText(), /\[Manual\]/)
  await man.locator('summary').click()
  assert.match(await man.innerText(), /tidak ditemukan/)
  const q = man.locator('input.cf').first()
  await q.fill('0,25')
  await q.press('Tab')
  await page.waitForFunction(() =>
    JSON.parse(localStorage.getItem('rab-jt-v1')).ahsp.some(a => a.k === 'AM.50' && a.c[0].q === 0.25),
  )
  assert.equal(await est.locator('details.ab', { hasText: 'AM.50' }).getAttribute('open'), '')

  // The template through the save dialog.
  const tpl = join(host.dir, 'templat-ahsp.csv')
  await host.queueDialog(tpl)
  await est.locator('#ta').click()
  await waitFile(tpl)
  const t = readCsv(tpl)
  assert.deepEqual(t[0], ['kode_ahsp', 'uraian', 'satuan', 'kode_komponen', 'koefisien', 'divisi'])
  assert.deepEqual(
    t.slice(1).map(r => [r[0], r[3], r[4]]),
    [
      ['AM.01', 'L01', '0.03'],
      ['AM.01', 'L03', '0.015'],
      ['AM.01', 'E10', '0.015'],
    ],
  )

  // A built-in analysis copied into the editor lands in the manual scope.
  await est.locator('#ava').click()
  await est.locator('#aq').fill('galian biasa')
  const built = est.locator('details.ab').first()
  await built.locator('summary').click()
  await built.locator('[data-cpahsp]').click()
  await est.locator('#aeok').click()
  await est.locator('#avm.b:not(.g)').waitFor()
  assert.equal(await est.locator('details.ab').count(), 2)

  // Deleting a manual analysis asks nothing.
  const del = est.locator('details.ab', { hasText: 'AM.50' })
  await del.locator('summary').click()
  await del.locator('[data-delahsp]').click()
  await est.locator('details.ab', { hasText: 'AM.50' }).waitFor({ state: 'detached' })
  assert.equal(await est.locator('details.ab').count(), 1)
  assert.deepEqual(page.errors, [])
  await page.context().close()
})
