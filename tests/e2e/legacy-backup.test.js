// Backups, restore and the single-project file in the estimator page, and a damaged stored
// estimate at start-up, against the real loopback host.
import assert from 'node:assert/strict'
import { readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, setField, settledStatus, sql, tks } from './lib/workspace.js'
import { sqlite3 } from './lib/sqlite.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const rows = n =>
  Array.from({ length: n }, (_, i) => ({ a: '3.1.(1)', v: 10 + i, u: 'Galian ruas ' + (i + 1) }))

// The estimator's own storage (the frame and the estimator share the origin).
const stored = (page, key) => page.evaluate(k => localStorage.getItem(k), key)

async function newProject(page, name, n) {
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await tks(page, T => T.go('set'))
  await setField(page, 'proyek', name)
  await tks(page, (T, a) => T.addRab(a), rows(n))
}

async function toast(page, pattern) {
  const el = estimator(page).locator('#toast')
  await el.filter({ hasText: pattern }).waitFor()
  return el.innerText()
}

test('backup, restore into a new project, save and import a single-project file', async () => {
  const page = await openFrame(browser, host)
  await newProject(page, 'Jalan Cadangan', 2)
  const est = estimator(page)

  // The whole backup goes through the host's save dialog.
  await tks(page, T => T.go('aman'))
  await est.locator('#bkall').waitFor()
  assert.match(await est.locator('.vsum').innerText(), /Cadangan file terakhir: belum pernah/)
  assert.match(await est.locator('.vsum').getAttribute('class'), /\bwarn\b/)
  const bkPath = join(host.dir, 'cadangan.json')
  await host.queueDialog(bkPath)
  await est.locator('#bkall').click()
  await toast(page, 'File cadangan.json disimpan.')
  const backup = JSON.parse(readFileSync(bkPath, 'utf8'))
  assert.equal(backup.app, 'rab-jt-backup')
  assert.deepEqual(
    backup.proyek.map(p => [p.meta.n, p.data.rab.r.length]),
    [['Jalan Cadangan', 2]],
  )
  const dialog = (await host.state()).dialogs.at(-1)
  assert.equal(dialog.kind, 'save')
  assert.match(dialog.defaultPath, /^Cadangan Taksora \d{4}-\d\d-\d\d\.json$/)
  await est.locator('.vsum.ok').waitFor()
  assert.doesNotMatch(await est.locator('.vsum').innerText(), /belum pernah/)

  // Restored, the backup's project joins the list as a new project; the open one stays.
  await est.locator('#rsf').setInputFiles(bkPath)
  const choice = est.locator('.pk', { hasText: 'Pulihkan dari file cadangan' })
  await choice.waitFor()
  assert.match(await choice.innerText(), /Proyek yang dipilih ditambahkan sebagai proyek baru/)
  assert.equal(await choice.locator('[data-rsi]:checked').count(), 1)
  await page.screenshot({ path: artifactPath('legacy-backup-restore.png') })
  await choice.locator('button', { hasText: 'Pulihkan yang dipilih' }).click()
  assert.match(
    await toast(page, 'proyek dipulihkan'),
    /^1 proyek dipulihkan dan masuk daftar proyek\. Proyek yang sedang dibuka \(Jalan Cadangan\) tidak berubah\.$/,
  )
  assert.equal(await tks(page, T => T.tab()), 'set')
  const list = JSON.parse(await stored(page, 'rab-jt-plist'))
  const restored = list.find(m => m.n === 'Jalan Cadangan (dipulihkan)')
  assert.ok(restored, JSON.stringify(list))
  assert.equal(JSON.parse(await stored(page, 'rab-jt-p-' + restored.id)).rab.r.length, 2)
  assert.deepEqual(await tks(page, T => T.summary().items), 2)

  // "Simpan file proyek" writes the single-project file.
  const pjPath = join(host.dir, 'jalan.json')
  await host.queueDialog(pjPath)
  await est.locator('#psave').click()
  await toast(page, 'File jalan.json disimpan.')
  assert.equal((await host.state()).dialogs.at(-1).defaultPath, 'Proyek RAB Jalan Cadangan.json')
  const file = JSON.parse(readFileSync(pjPath, 'utf8'))
  assert.equal(file.app, 'rab-jt')
  assert.equal(file.main.set.proyek, 'Jalan Cadangan')

  // Another edition's file is refused and nothing changes.
  const foreign = join(host.dir, 'tirta.json')
  writeFileSync(foreign, JSON.stringify({ app: 'rab-trt', ver: 1, main: { set: { proyek: 'Irigasi' } } }))
  await est.locator('#pimp').setInputFiles(foreign)
  await toast(page, 'Taksora Tirtara')
  assert.equal((await tks(page, T => T.project())).proyek, 'Jalan Cadangan')

  // Imported over a changed bill, the file asks first and keeps the replaced content as a version.
  await setField(page, 'proyek', 'Jalan Lain')
  await tks(page, (T, a) => T.addRab(a), rows(3))
  await est.locator('#pimp').setInputFiles(pjPath)
  const q = est.locator('.pk', { hasText: 'Isi proyek di file ini akan diganti' })
  await q.waitFor()
  await q.locator('button', { hasText: 'Ganti isi' }).click()
  await toast(page, 'Proyek “Jalan Cadangan” diimpor dan dibuka.')
  assert.equal((await tks(page, T => T.project())).proyek, 'Jalan Cadangan')
  assert.equal(await tks(page, T => T.summary().items), 2)
  await tks(page, T => T.go('aman'))
  const history = est.locator('table.vtab').first()
  await history.waitFor()
  assert.match(await history.innerText(), /Sebelum impor\s+Otomatis sebelum isi proyek diganti/)
  assert.deepEqual(page.errors, [])
  await page.close()
})

