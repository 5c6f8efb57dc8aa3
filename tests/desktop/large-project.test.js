// A project larger than the web view's own storage (about five million characters a page)
// in the real window: a bill of 100,000 rows is saved to the project file and opens again.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { PROBE_BLANK, PROBE_NAMES, PROBE_UNTIL, runWindow } from './lib.js'
import { sql } from '../e2e/lib/sqlite.js'

const ROWS = 100000

test('a bill of 100,000 rows saves to the project file and opens again in the window', async () => {
  const first = await runWindow({
    timeoutMs: 240000,
    probe:
      PROBE_BLANK +
      `
      // The web view's own limit, measured: what one value may hold.
      let room = 0
      try {
        localStorage.setItem('tj-room', 'x'.repeat(6 * 1024 * 1024))
        room = -1
      } catch (e) {
        room = e.name
      } finally {
        localStorage.removeItem('tj-room')
      }
      const code = T.ahspFind('galian biasa')[0].k
      const items = Array.from({ length: ${ROWS} }, (_, i) => ({ ifk: 'uji::' + i, a: code, v: 1 + (i % 7), u: 'Galian ruas ' + i, bag: 'Divisi 3 – Pekerjaan Tanah' }))
      await T.addRab(items)
      const flushed = T.flush()
      await until(() => !window.__shell.syncer.pending && window.__shell.state.sync !== 'busy', 'sync')
      await window.__shell.flushAll()
      const state = w.localStorage.getItem('rab-jt-v1')
      return { room, flushed, chars: state.length, items: T.summary().items, total: T.summary().total, path: window.__shell.state.info.path,
               status: document.querySelector('#status .st-save')?.textContent || '' }
    `,
  })
  await first.stop()
  const r = first.result
  assert.ok(r && !r.probeError, JSON.stringify(r) + first.stderr)
  assert.equal(r.room, 'QuotaExceededError', 'the web view refuses a value of 6 MiB characters')
  assert.ok(r.chars > 6 * 1024 * 1024, 'the state is larger than that: ' + r.chars)
  assert.equal(r.flushed, true)
  assert.equal(r.items, ROWS)
  const [row] = sql(r.path, "select value from kv where ns = 'legacy.ls' and key = 'rab-jt-v1'")
  assert.equal(row.value.length, r.chars)
  assert.equal(JSON.parse(row.value).rab.length, ROWS)

  const second = await runWindow({
    home: first.dir,
    timeoutMs: 240000,
    probe:
      PROBE_UNTIL +
      `
      await until(() => document.querySelector('#start .card'), 'start')
      await window.__shell.openPath(${JSON.stringify(r.path)})
      await until(() => window.__shell.state.legacy?.TKS && !window.__shell.state.busy, 'estimator')
      ` +
      PROBE_NAMES +
      `
      return { items: T.summary().items, total: T.summary().total }
    `,
  })
  await second.stop()
  assert.ok(second.result && !second.result.probeError, JSON.stringify(second.result) + second.stderr)
  assert.equal(second.result.items, ROWS)
  assert.equal(second.result.total, r.total)
})
