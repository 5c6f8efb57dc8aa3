// The loopback host: what it serves, to whom, and the page object.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import http from 'node:http'
import net from 'node:net'
import { readFileSync } from 'node:fs'
import { brotliDecompressSync } from 'node:zlib'
import { startHost, launchBrowser, openFrame, waitUntil, WAIT_MS } from './lib/harness.js'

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
    { path: '/frame/host/host.js', type: 'text/javascript' },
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
  const state = await host.state()
  assert.equal(state.title, 'Proyek A - Taksora Jalantara')
  assert.equal(state.theme, 'dark')
  assert.equal(state.destroyed, false)
  assert.equal(await host.closeRequest(), 'delivered')
  await page.waitForFunction(() => window.__closed === 1)
  await waitUntil(async () => (await host.state()).destroyed, { what: 'the window destroyed' })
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

// A raw connection: what a program other than a browser can send.
function rawSocket() {
  const { port } = new URL(host.base)
  const socket = net.connect(port, '127.0.0.1')
  socket.received = ''
  socket.on('data', d => {
    socket.received += d
  })
  socket.on('error', () => {})
  socket.ended = new Promise(r => socket.once('close', () => r((socket.closedAt = Date.now()))))
  socket.ready = new Promise(r => socket.once('connect', r))
  return socket
}

function requestHead(method, path, headers) {
  const { port } = new URL(host.base)
  const lines = [`${method} ${path} HTTP/1.1`, `Host: 127.0.0.1:${port}`]
  for (const [k, v] of Object.entries(headers)) lines.push(`${k}: ${v}`)
  return lines.join('\r\n') + '\r\n\r\n'
}

// The first complete reply in what a raw socket received, or null.
function reply(received) {
  const end = received.indexOf('\r\n\r\n')
  if (end < 0) return null
  const length = Number(/^Content-Length: (\d+)/im.exec(received.slice(0, end))?.[1] ?? 0)
  return Buffer.byteLength(received.slice(end + 4)) >= length ? received.slice(0, end) : null
}

