// The frame's workspace around the estimator, against the loopback host: a
// frame module through its whole contract, the help view, the ribbon's and
// the keyboard's project guard, the properties pane and ribbon fitting.
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { before, describe, test } from 'node:test'

import { ROOT, artifactPath, openFrame, waitUntil, withHostAndBrowser } from './lib/harness.js'
import { answerModal, estimator, estimatorReady, pageNow, settledStatus, sql } from './lib/workspace.js'

const FIXTURES = join(ROOT, 'tests', 'e2e', 'fixtures')

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

// The frame with the test module in its module list.
async function frameWithModule() {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } })
  const page = await context.newPage()
  page.errors = []
  page.on('pageerror', e => page.errors.push(String(e)))
  for (const file of ['modules.js', 'test-module.js']) {
    // Served beside the real module list, so that its descriptors load as they are.
    await page.route(`${host.base}/frame/modules/${file}`, r =>
      r.fulfill({ contentType: 'text/javascript', body: readFileSync(join(FIXTURES, file), 'utf8') }),
    )
  }
  await page.goto(`${host.base}/?token=${host.token}`)
  await page.waitForSelector('#start .card')
  return page
}

const calls = page => page.evaluate(() => window.__modCalls.map(c => c.name))
// The pane asks for props a moment after a view change; on a loaded machine that ask can
// come before the test reads the log, so the order of the other calls is read without it.
const callsBut = (page, name) => calls(page).then(list => list.filter(c => c !== name))
const lastCall = (page, name) => page.evaluate(n => window.__modCalls.filter(c => c.name === n).pop(), name)

describe('a frame module through its contract', () => {
  test('mount, load, show, render, open, props, queue, hide and clear', async () => {
    const page = await frameWithModule()
    assert.deepEqual(await calls(page), ['mount'])
    assert.equal((await lastCall(page, 'mount')).detail, 'kalHost')
    assert.deepEqual(await page.evaluate(() => window.__modServices), [
      'TKS',
      'alertBox',
      'confirm',
      'esc',
      'excel',
      'icon',
      'msg',
      'onChange',
      'queue',
      'saveDownload',
      'toast',
    ])

    await page.click('#start .card:has-text("Proyek kosong")')
    await estimatorReady(page)
    const load = await lastCall(page, 'load')
    assert.deepEqual(load.detail, [])
    assert.equal(load.estimator, false, 'modules load before the estimator page exists')

    // The navigator puts the module after the basic prices; a click shows it.
    const item = page.locator('#ntree .nitem[data-id="kal"]')
    assert.equal(await item.innerText(), 'Kalkulator lapangan')
    const planIds = await page.$$eval('#ntree .ngroup:first-child .nitem', els => els.map(e => e.dataset.id))
    // Right after the basic prices come the price, assessment and calculator
    // modules that exist, in that order.
    const afterHsd = planIds.slice(planIds.indexOf('hsd') + 1)
    const lead = afterHsd.slice(0, afterHsd.indexOf('kal') + 1)
    assert.ok(lead.includes('kal'), planIds.join(' '))
    assert.deepEqual(
      lead,
      ['hrg', 'nil', 'kal'].filter(id => lead.includes(id)),
    )
    await item.click()
    assert.equal(await page.evaluate(() => window.__shell.state.view), 'kal')
    assert.equal(await page.isVisible('#kalHost'), true)
    assert.equal((await callsBut(page, 'props')).at(-1), 'show')
    assert.equal(await item.getAttribute('class'), 'nitem sel')
    await page.waitForSelector('#pbody #modProps', { state: 'attached' }) // the pane itself follows docsProps here
    assert.match(await page.innerText('#status'), /Kalkulator lapangan/)

    // Chosen again while current: drawn anew (the pane may ask for props around it).
    const before = (await calls(page)).length
    await item.click()
    await page.waitForFunction(n => window.__modCalls.slice(n).some(c => c.name === 'render'), before)

    // A module command opens with its argument, then shows the view.
    await page.locator('#ntree .nitem[data-id="rab"]').click()
    assert.equal((await callsBut(page, 'props')).at(-1), 'hide')
    assert.equal(await page.isHidden('#kalHost'), true)
    await page.evaluate(() => window.__shell.exec({ act: 'kal:haul' }))
    assert.deepEqual((await callsBut(page, 'props')).slice(-2), ['open', 'show'])
    assert.equal((await lastCall(page, 'open')).detail, 'haul')

    // The module's change reaches the project file through the sync.
    await page.click('#modInc')
    await page.click('#modInc')
    await settledStatus(page)
    const file = await page.evaluate(() => window.__shell.state.info.path)
    assert.deepEqual(sql(file, "select value from kv where ns = 'kal'"), [{ value: '{"n":2}' }])
    await page.waitForFunction(() => document.querySelector('#modProps')?.textContent === 'n = 2')

    // Saved and reopened, the module gets its rows back.
    const path = join(host.dir, 'modul.taksorajt')
    await host.queueDialog(path)
    await page.keyboard.press('Control+Shift+S')
    await page.waitForFunction(p => window.__shell.state.info?.path === p, path)
    await page.keyboard.press('Control+w')
    await page.waitForSelector('body.no-project')
    assert.equal((await calls(page)).at(-1), 'clear')
    await page.click('#start [data-recent="0"]')
    await estimatorReady(page)
    assert.deepEqual((await lastCall(page, 'load')).detail, [{ ns: 'kal', key: 'd', value: '{"n":2}' }])
    assert.deepEqual(page.errors, [])
  })

  test('commands of absent modules are disabled and inert', async () => {
    const page = await frameWithModule()
    await page.click('#start .card:has-text("Proyek kosong")')
    await estimatorReady(page)
    await page.click('#rtabs [data-tab="perencanaan"]')
    const disabled = label => page.locator('#ribbon button', { hasText: label }).first().isDisabled()
    assert.equal(await disabled('Harga & sumber'), true)
    assert.equal(await disabled('Kalkulator lapangan'), false)
    await page.evaluate(() => window.__shell.exec({ go: 'hrg' }))
    assert.equal(await page.evaluate(() => window.__shell.state.view), 'legacy')
    assert.equal(await page.locator('#ntree .nitem[data-id="hrg"]').count(), 0)
  })
})

