// The prices module in the frame against the loopback host: a regional list
// pasted and applied with its source, the database lock, the provenance view
// and its two workbooks read back by outside programs.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { test } from 'node:test'

import { LONG_WAIT_MS, artifactPath, openFrame, waitUntil, withHostAndBrowser } from './lib/harness.js'
import { answerModal, estimatorReady } from './lib/workspace.js'
import { recalc, readValues, badCells } from './lib/office.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

async function pricedTemplate(page) {
  await page.click('#start .card[data-v="jbl"]')
  await estimatorReady(page)
  const est = page.frame({ url: /\/legacy\/index\.html/ })
  const box = est.locator('.ov.ask .pk')
  await box.waitFor()
  assert.match(await box.locator('.ask-msg').textContent(), /^Harga dasar proyek ini masih kosong\./)
  await box.locator('button', { hasText: 'Isi harga' }).click()
  await est.locator('#hap[open] #loc').selectOption('Kota Surabaya')
  await est.locator('#hap[open] #aap:not([disabled])').click()
  await est.locator('#toast', { hasText: 'harga diisi otomatis untuk Kota Surabaya' }).waitFor()
}

const tks = (page, fn, arg) =>
  page.evaluate(
    ([f, a]) => new Function('T', 'a', 'return (' + f + ')(T, a)')(window.__shell.state.legacy.TKS, a),
    [String(fn), arg],
  )

const waitFile = path => waitUntil(() => existsSync(path) && readFileSync(path), { what: path + ' written' })

