// The main road of the frame against the real loopback host and Chromium,
// driven from the start page by clicks and keys: a new project, edits in the
// estimator page, Save As, close, reopen; the recovery of a never-saved
// project after a crash; stale estimator pages; failed writes.
import assert from 'node:assert/strict'
import { existsSync, readdirSync } from 'node:fs'
import { join } from 'node:path'
import { after, before, describe, test } from 'node:test'

import { artifactPath, launchBrowser, openFrame, startHost, waitUntil, WAIT_MS } from './lib/harness.js'
import {
  answerModal,
  estimator,
  estimatorReady,
  pageNow,
  setField,
  settledStatus,
  sql,
  summary,
} from './lib/workspace.js'

const NAME = 'Jalan <Ruas> A&B'

let browser
const hosts = []
before(async () => {
  browser = await launchBrowser()
})
after(async () => {
  await browser?.close()
  for (const h of hosts) await h.stop({ clean: true })
})

async function host(opts) {
  const h = await startHost(opts)
  hosts.push(h)
  return h
}

const recoveryFiles = h =>
  existsSync(h.recoveryDir) ? readdirSync(h.recoveryDir).filter(f => f.endsWith('.taksorajt')) : []

async function openSettings(page) {
  await page.click('#ntree .nitem[data-id="set"]')
  await estimator(page).locator('input[data-set="proyek"]').waitFor()
}

async function newBlank(page) {
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
}

const legacyRows = file => sql(file, "select ns, key, value from kv where ns like 'legacy%' order by ns, key")

const pageStorage = page =>
  page.evaluate(() => {
    const out = {}
    for (let i = 0; i < localStorage.length; i++) {
      const k = localStorage.key(i)
      if (/^rab-jt-(v1|plist|p-.+)$/.test(k)) out[k] = localStorage.getItem(k)
    }
    return out
  })

describe('the main road', () => {
  test('new, edit, Save As, close, reopen from the recent list', async () => {
    const h = await host()
    const page = await openFrame(browser, h)
    await page.waitForSelector('#start .card')
    await page.screenshot({ path: artifactPath('main-road-start.png') })

    await newBlank(page)
    assert.equal(recoveryFiles(h).length, 1)
    await openSettings(page)
    await setField(page, 'proyek', NAME)
    await setField(page, 'lok', 'Kabupaten Sikka')
    await setField(page, 'ppn', '12')
    assert.equal(await settledStatus(page), 'Belum disimpan ke file · tersimpan sementara')
    await page.waitForFunction(n => document.querySelector('#docTitle b')?.textContent === n, NAME)
    await page.screenshot({ path: artifactPath('main-road-estimator.png') })

    // Ctrl+S of an untitled project is Save As, with a safe proposed name.
    const path = join(h.dir, 'ruas a-b.taksorajt')
    await h.queueDialog(path)
    await page.keyboard.press('Control+s')
    await page.waitForFunction(p => window.__shell.state.info?.path === p, path)
    const dialog = (await h.state()).dialogs.at(-1)
    assert.equal(dialog.kind, 'save')
    assert.equal(dialog.defaultPath, 'Jalan Ruas A&B.taksorajt')
    assert.deepEqual(recoveryFiles(h), [], 'the recovery file went with Save As')
    await setField(page, 'client', 'Dinas PUPR')
    assert.match(await settledStatus(page), /^Tersimpan \d\d[.:]\d\d$/)

    const sum = await summary(page)
    const project = await page.evaluate(() => window.__shell.state.legacy.TKS.project())
    assert.equal(project.proyek, NAME)
    assert.equal(project.ppn, 12)
    const rows = legacyRows(path)
    assert.ok(rows.some(r => r.key === 'rab-jt-v1' && JSON.parse(r.value).set.client === 'Dinas PUPR'))
    assert.deepEqual(sql(path, "select value from meta where key = 'title'"), [{ value: NAME }])

    // A titled project closes without a question.
    await page.keyboard.press('Control+w')
    await page.waitForSelector('body.no-project #start [data-recent="0"]')
    assert.deepEqual(await pageStorage(page), {}, 'no project data stays in the web view')
    const recent = page.locator('#start [data-recent="0"]')
    assert.match(await recent.innerText(), /Jalan <Ruas> A&B/)
    assert.equal(await page.locator('#start ruas').count(), 0)

    const opened = await pageNow(page)
    await recent.click()
    await estimatorReady(page)
    assert.deepEqual(await summary(page), sum)
    const reopened = await page.evaluate(() => window.__shell.state.legacy.TKS.project())
    for (const k of ['proyek', 'lok', 'client', 'ppn']) assert.equal(reopened[k], project[k], k)
    await settledStatus(page, opened) // the estimator writes its state again after loading
    assert.deepEqual(
      legacyRows(path).map(r => [r.ns, r.key]),
      rows.map(r => [r.ns, r.key]),
    )
    // The page may write its state once more after loading (an audit point, a price sync)
    // and the file must catch up with it. The project list's time stamp can also move in the
    // page after loading without a file write (an open point), so it is left out.
    const unstamped = (key, v) => (key === 'rab-jt-plist' && v ? v.replace(/"up":\d+/g, '"up":0') : v)
    const lsRows = () => legacyRows(path).filter(r => r.ns === 'legacy.ls')
    const agree = async () => {
      const stored = await pageStorage(page)
      return lsRows().every(r => unstamped(r.key, stored[r.key]) === unstamped(r.key, r.value))
    }
    for (let end = Date.now() + WAIT_MS; !(await agree()) && Date.now() < end;) await page.waitForTimeout(250)
    const stored = await pageStorage(page)
    for (const r of lsRows()) assert.equal(unstamped(r.key, stored[r.key]), unstamped(r.key, r.value), r.key)
    assert.deepEqual(page.errors, [])

    // Named on the command line, the file opens right after the start page.
    await h.stop()
    const again = await host({ home: h.dir, args: [path] })
    const next = await openFrame(browser, again)
    await estimatorReady(next)
    assert.equal(await next.evaluate(() => window.__shell.state.info.path), path)
    assert.deepEqual(await summary(next), sum)
  })

  test('a double click on a start card opens one project', async () => {
    const h = await host()
    const page = await openFrame(browser, h)
    await page.dblclick('#start .card:has-text("Proyek kosong")')
    await estimatorReady(page)
    // time for a second open to start, then for whatever started to end
    await page.waitForTimeout(800)
    await page.waitForFunction(() => !!window.__shell.state.info && !window.__shell.state.busy)
    assert.equal(await page.locator('.modal').count(), 0)
    assert.equal(recoveryFiles(h).length, 1)
  })
})

