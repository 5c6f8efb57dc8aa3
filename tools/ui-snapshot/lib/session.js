// One snapshot session: the loopback host of the build under a fixed home,
// Chromium with a pinned clock, a seeded Math.random in every frame, prints
// caught instead of printed, and the host's own clock pinned in its replies.
import { mkdirSync } from 'node:fs'
import { join } from 'node:path'

// Wednesday 4 March 2026, 09:00 in Jakarta: every date the page computes.
export const FIXED_MS = Date.UTC(2026, 2, 4, 2, 0, 0)
export const SEED = 0x2545f491
export const VIEWPORT = { width: 1440, height: 900 }
// A timeout up to this long is work a document still has to do. In the
// estimator's page: the autosave, the audit point, the automatic version, its
// status line's hiding (a print copies that line); not an object URL's release
// or a progress line's hang guard. In the frame page: a redraw put off a moment
// (the properties pane, the ribbon's fit, a document's preview); not a toast's
// removal, which no capture shows.
export const PAGE_DUE_MS = 5000
export const FRAME_DUE_MS = 1000

// Runs at the start of every document, before its own scripts.
//
// Math.random draws from one mulberry32 stream per calling function (the
// function's name, not where it is written), every stream starting at the
// same seed: the k-th id a function makes is the same whatever else drew
// numbers meanwhile (a chart's element ids, say, drawn as often as the page
// happened to redraw). The tool restarts every stream before each step
// (`__snapSeed`); a document opened meanwhile starts its streams at the seed of
// the step it opens in, so that two documents do not draw the same ids (two
// versions of the project, stamped with the same pinned instant, would share
// one record).
//
// `__snapDue()` counts what the document has set going that will still write
// or redraw: timeouts of up to FRAME_DUE_MS (the frame page) or PAGE_DUE_MS
// (every other document) not yet run, and storage databases being opened and
// transactions not yet over.
function pageInit([seed, frameDue, pageDue]) {
  let base = seed | 0
  const dueMs = window === window.top ? frameDue : pageDue
  if (window !== window.top)
    try {
      base = window.top.__snapBase?.() ?? base
    } catch {}
  const streams = new Map()
  // The nearest named function of the page's own code below Math.random.
  const caller = () => {
    for (const line of (new Error().stack || '').split('\n').slice(3)) {
      const m = /^\s*at (?:async )?(?:new )?(\S+) \((?!<anonymous>)/.exec(line)
      if (m) return m[1].split('.').pop()
    }
    return ''
  }
  Math.random = () => {
    const key = caller()
    let s = (streams.get(key) ?? base) + 0x6d2b79f5
    streams.set(key, s | 0)
    let t = Math.imul(s ^ (s >>> 15), 1 | s)
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296
  }
  Object.defineProperty(window, '__snapSeed', {
    value: v => {
      base = v | 0
      streams.clear()
    },
  })
  Object.defineProperty(window, '__snapBase', { value: () => base })
  const timers = new Set()
  const { setTimeout: later, clearTimeout: drop, clearInterval: dropEvery } = window
  window.setTimeout = (fn, ms, ...args) => {
    if (typeof fn !== 'function' || (Number(ms) || 0) > dueMs) return later(fn, ms, ...args)
    const id = later(() => {
      timers.delete(id)
      fn.apply(window, args)
    }, ms)
    timers.add(id)
    return id
  }
  window.clearTimeout = id => {
    timers.delete(id)
    drop(id)
  }
  window.clearInterval = id => {
    timers.delete(id)
    dropEvery(id)
  }
  let stores = 0
  const track = (target, ends) => {
    let open = true
    stores++
    const end = () => {
      if (open) stores--
      open = false
    }
    for (const e of ends) target.addEventListener(e, end)
    return target
  }
  const openDb = IDBFactory.prototype.open
  IDBFactory.prototype.open = function (...a) {
    return track(openDb.apply(this, a), ['success', 'error'])
  }
  const begin = IDBDatabase.prototype.transaction
  IDBDatabase.prototype.transaction = function (...a) {
    return track(begin.apply(this, a), ['complete', 'abort'])
  }
  Object.defineProperty(window, '__snapDue', { value: () => timers.size + stores })
  // Every toast shown, of the frame (#toasts) and of the estimator (#toast), in order.
  const log = text => {
    const list = (window.top.__snapToasts ||= [])
    if (text) list.push(text)
  }
  document.addEventListener('DOMContentLoaded', () =>
    new MutationObserver(records => {
      for (const r of records) {
        if (r.target.id === 'toast') log(r.target.textContent)
        else if (r.target.id === 'toasts') for (const n of r.addedNodes) log(n.textContent)
      }
    }).observe(document.body, { childList: true, subtree: true }),
  )
  if (window !== window.top) return
  // Every frame the page makes gets a print() that records what it was given:
  // the markup handed to a print frame, or the document a frame prints itself.
  const prints = []
  Object.defineProperty(window, '__snapPrints', { value: prints })
  const hook = frame => {
    try {
      const win = frame.contentWindow
      win.print = () => {
        win.dispatchEvent(new Event('beforeprint'))
        prints.push({
          frame: frame.id || frame.className || 'iframe',
          srcdoc: frame.hasAttribute('srcdoc') ? frame.srcdoc : null,
          html: win.document.documentElement.outerHTML,
        })
        win.dispatchEvent(new Event('afterprint'))
      }
    } catch {}
  }
  const make = Document.prototype.createElement
  Document.prototype.createElement = function (tag, ...rest) {
    const el = make.call(this, tag, ...rest)
    if (String(tag).toLowerCase() === 'iframe') el.addEventListener('load', () => hook(el), { capture: true })
    return el
  }
}

// The host stamps projects and the recent list with its own clock; its
// replies carry the pinned instant instead.
const STAMPED = /\/ipc\/(app_startup|project_new|project_open|project_save_as|project_info|project_close)$/

async function pinHostClock(context) {
  await context.route(STAMPED, async route => {
    const res = await route.fetch()
    const body = (await res.text()).replace(/"(created|updated|opened)":\d+/g, `"$1":${FIXED_MS}`)
    await route.fulfill({ response: res, body })
  })
}

// The build record names the sources' digest and the commit's time, which
// differ between any two builds by design: the About page gets fixed ones.
async function pinBuildRecord(context) {
  await context.route(/\/legacy\/build-info\.json$/, async route => {
    const res = await route.fetch()
    const record = { ...(await res.json()), sha256: '0'.repeat(64), dibuat: '2026-03-01T00:00:00+07:00' }
    await route.fulfill({ response: res, body: JSON.stringify(record) })
  })
}

// Nothing leaves the machine: an outside address (a video's thumbnail) fails
// at once, the same way every run.
async function stayLocal(context, base) {
  await context.route(
    url => !String(url).startsWith(base),
    route => route.abort('internetdisconnected'),
  )
}

// harness: the browser tests' helpers, imported once TJ_BUILD_DIR is set.
export async function openSession(harness, work) {
  const home = join(work, 'home')
  mkdirSync(home, { recursive: true })
  process.env.TZ = 'Asia/Jakarta'
  const host = await harness.startHost({ home })
  const browser = await harness.launchBrowser()
  const context = await browser.newContext({
    viewport: VIEWPORT,
    locale: 'id-ID',
    timezoneId: 'Asia/Jakarta',
    acceptDownloads: false,
  })
  await context.clock.setFixedTime(FIXED_MS)
  await context.addInitScript(pageInit, [SEED, FRAME_DUE_MS, PAGE_DUE_MS])
  await stayLocal(context, host.base)
  await pinHostClock(context)
  await pinBuildRecord(context)
  const page = await context.newPage()
  page.errors = []
  page.on('pageerror', e => page.errors.push(String(e)))
  await page.goto(`${host.base}/?token=${host.token}`)
  return {
    host,
    browser,
    page,
    async close() {
      await browser.close().catch(() => {})
      await host.stop()
    },
  }
}

// Reseeds Math.random in the frame page and in every frame of it.
export async function reseed(page, seed) {
  for (const frame of page.frames()) await frame.evaluate(v => window.__snapSeed?.(v), seed).catch(() => {})
}