describe('without a project', () => {
  test('Ctrl+S is swallowed, F1 opens the guide, project buttons are disabled', async () => {
    const page = await openFrame(browser, host)
    await page.waitForSelector('#start .card')
    const before = (await host.state()).dialogs.length
    await page.keyboard.press('Control+s')
    await page.keyboard.press('Control+w')
    assert.equal((await host.state()).dialogs.length, before)
    assert.equal(await page.locator('#qat button[title^="Cari fitur"]').isDisabled(), true)
    assert.equal(await page.locator('#qat button[title^="Buka"]').isDisabled(), false)
    await page.keyboard.press('F1')
    await page.waitForSelector('#helpHost:not([hidden]) iframe[src="panduan/panduan.html"]')
    assert.equal(await page.evaluate(() => window.__shell.state.view), 'help')
    // Its video button opens the tutorial channel with no estimator there.
    const opened = (await host.state()).opened.length
    await page.click('#helpHost [data-help="video"]')
    await waitUntil(async () => (await host.state()).opened.length > opened, {
      what: 'the video link opened',
    })
    assert.match((await host.state()).opened.at(-1), /^https:\/\//)
    await page.click('#helpHost [data-help="back"]')
    assert.equal(await page.evaluate(() => window.__shell.state.view), 'legacy')
    assert.deepEqual(page.errors, [])
  })

  test('the File tab opens on Buka and closes on Escape', async () => {
    const page = await openFrame(browser, host)
    await page.waitForSelector('#start .card')
    await page.click('#rtabs [data-file]')
    await page.waitForSelector('#backstage:not([hidden]) h1:text("Buka")')
    assert.equal(await page.locator('#backstage [data-bs="info"]').isDisabled(), true)
    await page.click('#backstage [data-bs="about"]')
    assert.match(await page.innerText('#backstage .bs-main'), /Taksora Jalantara Rarevuz 2\.1\.0/)
    await page.keyboard.press('Escape')
    assert.equal(await page.isHidden('#backstage'), true)
  })
})

describe('with a project', () => {
  let page
  before(async () => {
    page = await openFrame(browser, host)
    const opened = await pageNow(page)
    await page.click('#start .card:has-text("Proyek kosong")')
    await estimatorReady(page)
    // The estimator's write after loading, and the pane's redraw after it.
    await settledStatus(page, opened)
    await page.waitForTimeout(400)
  })

  test('the properties pane commits a valid percent and marks an invalid one', async () => {
    const ppn = page.locator('#pf-ppn')
    for (const bad of ['120', 'abc']) {
      await ppn.fill(bad)
      await ppn.press('Enter')
      assert.match((await ppn.getAttribute('class')) || '', /invalid/, bad)
      assert.equal(await ppn.getAttribute('title'), 'Isi angka 0–100')
    }
    const before = await page.evaluate(() => window.__shell.state.legacy.TKS.project().ppn)
    assert.notEqual(before, 120)
    await ppn.fill('11,5')
    await ppn.press('Enter')
    await page.waitForFunction(() => window.__shell.state.legacy.TKS.project().ppn === 11.5)
    assert.doesNotMatch((await ppn.getAttribute('class')) || '', /invalid/)
  })

  test('the project name reaches the top bar, the window and the file', async () => {
    const name = page.locator('#pf-proyek')
    await name.fill('Jalan <Uji> & "Tes"')
    await name.press('Enter')
    await page.waitForFunction(
      () => document.querySelector('#docTitle b')?.textContent === 'Jalan <Uji> & "Tes"',
    )
    await settledStatus(page)
    assert.equal((await host.state()).title, 'Jalan <Uji> & "Tes" — Taksora Jalantara')
    const file = await page.evaluate(() => window.__shell.state.info.path)
    assert.deepEqual(sql(file, "select value from meta where key = 'title'"), [
      { value: 'Jalan <Uji> & "Tes"' },
    ])
    assert.equal(await page.locator('#docTitle uji, #nproj uji').count(), 0, 'the name is text, not markup')
  })

  test('typing in the pane is not interrupted by redraws', async () => {
    const lok = page.locator('#pf-lok')
    await lok.click()
    await lok.pressSequentially('Kab. Si', { delay: 20 })
    await page.evaluate(() => window.__shell.syncer.lsChanged('rab-jt-v1', localStorage.getItem('rab-jt-v1')))
    await page.waitForTimeout(400)
    await lok.pressSequentially('kka', { delay: 20 })
    assert.equal(await lok.inputValue(), 'Kab. Sikka')
    await lok.press('Escape')
    assert.equal(await lok.inputValue(), '')
  })

  test('the ribbon compacts step by step and widens again', async () => {
    await page.click('#rtabs [data-tab="perencanaan"]')
    const level = () =>
      page.evaluate(
        () => ['c1', 'c2', 'c3'].filter(c => document.getElementById('ribbon').classList.contains(c)).length,
      )
    // The fit runs on a timer after the resize event; once the page has the
    // new width and two frames have passed, the event has fired, so a longer
    // timer started then fires after the fit however loaded the machine is.
    const at = async width => {
      await page.setViewportSize({ width, height: 900 })
      await page.waitForFunction(w => window.innerWidth === w, width)
      await page.evaluate(
        () =>
          new Promise(done =>
            requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 250))),
          ),
      )
      return level()
    }
    assert.equal(await at(2400), 0)
    const wide = await at(1440)
    const narrow = await at(1024)
    assert.ok(wide >= 1 && narrow > wide, `${wide} then ${narrow}`)
    await page.screenshot({ path: artifactPath('frame-ribbon-narrow.png') })
    assert.equal(await at(1440), wide)
    assert.equal(await at(2400), 0)
    await page.setViewportSize({ width: 1440, height: 900 })
  })

  test('Ctrl+wheel and the zoom keys step the estimator by one tenth', async () => {
    await page.evaluate(() => window.__shell.exec({ act: 'zoom:reset' }))
    const zoom = () => page.evaluate(() => window.__shell.prefs.zoom)
    await page.keyboard.press('Control+=')
    assert.equal(await zoom(), 1.1)
    await page.evaluate(() => window.TaksoraShell.zoomWheel(-120))
    assert.equal(await zoom(), 1.2)
    await page.keyboard.press('Control+-')
    assert.equal(await zoom(), 1.1)
    assert.match(await page.innerText('#status'), /110%/)
    await page.click('#status [data-zoom-reset]')
    assert.equal(await zoom(), 1)
    assert.equal(
      await page.evaluate(() => document.getElementById('legacy').contentDocument.documentElement.style.zoom),
      '1',
    )
  })

  test('closing an untitled project with rows asks, and Batal keeps it open', async () => {
    await page.keyboard.press('Control+w')
    await page.waitForSelector('.modal-head:text("Simpan proyek?")')
    assert.match(
      await page.innerText('.modal-body'),
      /Proyek Jalan <Uji> & "Tes" belum pernah disimpan ke file/,
    )
    await answerModal(page, 'Batal')
    assert.equal(await page.evaluate(() => !!window.__shell.state.info), true)
    // "Simpan…" with a cancelled save dialog keeps it open too.
    await host.queueDialog(null)
    await page.keyboard.press('Control+w')
    await answerModal(page, 'Simpan…')
    await page.waitForFunction(() => !document.querySelector('.modal'))
    assert.equal(await page.evaluate(() => !!window.__shell.state.info), true)
    assert.deepEqual(page.errors, [])
  })
})

