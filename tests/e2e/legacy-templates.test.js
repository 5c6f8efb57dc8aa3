// The nine templates against the real loopback host: each started from its start-page card,
// priced by location through the question it asks, and shown with the total the
// programming interface reports; the breakdown dialogs on the bill tab; a template over
// an open bill and the safety version that brings the old content back.
import assert from 'node:assert/strict'
import { after, before, test } from 'node:test'

import { artifactPath, launchBrowser, openFrame, startHost } from './lib/harness.js'
import { estimatorReady, goTab, summary } from './lib/workspace.js'

const KEYS = ['jbl', 'ovl', 'rgd', 'jmb', 'grg', 'pmr', 'prv', 'lgs', 'kot']
// Items of each template.
const ITEMS = { jbl: 31, ovl: 17, rgd: 16, jmb: 37, grg: 19, pmr: 21, prv: 10, lgs: 13, kot: 11 }

let browser
before(async () => {
  browser = await launchBrowser()
})
after(async () => {
  await browser?.close()
})

// A host of its own per project, so every template starts from the start page.
async function fromStart(key) {
  const host = await startHost()
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card[data-v="' + key + '"]')
  return { host, page }
}

const estOf = page => page.frame({ url: /\/legacy\/index\.html/ })
const rp = x => 'Rp ' + new Intl.NumberFormat('id-ID', { maximumFractionDigits: 0 }).format(Math.round(x))

// The estimator's own overlay question: its text (as given, or as `text` of the bill behind
// it), then the button with `label`.
async function answer(est, text, label) {
  const box = est.locator('.ov.ask .pk')
  await box.waitFor()
  const want = typeof text === 'function' ? text(await est.locator('[data-tot="total"]').textContent()) : text
  assert.equal(await box.locator('.ask-msg').textContent(), want)
  await box.locator('button', { hasText: label }).click()
  await box.waitFor({ state: 'detached' })
}

// The price question names the total the bill behind it shows: the breakdowns' lump sums.
const priceQ = (key, total) =>
  'Harga dasar proyek ini masih kosong. Total RAB ' +
  total +
  ' sekarang hanya berasal dari “Mobilisasi dan demobilisasi” dan “Biaya penerapan SMKK”; ' +
  (ITEMS[key] - 1) +
  ' pekerjaan lainnya masih Rp 0. Isi harga otomatis berdasarkan lokasi sekarang? Setelah harga diterapkan, semua pekerjaan berharga dan rincian mobilisasi serta SMKK dihitung ulang menurut lokasi.'

// A template from its card, priced for Surabaya through the price question.
async function priced(page, key) {
  await page.click('#start .card[data-v="' + key + '"]')
  await estimatorReady(page)
  const est = estOf(page)
  await answer(est, total => priceQ(key, total), 'Isi harga')
  await est.locator('#hap[open] #loc').selectOption('Kota Surabaya')
  await est.locator('#hap[open] #aap:not([disabled])').click()
  await est.locator('#toast', { hasText: 'harga diisi otomatis untuk Kota Surabaya' }).waitFor()
  await goTab(page, 'rab')
  return est
}

test('the start page offers the nine templates', async () => {
  const { host, page } = await fromStart('jbl')
  try {
    assert.match(await page.innerText('#start'), /Template RAB Jalantara \(9\)/)
    const keys = await page.$$eval('#start .card[data-v]', els => els.map(e => e.dataset.v))
    for (const k of KEYS) assert.ok(keys.includes(k), k)
    await page.screenshot({ path: artifactPath('legacy-templates-start.png') })
    assert.deepEqual(page.errors, [])
  } finally {
    await page.context().close()
    await host.stop({ clean: true })
  }
})

for (const key of KEYS)
  test(
    'template ' + key + ' from the start page: a priced estimate whose total the interface reports',
    async () => {
      const { host, page } = await fromStart(key)
      try {
        const est = await priced(page, key)
        const sum = await summary(page)
        assert.ok(sum.total > 0)
        assert.equal(await est.locator('[data-tot="total"]').textContent(), rp(sum.total))
        // Filled lazily: ask the bill for every row before counting.
        await est.evaluate(async () => (await import('./tabs/rab.js')).fillAll())
        assert.equal(await est.locator('.rabv tr[data-r]').count(), sum.items)
        assert.equal(await est.locator('.rabv .unp').count(), 0, 'no row with an unpriced component')
        const codes = await est.evaluate(async () => (await import('./core/state.js')).S.rab.map(r => r.a))
        assert.ok(codes.includes('1.2') && codes.includes('SMKK'))
        assert.equal(await est.locator('#smk').textContent(), 'Biaya SMKK ✓')
        if (key === 'jbl') await page.screenshot({ path: artifactPath('legacy-templates-jbl.png') })
        assert.deepEqual(page.errors, [])
      } finally {
        await page.context().close()
        await host.stop({ clean: true })
      }
    },
  )

