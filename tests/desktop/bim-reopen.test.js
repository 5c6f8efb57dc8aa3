// A model imported in the real window survives closing and reopening its
// project: the records and the bytes come back from the project file, and
// the 3D view is drawn again from the stored bytes.
import assert from 'node:assert/strict'
import { existsSync, mkdtempSync, statSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath } from '../e2e/lib/harness.js'
import { sql } from '../e2e/lib/workspace.js'
import { PROBE_BLANK, PROBE_UNTIL, runWindow } from './lib.js'

const MODEL = '/work/shared/samples/ifc/DrainageSystem-1-1.ifc'

// The state a user would check, read the same way in both runs.
const SUMMARY = `
  const st = window.__shell.bim.state
  const summary = () => ({
    file: st.model && st.model.file,
    size: st.model && st.model.size,
    elements: st.elements.length,
    groups: st.groups.map(g => g.key),
    rows: document.querySelectorAll('#bimHost tr.bim-row').length,
    meshes: st.viewer ? st.viewer.count() : -1,
  })
`

test('import in the window, close, reopen: the model is back', async () => {
  const home = mkdtempSync(join(tmpdir(), 'tj-win-bim-'))
  const target = join(home, 'jalan.taksorajt')
  const first = await runWindow({
    home,
    timeoutMs: 120000,
    probe:
      PROBE_BLANK +
      `
      const dlg = window.__RAREVUZ__.dialog
      dlg.open = async () => ${JSON.stringify(MODEL)}
      window.__shell.exec({ go: 'bim' })
      await until(() => document.querySelector('#bimHost .bim-empty-card'), 'kartu kosong')
      document.querySelector('#bimHost .bim-empty-card button[data-a="import"]').click()
      await until(() => window.__shell.bim.hasModel && !window.__shell.bim.busy, 'model')
      ${SUMMARY}
      dlg.save = async () => ${JSON.stringify(target)}
      await window.__shell.saveAs()
      await until(() => window.__shell.state.info && !window.__shell.state.info.untitled, 'simpan sebagai')
      await until(() => st.meshLoaded && st.viewer && st.viewer.count() > 0, 'gambar 3D')
      return { ...summary(), path: window.__shell.state.info.path }
    `,
  })
  await first.stop()
  const a = first.result
  assert.ok(a && !a.error, 'first run: ' + JSON.stringify(a) + first.stderr)
  assert.equal(a.file, 'DrainageSystem-1-1.ifc')
  assert.equal(a.size, statSync(MODEL).size)
  assert.ok(a.groups.length > 0 && a.rows === a.groups.length, JSON.stringify(a))
  assert.ok(existsSync(a.path))
  const keys = sql(a.path, "select key from kv where ns='bim' order by key").map(r => r.key)
  for (const k of ['elements', 'model', 'sel', 'storeys']) assert.ok(keys.includes(k), k)

  const snapshot = artifactPath('desktop-bim-reopen.png')
  const second = await runWindow({
    home,
    args: [a.path],
    snapshot,
    timeoutMs: 120000,
    probe:
      PROBE_UNTIL +
      `
      await until(() => window.__shell?.state.legacy?.TKS && window.__shell.bim.hasModel, 'proyek terbuka')
      window.__shell.exec({ go: 'bim' })
      ${SUMMARY}
      await until(() => st.meshLoaded && st.viewer && st.viewer.count() > 0 && !st.busy, 'gambar 3D dari file proyek')
      return summary()
    `,
  })
  await second.stop()
  const b = second.result
  assert.ok(b && !b.error, 'second run: ' + JSON.stringify(b) + second.stderr)
  const { path, ...want } = a
  assert.equal(path, target)
  assert.deepEqual(b, want)
  assert.ok(existsSync(snapshot))
})
