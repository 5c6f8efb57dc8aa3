// Starts the real loopback host and Debian's Chromium for browser tests.
import { spawn } from 'node:child_process'
import { mkdtempSync, rmSync, mkdirSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, dirname } from 'node:path'
import { fileURLToPath } from 'node:url'
import { chromium } from 'playwright-core'
import { before, after } from 'node:test'

import { WAIT_MS } from './waits.js'

export { LONG_WAIT_MS, WAIT_MS, waitUntil } from './waits.js'

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..')
export const BUILD = process.env.TJ_BUILD_DIR || join(ROOT, 'build')
export const SERVE_BIN = join(BUILD, 'taksora-jalantara-serve')
export const ARTIFACTS = join(ROOT, 'test-artifacts')

// A connection Node's fetch reused just as the other side closed it: the request never
// arrived, so asking again on a fresh connection is safe.
const RESET = new Set(['ECONNRESET', 'EPIPE', 'UND_ERR_SOCKET'])
export async function retryOnReset(call) {
  try {
    return await call()
  } catch (e) {
    if (!RESET.has(e?.cause?.code)) throw e
    return call()
  }
}

// One host process with its own per-user folders. `home` reuses the folders
// of an earlier host (a restart); `args` are the process arguments.
export async function startHost({ args = [], home, port = 0 } = {}) {
  const dir = home || mkdtempSync(join(tmpdir(), 'tj-host-'))
  const env = {
    ...process.env,
    XDG_CONFIG_HOME: join(dir, 'config'),
    XDG_DATA_HOME: join(dir, 'data'),
    HOME: dir,
  }
  const child = spawn(SERVE_BIN, ['--port', String(port), ...args], {
    env,
    stdio: ['ignore', 'pipe', 'pipe'],
  })
  let stderr = ''
  child.stderr.on('data', d => {
    stderr += d
  })
  const url = await new Promise((resolve, reject) => {
    let out = ''
    const timer = setTimeout(() => reject(new Error('host did not start: ' + stderr)), WAIT_MS)
    child.stdout.on('data', d => {
      out += d
      const nl = out.indexOf('\n')
      if (nl >= 0) {
        clearTimeout(timer)
        resolve(out.slice(0, nl).trim())
      }
    })
    child.on('exit', code => {
      clearTimeout(timer)
      reject(new Error(`host exited with ${code}: ${stderr}`))
    })
  })
  const parsed = new URL(url)
  const token = parsed.searchParams.get('token')
  const base = parsed.origin
  const headers = { 'x-tj-token': token }
  const exited = new Promise(r => child.once('exit', r))

  const host = {
    url,
    token,
    base,
    dir,
    configDir: join(dir, 'config', 'id.taksora.jalantara'),
    dataDir: join(dir, 'data', 'id.taksora.jalantara'),
    recoveryDir: join(dir, 'data', 'id.taksora.jalantara', 'belum-disimpan'),
    child,
    // POST /ipc/<cmd> with JSON args; resolves {status, body}.
    async invoke(cmd, args = {}) {
      const res = await fetch(`${base}/ipc/${encodeURIComponent(cmd)}`, {
        method: 'POST',
        headers: { ...headers, 'content-type': 'application/json' },
        body: JSON.stringify(args),
      })
      const type = res.headers.get('content-type') || ''
      const body = type.startsWith('application/json')
        ? await res.json()
        : new Uint8Array(await res.arrayBuffer())
      return { status: res.status, body }
    },
    async queueDialog(answer) {
      const res = await retryOnReset(() =>
        fetch(`${base}/__test/dialog`, {
          method: 'POST',
          headers: { ...headers, 'content-type': 'application/json' },
          body: JSON.stringify({ answer }),
        }),
      )
      if (!res.ok) throw new Error('queueDialog failed: ' + res.status)
    },
    async state() {
      return retryOnReset(async () => (await fetch(`${base}/__test/state`, { headers })).json())
    },
    async closeRequest() {
      return retryOnReset(async () =>
        (await fetch(`${base}/__test/close-request`, { method: 'POST', headers })).json(),
      )
    },
    // SIGTERM, or SIGKILL with `kill: true` (a crash); keeps the folders
    // unless `clean` is set.
    async stop({ kill = false, clean = false } = {}) {
      if (child.exitCode === null && child.signalCode === null) child.kill(kill ? 'SIGKILL' : 'SIGTERM')
      await exited
      if (clean) rmSync(dir, { recursive: true, force: true })
    },
  }
  return host
}

// Playwright gives every launch a fresh, temporary profile of its own. Every context of
// the browser waits up to WAIT_MS for its pages' elements and conditions.
export async function launchBrowser() {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  })
  const newContext = browser.newContext.bind(browser)
  browser.newContext = async options => {
    const context = await newContext(options)
    context.setDefaultTimeout(WAIT_MS)
    return context
  }
  return browser
}

// A page of a fresh context with the host's session cookie, collecting
// page errors so tests can assert there were none.
export async function openFrame(browser, host, path = '/') {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } })
  const page = await context.newPage()
  page.errors = []
  page.on('pageerror', e => page.errors.push(String(e)))
  await page.goto(`${host.base}${path}${path.includes('?') ? '&' : '?'}token=${host.token}`)
  return page
}

export function artifactPath(name) {
  mkdirSync(ARTIFACTS, { recursive: true })
  return join(ARTIFACTS, name)
}

// One host and one browser for a whole test file: started before its first
// test, stopped after its last; `take` receives them.
export function withHostAndBrowser(take) {
  let host, browser
  before(async () => {
    host = await startHost()
    browser = await launchBrowser()
    take(host, browser)
  })
  after(async () => {
    await browser?.close()
    await host?.stop({ clean: true })
  })
}
