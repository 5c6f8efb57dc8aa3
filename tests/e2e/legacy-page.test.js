// The estimator page in the frame's iframe: start-up, the published interface, the
// bridge's reports and the generation guard, against the real loopback host.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

// A frame page with an open project, the syncer's inputs recorded in `__calls`, and
// the estimator loaded through the bridge.
async function frameWithEstimator() {
  const page = await openFrame(browser, host)
  await page.waitForFunction(() => window.__shell)
  await page.evaluate(async () => {
    const { host } = await import('/frame/host/host.js')
    const { syncer } = window.__shell
    await host.newProject()
    window.__calls = []
    for (const m of ['lsChanged', 'lsCleared', 'idbChanged', 'idbCleared']) {
      syncer[m] = (...args) => window.__calls.push([m, ...args])
    }
    syncer.start()
    document.body.classList.remove('no-project')
    const { loadLegacy } = await import('/frame/screens/bridge-shell.js')
    await loadLegacy()
  })
  return page
}

// The page's address carries the current tab as its fragment.
const estimator = page => page.frame({ url: /\/legacy\/index\.html\?g=\d+(#\w+)?$/ })

test('the estimator page draws in the iframe, publishes a frozen TKS and reports ready', async () => {
  const page = await frameWithEstimator()
  const seen = await page.evaluate(() => {
    const frame = document.getElementById('legacy')
    const w = frame.contentWindow
    const { state } = window.__shell
    return {
      src: frame.getAttribute('src'),
      title: frame.title,
      ready: state.legacy === w,
      gen: state.gen,
      tab: state.tab,
      frozen: Object.isFrozen(w.TKS),
      host: Object.isFrozen(w.TaksoraHost) && Object.keys(w.TaksoraHost).join(),
      root: w.document.documentElement.className,
      header: w.getComputedStyle(w.document.querySelector('body > header')).display,
      view: w.document.getElementById('view').textContent,
      pgs: w.document.getElementById('pgs').textContent,
      moduleErrors: JSON.parse(localStorage.getItem('taksora-log') || '[]').filter(
        e => e.k === 'galat-modul',
      ),
    }
  })
  assert.deepEqual(page.errors, [])
  assert.equal(seen.src, 'legacy/index.html?g=' + seen.gen)
  assert.equal(seen.title, 'Area kerja Taksora')
  assert.equal(seen.ready, true)
  assert.equal(seen.tab, 'set')
  assert.equal(seen.frozen, true)
  assert.equal(seen.host, 'save,rendered,openHelp,ready')
  assert.match(seen.root, /\brarevuz\b/)
  assert.equal(seen.header, 'none')
  assert.match(seen.view, /Data proyek yang sedang dibuka/)
  assert.match(seen.pgs, /Halaman " counter\(page\) " dari " counter\(pages\)/)
  assert.deepEqual(seen.moduleErrors, [])

  // An edit through the estimator page reaches `S`, and a draw is reported with its tab.
  const est = estimator(page)
  await est.fill('input[data-set="proyek"]', 'Jalan Lingkar Utara')
  await est.fill('input[data-set="oh"]', '12,5')
  await est.press('input[data-set="oh"]', 'Tab')
  await est.fill('input[data-set="ppn"]', 'sebelas')
  await est.press('input[data-set="ppn"]', 'Tab')
  const edited = await page.evaluate(async () => {
    const w = document.getElementById('legacy').contentWindow
    const refused = w.document.querySelector('[data-set="ppn"]').classList.contains('vbad')
    const project = w.TKS.project()
    const ok = w.TKS.go('rab')
    return {
      ok,
      refused,
      project,
      summary: w.TKS.summary(),
      tab: window.__shell.state.tab,
      view: w.document.getElementById('view').textContent,
    }
  })
  assert.equal(edited.project.proyek, 'Jalan Lingkar Utara')
  assert.equal(edited.project.oh, 12.5)
  assert.equal(edited.project.ppn, 11)
  assert.equal(edited.refused, true)
  assert.deepEqual(edited.summary, { total: 0, items: 0 })
  assert.equal(edited.ok, true)
  assert.equal(edited.tab, 'rab')
  assert.match(edited.view, /Total RAB/)

  // The bridge records undo steps after the autosave's writes (one or two, as the timers fall).
  await page.waitForFunction(() => document.getElementById('legacy').contentWindow.TKS.undoState().undo)
  const steps = await page.evaluate(() => {
    const t = document.getElementById('legacy').contentWindow.TKS
    let back = 0,
      forth = 0
    while (t.undo()) back++
    const first = t.project()
    while (t.redo()) forth++
    return [back > 0 && back === forth, first.proyek, first.oh, t.project().proyek, t.project().oh]
  })
  assert.deepEqual(steps, [true, 'Proyek contoh', 10, 'Jalan Lingkar Utara', 12.5])
  await page.screenshot({ path: artifactPath('legacy-page-frame.png') })
  await page.context().close()
})

test('storage changes of the estimator page reach the frame through its facade', async () => {
  const page = await frameWithEstimator()
  await page.evaluate(() => (window.__calls.length = 0))
  await estimator(page).evaluate(async () => {
    localStorage.setItem('rab-jt-p-x', '{"a":1}')
    localStorage.removeItem('rab-jt-p-x')
    sessionStorage.setItem('rab-jt-v1', 'not reported')
    const open = name =>
      new Promise((res, rej) => {
        const r = indexedDB.open(name, 1)
        r.onupgradeneeded = () => {
          if (name === 'taksora-jt-ver')
            r.result.createObjectStore('v', { keyPath: 'id' }).createIndex('pid', 'pid')
          else r.result.createObjectStore('f')
        }
        r.onsuccess = () => res(r.result)
        r.onerror = () => rej(r.error)
      })
    const run = (db, store, work) =>
      new Promise((res, rej) => {
        const tx = db.transaction(store, 'readwrite')
        work(tx.objectStore(store))
        tx.oncomplete = res
        tx.onerror = () => rej(tx.error)
      })
    const ver = await open('taksora-jt-ver')
    await run(ver, 'v', s => s.put({ id: 'vtest1', pid: 'p0', t: 1 }))
    await run(ver, 'v', s => s.delete('vtest1'))
    await run(ver, 'v', s => s.add({ id: 'vtest1', pid: 'p0', t: 1 }))
    await run(ver, 'v', s => s.add({ id: 'vtest1', pid: 'p0', t: 2 })).catch(() => {}) // refused: not reported
    const foto = await open('taksora-jt-foto')
    await run(foto, 'f', s => s.put('data:image/jpeg;base64,AA==', 'fx1'))
    await run(foto, 'f', s => s.clear())
  })
  const calls = await page.evaluate(() =>
    window.__calls.filter(c => c[1] !== 'rab-jt-v1' && c[1] !== 'rab-jt-plist'),
  )
  assert.deepEqual(calls, [
    ['lsChanged', 'rab-jt-p-x', '{"a":1}'],
    ['lsChanged', 'rab-jt-p-x', null],
    ['idbChanged', 'taksora-jt-ver', 'v', 'vtest1', { id: 'vtest1', pid: 'p0', t: 1 }],
    ['idbChanged', 'taksora-jt-ver', 'v', 'vtest1', null],
    ['idbChanged', 'taksora-jt-ver', 'v', 'vtest1', { id: 'vtest1', pid: 'p0', t: 1 }],
    ['idbChanged', 'taksora-jt-foto', 'f', 'fx1', 'data:image/jpeg;base64,AA=='],
    ['idbCleared', 'taksora-jt-foto', 'f'],
  ])
  assert.deepEqual(page.errors, [])
  await page.context().close()
})

test('after a reload the old facade is silent, except for error texts', async () => {
  const page = await frameWithEstimator()
  const res = await page.evaluate(async () => {
    const { loadLegacy } = await import('/frame/screens/bridge-shell.js')
    const { state } = window.__shell
    const old = window.TaksoraShell
    await loadLegacy()
    window.__calls.length = 0
    const tab = state.tab
    old.lsChanged('rab-jt-v1', 'stale')
    old.idbCleared('taksora-jt-foto', 'f')
    old.legacyRendered('lap')
    old.rabFocus({ i: 0 })
    old.logError('pesan dari halaman lama')
    const stale = {
      calls: window.__calls.slice(),
      tab: state.tab === tab,
      rabSel: state.rabSel,
      shortcut: old.shortcut(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true })),
      zoom: old.zoomWheel(-100),
      logged: JSON.parse(localStorage.getItem('taksora-log') || '[]').some(
        e => e.k === 'galat-modul' && e.m === 'pesan dari halaman lama',
      ),
    }
    const w = document.getElementById('legacy').contentWindow
    w.localStorage.setItem('rab-jt-p-new', '1')
    return {
      stale,
      gens: [old.gen, window.TaksoraShell.gen, state.gen],
      fresh: window.__calls.slice(),
      same: state.legacy === w,
    }
  })
  assert.deepEqual(res.stale, {
    calls: [],
    tab: true,
    rabSel: null,
    shortcut: false,
    zoom: false,
    logged: true,
  })
  assert.equal(res.gens[0] + 1, res.gens[1])
  assert.equal(res.gens[1], res.gens[2])
  assert.deepEqual(res.fresh, [['lsChanged', 'rab-jt-p-new', '1']])
  assert.equal(res.same, true)
  assert.deepEqual(page.errors, [])
  await page.context().close()
})

test('links, Ctrl+wheel and the focused bill row go to the frame', async () => {
  const page = await frameWithEstimator()
  const res = await page.evaluate(async () => {
    const { host } = await import('/frame/host/host.js')
    const { prefs } = window.__shell
    const opened = []
    host.openExternal = async url => {
      opened.push(url)
    }
    const w = document.getElementById('legacy').contentWindow
    const d = w.document
    d.getElementById('view').insertAdjacentHTML(
      'beforeend',
      '<a id="ml" href="MAILTO:tim@contoh.id">surat</a><a id="rel" href="#bawah">di sini</a>',
    )
    let relCancelled = null
    d.addEventListener('click', e => {
      if (e.target.id === 'rel') {
        relCancelled = e.defaultPrevented
        e.preventDefault()
      }
    })
    d.getElementById('ml').click()
    d.getElementById('rel').click()
    const popup = w.open('https://contoh.id/video', '_blank')

    const zoom0 = prefs.zoom
    const wheel = new w.WheelEvent('wheel', { deltaY: -120, ctrlKey: true, cancelable: true, bubbles: true })
    d.getElementById('view').dispatchEvent(wheel)

    await w.TKS.addRab([
      { ifk: 'g::1', a: '3.1.(1)', v: 2, u: 'Galian saluran' },
      { a: '3.1.(1)', v: 3, u: 'Galian kedua' },
    ])
    w.TKS.go('rab')
    const rows = w.TKS.rabRows().map(
      (r, i) => '<tr><td><input data-i="' + i + '" data-f="v"></td><td><input class="o' + i + '"></td></tr>',
    )
    d.getElementById('view').insertAdjacentHTML('beforeend', '<table>' + rows.join('') + '</table>')
    const { state } = window.__shell
    const seen = []
    const focus = sel => {
      d.querySelector(sel).focus()
      seen.push(state.rabSel && state.rabSel.u)
    }
    focus('input[data-i="0"]')
    state.rabSel = null
    focus('.o0') // the same row again: not reported
    focus('.o1')
    return {
      opened,
      relCancelled,
      popup,
      zoom: [zoom0, prefs.zoom, d.documentElement.style.zoom],
      wheelTaken: wheel.defaultPrevented,
      seen,
    }
  })
  assert.deepEqual(res.opened, ['mailto:tim@contoh.id', 'https://contoh.id/video'])
  assert.equal(res.relCancelled, false)
  assert.equal(res.popup, null)
  assert.equal(res.wheelTaken, true)
  assert.equal(Math.round((res.zoom[1] - res.zoom[0]) * 10), 1)
  assert.equal(res.zoom[2], String(res.zoom[1]))
  assert.deepEqual(res.seen, ['Galian kedua', null, 'Galian saluran']) // hand-made rows come first
  assert.deepEqual(page.errors, [])
  await page.context().close()
})

test('opened alone, the page has no desktop hooks and still publishes TKS', async () => {
  const page = await openFrame(browser, host, '/legacy/index.html')
  await page.waitForFunction(() => window.TKS)
  const seen = await page.evaluate(() => ({
    root: document.documentElement.className,
    host: typeof window.TaksoraHost,
    frozen: Object.isFrozen(window.TKS),
    header: getComputedStyle(document.querySelector('body > header')).display,
    tabs: document.querySelectorAll('#tabs [role="tab"]').length,
    font: document.fonts.check('15.5px "Source Sans 3"'),
  }))
  assert.deepEqual(seen, { root: '', host: 'undefined', frozen: true, header: 'block', tabs: 23, font: true })
  await page.click('#tabs [data-t="jad"]')
  assert.equal(await page.evaluate(() => window.TKS.tab()), 'jad')
  assert.deepEqual(page.errors, [])
  await page.screenshot({ path: artifactPath('legacy-page-alone.png') })

  // Printing in the dark palette still gives black on white, without the page header.
  await page.emulateMedia({ media: 'print', colorScheme: 'dark' })
  const print = await page.evaluate(() => {
    const body = getComputedStyle(document.body)
    return [
      body.color,
      body.backgroundColor,
      getComputedStyle(document.querySelector('body > header')).display,
    ]
  })
  assert.deepEqual(print, ['rgb(0, 0, 0)', 'rgb(255, 255, 255)', 'none'])
  await page.context().close()
})
