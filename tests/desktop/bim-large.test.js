// A large model imported in the real window, read by one engine: its elements and
// their measures are those of the read in node, and the 3D view draws it.
import assert from 'node:assert/strict'
import { mkdtempSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { test } from 'node:test'

import { roadModel } from '../../bench/bim/model-gen.js'
import { artifactPath } from '../e2e/lib/harness.js'
import { read } from '../node/lib/bim-ifc.js'
import { PROBE_BLANK, runWindow } from './lib.js'

// elements, those measured and their volume in litres: what the quantities are made of
const totals = (ids, volumes) => ({
  elements: ids.length,
  measured: volumes.filter(v => v > 0).length,
  litres: Math.round(volumes.reduce((s, v) => s + v, 0) * 1000),
})

test('a large model imported in the window: the one-engine read, drawn', async () => {
  const home = mkdtempSync(join(tmpdir(), 'tj-win-bim-large-'))
  const model = roadModel(4.5)
  const file = join(home, 'jalan-besar.ifc')
  writeFileSync(file, model.bytes)
  const one = await read(model.bytes)
  const want = totals(
    one.data.elements.map(e => e.id),
    one.data.elements.map(e => one.geo[e.id]?.V || 0),
  )

  const win = await runWindow({
    home,
    snapshot: artifactPath('desktop-bim-large.png'),
    timeoutMs: 180000,
    probe:
      PROBE_BLANK +
      `
      window.__RAREVUZ__.dialog.open = async () => ${JSON.stringify(file)}
      // the reader workers the import starts
      let readers = 0
      const Made = window.Worker
      window.Worker = class extends Made {
        constructor(url, options) {
          super(url, options)
          if (String(url).includes('bim-worker')) readers++
        }
      }
      window.__shell.exec({ go: 'bim' })
      await until(() => document.querySelector('#bimHost .bim-empty-card'), 'kartu kosong')
      document.querySelector('#bimHost .bim-empty-card button[data-a="import"]').click()
      const st = window.__shell.bim.state
      await until(() => window.__shell.bim.hasModel && !window.__shell.bim.busy, 'model')
      await until(() => st.meshLoaded && st.viewer && st.viewer.count() > 0, 'gambar 3D')
      return {
        ids: st.elements.map(e => e.id),
        volumes: st.elements.map(e => (e.g && e.g.V) || 0),
        drawn: st.viewer.count(),
        groups: st.groups.length,
        readers,
      }
    `,
  })
  await win.stop()
  const r = win.result
  assert.ok(r && !r.error, JSON.stringify(r) + win.stderr)
  assert.equal(r.readers, 1)
  assert.deepEqual(totals(r.ids, r.volumes), want)
  assert.ok(r.drawn > 0 && r.groups > 0, JSON.stringify({ drawn: r.drawn, groups: r.groups }))
})
