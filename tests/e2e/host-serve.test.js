// The loopback host: what it serves, to whom, and the page object.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import http from 'node:http'
import { startHost, launchBrowser, openFrame } from './lib/harness.js'

let host, browser
before(async () => {
  host = await startHost()
  browser = await launchBrowser()
})
after(async () => {
  await browser?.close()
  await host?.stop({ clean: true })
})

// A raw request, so that Host and Origin can be set freely.
function rawGet(path, headers) {
  const { port } = new URL(host.base)
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path, headers }, res => {
      let body = ''
      res.on('data', d => {
        body += d
      })
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body }))
    })
    req.on('error', reject)
    req.end()
  })
}

test('the first line is the address with a fresh token', async () => {
  assert.match(host.url, /^http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]{32}$/)
  const other = await startHost()
  try {
    assert.notEqual(other.token, host.token)
  } finally {
    await other.stop({ clean: true })
  }
})

test('requests without the token, from another host name or origin are refused', async () => {
  const { port } = new URL(host.base)
  const cases = [
    { name: 'no token', path: '/', headers: {} },
    { name: 'wrong token', path: '/?token=0000', headers: {} },
    { name: 'wrong cookie', path: '/', headers: { cookie: 'tj_session=abc' } },
    { name: 'foreign host', path: '/', headers: { host: `evil.example:${port}`, 'x-tj-token': host.token } },
    {
      name: 'foreign origin',
      path: '/',
      headers: { origin: 'http://evil.example', 'x-tj-token': host.token },
    },
    { name: 'null origin', path: '/', headers: { origin: 'null', 'x-tj-token': host.token } },
  ]
  for (const c of cases) {
    const res = await rawGet(c.path, c.headers)
    assert.equal(res.status, 403, c.name)
  }
  const ok = await rawGet('/', { host: `localhost:${port}`, 'x-tj-token': host.token })
  assert.equal(ok.status, 200)
  const withToken = await rawGet(`/?token=${host.token}`, {})
  assert.equal(withToken.status, 200)
  assert.match(withToken.headers['set-cookie'][0], /HttpOnly/)
  assert.match(withToken.headers['set-cookie'][0], /SameSite=Strict/)
})

test('bundle paths, fallbacks and content types', async () => {
  const get = p => rawGet(p, { 'x-tj-token': host.token })
  const frame = await get('/index.html')
  const cases = [
    { path: '/legacy/index.html?g=3', type: 'text/html', same: '/legacy/index.html' },
    { path: '/panduan/', type: 'text/html', frame: true },
    { path: '/tidak-ada', type: 'text/html', frame: true },
    { path: '/host.js', type: 'text/javascript' },
    { path: '/shell.css', type: 'text/css' },
    { path: '/legacy/build-info.json', type: 'application/json' },
    { path: '/vendor/web-ifc/web-ifc.wasm', type: 'application/wasm' },
  ]
  for (const c of cases) {
    const res = await get(c.path)
    assert.equal(res.status, 200, c.path)
    assert.equal(res.headers['content-type'], c.type, c.path)
    if (c.frame) assert.equal(res.body, frame.body, c.path)
    if (c.same) assert.equal(res.body, (await get(c.same)).body, c.path)
  }
  const info = JSON.parse((await get('/legacy/build-info.json')).body)
  assert.equal(info.database_ahsp, 'JT-2026.2')
  assert.match(info.sha256, /^[0-9a-f]{64}$/)
})

test('the frame page loads with the page object; iframes do not get it', async () => {
  const page = await openFrame(browser, host)
  const seen = await page.evaluate(async () => {
    const rv = window.__RAREVUZ__
    const startup = await rv.core.invoke('app_startup')
    const frame = document.createElement('iframe')
    frame.src = '/legacy/index.html?g=3'
    const loaded = new Promise(r => frame.addEventListener('load', r, { once: true }))
    document.body.appendChild(frame)
    await loaded
    const refused = []
    for (const [name, call] of [
      ['resize', () => rv.window.getCurrentWindow().setSize({ width: 800, height: 600 })],
      ['message', () => rv.dialog.message('halo')],
      ['open path', () => rv.opener.openPath('/etc/passwd')],
      ['opener file url', () => rv.opener.openUrl('file:///etc/passwd')],
    ]) {
      try {
        await call()
        refused.push([name, 'allowed'])
      } catch (e) {
        refused.push([name, String(e)])
      }
    }
    return {
      frozen: Object.isFrozen(rv),
      version: startup.version,
      inIframe: 'index' in frame.contentWindow && !!frame.contentWindow.__RAREVUZ__,
      refused,
    }
  })
  assert.equal(seen.frozen, true)
  assert.equal(seen.version, '2.1.0')
  assert.equal(seen.inIframe, false)
  for (const [name, outcome] of seen.refused) assert.match(outcome, /tidak diizinkan/, name)
  await page.context().close()
})

test('window services reach the host; the close request waits for the page', async () => {
  const page = await openFrame(browser, host)
  await page.evaluate(async () => {
    const w = window.__RAREVUZ__.window.getCurrentWindow()
    await w.setTitle('Proyek A - Taksora Jalantara')
    await w.setTheme('dark')
    window.__closed = 0
    await w.onCloseRequested(async () => {
      await new Promise(r => setTimeout(r, 200))
      window.__closed++
    })
  })
  let state = await host.state()
  assert.equal(state.title, 'Proyek A - Taksora Jalantara')
  assert.equal(state.theme, 'dark')
  assert.equal(state.destroyed, false)
  assert.equal(await host.closeRequest(), 'delivered')
  await page.waitForFunction(() => window.__closed === 1)
  for (let i = 0; i < 50 && !(state = await host.state()).destroyed; i++)
    await new Promise(r => setTimeout(r, 50))
  assert.equal(state.destroyed, true)
  await page.context().close()
})

test('dialogs answer from the queue, and a cancelled one is null', async () => {
  const page = await openFrame(browser, host)
  await host.queueDialog('/tmp/a b.taksorajt')
  await host.queueDialog(null)
  const answers = await page.evaluate(async () => {
    const d = window.__RAREVUZ__.dialog
    return [
      await d.save({
        defaultPath: 'Proyek.taksorajt',
        filters: [{ name: 'Proyek', extensions: ['taksorajt'] }],
      }),
      await d.open({ filters: [] }),
      await d.open({}),
    ]
  })
  assert.deepEqual(answers, ['/tmp/a b.taksorajt', null, null])
  const state = await host.state()
  const last = state.dialogs.slice(-3)
  assert.equal(last[0].kind, 'save')
  assert.equal(last[0].defaultPath, 'Proyek.taksorajt')
  assert.deepEqual(last[0].filters, [{ name: 'Proyek', extensions: ['taksorajt'] }])
  await page.context().close()
})
