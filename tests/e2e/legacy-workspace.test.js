// The estimator workspace opened on its own against the real loopback host: every tab,
// navigation history, the find palette, the page's keys, the video hints and the remote
// video list (the feed's address answered by Playwright from a fixture; there is no
// internet here).
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath, waitUntil, withHostAndBrowser, ROOT } from './lib/harness.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const FEED = 'https://www.taksora.id/'
const FIXTURE = readFileSync(join(ROOT, 'tests/e2e/fixtures/video-feed.json'), 'utf8')

// Nothing leaves the machine: the feed host answers from the fixture (or not at all),
// every other remote address (thumbnails, the video site) is refused.
async function standalone({ feed = 'fixture', offline = false } = {}) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } })
  const asked = [],
    refused = []
  // The feed's reply waits until the test lets it through.
  let release
  const gate = new Promise(r => (release = r))
  await context.route(
    u => u.protocol === 'https:',
    async route => {
      const url = route.request().url()
      if (!url.startsWith(FEED)) {
        refused.push(url)
        return route.abort()
      }
      asked.push(url)
      if (feed !== 'fixture') return route.abort('internetdisconnected')
      await gate
      return route.fulfill({
        status: 200,
        contentType: 'application/json',
        headers: { 'access-control-allow-origin': '*' },
        body: FIXTURE,
      })
    },
  )
  // The web view reports being offline.
  if (offline)
    await context.addInitScript(() =>
      Object.defineProperty(Navigator.prototype, 'onLine', { get: () => false }),
    )
  const page = await context.newPage()
  page.errors = []
  page.on('pageerror', e => page.errors.push(String(e)))
  await page.goto(`${host.base}/legacy/index.html?token=${host.token}`)
  await page.waitForFunction(() => window.TKS && document.querySelector('#nvb #nvbk'))
  page.asked = asked
  page.refused = refused
  page.release = release
  return page
}

const state = page =>
  page.evaluate(() => ({
    tab: TKS.tab(),
    hash: location.hash,
    selected: document.querySelector('#tabs [aria-selected="true"]')?.getAttribute('data-t'),
    back: !document.getElementById('nvbk').disabled,
  }))

test('every one of the 23 tabs opens from the tab bar with its view, footer and navigation bar', async () => {
  const page = await standalone()
  const tabs = await page.evaluate(() => TKS.tabs())
  assert.equal(tabs.length, 23)
  const seen = []
  for (const [id, title] of tabs) {
    await page.click(`#tabs button[data-t="${id}"]`)
    const got = await page.evaluate(() => {
      const view = document.getElementById('view')
      const sel = document.getElementById('nvsel')
      return {
        tab: TKS.tab(),
        hash: location.hash,
        text: view.innerText,
        foot: !!view.querySelector('.nvf #nvtop'),
        nav: sel.value,
        group: document.querySelector('#nvb .nvgl').textContent,
      }
    })
    assert.equal(got.tab, id)
    assert.equal(got.hash, '#' + id)
    assert.equal(got.nav, id)
    assert.ok(got.foot, id + ': footer')
    assert.ok(got.text.trim().length > 20, id + ': view is empty')
    if (/belum tersedia/.test(got.text))
      assert.match(got.text, new RegExp('“' + title.replace(/[&]/g, '.') + '”'))
    seen.push([id, got.group])
  }
  assert.deepEqual(page.errors, [])
  const groups = Object.fromEntries(seen)
  assert.equal(groups.set, 'Perencanaan')
  assert.equal(groups.tkdn, 'Kontrak & tender')
  assert.equal(groups.vid, 'Dokumen')
  await page.screenshot({ path: artifactPath('legacy-workspace-tabs.png') })
  await page.context().close()
})

