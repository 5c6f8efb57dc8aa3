// The audit trail in the real page: points taken 2 s after a change, stored with the
// project file, and the history exported as CSV through the host's save dialog.
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, readCsv, settledStatus, sql, tks } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const trail = page =>
  page.evaluate(() => (JSON.parse(localStorage.getItem('rab-jt-v1') || '{}').aud || { L: [] }).L)

const entries = (page, n) =>
  page.waitForFunction(
    k => (JSON.parse(localStorage.getItem('rab-jt-v1') || '{}').aud?.L || []).length === k,
    n,
  )

test('audit points follow the edits, travel with the project file and export as CSV', async () => {
  const page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await entries(page, 1)
  assert.equal((await trail(page))[0].init, 1)

  await tks(page, async T => {
    await T.addRab([
      { a: '3.1.(1)', v: 120, u: 'Galian =SUM(A1) ruas' },
      { a: '2.2.(1)', v: 12.5 },
    ])
    T.setProject({ proyek: 'Jalan Audit' })
  })
  await entries(page, 2)
  await tks(page, T => T.hsdSet(T.hsdUsed().map((k, i) => ({ k, h: 10000 + 1000 * i }))))
  await entries(page, 3)
  const L = await trail(page)
  assert.deepEqual(
    L[1].ch.map(c => c[0]),
    ['Item baru', 'Item baru'],
  )
  assert.ok(L[2].ch.every(c => c[0] === 'Harga'))
  assert.ok(Math.abs(L[2].rest) < 1e-6, 'the price effects explain the whole sum')
  const t1 = L[2].t1
  assert.ok(t1 > 0)

  // Undo is an audit point of its own; the trail is not rolled back.
  assert.equal(await tks(page, T => T.undo()), true)
  await entries(page, 4)

  const path = join(host.dir, 'audit.taksorajt')
  await host.queueDialog(path)
  await page.keyboard.press('Control+s')
  await page.waitForFunction(p => window.__shell.state.info?.path === p, path)
  await settledStatus(page)
  const saved = JSON.parse(
    sql(path, "select value from kv where ns = 'legacy.ls' and key = 'rab-jt-v1'")[0].value,
  )
  assert.equal(saved.aud.L.length, 4)
  assert.equal(saved.aud.s.R.length, 2)

  // The history on the validation tab, newest first; the export through the save dialog.
  const est = estimator(page)
  await tks(page, T => T.go('val'))
  const block = est.locator('#audh')
  await block.waitFor()
  assert.match(await block.locator('.comp').innerText(), /\(4 catatan, maks\. 150 terakhir\)/)
  assert.equal(await block.locator('.aue').count(), 4)
  assert.match(await block.locator('.aue').first().locator('summary').innerText(), /Harga .+−Rp[\d.]+$/s)
  assert.match(await block.locator('.aue').last().innerText(), /Titik awal pencatatan · total Rp 0/)
  await block.locator('.aue summary').first().click()
  await block.scrollIntoViewIfNeeded()
  await page.screenshot({ path: artifactPath('legacy-audit-history.png') })
  const csv = join(host.dir, 'riwayat.csv')
  await host.queueDialog(csv)
  await block.locator('#audx').click()
  await est.locator('#toast', { hasText: 'riwayat.csv disimpan' }).waitFor()
  assert.equal((await host.state()).dialogs.at(-1).defaultPath, 'Riwayat perhitungan Jalan Audit.csv')
  const text = readFileSync(csv, 'utf8')
  assert.ok(text.startsWith('\ufeffWaktu,Jenis,Parameter,'))
  const rows = readCsv(csv)
  assert.equal(rows[1][1], 'Awal')
  assert.ok(rows.slice(1).every(r => r.length === 10))
  const hit = rows.find(r => r[1] === 'Item baru' && r[2].includes('Galian'))
  assert.match(hit[2], /^I\.1 Galian =SUM\(A1\) ruas$/)
  assert.ok(
    rows.every(r => !/^[=+@]/.test(r[2])),
    'no cell starts a formula',
  )

  // Clearing asks first and starts again from the current state.
  await block.locator('#audc').click()
  const q = est.locator('.ask', { hasText: 'Kosongkan seluruh riwayat perhitungan proyek ini?' })
  await q.waitFor()
  await q.locator('[data-ask="1"]', { hasText: 'Kosongkan' }).click()
  await est.locator('#audh .comp', { hasText: '(1 catatan' }).waitFor()
  assert.equal(await est.locator('#audh .aue').count(), 1)
  await entries(page, 1)
  await page.close()
})
