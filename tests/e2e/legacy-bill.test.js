// A new user builds a priced three-section bill from a blank project by clicks and keys,
// sees the recap agree with the programming interface, exports RAB.csv through the save
// dialog and reads it back with a real CSV reader, and reopens the saved project file.
import assert from 'node:assert/strict'
import { existsSync, readFileSync } from 'node:fs'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath, openFrame, waitUntil, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, summary, readCsv, goTab } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const go = goTab

async function pick(est, query) {
  const q = est.locator('#pkq')
  await q.waitFor()
  await q.fill(query)
  await est.locator('#pkl [data-pick]').first().waitFor()
  await q.press('Enter')
  await q.waitFor({ state: 'detached' })
}

const rowCount = page => page.evaluate(() => window.__shell.state.legacy.TKS.summary().items)

async function addSection(est, name) {
  await est.locator('#addb').click()
  const input = est.locator('input[data-pt]')
  await input.fill(name)
  await input.press('Enter')
  await est.locator(`input[data-bn][value="${name}"]`).waitFor()
}

async function addItem(page, est, section, query, volume, desc) {
  const before = await rowCount(page)
  await est.locator(`button[data-badd="${section}"]`).click()
  await pick(est, query)
  await page.waitForFunction(n => window.__shell.state.legacy.TKS.summary().items === n + 1, before)
  // The new row is the last of its section: find it by the section's last volume field.
  const i = await est.locator('tr.rr').evaluateAll((trs, bi) => {
    const heads = [...document.querySelectorAll('tr.bh')]
    const next = heads[bi + 1]
    const mine = trs.filter(
      tr =>
        tr.compareDocumentPosition(heads[bi]) & Node.DOCUMENT_POSITION_PRECEDING &&
        (!next || tr.compareDocumentPosition(next) & Node.DOCUMENT_POSITION_FOLLOWING),
    )
    return +mine.at(-1).getAttribute('data-r')
  }, section)
  const vol = est.locator(`input[data-i="${i}"][data-f="v"]`)
  await vol.fill(volume)
  await vol.press('Tab')
  if (desc) {
    const ta = est.locator(`textarea[data-i="${i}"][data-f="u"]`)
    await ta.fill(desc)
    await ta.press('Enter')
  }
  return i
}

const billState = async page => {
  // The autosave writes shortly after each edit.
  await page.waitForFunction(
    () => window.__shell.state.legacy.TKS.flush() && localStorage.getItem('rab-jt-v1'),
  )
  return page.evaluate(() => {
    const st = JSON.parse(localStorage.getItem('rab-jt-v1'))
    return { bag: st.bag.map(b => b.n), rab: st.rab.map(r => [r.a, r.v, r.u || '', r.b]) }
  })
}