test('back stack, Alt+←, browser back and the navigation selector, all inside the page', async () => {
  const page = await standalone()
  const start = page.url().split('#')[0]
  assert.equal((await state(page)).back, false)
  await page.keyboard.press('Alt+ArrowLeft')
  assert.match(await page.locator('#toast').textContent(), /Belum ada halaman sebelumnya\./)

  await page.selectOption('#nvsel', 'jad')
  await page.click('#tabs button[data-t="rab"]')
  await page.click('#nvb button[title="AHSP"]') // "›" after RAB
  let s = await state(page)
  assert.equal(s.tab, 'ahsp')
  assert.equal(s.back, true)

  await page.click('#nvbk')
  s = await state(page)
  assert.deepEqual([s.tab, s.hash, s.selected], ['rab', '#rab', 'rab'])
  await page.keyboard.press('Alt+ArrowLeft')
  assert.equal((await state(page)).tab, 'jad')
  // The browser's own back and forward step between the tabs.
  await page.goForward()
  await page.waitForFunction(() => TKS.tab() === 'rab')
  await page.goBack()
  await page.waitForFunction(() => TKS.tab() === 'jad')
  assert.equal(page.url().split('#')[0], start)

  // A browser back while a dialog is open is ignored.
  await page.goForward()
  await page.waitForFunction(() => TKS.tab() === 'rab')
  await page.evaluate(() => {
    const ov = document.createElement('div')
    ov.className = 'ov'
    ov.id = 'testdlg'
    document.body.appendChild(ov)
  })
  await page.goBack()
  await page.waitForTimeout(150)
  assert.equal((await state(page)).tab, 'rab')
  await page.keyboard.press('Alt+ArrowLeft')
  assert.equal((await state(page)).tab, 'rab')
  await page.evaluate(() => document.getElementById('testdlg').remove())

  // Footer: "‹ previous" and "next ›" in tab order, hidden where there is none.
  await page.evaluate(() => TKS.go('set'))
  assert.equal(await page.locator('.nvf button[data-go]').count(), 1)
  await page.click('.nvf button[data-go="rek"]')
  assert.equal((await state(page)).tab, 'rek')
  assert.deepEqual(page.errors, [])
  await page.context().close()
})

test('find palette: Ctrl+K, filter, arrows, Enter, Escape, and a command that presses its button', async () => {
  const page = await standalone()
  // Presses of "Simpan file proyek" are counted and stopped before the page acts on them;
  // the button is put in place when the project tab does not draw one of its own.
  await page.evaluate(() => {
    window.__pressed = 0
    window.addEventListener(
      'click',
      e => {
        if (!e.target.closest?.('#psave')) return
        window.__pressed++
        window.__marked = e.target.closest('#psave').classList.contains('vhl')
        window.__after = performance.now() - window.__enter
        e.stopPropagation()
        e.preventDefault()
      },
      true,
    )
    window.addEventListener(
      'keydown',
      e => {
        if (e.key === 'Enter') window.__enter = performance.now()
      },
      true,
    )
    new MutationObserver(() => {
      const view = document.getElementById('view')
      if (TKS.tab() === 'set' && !document.getElementById('psave'))
        view.insertAdjacentHTML('beforeend', '<button type="button" id="psave">Simpan</button>')
    }).observe(document.getElementById('view'), { childList: true })
    TKS.go('rab')
  })

  await page.keyboard.press('Control+k')
  await page.waitForSelector('#fnd #fndq:focus')
  assert.equal(await page.locator('#fnd .it').count(), 38)
  await page.keyboard.press('Control+k') // one palette at a time
  assert.equal(await page.locator('#fnd').count(), 1)

  await page.keyboard.type('k u-r.v/a')
  assert.deepEqual(await page.locator('#fnd .it b').allTextContents(), ['Jadwal & Kurva S'])
  await page.fill('#fndq', 'cet')
  assert.deepEqual(await page.locator('#fnd .it b').allTextContents(), [
    'Cetak / simpan PDF laporan',
    'Unduh laporan (HTML siap cetak)',
  ])
  await page.keyboard.press('ArrowDown')
  await page.keyboard.press('ArrowDown') // no wrap
  assert.equal(await page.locator('#fnd .it.on b').textContent(), 'Unduh laporan (HTML siap cetak)')
  await page.keyboard.press('ArrowUp')
  assert.equal(await page.locator('#fnd .it.on b').textContent(), 'Cetak / simpan PDF laporan')
  await page.fill('#fndq', 'qqqq')
  assert.equal(await page.locator('#fnd .empty').textContent(), 'Tidak ditemukan.')
  await page.keyboard.press('Escape')
  assert.equal(await page.locator('#fnd').count(), 0)

  // A click on the veil closes; the nav bar's button opens it too.
  await page.click('#nvfd')
  await page.mouse.click(5, 890)
  assert.equal(await page.locator('#fnd').count(), 0)

  await page.keyboard.press('Control+k')
  await page.keyboard.type('simpan file')
  await page.keyboard.press('Enter')
  assert.equal(await page.evaluate(() => TKS.tab()), 'set')
  await page.waitForFunction(() => window.__pressed === 1)
  assert.ok(await page.evaluate(() => window.__after >= 55)) // pressed 60 ms after the switch
  assert.equal(await page.evaluate(() => window.__marked), true)
  await page.waitForFunction(() => !document.querySelector('#psave.vhl'))

  // The automatic-price command opens the basic-price tab with its panel.
  await page.keyboard.press('Control+k')
  await page.keyboard.type('otomatis per lokasi')
  await page.keyboard.press('Enter')
  assert.equal(await page.evaluate(() => TKS.tab()), 'hsd')
  // A tab entry only switches; its command button may be absent (nothing is pressed).
  await page.keyboard.press('Control+k')
  await page.keyboard.type('riwayat perhitungan')
  await page.locator('#fnd .it').first().click()
  assert.equal(await page.evaluate(() => TKS.tab()), 'val')
  assert.deepEqual(page.errors, [])
  await page.context().close()
})