test('the breakdown dialogs refuse negative figures and apply to the bill', async () => {
  const { host, page } = await fromStart('grg')
  try {
    const est = await priced(page, 'grg')
    const before = (await summary(page)).total

    await est.locator('#smk').click()
    const dlg = est.locator('.ov .pk')
    assert.equal(await dlg.locator('.hd').textContent(), 'Analisa biaya penerapan SMKK')
    await page.screenshot({ path: artifactPath('legacy-templates-smkk.png') })
    assert.match(
      await dlg.locator('#bktot').textContent(),
      /^Total biaya penerapan SMKK: Rp [\d.]+ \([\d,]+% dari/,
    )
    const first = dlg.locator('input[data-i="0"][data-c="3"]')
    await first.fill('-1')
    await dlg.locator('#bkok').click()
    assert.equal(await dlg.locator('.dmsg').textContent(), 'Volume dan harga tidak boleh negatif.')
    await first.fill('2')
    // The first row's amount follows the typed volume.
    assert.equal(await dlg.locator('[data-j="0"]').textContent(), rp(2 * 750000))
    await dlg.locator('#smbk').check()
    await dlg.locator('#bkok').click()
    await est.locator('#toast', { hasText: /^Biaya penerapan SMKK Rp [\d.]+ diterapkan di RAB\.$/ }).waitFor()
    assert.ok((await summary(page)).total > before)

    await est.locator('#mbo').click()
    assert.equal(await dlg.locator('.hd').textContent(), 'Rincian biaya mobilisasi (mata pembayaran 1.2)')
    const rows = await dlg.locator('tr[data-r]').count()
    await dlg.locator('[data-add="4"]').click()
    assert.equal(await dlg.locator('tr[data-r]').count(), rows + 1)
    await dlg.locator('#bkok').click()
    await est
      .locator('#toast', { hasText: /^Rincian mobilisasi Rp [\d.]+ diterapkan sebagai harga LS\.1\.2\.$/ })
      .waitFor()
    const mob = await est.evaluate(async () => (await import('./core/state.js')).S.set.mob)
    assert.equal(mob.auto, false)
    assert.equal(mob.rows.length, rows, 'the empty added row is not kept')
    assert.deepEqual(page.errors, [])
  } finally {
    await page.context().close()
    await host.stop({ clean: true })
  }
})

test('a template over an open bill asks, keeps a safety version, and the version restores the bill', async () => {
  const { host, page } = await fromStart('jbl')
  try {
    await priced(page, 'jbl')
    const est = estOf(page)
    const old = await summary(page)

    await goTab(page, 'set')
    await est.locator('[data-newp="ovl"]').click()
    await answer(
      est,
      'Isi proyek di file ini akan diganti. Versi saat ini disimpan dulu di tab Cadangan & versi. Lanjutkan?',
      'Ganti isi',
    )
    await est.locator('#toast', { hasText: /^Template “Rehabilitasi/ }).waitFor()
    const now = await summary(page)
    assert.notEqual(now.total, old.total)

    await goTab(page, 'aman')
    const row = est.locator('tr', { hasText: 'Otomatis sebelum isi proyek diganti' })
    await row.locator('[data-vres]').click()
    await est.locator('.ov.ask button', { hasText: 'Kembalikan' }).click()
    await page.waitForFunction(t => window.__shell.state.legacy.TKS.summary().total === t, old.total)
    assert.deepEqual(await summary(page), old)
    const name = await page.evaluate(() => window.__shell.state.legacy.TKS.project().proyek)
    assert.match(name, /^Pembangunan Jalan Baru/)
    assert.deepEqual(page.errors, [])
  } finally {
    await page.context().close()
    await host.stop({ clean: true })
  }
})
