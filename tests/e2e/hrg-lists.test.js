// Price lists an estimator may be handed, read in the frame against the
// loopback host: a small workbook with a stray cell in column XFD, damaged
// workbooks, a Latin-1 CSV, and lists of 300.000 and 200.000 rows, read while
// the page keeps answering. The large workbook is written by openpyxl.
import assert from 'node:assert/strict'
import { mkdtempSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { answerModal, estimatorReady } from './lib/workspace.js'
import { listLines, notABook, strayColumnBook, writeLargeBook } from '../node/fixtures/price-books.js'
import { NOT_BOOK } from '../../ui/hrg/list-read.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const dir = mkdtempSync(join(tmpdir(), 'tj-hrg-lists-'))
const file = (name, bytes) => {
  const path = join(dir, name)
  writeFileSync(path, bytes)
  return path
}

async function importView() {
  const page = await openFrame(browser, host)
  await page.setViewportSize({ width: 1366, height: 768 })
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(() => window.__shell.exec({ act: 'hrg:imp' }))
  await page.locator('#hrgHost .kn-fh h2', { hasText: 'Impor harga SHS / HSPK pemda' }).waitFor()
  return page
}

const count = page => page.locator('#hrgHost .kn-kp').nth(2).locator('b').innerText()

// Chooses the file and waits for its toast; → seconds from the choice.
async function readList(page, path, toast, timeout = 120000) {
  const t0 = Date.now()
  await page.setInputFiles('#hrgHost [data-act="file"]', path)
  await page.locator('.toast', { hasText: toast }).waitFor({ timeout })
  return (Date.now() - t0) / 1000
}

test('a stray cell in column XFD, damaged workbooks and a Latin-1 list: answers in Indonesian, the list read stays', async t => {
  const page = await importView()

  const s = await readList(
    page,
    file('lajur-xfd.xlsx', strayColumnBook()),
    '6.000 butir harga dibaca dari lajur-xfd.xlsx.',
  )
  t.diagnostic(`XFD workbook (6.000 rows, 98 million cells in its used range): ${s.toFixed(1)} s`)
  assert.equal(await count(page), '6.000')
  // The columns offered are those holding cells, the stray one included.
  assert.deepEqual(await page.locator('#hrgHost select[data-col="n"] option').allInnerTexts(), [
    '–',
    '1. Pasir 0',
    '2. m3',
    '3. 250000',
    '16384. x',
  ])

  const before = await page.evaluate(
    () => (JSON.parse(localStorage.getItem('taksora-log') || '[]') || []).length,
  )
  const damaged = [
    ['bukan-buku.xlsx', notABook(), /zip/i],
    ['terpotong.xlsx', strayColumnBook(50).slice(0, 4000), null],
  ]
  for (const [name, bytes, logged] of damaged) {
    await page.setInputFiles('#hrgHost [data-act="file"]', file(name, bytes))
    const box = page.locator('.modal', { hasText: 'File tidak bisa dibaca' })
    await box.waitFor()
    assert.equal(await box.locator('p').innerText(), NOT_BOOK, name)
    await answerModal(page, 'Tutup')
    if (logged) {
      const log = await page.evaluate(() => JSON.parse(localStorage.getItem('taksora-log')))
      assert.ok(
        log.slice(before).some(e => e.m.startsWith('Daftar harga ' + name + ': ') && logged.test(e.m)),
        'the library text is in the diagnostic log',
      )
    }
    assert.equal(await count(page), '6.000', 'the list read before stays')
  }

  // Saved by a spreadsheet in Latin-1, without a header row.
  const latin = 'Semen portland ½ zak;zak;65.000\nPasir beton;m3;250.000\nBatu pecah 2/3;m3;300.000'
  await readList(page, file('ssh-latin1.csv', Buffer.from(latin, 'latin1')), '3 butir harga dibaca')
  assert.equal(
    await page.locator('#hrgHost select[data-col="n"] option').nth(1).innerText(),
    '1. Semen portland ½ zak',
  )
  assert.deepEqual(page.errors, [])
})

test('lists of 300.000 and 200.000 rows are read off the page, with progress, while it answers', async t => {
  const page = await importView()
  const big = join(dir, 'SSH 300000.xlsx')
  writeLargeBook(big, 300000)

  const t0 = Date.now()
  await page.setInputFiles('#hrgHost [data-act="file"]', big)
  // The progress line shows once the read lasts a second.
  const busy = page.locator('#hrgHost .hr-busy')
  await busy.waitFor({ state: 'visible' })
  assert.match(await busy.innerText(), /^Membaca SSH 300000\.xlsx( · |$)/)
  // The page answers a click while the list is read: another view, and back.
  await page.click('#hrgHost [data-view="lock"]')
  await page.locator('#hrgHost h2', { hasText: 'Kunci versi database AHSP' }).waitFor()
  assert.equal(
    await page.locator('.toast', { hasText: 'butir harga dibaca' }).count(),
    0,
    'the read still runs',
  )
  await page.screenshot({ path: artifactPath('hrg-large-read-lock-1366.png') })
  await page.click('#hrgHost [data-view="imp"]')
  await busy.waitFor({ state: 'visible' })
  await page.screenshot({ path: artifactPath('hrg-large-read-1366.png') })
  await page
    .locator('.toast', { hasText: '300.000 butir harga dibaca dari SSH 300000.xlsx.' })
    .waitFor({ timeout: 600000 })
  t.diagnostic(`300.000-row workbook: ${((Date.now() - t0) / 1000).toFixed(1)} s`)
  assert.equal(await count(page), '300.000')
  assert.equal(await busy.isVisible(), false)

  const csv = file('SSH 200000.csv', listLines(200000).join('\r\n'))
  const s = await readList(page, csv, '200.000 butir harga dibaca dari SSH 200000.csv.', 600000)
  t.diagnostic(`200.000-line CSV: ${s.toFixed(1)} s`)
  assert.equal(await count(page), '200.000')
  assert.deepEqual(page.errors, [])
})
