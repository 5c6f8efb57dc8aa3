// The main road in the real window under Xvfb, driven from a probe inside
// the frame page: the start page, a new project edited in the estimator,
// its temporary save in the recovery folder, then Save As. The window's save
// dialog is the system's file chooser, so the probe answers it by replacing
// only the dialog call of the host access object; the copy itself is the
// host's own command.
import assert from 'node:assert/strict'
import { existsSync, readdirSync, statSync } from 'node:fs'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath } from '../e2e/lib/harness.js'
import { sql } from '../e2e/lib/sqlite.js'
import { runWindow } from './lib.js'
import { NEW_KINDS } from '../../ui/frame/screens/new-kinds.js'

// Shared by both probes: polling, clicks and the estimator's fields.
const HELPERS = `
  const until = async (fn, ms = 60000) => {
    const t0 = Date.now()
    for (;;) {
      const v = await fn()
      if (v) return v
      if (Date.now() - t0 > ms) throw new Error('timeout: ' + fn)
      await new Promise(r => setTimeout(r, 50))
    }
  }
  const saveText = () => document.querySelector('#status .st-save')?.textContent || ''
  // Nothing queued or being written any more.
  const settled = () => until(() => !window.__shell.syncer.pending && window.__shell.state.sync !== 'busy' && saveText())
  // Sets a field of the estimator's project data tab and waits until the
  // estimator stored it and the frame wrote it.
  const setField = async (doc, key, value) => {
    const input = doc.querySelector('input[data-set="' + key + '"]')
    input.value = value
    input.dispatchEvent(new Event('change', { bubbles: true }))
    await until(() => String(JSON.parse(localStorage.getItem('rab-jt-v1') || '{}').set?.[key] ?? '') === value)
    return settled()
  }
  // "Proyek kosong" from the start page, then the estimator's project data tab.
  const newBlankProject = async () => {
    await until(() => document.querySelector('#start .card'))
    ;[...document.querySelectorAll('#start .card')].find(c => c.textContent.includes('Proyek kosong')).click()
    await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem'))
    document.querySelector('#ntree .nitem[data-id="set"]').click()
    const doc = document.getElementById('legacy').contentDocument
    await until(() => doc.querySelector('input[data-set="proyek"]'))
    return doc
  }
`

test('the start page, a new project, its recovery file and Save As', async () => {
  const start = await runWindow({
    snapshot: artifactPath('desktop-start.png'),
    probe:
      HELPERS +
      `
      await until(() => document.querySelector('#start .card'))
      await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
      return { cards: [...document.querySelectorAll('#start .card b')].map(b => b.textContent) }
    `,
  })
  await start.stop()
  assert.ok(start.result, 'no probe answer: ' + start.stderr)
  // The four starting points, then a card per template.
  assert.deepEqual(start.result.cards, [
    'Dari model IFC (BIM)',
    'Dari Excel / CSV',
    'Proyek kosong',
    'Buka proyek…',
    ...NEW_KINDS.slice(1).map(k => k.title),
  ])

  const win = await runWindow({
    home: start.dir,
    snapshot: artifactPath('desktop-estimator.png'),
    timeoutMs: 90000,
    probe:
      HELPERS +
      `
      const doc = await newBlankProject()
      await setField(doc, 'proyek', 'Jalan Desktop')
      const untitled = await setField(doc, 'ppn', '12')
      const recovery = window.__shell.state.info.path

      const { host } = await import('/frame/host/host.js')
      const target = recovery.replace(/belum-disimpan\\/[^/]+$/, 'jalan-desktop.taksorajt')
      host.pickSaveProject = async () => target
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 's', ctrlKey: true, bubbles: true }))
      await until(() => window.__shell.state.info?.path === target)
      const saved = await setField(doc, 'client', 'Dinas PU')
      return { untitled, saved, recovery, target, topTitle: document.getElementById('docTitle').textContent }
    `,
  })
  try {
    assert.ok(win.result && !win.result.probeError, 'probe: ' + JSON.stringify(win.result) + win.stderr)
    const r = win.result
    assert.equal(r.untitled, 'Belum disimpan ke file · tersimpan sementara')
    assert.match(r.saved, /^Tersimpan \d\d[.:]\d\d$/)
    assert.equal(r.topTitle, 'Jalan Desktop — jalan-desktop.taksorajt')
    assert.ok(existsSync(r.target))
    const rows = sql(r.target, "select value from kv where ns = 'legacy.ls' and key = 'rab-jt-v1'")
    const set = JSON.parse(rows[0].value).set
    assert.deepEqual([set.proyek, set.ppn, set.client], ['Jalan Desktop', 12, 'Dinas PU'])
    assert.deepEqual(sql(r.target, "select value from meta where key = 'title'"), [
      { value: 'Jalan Desktop' },
    ])
    assert.equal(existsSync(r.recovery), false, 'Save As took the recovery file along')
    assert.ok(statSync(artifactPath('desktop-estimator.png')).size > 0)
  } finally {
    await win.stop()
  }
})

test('a never-saved project stays in the recovery folder when the program ends', async () => {
  const first = await runWindow({
    probe:
      HELPERS +
      `
      const doc = await newBlankProject()
      return { status: await setField(doc, 'proyek', 'Belum Disimpan'), path: window.__shell.state.info.path }
    `,
  })
  await first.stop()
  assert.ok(first.result, first.stderr)
  const rows = sql(first.result.path, "select value from kv where key = 'rab-jt-v1'")
  assert.equal(JSON.parse(rows[0].value).set.proyek, 'Belum Disimpan')

  const second = await runWindow({
    home: first.dir,
    probe:
      HELPERS +
      `
      await until(() => document.querySelector('#start .list-row.recovery'))
      return { row: document.querySelector('#start .list-row.recovery').textContent }
    `,
  })
  await second.stop()
  assert.ok(second.result, second.stderr)
  assert.match(second.result.row, /Belum Disimpan.*Pulihkan.*Buang/)
  const folder = join(first.dir, 'data', 'id.taksora.jalantara', 'belum-disimpan')
  assert.equal(readdirSync(folder).length, 1)
})
