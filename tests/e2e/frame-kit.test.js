// The frame's kit in Chromium against the loopback host: modal keys and
// focus, theme tokens, estimator zoom, splitters and error capture.
import assert from 'node:assert/strict'
import { after, before, describe, test } from 'node:test'

import { WAIT_MS, openFrame, withHostAndBrowser } from './lib/harness.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

async function frame(prefs) {
  const page = await openFrame(browser, host)
  if (prefs) {
    await page.evaluate(p => localStorage.setItem('taksora-desktop-prefs', JSON.stringify(p)), prefs)
    await page.reload()
  }
  await page.waitForFunction(() => window.__shell)
  return page
}

// Opens a modal in the page; answers the focused button's text.
async function openModal(page, title, buttons) {
  await page.evaluate(
    async ({ title, buttons }) => {
      const { modal } = await import('/frame/host/kit.js')
      window.__answer = modal(title, '<p>Isi <b>tebal</b></p>', buttons)
    },
    { title, buttons },
  )
  return page.evaluate(() => document.activeElement.textContent)
}
const answer = page => page.evaluate(() => window.__answer)

describe('modal', () => {
  let page
  before(async () => (page = await frame()))
  after(() => page.context().close())

  test('focus and Enter take the primary; Escape the first button', async () => {
    const buttons = [
      { label: 'Batal', value: 'batal' },
      { label: 'Jangan simpan', value: 'buang', danger: true },
      { label: 'Simpan…', value: 'simpan', primary: true },
    ]
    assert.equal(await openModal(page, 'Simpan proyek?', buttons), 'Simpan…')
    const dlg = await page.evaluate(() => {
      const d = document.querySelector('#modalRoot [role="alertdialog"]')
      return {
        modal: d.getAttribute('aria-modal'),
        title: document.getElementById(d.getAttribute('aria-labelledby')).textContent,
      }
    })
    assert.deepEqual(dlg, { modal: 'true', title: 'Simpan proyek?' })
    await page.keyboard.press('Escape')
    assert.equal(await answer(page), 'batal')
    assert.equal(await page.locator('.modal').count(), 0)

    await openModal(page, 'Konfirmasi', [
      { label: 'Batal', value: false },
      { label: 'Lanjut', value: true, primary: true },
    ])
    await page.keyboard.press('Enter')
    assert.equal(await answer(page), true)
  })

  test('without a primary, Enter and focus stay off the destructive button', async () => {
    const buttons = [
      { label: 'Batal', value: 'batal' },
      { label: 'Tutup tanpa menyimpan', value: 'tutup', danger: true },
    ]
    assert.equal(await openModal(page, 'Perubahan terakhir belum tersimpan', buttons), 'Batal')
    await page.keyboard.press('Enter')
    assert.equal(await answer(page), 'batal')
  })

  test('clicks answer; the title is escaped; only the top modal takes keys', async () => {
    await openModal(page, '<img src=x>', [{ label: 'Tutup', value: 1, primary: true }])
    assert.equal(await page.locator('.modal img').count(), 0)
    await page.evaluate(async () => {
      const { modal } = await import('/frame/host/kit.js')
      window.__inner = modal('Pilih', '<button data-v="jbl">Jalan</button>', [
        { label: 'Batal', value: null },
      ])
    })
    await page.keyboard.press('Escape')
    assert.equal(await page.evaluate(() => window.__inner), null)
    assert.equal(await page.locator('.modal').count(), 1, 'the outer one is still open')
    await page.click('.modal-foot button')
    assert.equal(await answer(page), 1)

    await page.evaluate(async () => {
      const { modal } = await import('/frame/host/kit.js')
      window.__answer = modal('Pilih', '<div class="card" data-v="jbl">Jalan</div>', [
        { label: 'Batal', value: null },
      ])
    })
    // The start page behind the modal has a card of the same kind.
    await page.click('.modal .card[data-v="jbl"]')
    assert.equal(await answer(page), 'jbl')
  })

  test('alertBox and error toasts are logged', async () => {
    await page.evaluate(async () => {
      localStorage.removeItem('taksora-log')
      const { alertBox, toast } = await import('/frame/host/kit.js')
      window.__answer = alertBox('Gagal menyimpan', 'Disk penuh <b>')
      toast('Tautan tidak bisa dibuka: x', 'err')
      toast('Tersimpan')
    })
    assert.equal(await page.locator('.modal-body').textContent(), 'Disk penuh <b>')
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Tutup')
    await page.keyboard.press('Enter')
    assert.equal(await answer(page), true)
    assert.equal(await page.locator('#toasts .toast.err').count(), 1)
    const log = await page.evaluate(() =>
      JSON.parse(localStorage.getItem('taksora-log')).map(e => [e.k, e.m]),
    )
    assert.deepEqual(log, [
      ['pesan', 'Gagal menyimpan: Disk penuh <b>'],
      ['galat', 'Tautan tidak bisa dibuka: x'],
    ])
  })
})

// The window's theme as the host last set it, once it equals `want`.
async function windowTheme(want) {
  let theme
  for (const end = Date.now() + WAIT_MS; Date.now() < end;) {
    theme = (await host.state()).theme
    if (theme === want) break
    await new Promise(r => setTimeout(r, 20))
  }
  return theme
}

const bg = page => page.evaluate(() => getComputedStyle(document.body).backgroundColor)
const LIGHT_BG = 'rgb(243, 240, 236)'
const DARK_BG = 'rgb(21, 17, 14)'