test('a damaged stored estimate is never written over; start-up offers its newest version', async () => {
  const page = await openFrame(browser, host)
  await newProject(page, 'Jalan Rusak', 3)
  const est = estimator(page)
  await tks(page, T => T.go('aman'))
  await est.locator('#vlbl').fill('sebelum rusak')
  await est.locator('#vnew').click()
  await toast(page, 'Versi disimpan.')
  const path = join(host.dir, 'rusak.taksorajt')
  await host.queueDialog(path)
  await page.keyboard.press('Control+s')
  await page.waitForFunction(p => window.__shell.state.info?.path === p, path)
  await settledStatus(page)
  await page.keyboard.press('Control+w')
  await page.waitForSelector('body.no-project')

  // The stored estimate is cut short, as a failing disk might leave it.
  const row = () => sql(path, "select value from kv where ns = 'legacy.ls' and key = 'rab-jt-v1'")[0].value
  const damaged = row().slice(0, 60)
  sqlite3(
    path,
    `update kv set value = '${damaged.replace(/'/g, "''")}' where ns = 'legacy.ls' and key = 'rab-jt-v1'`,
  )

  await page.locator('#start [data-recent="0"]').click()
  await estimatorReady(page)
  const offer = est.locator('.pk', { hasText: 'Data kerja proyek ini rusak' })
  await offer.waitFor()
  assert.match(await offer.innerText(), /Pulihkan dari versi tersimpan terakhir \(.+, “Jalan Rusak”\)\?/)
  await page.screenshot({ path: artifactPath('legacy-backup-damaged.png') })
  await page.waitForTimeout(3500)
  assert.equal(row(), damaged, 'the damaged row is untouched while the question is open')
  const kept = sql(path, "select value from kv where ns like 'legacy.idb%'").map(r => r.value)
  assert.ok(
    kept.some(v => v.includes('"rusak"') && v.includes(JSON.stringify(damaged).slice(1, 30))),
    'its text is kept as a version',
  )

  await offer.locator('button', { hasText: 'Pulihkan' }).click()
  await page.waitForFunction(() => window.__shell.state.legacy.TKS.project().proyek === 'Jalan Rusak')
  assert.equal(await tks(page, T => T.summary().items), 3)
  await settledStatus(page)
  await page.waitForFunction(() => {
    try {
      return JSON.parse(localStorage.getItem('rab-jt-v1')).set.proyek === 'Jalan Rusak'
    } catch {
      return false
    }
  })
  await page.keyboard.press('Control+s')
  await settledStatus(page)
  assert.equal(JSON.parse(row()).set.proyek, 'Jalan Rusak')
  assert.deepEqual(page.errors, [])
  await page.close()
})