const hostRss = () =>
  Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${host.child.pid}/status`, 'utf8'))[1]) * 1024

const within = (promise, ms) =>
  Promise.race([promise.then(() => true), new Promise(r => setTimeout(() => r(false), ms))])

test('a refused request is answered and its connection closed before its body is read', async () => {
  const cases = [
    { name: 'no token', headers: {}, status: 403 },
    { name: 'no token, expecting 100-continue', headers: { Expect: '100-continue' }, status: 403 },
    { name: 'body above the limit', headers: { 'x-tj-token': host.token }, length: 600 << 20, status: 413 },
    {
      name: 'chunked body',
      headers: { 'x-tj-token': host.token, 'Transfer-Encoding': 'chunked' },
      status: 411,
    },
  ]
  const open = async c => {
    const socket = rawSocket()
    await socket.ready
    const headers = { 'Content-Type': 'application/octet-stream', ...c.headers }
    if (!headers['Transfer-Encoding']) headers['Content-Length'] = c.length ?? 500_000_000
    socket.write(requestHead('POST', '/ipc/project_info', headers))
    return socket
  }
  for (const c of cases) {
    // The reply comes, and the connection ends although the body has not.
    const polite = await open(c)
    polite.write(Buffer.alloc(1 << 20, 'x'))
    // Answered with the refusal, so the host did not wait for the body first.
    assert.equal(await within(polite.ended, WAIT_MS), true, `${c.name}: the host closes`)
    assert.match(polite.received, new RegExp(`^HTTP/1.1 ${c.status} `), c.name)
    assert.doesNotMatch(polite.received, /100 Continue/, c.name)

    // A client that keeps sending is cut off without the host holding it.
    const before = hostRss()
    const pushy = await open(c)
    const chunk = Buffer.alloc(8 << 20, 'x')
    for (let sent = 0; sent < 160 << 20 && pushy.writable; sent += chunk.length)
      if (!pushy.write(chunk)) await within(new Promise(r => pushy.once('drain', r)), 500)
    const pushed = Date.now()
    assert.equal(await within(pushy.ended, WAIT_MS), true, `${c.name}: the host closes`)
    // A host that read on would close only after its read had waited 5 s in vain.
    assert.ok(pushy.closedAt - pushed < 5000, `${c.name}: the host read on`)
    assert.ok(hostRss() - before < 48 << 20, `${c.name}: the host buffered the body`)
  }
})

test('the Keep-Alive answer is shorter than the wait after which the host closes', async () => {
  // Timed from before the request: the host's idle wait starts after its reply, so the
  // time seen here is never shorter than that wait, however loaded the machine.
  const socket = rawSocket()
  await socket.ready
  const sent = Date.now()
  socket.write(requestHead('GET', '/frame/host/host.js', { 'x-tj-token': host.token }))
  assert.equal(await within(socket.ended, WAIT_MS), true, 'the host closes an idle connection')
  const closedAfter = Date.now() - sent
  const [head] = socket.received.split('\r\n\r\n')
  assert.match(head, /^HTTP\/1.1 200 /)
  const announced = /^Keep-Alive: timeout=(\d+)/im.exec(head)
  assert.ok(announced, head)
  // A client gives up its idle connection by the announced time; the rest is the margin
  // for a late timer on a busy machine.
  assert.ok(
    Number(announced[1]) * 1000 <= closedAfter - 2000,
    `announced ${announced[1]} s, closed after ${closedAfter} ms`,
  )
})

test('slow clients, idle connections and long polls leave room for commands', async () => {
  const { next } = await (
    await fetch(`${host.base}/__rv/events`, { headers: { 'x-tj-token': host.token } })
  ).json()
  // A connection holds a host thread once it has had a reply and waits for its next request.
  const held = async socket => {
    socket.write(requestHead('GET', '/frame/host/host.js', { 'x-tj-token': host.token }))
    await waitUntil(() => reply(socket.received), { every: 20, what: 'a reply' })
  }
  const cases = [
    {
      name: 'headers sent a byte at a time',
      open: socket => {
        const head = requestHead('GET', '/', { 'x-tj-token': host.token })
        let i = 0
        socket.timer = setInterval(() => i < head.length - 4 && socket.write(head[i++]), 300)
        return waitUntil(() => i >= 2, { every: 20, what: 'the first bytes' })
      },
      cutOff: true,
    },
    { name: 'idle keep-alive connections', open: held },
    {
      name: 'long polls',
      open: async socket => {
        await held(socket)
        socket.write(requestHead('GET', `/__rv/events?after=${next}`, { 'x-tj-token': host.token }))
      },
    },
  ]
  for (const c of cases) {
    const sockets = Array.from({ length: 12 }, rawSocket)
    await Promise.all(sockets.map(s => s.ready))
    await Promise.all(sockets.map(c.open))
    // A command that had to wait for a thread would be answered only once the host
    // dropped a held connection (an idle one after 5 s, a poll after 20 s).
    let dropped = 0
    for (const s of sockets) s.ended.then(() => dropped++)
    const res = await fetch(`${host.base}/ipc/project_info`, {
      method: 'POST',
      headers: { 'x-tj-token': host.token, 'content-type': 'application/json' },
      body: '{}',
    })
    assert.equal(dropped, 0, `${c.name}: answered only after a held connection ended`)
    assert.ok(res.status === 200 || res.status === 400, c.name)
    if (c.cutOff) {
      const all = Promise.all(sockets.map(s => s.ended))
      assert.equal(await within(all, WAIT_MS), true, `${c.name}: cut off by the host`)
    }
    for (const s of sockets) {
      clearInterval(s.timer)
      s.destroy()
    }
  }
})

test('bundle files go out as stored with brotli, or decoded for other clients', async () => {
  const get = (path, accept) =>
    new Promise((resolve, reject) => {
      const { port } = new URL(host.base)
      const headers = { 'x-tj-token': host.token, ...(accept ? { 'accept-encoding': accept } : {}) }
      http
        .get({ host: '127.0.0.1', port, path, headers }, res => {
          const parts = []
          res.on('data', d => parts.push(d))
          res.on('end', () => resolve({ headers: res.headers, body: Buffer.concat(parts) }))
        })
        .on('error', reject)
    })
  for (const path of ['/legacy/ahsp-db.js', '/vendor/web-ifc/web-ifc.wasm', '/shell.css']) {
    const plain = await get(path)
    const br = await get(path, 'gzip, deflate, br')
    const gzipOnly = await get(path, 'gzip, br;q=0')
    assert.equal(plain.headers['content-encoding'], undefined, path)
    assert.equal(gzipOnly.headers['content-encoding'], undefined, path)
    assert.equal(br.headers['content-encoding'], 'br', path)
    assert.equal(br.headers['content-type'], plain.headers['content-type'], path)
    assert.ok(br.body.length < plain.body.length, path)
    assert.deepEqual(brotliDecompressSync(br.body), plain.body, path)
    assert.deepEqual(gzipOnly.body, plain.body, path)
  }
  // The frame page still gets the page object, whatever the client reads.
  const frame = await get('/', 'br')
  assert.equal(frame.headers['content-encoding'], undefined)
  assert.match(frame.body.toString(), /<script src="\/__rv\/page\.js"><\/script>/)
})