describe('theme and zoom', () => {
  test('theme preference sets the tokens, the estimator root and the window', async () => {
    const page = await frame()
    await page.emulateMedia({ colorScheme: 'dark' })
    assert.equal(await bg(page), DARK_BG, 'system dark gives the dark tokens')
    await page.evaluate(async () => {
      const frameEl = document.createElement('iframe')
      document.getElementById('frameHost').append(frameEl)
      window.__shell.state.legacy = frameEl.contentWindow
      const { prefs, savePrefs } = await import('/frame/state/prefs.js')
      const { applyTheme } = await import('/frame/screens/layout.js')
      prefs.theme = 'light'
      savePrefs()
      applyTheme()
    })
    assert.equal(await bg(page), LIGHT_BG, 'light wins over the system')
    assert.equal(
      await page.evaluate(() => window.__shell.state.legacy.document.documentElement.dataset.theme),
      'light',
    )
    assert.equal(await windowTheme('light'), 'light')

    await page.evaluate(async () => {
      const { prefs } = await import('/frame/state/prefs.js')
      const { applyTheme } = await import('/frame/screens/layout.js')
      prefs.theme = 'system'
      applyTheme()
    })
    assert.equal(await page.evaluate(() => document.documentElement.hasAttribute('data-theme')), false)
    assert.equal(await bg(page), DARK_BG)
    assert.equal(await windowTheme(null), null)

    await page.reload()
    await page.waitForFunction(() => window.__shell)
    assert.equal(
      await page.evaluate(() => document.documentElement.dataset.theme),
      'light',
      'the saved choice applies on load',
    )
    await page.context().close()
  })

  test('zoom steps on the estimator page stop at 1.6 and 0.7 and are kept', async () => {
    const page = await frame({ zoom: 1.5 })
    const zooms = await page.evaluate(async () => {
      const frameEl = document.createElement('iframe')
      document.getElementById('frameHost').append(frameEl)
      window.__shell.state.legacy = frameEl.contentWindow
      const { prefs } = await import('/frame/state/prefs.js')
      const { applyZoom, zoomBy } = await import('/frame/screens/layout.js')
      applyZoom()
      const root = frameEl.contentDocument.documentElement
      const seen = [root.style.zoom]
      zoomBy(1)
      zoomBy(1)
      seen.push(root.style.zoom, prefs.zoom)
      for (let i = 0; i < 12; i++) zoomBy(-1)
      seen.push(root.style.zoom, JSON.parse(localStorage.getItem('taksora-desktop-prefs')).zoom)
      seen.push(getComputedStyle(document.body).zoom)
      return seen
    })
    assert.deepEqual(zooms, ['1.5', '1.6', 1.6, '0.7', 0.7, '1'])
    await page.context().close()
  })
})

describe('layout', () => {
  test('stored widths are clamped on load; splitters stop at 180 px and reset on double click', async () => {
    const page = await frame({ navW: 10, propsW: 300 })
    await page.evaluate(() => document.body.classList.remove('no-project'))
    const width = sel => page.evaluate(s => document.querySelector(s).getBoundingClientRect().width, sel)
    assert.equal(await width('#nav'), 180)
    assert.equal(await width('#props'), 300)

    const split = await page.locator('.split[data-split="nav"]').boundingBox()
    const y = split.y + split.height / 2
    await page.mouse.move(split.x + 2, y)
    await page.mouse.down()
    await page.mouse.move(split.x + 400, y, { steps: 4 })
    await page.mouse.up()
    assert.equal(await width('#nav'), 460)
    assert.equal(
      await page.evaluate(() => JSON.parse(localStorage.getItem('taksora-desktop-prefs')).navW),
      460,
    )
    await page.mouse.move(461, y)
    await page.mouse.down()
    await page.mouse.move(0, y, { steps: 4 })
    await page.mouse.up()
    assert.equal(await width('#nav'), 180)
    await page.locator('.split[data-split="nav"]').dblclick()
    assert.equal(await width('#nav'), 232)

    const propsSplit = await page.locator('.split[data-split="props"]').boundingBox()
    await page.mouse.move(propsSplit.x + 2, y)
    await page.mouse.down()
    await page.mouse.move(propsSplit.x - 58, y, { steps: 3 })
    await page.mouse.up()
    assert.equal(await width('#props'), 360, 'dragging left widens the properties pane')

    const work = await width('#work')
    await page.evaluate(async () => {
      const { prefs } = await import('/frame/state/prefs.js')
      const { applyLayout } = await import('/frame/screens/layout.js')
      prefs.nav = false
      applyLayout()
    })
    assert.equal(await width('#nav'), 0)
    assert.equal(await width('#work'), work + 232 + 4)
    await page.evaluate(() => document.body.classList.add('no-project'))
    assert.equal(await width('#props'), 0)
    assert.equal(await width('#work'), 1440)
    assert.deepEqual(page.errors, [])
    await page.context().close()
  })

  test('uncaught errors and rejections of the frame are logged', async () => {
    const page = await frame()
    await page.evaluate(() => {
      localStorage.removeItem('taksora-log')
      setTimeout(() => {
        throw new Error('rusak di frame')
      })
      Promise.reject(new Error('tolak'))
    })
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('taksora-log') || '[]').length === 2)
    const log = await page.evaluate(() => JSON.parse(localStorage.getItem('taksora-log')))
    assert.deepEqual(
      log.map(e => e.k),
      ['galat', 'galat'],
    )
    assert.ok(
      log.some(e => e.m.startsWith('Uncaught Error: rusak di frame')),
      JSON.stringify(log),
    )
    assert.ok(log.some(e => /^promise: Error: tolak\n/.test(e.m)))
    await page.context().close()
  })
})
