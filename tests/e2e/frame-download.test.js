// Every file the frame writes takes one road: save dialog, then export_write.
import assert from 'node:assert/strict'
import { mkdtempSync, readFileSync, existsSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { after, before, test } from 'node:test'

import { launchBrowser, openFrame, startHost } from './lib/harness.js'

let host, browser, page, dir
before(async () => {
  host = await startHost()
  browser = await launchBrowser()
  page = await openFrame(browser, host)
  await page.waitForFunction(() => window.__shell)
  dir = mkdtempSync(join(tmpdir(), 'tj-unduh-'))
})
after(async () => {
  await browser?.close()
  await host?.stop({ clean: true })
  rmSync(dir, { recursive: true, force: true })
})

test('saveDownload writes the exact bytes to a path with awkward characters', async () => {
  const target = join(dir, 'Rekap #1 100% Jembatan Cipanas é.xlsx')
  await host.queueDialog(target)
  const saved = await page.evaluate(async () => {
    const { saveDownload } = await import('/frame/host/host.js')
    const whole = new Uint8Array([0, 1, 2, 3, 4, 5, 250, 255])
    return saveDownload('Rekap.xlsx', whole.subarray(2, 7))
  })
  assert.equal(saved, 'Rekap #1 100% Jembatan Cipanas é.xlsx')
  assert.deepEqual([...readFileSync(target)], [2, 3, 4, 5, 250])
  const dialog = (await host.state()).dialogs.at(-1)
  assert.deepEqual(
    [dialog.kind, dialog.defaultPath, dialog.filters],
    ['save', 'Rekap.xlsx', [{ name: 'Excel', extensions: ['xlsx'] }]],
  )
})

test('a cancelled dialog writes nothing', async () => {
  await host.queueDialog(null)
  const saved = await page.evaluate(async () =>
    (await import('/frame/host/host.js')).saveDownload('a.csv', 'x;y'),
  )
  assert.equal(saved, null)
})

test('the problem report is a CR LF text file with a byte-order mark', async () => {
  const target = join(dir, 'laporan.txt')
  await host.queueDialog(target)
  const saved = await page.evaluate(async () => {
    localStorage.removeItem('taksora-log')
    const { logEvent } = await import('/shared/log.js')
    for (let i = 0; i < 160; i++) logEvent('galat', 'galat ke-' + i)
    window.__shell.state.startup = { version: '2.1.0' }
    return (await import('/frame/screens/report.js')).saveReport('Tombol Kirim\ntidak jalan')
  })
  assert.equal(saved, 'laporan.txt')
  const bytes = readFileSync(target)
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf])
  const lines = bytes.subarray(3).toString('utf8').split('\r\n')
  assert.equal(lines[0], 'LAPORAN MASALAH TAKSORA RAREVUZ')
  assert.equal(lines[3], 'Aplikasi   : 2.1.0')
  assert.equal(lines[7], 'Proyek     : tidak ada proyek terbuka')
  assert.deepEqual(lines.slice(11, 14), ['Keterangan pengguna:', 'Tombol Kirim', 'tidak jalan'])
  assert.equal(lines.filter(l => l.includes('[galat]')).length, 150)
  const dialog = (await host.state()).dialogs.at(-1)
  assert.match(dialog.defaultPath, /^Laporan-masalah-Taksora-\d{4}-\d\d-\d\d\.txt$/)
  assert.deepEqual(dialog.filters, [{ name: 'Teks', extensions: ['txt'] }])
  assert.match(
    await page.locator('#toasts .toast').last().textContent(),
    /^File laporan laporan\.txt disimpan\. Lampirkan file ini/,
  )
  assert.equal(existsSync(target + '.part'), false)
})
