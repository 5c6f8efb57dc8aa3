// The desktop window under Xvfb: the window, the page object and the
// operations the page is refused.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync, statSync } from 'node:fs'
import { runWindow } from './lib.js'
import { artifactPath } from '../e2e/lib/harness.js'

test('the window opens on the frame page, which reaches the host', async () => {
  const snapshot = artifactPath('desktop-window.png')
  const win = await runWindow({
    snapshot,
    probe: `
      const rv = window.__RAREVUZ__;
      const startup = await rv.core.invoke('app_startup');
      const refused = {};
      for (const [name, call] of [
        ['resize', () => rv.window.getCurrentWindow().setSize({ width: 800, height: 600 })],
        ['message', () => rv.dialog.message('halo')],
      ]) {
        try { await call(); refused[name] = 'allowed'; } catch (e) { refused[name] = String(e); }
      }
      return { windowTitle, windowWidth, windowHeight, maximized, startup, refused,
               origin: location.origin, path: location.pathname };
    `,
  })
  try {
    assert.ok(win.result, 'no probe answer: ' + win.stderr)
    const r = win.result
    assert.equal(r.windowTitle, 'Taksora Jalantara')
    assert.equal(r.startup.version, '2.1.0')
    assert.deepEqual(r.startup.recent, [])
    assert.equal(r.path, '/index.html')
    assert.match(r.refused.resize, /tidak diizinkan/)
    assert.match(r.refused.message, /tidak diizinkan/)
    assert.ok(r.windowWidth >= 1024 && r.windowHeight >= 640, `${r.windowWidth}x${r.windowHeight}`)
    assert.match(win.xWindows(), /"Taksora Jalantara"/)
    assert.ok(existsSync(snapshot) && statSync(snapshot).size > 0, 'no snapshot')
  } finally {
    await win.stop()
  }
})

test('the web view keeps its storage between runs', async () => {
  const first = await runWindow({
    probe: `localStorage.setItem('tj-test', 'tetap'); return { stored: localStorage.getItem('tj-test') };`,
  })
  await first.stop()
  assert.equal(first.result?.stored, 'tetap', first.stderr)
  const second = await runWindow({
    home: first.dir,
    probe: `return { stored: localStorage.getItem('tj-test') };`,
  })
  await second.stop()
  assert.equal(second.result?.stored, 'tetap', second.stderr)
})