describe('a never-saved project after a crash', () => {
  async function crashWithProject(h, name) {
    const page = await openFrame(browser, h)
    await newBlank(page)
    await openSettings(page)
    await setField(page, 'proyek', name)
    await settledStatus(page)
    await page.close()
    await h.stop({ kill: true })
  }

  test('is offered with "Pulihkan" and "Buang" at the next start', async () => {
    const first = await host()
    await crashWithProject(first, 'Proyek Hilang')
    const [file] = recoveryFiles(first)
    assert.ok(file)

    const second = await host({ home: first.dir })
    const page = await openFrame(browser, second)
    const row = page.locator('#start .list-row.recovery')
    await row.waitFor()
    assert.match(await page.innerText('#start'), /Proyek yang belum disimpan ke file/)
    assert.match(await row.innerText(), /Proyek Hilang/)
    assert.match(await row.innerText(), /Terakhir diubah/)
    await page.screenshot({ path: artifactPath('main-road-recovery.png') })

    // "Buang" asks first; "Batal" keeps the file.
    await row.locator('button:text("Buang")').click()
    await page.waitForSelector('.modal-head:text("Buang proyek ini?")')
    assert.match(
      await page.innerText('.modal-body'),
      /Proyek Proyek Hilang \(diubah .*\) akan dihapus permanen\./,
    )
    await answerModal(page, 'Batal')
    assert.deepEqual(recoveryFiles(second), [file])

    await row.locator('button:text("Pulihkan")').click()
    await estimatorReady(page)
    const project = await page.evaluate(() => window.__shell.state.legacy.TKS.project())
    assert.equal(project.proyek, 'Proyek Hilang')
    assert.equal(await settledStatus(page), 'Belum disimpan ke file · tersimpan sementara')

    // Closed with "Jangan simpan", the file is discarded.
    await page.keyboard.press('Control+w')
    await answerModal(page, 'Jangan simpan')
    await page.waitForSelector('body.no-project')
    assert.deepEqual(recoveryFiles(second), [])
    assert.deepEqual(page.errors, [])
  })

  test('"Buang" deletes it for good', async () => {
    const first = await host()
    await crashWithProject(first, 'Dibuang')
    const second = await host({ home: first.dir })
    const page = await openFrame(browser, second)
    await page.locator('#start .list-row.recovery button:text("Buang")').click()
    await answerModal(page, 'Buang')
    await page.waitForFunction(() => !document.querySelector('#start .list-row.recovery'))
    assert.deepEqual(recoveryFiles(second), [])
  })
})