describe('a saved project', () => {
  let page
  before(async () => {
    page = await openFrame(browser, host)
    await page.click('#start .card:has-text("Proyek kosong")')
    await estimatorReady(page)
    const path = join(host.dir, 'tersimpan.taksorajt')
    await host.queueDialog(path)
    await page.keyboard.press('Control+Shift+S')
    await page.waitForFunction(p => window.__shell.state.info?.path === p, path)
  })

  const paneSaved = () =>
    page.evaluate(() => {
      const key = [...document.querySelectorAll('#pbody .pkey')].find(
        k => k.textContent === 'Terakhir disimpan',
      )
      return key?.nextElementSibling.textContent ?? null
    })

  test('the pane and the status bar show the same time after a sync write', async () => {
    const since = await pageNow(page)
    const lok = page.locator('#pf-lok')
    await lok.fill('Kab. Ende')
    await lok.press('Enter')
    const status = await settledStatus(page, since)
    const time = status.match(/Tersimpan (\d\d[.:]\d\d)/)?.[1]
    assert.ok(time, status)
    await page.waitForFunction(t => {
      const key = [...document.querySelectorAll('#pbody .pkey')].find(
        k => k.textContent === 'Terakhir disimpan',
      )
      return key?.nextElementSibling.textContent === t
    }, time)
    assert.equal(await paneSaved(), time)

    // A write that no storage report announced (a module's row) still
    // brings the pane's time along: the pane is drawn anew.
    await page.waitForTimeout(600) // the redraw the edit scheduled is done
    await page.evaluate(() => (document.querySelector('#pbody .psec').dataset.drawn = 'lama'))
    const again = await pageNow(page)
    await page.evaluate(() => window.__shell.syncer.queue('kon', 'd', '{}'))
    const later = (await settledStatus(page, again)).match(/Tersimpan (\d\d[.:]\d\d)/)?.[1]
    await page.waitForSelector('#pbody .psec[data-drawn]', { state: 'detached' })
    // A redraw scheduled before the write may land first, in the minute before.
    await page.waitForFunction(t => {
      const key = [...document.querySelectorAll('#pbody .pkey')].find(
        k => k.textContent === 'Terakhir disimpan',
      )
      return key?.nextElementSibling.textContent === t
    }, later)
    assert.equal(await paneSaved(), later)
  })

  test('a refused value right after a valid one keeps its mark and its text', async () => {
    const oh = page.locator('#pf-oh')
    const ppn = page.locator('#pf-ppn')
    await oh.fill('12')
    await oh.press('Enter')
    await ppn.fill('120')
    await ppn.press('Enter')
    // The valid value's storage write and sync redraw the pane meanwhile.
    await page.waitForFunction(() => window.__shell.state.legacy.TKS.project().oh === 12)
    await settledStatus(page)
    await page.waitForTimeout(600)
    assert.equal(await ppn.inputValue(), '120')
    assert.match((await ppn.getAttribute('class')) || '', /invalid/)
    assert.equal(await ppn.getAttribute('title'), 'Isi angka 0–100')
    assert.notEqual(await page.evaluate(() => window.__shell.state.legacy.TKS.project().ppn), 120)
    // Escape goes back to the stored value, and the mark stays gone after redraws.
    await ppn.press('Escape')
    await page.evaluate(() => window.__shell.syncer.lsChanged('rab-jt-v1', localStorage.getItem('rab-jt-v1')))
    await page.waitForTimeout(600)
    assert.doesNotMatch((await ppn.getAttribute('class')) || '', /invalid/)
    assert.notEqual(await ppn.inputValue(), '120')
  })

  test('the estimator toast and the frame toast never cover each other', async () => {
    await page.evaluate(async () => (await import('./frame/host/kit.js')).toast('Pesan bingkai'))
    const legacy = page.frames().find(f => f.url().includes('/legacy/index.html'))
    await legacy.evaluate(async () => (await import('./kit/toast.js')).toast('Pesan estimator'))
    await page.waitForTimeout(300) // the estimator's fades in
    const frameBox = await page.locator('#toasts .toast').last().boundingBox()
    const estBox = await estimator(page).locator('#toast').boundingBox()
    assert.ok(frameBox && estBox)
    const apart =
      frameBox.y >= estBox.y + estBox.height ||
      estBox.y >= frameBox.y + frameBox.height ||
      frameBox.x >= estBox.x + estBox.width ||
      estBox.x >= frameBox.x + frameBox.width
    assert.ok(apart, JSON.stringify({ frameBox, estBox }))
  })

  test('a click in the estimator ends the ribbon peek', async () => {
    await page.dblclick('#rtabs [data-tab="beranda"]')
    await page.waitForSelector('body.ribbon-collapsed')
    await page.click('#rtabs [data-tab="perencanaan"]')
    await page.waitForSelector('body.ribbon-peek')
    await estimator(page)
      .locator('body')
      .click({ position: { x: 300, y: 300 } })
    await page.waitForSelector('body.ribbon-peek', { state: 'detached' })
    await page.dblclick('#rtabs [data-tab="perencanaan"]')
    await page.waitForSelector('body.ribbon-collapsed', { state: 'detached' })
    assert.deepEqual(page.errors, [])
  })

  test('closed while the pane waits for a redraw, reopened from the recent list: the total comes back', async () => {
    // With the focus in a pane field the pane keeps postponing its redraw, so one is
    // always pending when Ctrl+W closes the project.
    const lok = page.locator('#pf-lok')
    await lok.click()
    await lok.pressSequentially('Kab', { delay: 20 })
    await page.evaluate(() => window.__shell.syncer.lsChanged('rab-jt-v1', localStorage.getItem('rab-jt-v1')))
    await page.waitForTimeout(600)
    await page.keyboard.press('Control+w')
    await page.waitForSelector('body.no-project')
    await page.locator('#start [data-recent]', { hasText: 'tersimpan.taksorajt' }).first().click()
    await estimatorReady(page)
    await page.waitForFunction(() =>
      /^Total Rp \d/.test(document.querySelector('#status .st-total')?.textContent),
    )
    await page.waitForFunction(() => document.getElementById('pbody').textContent.includes('Nilai proyek'))
    assert.equal(
      await page.locator('#status .st-total').textContent(),
      'Total ' + (await page.locator('#pbody .pbig').textContent()),
    )
    assert.deepEqual(page.errors, [])
  })
})

describe('what the application says of itself', () => {
  const NOTE = /sebagian besar berupa perkiraan ilustratif/

  test('the start page footer and the File tab name the illustrative data; every style sheet exists', async () => {
    const page = await openFrame(browser, host)
    await page.waitForSelector('#start .card')
    assert.match(await page.innerText('#start .start-foot'), NOTE)
    await page.click('#rtabs [data-file]')
    await page.click('#backstage [data-bs="about"]')
    assert.match(await page.innerText('#backstage .bs-main'), NOTE)
    const sheets = await page.evaluate(() =>
      [...document.querySelectorAll('link[rel="stylesheet"]')].map(l => l.href),
    )
    assert.ok(sheets.length > 0)
    for (const href of sheets) {
      const res = await page.request.get(href)
      assert.equal(res.status(), 200, href)
      assert.match(res.headers()['content-type'], /text\/css/, href)
    }
  })
})