test('a pasted price list is matched, applied with its source, and the source views tell the truth', async () => {
  const page = await openFrame(browser, host)
  page.errors = []
  page.on('pageerror', e => page.errors.push(String(e)))
  await page.setViewportSize({ width: 1366, height: 768 })
  await page.waitForSelector('#start .card[data-v="jbl"]')
  await pricedTemplate(page)

  // A list made from three base items the bill uses, at new prices, one with markup in its name.
  const used = await tks(page, T => {
    const u = new Set(T.hsdUsed())
    return T.hsdList()
      .filter(h => u.has(h.k) && h.t === 'B')
      .slice(0, 3)
  })
  assert.equal(used.length, 3)
  const lines = ['Kode;Uraian;Spesifikasi;Satuan;Harga']
  used.forEach((h, i) => lines.push(`SHS-${i + 1};${h.n};<b>uji</b>;${h.s};${i + 1}.000.000`))

  await page.evaluate(() => window.__shell.exec({ act: 'hrg:imp' }))
  await page.locator('#hrgHost .kn-fh h2', { hasText: 'Impor harga SHS / HSPK pemda' }).waitFor()
  await page.fill('#hrgHost [data-doc="doc"]', 'Perbup Contoh <i>No. 1</i>')
  await page.locator('#hrgHost [data-doc="doc"]').press('Tab')
  await page.fill('#hrgHost [data-paste]', lines.join('\n'))
  await page.click('#hrgHost [data-act="paste"]')
  await page.locator('#hrgHost .kn-t tbody tr').first().waitFor()
  assert.equal(await page.locator('#hrgHost b:has-text("uji")').count(), 0, 'list text is shown as text')
  const apply = page.locator('#hrgHost [data-act="apply"]')
  assert.match(await apply.innerText(), /^Terapkan [1-9]\d* harga$/)
  await page.screenshot({ path: artifactPath('hrg-import-1366.png') })

  await apply.click()
  await page.locator('.modal', { hasText: 'Perbup Contoh <i>No. 1</i>' }).waitFor()
  await answerModal(page, 'Lanjut')
  await page.locator('.toast', { hasText: /harga diterapkan dari Perbup Contoh/ }).waitFor()
  const after = await tks(
    page,
    (T, codes) => T.hsdList().filter(h => codes.includes(h.k)),
    used.map(h => h.k),
  )
  for (const [i, h] of after.entries()) {
    assert.equal(h.h, (i + 1) * 1000000, h.k)
    assert.equal(h.auto, false)
    assert.ok(h.src.startsWith('Perbup Contoh <i>No. 1</i> · kode SHS-' + (i + 1)), h.src)
  }

  // The provenance view counts the applied prices as sourced.
  await page.click('#hrgHost [data-view="src"]')
  await page.locator('#hrgHost h2', { hasText: 'Sumber analisa & harga' }).waitFor()
  const open = await page.locator('#hrgHost .kn-kp').nth(1).innerText()
  assert.match(open, /\d+ dari \d+/)

  const dir = mkdtempSync(join(tmpdir(), 'tj-hrg-'))
  const src = join(dir, 'Sumber analisa dan harga.xlsx')
  await host.queueDialog(src)
  await page.click('#hrgHost [data-act="xlsx"]')
  await page.locator('.toast', { hasText: 'Excel Sumber analisa dan harga.xlsx disimpan.' }).waitFor()
  await waitFile(src)
  const sheets = JSON.parse(
    execFileSync(
      '/usr/bin/python3',
      [
        '-c',
        'import json,sys,openpyxl; wb=openpyxl.load_workbook(sys.argv[1]); print(json.dumps({ws.title:[[c for c in r] for r in ws.iter_rows(values_only=True)] for ws in wb}))',
        src,
      ],
      { encoding: 'utf8' },
    ),
  )
  assert.deepEqual(Object.keys(sheets), ['Analisa', 'Harga dasar'])
  const applied = sheets['Harga dasar'].find(r => r[0] === used[0].k)
  assert.equal(applied[3], 1000000)
  assert.match(applied[4], /^Perbup Contoh/)

  const ppk = join(dir, 'RAB dan Analisa format PPK.xlsx')
  await host.queueDialog(ppk)
  await page.click('#hrgHost [data-act="ppk"]')
  await page
    .locator('.toast', { hasText: 'Excel format PPK RAB dan Analisa format PPK.xlsx disimpan.' })
    .waitFor()
  await waitFile(ppk)
  const [out] = recalc([ppk])
  assert.deepEqual(badCells(out), [])
  const total = await tks(page, T => T.docData().total)
  const rek = readValues(out).Rekapitulasi
  const c = rek.find(([, cells]) => cells.includes('C. JUMLAH TOTAL (A + B)'))[1][2]
  assert.ok(Math.abs(c - total) < 0.5, `${c} vs ${total}`)

  // Lock, then unlock through the confirmation.
  await page.click('#hrgHost [data-view="lock"]')
  await page.click('#hrgHost [data-act="lock"]')
  await page.locator('.toast', { hasText: 'Analisa proyek dikunci.' }).waitFor()
  await page.locator('#hrgHost td', { hasText: /^Tidak ada perbedaan/ }).waitFor()
  assert.equal(await tks(page, T => T.lockInfo().on), true)
  // The lock date as the printed reports write dates.
  const [y, m, d] = (await tks(page, T => T.lockInfo().t)).split('-')
  assert.match(
    await page.locator('#hrgHost .kn-kp').first().innerText(),
    new RegExp(`sejak ${d}/${m}/${y} · \\d+ analisa`),
  )
  await page.click('#hrgHost [data-act="unlock"]')
  await answerModal(page, 'Lanjut')
  await page.locator('.toast', { hasText: 'Kunci dibuka; memakai database terbaru.' }).waitFor()
  assert.equal(await tks(page, T => T.lockInfo().on), false)
  assert.deepEqual(page.errors, [])
})

