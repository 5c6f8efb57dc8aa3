// The estimator's workspace in the desktop window under Xvfb: every tab of the navigator
// opens with its content, and the find palette opens over the page and is photographed.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync, statSync } from 'node:fs'
import { runWindow, PROBE_BLANK } from './lib.js'
import { artifactPath } from '../e2e/lib/harness.js'

const PROBE =
  PROBE_BLANK +
  `
  const errors = []
  w.addEventListener('error', e => errors.push(String(e.message)))
  const tabs = []
  for (const [id] of T.tabs()) {
    const item = document.querySelector('#ntree .nitem[data-id="' + id + '"]')
    if (!item) { tabs.push([id, 'no navigator entry']); continue }
    item.click()
    // The guide's entry opens the frame's help view, not an estimator tab.
    if (id === 'pan') {
      await until(() => window.__shell.state.view === 'help', 'help view')
      tabs.push([id, 'ok'])
      continue
    }
    await until(() => T.tab() === id && window.__shell.state.view === 'legacy', 'tab ' + id)
    const view = doc.getElementById('view')
    tabs.push([id, view && view.textContent.trim().length > 0 ? 'ok' : 'empty'])
  }
  doc.dispatchEvent(new w.KeyboardEvent('keydown', { key: 'k', ctrlKey: true, bubbles: true }))
  const input = await until(() => doc.getElementById('fndq'), 'palette')
  input.value = 'kurva'
  input.dispatchEvent(new w.Event('input', { bubbles: true }))
  const options = await until(() => doc.querySelectorAll('#fndl [role="option"]').length && doc.querySelectorAll('#fndl [role="option"]'), 'palette results')
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  return { tabs, errors, view: window.__shell.state.view, options: [...options].map(o => o.textContent.trim()) }
`

test('the window: every estimator tab opens, and the find palette answers a query', async () => {
  const snapshot = artifactPath('desktop-workspace-palette.png')
  const win = await runWindow({ snapshot, probe: PROBE, timeoutMs: 120000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    assert.equal(r.tabs.length, 23)
    assert.deepEqual(
      r.tabs.filter(([, state]) => state !== 'ok'),
      [],
    )
    assert.deepEqual(r.errors, [])
    assert.equal(r.view, 'legacy')
    assert.ok(
      r.options.some(o => o.includes('Jadwal & Kurva S')),
      r.options.join(' | '),
    )
    assert.ok(existsSync(snapshot) && statSync(snapshot).size > 0, 'no snapshot')
  } finally {
    await win.stop()
  }
})