describe('a stale estimator page', () => {
  test('its reports are ignored after the page was loaded again', async () => {
    const h = await host()
    const page = await openFrame(browser, h)
    await newBlank(page)
    await openSettings(page)
    await setField(page, 'proyek', 'Lama')
    await settledStatus(page)
    const path = join(h.dir, 'stale.taksorajt')
    await h.queueDialog(path)
    await page.keyboard.press('Control+Shift+S')
    await page.waitForFunction(p => window.__shell.state.info?.path === p, path)
    await page.evaluate(() => (window.__old = window.TaksoraShell))
    await page.keyboard.press('Control+w')
    const opened = await pageNow(page)
    await page.click('#start [data-recent="0"]')
    await estimatorReady(page)
    await settledStatus(page, opened)

    // The reopened page may still have writes of its own queued: what counts is that the
    // stale calls add nothing to the queue (read before and after, in one turn).
    const answers = await page.evaluate(() => {
      const old = window.__old
      const tab = window.__shell.state.tab
      const { syncer } = window.__shell
      const queue = () => JSON.stringify([[...syncer.q], [...syncer.resync]])
      const before = queue()
      old.lsChanged('rab-jt-v1', '{"palsu":true}')
      old.idbChanged('taksora-jt-ver', 'v', 'x', { id: 'x' })
      old.legacyRendered('lap')
      return {
        same: old !== window.TaksoraShell,
        shortcut: old.shortcut({ key: 'w', ctrlKey: true, target: document.body }),
        zoom: old.zoomWheel(-100),
        queued: queue() !== before,
        tabKept: window.__shell.state.tab === tab,
      }
    })
    assert.deepEqual(answers, { same: true, shortcut: false, zoom: false, queued: false, tabKept: true })
    await page.evaluate(() => window.__shell.flushAll())
    // What the stale page sent never landed; the reopened page may still write its own
    // state after loading, and the file then follows the reopened page alone.
    const stored = () => legacyRows(path).find(r => r.ns === 'legacy.ls' && r.key === 'rab-jt-v1').value
    assert.doesNotMatch(stored(), /palsu/)
    assert.deepEqual(sql(path, `select key from kv where ns = 'legacy.idb.ver' and key = '"x"'`), [])
    await waitUntil(async () => stored() === (await pageStorage(page))['rab-jt-v1'], {
      what: 'the file to follow the reopened page',
    })
    assert.equal(await page.evaluate(() => !!window.__shell.state.info), true)
  })
})

describe('failed writes', () => {
  // Every write to the file fails until `heal`.
  const breakWrites = page =>
    page.evaluate(async () => {
      const { host } = await import('/frame/host/host.js')
      window.__put = host.put
      host.put = () => Promise.reject('Disk penuh')
    })
  const heal = page =>
    page.evaluate(async () => {
      const { host } = await import('/frame/host/host.js')
      host.put = window.__put
    })

  test('the status bar shows the failure; closing asks before the changes go', async () => {
    const h = await host()
    const page = await openFrame(browser, h)
    const opened = await pageNow(page)
    await newBlank(page)
    await openSettings(page)
    await settledStatus(page, opened)
    await breakWrites(page)
    await setField(page, 'proyek', 'Gagal tulis')
    assert.equal(await settledStatus(page), 'Gagal menyimpan: Disk penuh')

    // The window's close request: "Batal" keeps the window.
    await h.closeRequest()
    await page.waitForSelector('.modal-head:text("Perubahan terakhir belum tersimpan")')
    assert.match(await page.innerText('.modal-body'), /gagal ditulis ke file: Disk penuh/)
    await answerModal(page, 'Batal')
    await page.waitForTimeout(300)
    assert.equal((await h.state()).destroyed, false)

    // Closing the project: "Batal" keeps it open.
    await page.keyboard.press('Control+w')
    await page.waitForSelector('.modal-head:text("Perubahan terakhir belum tersimpan")')
    await answerModal(page, 'Batal')
    assert.equal(await page.evaluate(() => !!window.__shell.state.info), true)

    // Healed, the next close request writes and the window goes.
    await heal(page)
    await h.closeRequest()
    await waitUntil(async () => (await h.state()).destroyed, { what: 'the window destroyed' })
    const [file] = recoveryFiles(h)
    const rows = sql(join(h.recoveryDir, file), "select value from kv where key = 'rab-jt-v1'")
    assert.equal(JSON.parse(rows[0].value).set.proyek, 'Gagal tulis')
  })

  test('a save whose storage write failed is not reported as saved', async () => {
    const h = await host()
    const page = await openFrame(browser, h)
    await newBlank(page)
    const path = join(h.dir, 'penuh.taksorajt')
    await h.queueDialog(path)
    await page.keyboard.press('Control+s')
    await page.waitForFunction(p => window.__shell.state.info?.path === p, path)
    await page.evaluate(() => {
      const win = window.__shell.state.legacy
      win.Storage.prototype.setItem = () => {
        throw new win.DOMException('penuh', 'QuotaExceededError')
      }
    })
    await page.keyboard.press('Control+s')
    await page.waitForSelector('.modal-head:text("Gagal menyimpan")')
    assert.match(await page.innerText('.modal-body'), /tidak bisa ditulis ke penyimpanan lokal/)
    assert.doesNotMatch(await page.innerText('#toasts'), /Semua perubahan tersimpan/)
  })
})