test('a blank project becomes a priced three-section bill by the user interface', async () => {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  const est = estimator(page)

  await go(page, 'rab')
  await est.locator('input[data-bn="0"]').waitFor()
  assert.equal(await est.locator('input[data-bn="0"]').inputValue(), 'Pekerjaan Persiapan')
  assert.match(await est.locator('.rabv').innerText(), /Belum ada item di pekerjaan ini/)

  // Three sections, the first renamed; an empty rename is refused.
  const first = est.locator('input[data-bn="0"]')
  await first.fill('')
  await first.press('Tab')
  assert.equal(await est.locator('input[data-bn="0"]').inputValue(), 'Pekerjaan Persiapan')
  await first.fill('Divisi 1 – Umum')
  await first.press('Tab')
  await est.locator('input[data-bn="0"][value="Divisi 1 – Umum"]').waitFor()
  await addSection(est, 'Divisi 3 – Pekerjaan Tanah dan Geosintetik')
  await addSection(est, 'Divisi 2 – Drainase')

  await addItem(page, est, 0, 'mobilisasi', '1')
  await addItem(page, est, 1, 'galian biasa', '1.250', 'Galian tanah "biasa", ruas A')
  await addItem(page, est, 1, 'timbunan pilihan', '320,5')
  await addItem(page, est, 2, 'pasangan batu mortar', '12,5')
  await addItem(page, est, 2, 'galian saluran', '45,75', '=HYPERLINK("x")')

  // Section order: the drainage section moves up above the earthwork.
  await est.locator('button[data-bup="2"]').click()
  await est.locator('input[data-bn="1"][value="Divisi 2 – Drainase"]').waitFor()
  // Numerals are read from the markup: a block drawn again is skipped until the frame that finds
  // it on screen, and its rendered text reads empty until then (seen under load).
  const numerals = await est.locator('tr.bh td.bno').allTextContents()
  assert.deepEqual(numerals, ['I', 'II', 'III'])
  // A row names its section by the numeral on the face of its selector, which lies under a
  // click on the face; choosing another section moves the row there.
  const faces = () => est.locator('tr.rr .kface b').allTextContents()
  assert.deepEqual(await faces(), ['I', 'II', 'II', 'III', 'III'])
  // (The last row: the first may sit under the sticky column heads.)
  const hit = await est
    .locator('tr.rr .ksel')
    .last()
    .evaluate(el => {
      el.scrollIntoView({ block: 'center' })
      const r = el.getBoundingClientRect()
      return document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2)?.outerHTML.slice(0, 40)
    })
  assert.match(hit, /^<select data-i="4" data-f="b"/)
  const [persiapan, drainage] = await est
    .locator('body')
    .evaluate(async () => (await import('./core/state.js')).S.bag.map(b => b.id))
  // The selector gets its options when it takes the focus.
  await est.locator('select[data-i="0"][data-f="b"]').focus()
  await est.locator('select[data-i="0"][data-f="b"]').selectOption(drainage)
  await page.waitForFunction(() => window.__shell.state.legacy.TKS.rabRows()[2].a === '1.2')
  // The emptied first section has no numeral now: the drainage is the first that holds rows.
  assert.deepEqual(await faces(), ['I', 'I', 'I', 'II', 'II'])
  assert.equal(
    await est.locator('select[data-i="2"][data-f="b"]').locator('..').getAttribute('title'),
    'I · Divisi 2 – Drainase',
  )
  await est.locator('select[data-i="2"][data-f="b"]').focus()
  await est.locator('select[data-i="2"][data-f="b"]').selectOption(persiapan)
  await page.waitForFunction(() => window.__shell.state.legacy.TKS.rabRows()[0].a === '1.2')
  assert.deepEqual(await faces(), ['I', 'II', 'II', 'III', 'III'])

  // Basic prices typed on the basic-price tab (the bill's items).
  await go(page, 'hsd')
  const prices = est.locator('input.hp')
  await prices.first().waitFor()
  const n = await prices.count()
  assert.ok(n > 3, 'the bill uses basic items')
  for (let k = 0; k < n; k++) {
    const input = est.locator('input.hp').nth(k)
    await input.fill(String(10000 + k * 1375))
    await input.press('Tab')
  }

  await go(page, 'rab')
  await est.locator('.rab-tot').waitFor()
  const sum = await summary(page)
  assert.equal(sum.items, 5)
  assert.ok(sum.total > 0)
  const shownTotal = await est.locator('[data-tot="total"]').innerText()
  const rp = x => 'Rp ' + Math.round(x).toLocaleString('id-ID')
  assert.equal(shownTotal, rp(sum.total))

  // A typed volume updates its amount and the total in place.
  // Under load the last typed description can reach the storage after the totals are drawn.
  await page.waitForFunction(name => {
    window.__shell.state.legacy.TKS.flush()
    const st = JSON.parse(localStorage.getItem('rab-jt-v1') || '{}')
    return (st.rab || []).some(r => r.u === name)
  }, 'Galian tanah "biasa", ruas A')
  const galian = (await billState(page)).rab.findIndex(r => r[2] === 'Galian tanah "biasa", ruas A')
  assert.equal(galian, 3, 'the earthwork section now comes third')
  const vol = est.locator(`input[data-i="${galian}"][data-f="v"]`)
  await vol.fill('1.300')
  await vol.press('Tab')
  await page.waitForFunction(t => window.__shell.state.legacy.TKS.summary().total !== t, sum.total)
  const after = await summary(page)
  assert.equal(await est.locator('[data-tot="total"]').innerText(), rp(after.total))
  assert.equal(await vol.inputValue(), '1.300')

  // The schedule follows a typed volume after its figures are shown: the row's suggested
  // days and the total duration become those of the plan of the new bill.
  const planned = () =>
    page.evaluate(i => {
      const d = window.__shell.state.legacy.TKS.docData()
      return {
        hint: 'saran ' + d.rows[i].D + ' hari',
        dur: d.plan.T + ' hari kerja (± ' + d.plan.kal + ' hari kalender)',
      }
    }, galian)
  const shows = want =>
    page.waitForFunction(
      ([i, w]) => {
        const doc = window.__shell.state.legacy.document
        const hint = doc.querySelector(`input[data-i="${i}"][data-f="d"]`).parentElement.lastChild
        return hint.textContent === w.hint && doc.querySelector('[data-tot="dur"]').textContent === w.dur
      },
      [galian, want],
    )
  const small = await planned()
  await shows(small)
  await vol.fill('13.000')
  await vol.press('Tab')
  await page.waitForFunction(t => window.__shell.state.legacy.TKS.summary().total !== t, after.total)
  const big = await planned()
  assert.notDeepEqual(big, small, 'ten times the earthwork takes longer')
  await shows(big)
  await vol.fill('1.300')
  await vol.press('Tab')
  await page.waitForFunction(t => window.__shell.state.legacy.TKS.summary().total === t, after.total)
  await shows(small)
  // The figures patched in place after three typed volumes are those a fresh draw shows.
  const figures = () =>
    page.evaluate(() => {
      const doc = window.__shell.state.legacy.document
      const texts = sel => [...doc.querySelectorAll(sel)].map(el => el.textContent)
      return [
        texts('tr[data-r] td:nth-child(7)'),
        texts('[data-bsum]'),
        texts('[data-bsub]'),
        texts('[data-tot]'),
      ]
    })
  const patched = await figures()
  await page.evaluate(() => window.__shell.state.legacy.TKS.go('rab'))
  assert.deepEqual(await figures(), patched)
  await page.screenshot({ path: artifactPath('legacy-bill.png'), fullPage: true })

  // The recap: cards, consistency and composition agree with the interface.
  await go(page, 'rek')
  const rek = est.locator('.rekv')
  await rek.waitFor()
  const text = await rek.innerText()
  assert.match(text, new RegExp(rp(after.total).replace(/\./g, '\\.')))
  assert.match(text, /5 item/)
  assert.match(text, /3 bagian/)
  assert.match(text, /Komposisi biaya/)
  assert.match(text, /Jumlah \(sebelum PPN\)/)
  assert.equal((await rek.locator('details.lnk tr[data-ok="1"]').count()) >= 3, true)
  await est.locator('input[data-set="pj"]').fill('Rina Siregar')
  await est.locator('input[data-set="pj"]').press('Tab')
  await rek.locator('u', { hasText: 'Rina Siregar' }).waitFor()

  // RAB.csv through the save dialog.
  await go(page, 'rab')
  const csvPath = join(host.dir, 'RAB.csv')
  await host.queueDialog(csvPath)
  await est.locator('#csv').click()
  // The export passes the validation gate first: the bill has warnings only.
  const gateBox = est.locator('.ov.vg [role="alertdialog"]')
  await gateBox.waitFor()
  assert.match(await gateBox.innerText(), /✓ Tidak ada kesalahan kritis\./)
  await gateBox.locator('button', { hasText: 'Lanjutkan' }).click()
  const bytes = await waitUntil(() => existsSync(csvPath) && readFileSync(csvPath), {
    what: 'RAB.csv written',
  })
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], 'UTF-8 byte-order mark')
  const state = await host.state()
  assert.equal(state.dialogs.at(-1).kind, 'save')
  const rows = readCsv(csvPath)
  assert.deepEqual(rows[0], ['No', 'Kode AHSP', 'Uraian', 'Satuan', 'Volume', 'Harga satuan', 'Jumlah'])
  const items = rows.filter(r => r.length === 7 && /^\d+$/.test(r[0]))
  assert.equal(items.length, 5)
  assert.ok(items.some(r => r[2] === 'Galian tanah "biasa", ruas A' && r[4] === '1300'))
  assert.ok(
    items.some(r => r[2] === '\'=HYPERLINK("x")'),
    'a formula-looking description is guarded',
  )
  assert.ok(
    items.some(r => r[4] === '12.5'),
    'volumes with a point as decimal mark',
  )
  const sections = rows.filter(r => r.length === 3).map(r => r[0] + ' ' + r[2])
  assert.deepEqual(sections, [
    'I DIVISI 1 – UMUM',
    'II DIVISI 2 – DRAINASE',
    'III DIVISI 3 – PEKERJAAN TANAH DAN GEOSINTETIK',
  ])
  const written = items.reduce((s, r) => s + +r[6], 0)
  const [jumlah, ppn, total] = rows.slice(-3)
  assert.equal(+jumlah[6], written)
  assert.equal(+ppn[6], Math.round((written * 11) / 100))
  assert.equal(+total[6], Math.round((written * 111) / 100))
  assert.ok(Math.abs(+total[6] - after.total) < 10, 'the CSV total is the bill total in whole rupiah')

  // Save the project, close it and open it again: the same bill.
  const bill = await billState(page)
  const path = join(host.dir, 'rab-tiga-bagian.taksorajt')
  await host.queueDialog(path)
  await page.keyboard.press('Control+s')
  await page.waitForFunction(p => window.__shell.state.info?.path === p, path)
  await page.waitForFunction(() => !window.__shell.syncer.pending && window.__shell.state.sync !== 'busy')
  await page.keyboard.press('Control+w')
  await page.waitForSelector('body.no-project #start [data-recent="0"]')
  await page.locator('#start [data-recent="0"]').click()
  await estimatorReady(page)
  assert.deepEqual(await summary(page), after)
  assert.deepEqual(await billState(page), bill)
  await go(page, 'rab')
  await est.locator('input[data-bn="2"][value="Divisi 3 – Pekerjaan Tanah dan Geosintetik"]').waitFor()
  assert.equal(await est.locator('[data-tot="total"]').innerText(), rp(after.total))
  assert.deepEqual(page.errors, [])
})
