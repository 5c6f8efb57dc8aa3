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

const SAMPLE = join(import.meta.dirname, '..', '..', 'ui', 'contoh', 'Jalan-Jembatan-Contoh.ifc')

// What the user worked on, read the same way before closing and after reopening.
const WORK = `
  const st = window.__shell.bim.state
  const work = () => ({
    file: st.model && st.model.file,
    groups: st.groups.length,
    maps: JSON.stringify(st.maps),
    sel: JSON.stringify(st.sel),
    health: (window.__shell.bim.showVal(), document.querySelector('#bimHost .bim-health')?.textContent || '').split(' ').slice(0, 3).join(' '),
  })
`

test('BIM main road in the window: a project from the sample model, a mapping edit, reopened', async () => {
  const home = mkdtempSync(join(tmpdir(), 'tj-win-bim-'))
  const target = join(home, 'contoh.taksorajt')
  const shot = artifactPath('desktop-bim-main-road.png')
  const first = await runWindow({
    home,
    snapshot: shot,
    timeoutMs: 120000,
    probe:
      PROBE_UNTIL +
      `
      const dlg = window.__RAREVUZ__.dialog
      dlg.open = async () => ${JSON.stringify(SAMPLE)}
      await until(() => document.querySelector('#start .card'), 'start')
      ;[...document.querySelectorAll('#start .card')].find(c => c.textContent.includes('Dari model IFC')).click()
      await until(() => window.__shell.bim?.hasModel && !window.__shell.bim.busy && window.__shell.state.legacy?.TKS, 'model contoh')
      ${WORK}
      await until(() => st.meshLoaded && st.viewer && st.viewer.count() > 100, '3D')
      // a group highlighted from the BOQ, then its editor: a factor changed
      const row = [...document.querySelectorAll('#bimHost tr.bim-row')].find(r => r.textContent.includes('Laston AC-WC'))
      row.querySelector('td.c-kat').click()
      await until(() => st.active === row.dataset.g, 'sorot')
      // the table was drawn again: the row is found anew
      ;[...document.querySelectorAll('#bimHost tr.bim-row')].find(r => r.dataset.g === st.active).querySelector('button[data-a="expand"]').click()
      const f = await until(() => document.querySelector('#bimHost .bim-editor input[data-a="factor"]'), 'editor')
      f.value = '2,3'
      f.dispatchEvent(new Event('change', { bubbles: true }))
      await until(() => Object.keys(st.maps).length === 1, 'pemetaan tersimpan')
      const before = work()
      dlg.save = async () => ${JSON.stringify(target)}
      await window.__shell.saveAs()
      await until(() => window.__shell.state.info && !window.__shell.state.info.untitled, 'simpan sebagai')
      window.__shell.exec({ go: 'bim' })
      return { ...before, active: st.active }
    `,
  })
  await first.stop()
  const a = first.result
  assert.ok(a && !a.probeError, 'first run: ' + JSON.stringify(a) + first.stderr)
  assert.equal(a.file, 'Jalan-Jembatan-Contoh.ifc')
  assert.equal(a.health, 'Kesehatan model: baik')
  assert.match(a.maps, /"f":2\.3/)
  assert.ok(existsSync(shot))

  const second = await runWindow({
    home,
    args: [target],
    snapshot: artifactPath('desktop-bim-main-road-reopened.png'),
    timeoutMs: 120000,
    probe:
      PROBE_UNTIL +
      `
      await until(() => window.__shell?.state.legacy?.TKS && window.__shell.bim.hasModel, 'proyek terbuka')
      window.__shell.exec({ go: 'bim' })
      ${WORK}
      await until(() => st.meshLoaded && st.viewer && st.viewer.count() > 100 && !st.busy, '3D dari file proyek')
      return work()
    `,
  })
  await second.stop()
  const b = second.result
  assert.ok(b && !b.probeError, 'second run: ' + JSON.stringify(b) + second.stderr)
  const { active, ...want } = a
  assert.ok(active)
  assert.deepEqual(b, want)
})