test('Escape closes only dialogs with a known cancel button', async () => {
  const page = await standalone()
  const closed = await page.evaluate(async () => {
    const out = []
    const dlg = (id, inner) => {
      const ov = document.createElement('div')
      ov.className = 'ov'
      ov.id = id
      ov.innerHTML = '<div class="pk">' + inner + '</div>'
      document.body.appendChild(ov)
      ov.querySelector('button')?.addEventListener('click', () => {
        out.push(id)
        ov.remove()
      })
    }
    dlg('under', '<button id="kx">Batal</button>')
    dlg('ask', '<button id="askno">Batal</button>') // a question: stays open
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))
    const askOpen = !!document.getElementById('ask')
    document.getElementById('ask').remove()
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))
    return { out, askOpen }
  })
  assert.deepEqual(closed, { out: ['under'], askOpen: true })
  await page.context().close()
})

test('summary panel: project, key figures and work-flow steps lead to their tabs', async () => {
  const page = await standalone()
  const hero = await page.locator('#hero').innerText()
  assert.match(hero, /Proyek yang dibuka/)
  assert.match(hero, /Nilai RAB \(termasuk PPN\)/)
  assert.match(hero, /Alur kerja:/)
  for (const [sel, tab] of [
    ['#hero .hk[data-go="jad"]', 'jad'],
    ['#hero .hst[data-go="vol"]', 'vol'],
    ['#hero .hk[data-go="rek"]', 'rek'],
  ]) {
    await page.click(sel)
    assert.equal(await page.evaluate(() => TKS.tab()), tab)
    const cur = await page.locator('#hero .hst.cur').evaluateAll(l => l.map(b => b.getAttribute('data-go')))
    assert.deepEqual(cur, tab === 'rek' ? [] : [tab])
  }
  await page.context().close()
})

test('per-tab video hints: chapter links marked watched, × hides them, the video tab brings them back', async () => {
  const page = await standalone({ feed: 'none' })
  await page.evaluate(() => TKS.go('rab'))
  const link = page.locator('.vtbar a[data-vt="03"]')
  assert.equal(await link.getAttribute('target'), '_blank')
  assert.equal(await link.getAttribute('rel'), 'noopener')
  assert.match(
    await link.getAttribute('href'),
    /^https:\/\/www\.youtube\.com\/@taksorajalantara\/search\?query=/,
  )
  const popup = page.context().waitForEvent('page')
  await link.click()
  await (await popup).close()
  assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('jt-vt-seen'))), ['03'])

  await page.click('#vtx')
  assert.match(await page.locator('#toast').textContent(), /Tombol video disembunyikan/)
  assert.equal(await page.locator('.vtbar').count(), 0)
  await page.evaluate(() => TKS.go('vid'))
  assert.match(await page.locator('#vtp').innerText(), /1 dari 17 bab sudah ditonton/)
  assert.equal(await page.locator('#vthide').isChecked(), false)
  await page.check('#vthide')
  await page.evaluate(() => TKS.go('rab'))
  assert.equal(await page.locator('.vtbar').count(), 1)

  // On the video tab a card updates in place, and the search redraws with the caret kept.
  await page.evaluate(() => TKS.go('vid'))
  const card = page.locator('a.vtc[data-vt="13"]')
  const pop2 = page.context().waitForEvent('page')
  await card.click()
  await (await pop2).close()
  assert.match(await card.innerText(), /✓ ditonton/)
  assert.match(await page.locator('#vtp').innerText(), /2 dari 17/)
  await page.click('#vts')
  await page.keyboard.type('kurva')
  await page.waitForFunction(() => document.querySelectorAll('a.vtc').length === 1)
  assert.equal(
    await page.evaluate(() => document.activeElement.id + ':' + document.activeElement.selectionStart),
    'vts:5',
  )
  await page.keyboard.type('zz')
  await page.waitForSelector('text=Tidak ada bab yang cocok.')
  await page.fill('#vts', '')
  await page.click('#vtreset')
  assert.match(await page.locator('#vtp').innerText(), /^0 dari 17/)
  assert.deepEqual(page.errors, [])
  await page.context().close()
})