test('a list converted to .xlsx by LibreOffice reads whole; an oversized file is refused', async () => {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(() => window.__shell.exec({ act: 'hrg:imp' }))
  await page.locator('#hrgHost .kn-fh h2').waitFor()

  const dir = mkdtempSync(join(tmpdir(), 'tj-hrg-list-'))
  const csv = join(dir, 'SSH 2026.csv')
  const lines = ['Kode;Uraian;Satuan;Harga']
  for (let i = 1; i <= 10000; i++) lines.push(`K${i};Barang uji nomor ${i};buah;${1000 + i}`)
  writeFileSync(csv, lines.join('\r\n'))
  execFileSync(
    'soffice',
    ['--headless', '--infilter=CSV:59,34,76', '--convert-to', 'xlsx', '--outdir', dir, csv],
    {
      stdio: 'pipe',
      timeout: LONG_WAIT_MS,
    },
  )
  await page.setInputFiles('#hrgHost [data-act="file"]', join(dir, 'SSH 2026.xlsx'))
  await page.locator('.toast', { hasText: '10.000 butir harga dibaca dari SSH 2026.xlsx.' }).waitFor()
  assert.equal(await page.inputValue('#hrgHost [data-doc="doc"]'), 'SSH 2026')

  const big = join(dir, 'besar.txt')
  writeFileSync(big, Buffer.alloc(21 * 1024 * 1024, 0x41))
  await page.setInputFiles('#hrgHost [data-act="file"]', big)
  await page.locator('.modal', { hasText: 'File tidak bisa dibaca' }).waitFor()
  await answerModal(page, 'Tutup')
  assert.equal(
    await page.locator('#hrgHost .kn-kp').nth(2).locator('b').innerText(),
    '10.000',
    'the list read before stays',
  )
})

// A review edit puts in only what it changed: after each one the view must read as the
// same view drawn whole (here after a round through another view).
test('review edits among every base item leave the view as a whole draw writes it', async () => {
  const page = await openFrame(browser, host)
  page.errors = []
  page.on('pageerror', e => page.errors.push(String(e)))
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  const bases = await tks(page, T =>
    T.hsdList()
      .filter(h => h.t === 'B')
      .slice(0, 40),
  )
  const lines = ['Kode;Uraian;Spesifikasi;Satuan;Harga']
  bases.forEach((h, i) => lines.push(`S-${i};${h.n};;${i % 3 ? h.s : 'zak'};${i + 2}.500`))
  await page.evaluate(() => window.__shell.exec({ act: 'hrg:imp' }))
  await page.fill('#hrgHost [data-paste]', lines.join('\n'))
  await page.click('#hrgHost [data-act="paste"]')
  await page.locator('#hrgHost [data-act="all"]').check()
  await page.locator('#hrgHost [data-tick]').nth(30).waitFor()
  // The rows go in a piece a frame; the first edits come while some are still due.
  const main = async () => {
    await page.locator('#hrgHost .kn-main tbody:not([aria-busy])').waitFor()
    return page.locator('#hrgHost .kn-main').innerHTML()
  }
  const whole = async () => {
    await page.click('#hrgHost [data-view="lock"]')
    await page.locator('#hrgHost h2', { hasText: 'Kunci versi database AHSP' }).waitFor()
    await page.click('#hrgHost [data-view="imp"]')
    await page.locator('#hrgHost [data-act="all"]').waitFor()
    return main()
  }
  const ticks = page.locator('#hrgHost [data-tick]:not([disabled])')
  const count = async () =>
    Number((await page.locator('#hrgHost [data-act="apply"]').innerText()).match(/\d+/)[0])
  const before = await count()
  const edits = [
    ['untick', () => ticks.nth(2).uncheck(), n => n === before - 1],
    ['tick again', () => ticks.nth(2).check(), n => n === before],
    [
      'not replaced',
      async () => {
        const k = await ticks.nth(0).getAttribute('data-tick')
        await page.locator(`#hrgHost [data-pick="${k}"]`).selectOption('-1')
      },
      n => n === before - 1,
    ],
    [
      'a factor typed',
      () =>
        page
          .locator('#hrgHost [data-conv]')
          .first()
          .fill('40')
          .then(() => page.locator('#hrgHost [data-conv]').first().press('Tab')),
      () => true,
    ],
  ]
  for (const [what, edit, counted] of edits) {
    await edit()
    await waitUntil(async () => counted(await count()), { what: what + ': the bar counts the ticked prices' })
    const patched = await main()
    assert.equal(await whole(), patched, what)
  }
  assert.equal(
    await page.locator('#hrgHost .kn-main tbody tr').count(),
    await tks(page, T => T.hsdList().length),
  )
  assert.deepEqual(page.errors, [])
})