test('remote video list: fetched after start through the page policy, cached, shown on the video tab', async () => {
  const page = await standalone()
  await page.evaluate(() => TKS.go('vid'))
  await waitUntil(() => page.asked.length, { every: 50, what: 'the video list asked for' })
  assert.equal(page.asked.length, 1)
  assert.equal(await page.locator('text=Video terbaru').count(), 0)
  page.release()
  await page.waitForSelector('text=Video terbaru')
  assert.match(page.asked[0], /^https:\/\/www\.taksora\.id\/video\/tutorial\.json\?t=\d+$/)
  // The refused thumbnail goes once its load has failed, which a loaded machine reports late.
  await page.waitForFunction(() => !document.querySelector('a.vtc[data-vt="03"] img[data-vth]'))
  const seen = await page.evaluate(() => ({
    cached: JSON.parse(localStorage.getItem('jt-vt-feed')),
    fresh: [...document.querySelectorAll('a.vtnew b')].map(b => b.textContent),
    ch3: document.querySelector('a.vtc[data-vt="03"]').href,
    ch3go: document.querySelector('a.vtc[data-vt="03"] .vtgo').textContent,
    playlist: !!document.querySelector('a[href="https://www.youtube.com/playlist?list=PLcontoh"]'),
    thumbs: document.querySelectorAll('a.vtc[data-vt="03"] img[data-vth]').length,
    link: TKS.video('03'),
  }))
  assert.equal(seen.cached.baru.length, 2)
  assert.deepEqual(seen.fresh, ['Fitur baru: kunci database', 'Video baru'])
  assert.equal(seen.ch3, 'https://www.youtube.com/watch?v=dQw4w9WgXcQ')
  assert.equal(seen.ch3go, 'Tonton di YouTube')
  assert.equal(seen.playlist, true)
  // The thumbnail could not load, so the page removed it.
  assert.ok(page.refused.includes('https://i.ytimg.com/vi/dQw4w9WgXcQ/mqdefault.jpg'))
  assert.equal(seen.thumbs, 0)
  assert.equal(seen.link, 'https://www.youtube.com/watch?v=dQw4w9WgXcQ')
  // The page cannot reach any other remote host: its policy refuses it before any request.
  const refused = await page.evaluate(async () => {
    const blocked = []
    document.addEventListener('securitypolicyviolation', e =>
      blocked.push(e.violatedDirective + ' ' + e.blockedURI),
    )
    const r = await fetch('https://contoh.invalid/x.json').then(
      () => 'sampai',
      e => e.name,
    )
    await new Promise(res => setTimeout(res, 50))
    return [r, blocked]
  })
  assert.deepEqual(refused, ['TypeError', ['connect-src https://contoh.invalid/x.json']])
  assert.deepEqual(page.errors, [])
  await page.context().close()
})

test('remote video list offline: nothing asked, nothing shown, no error', async () => {
  const page = await standalone({ offline: true })
  await page.evaluate(() => TKS.go('vid'))
  await page.waitForTimeout(2200)
  assert.equal(page.asked.length, 0)
  assert.equal(await page.locator('text=Video terbaru').count(), 0)
  assert.equal(await page.evaluate(() => localStorage.getItem('jt-vt-feed')), null)
  assert.match(await page.locator('a.vtc[data-vt="03"] .vtgo').textContent(), /Cari di YouTube/)
  assert.deepEqual(page.errors, [])
  await page.context().close()
})
