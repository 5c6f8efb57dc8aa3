// Start-up with an unreadable stored state, the project reset, and switching project content.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { IDBFactory } from 'fake-indexeddb'
import { S, setDB, seed, replaceState, hooks } from '../../../../ui/legacy/core/state.js'
import { initDB } from '../../../../ui/legacy/core/db-merge.js'
import { persistInit } from '../../../../ui/legacy/persist/env.js'
import { loadState, saveNow, heldText, K } from '../../../../ui/legacy/persist/autosave.js'
import { verSave, verList } from '../../../../ui/legacy/persist/versions.js'
import { parts } from '../../../../ui/legacy/persist/parts.js'
import { offerRecovery, recoverPick, SECURED, NOT_SECURED } from '../../../../ui/legacy/persist/recover.js'
import { damagedParts } from '../../../../ui/legacy/persist/shape.js'
import { resetProject, RESET_WRONG, RESET_UNSAFE, RESET_DONE } from '../../../../ui/legacy/persist/reset.js'
import { makeProjects, metaNow, REPLACE_Q } from '../../../../ui/legacy/page/projects.js'
import { plGet } from '../../../../ui/legacy/persist/files.js'
import { fakeStorage } from '../../lib/fake-storage.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'

// A page of its own with fresh storage; `desk` says whether the frame is around.
function page({ desk = true, answers = [], idb = new IDBFactory() } = {}) {
  const ls = fakeStorage()
  const toasts = []
  const asked = []
  const projects = makeProjects({
    render: () => {},
    go: () => {},
    toast: m => toasts.push(m),
    save: () => hooks.save(),
    ask: async (q, o) => (asked.push([q, o.ok]), answers.shift() ?? false),
    desk: () => desk,
  })
  persistInit({
    ls,
    idb,
    toast: m => toasts.push(m),
    onStatus: () => {},
    audit: () => {},
    updMeta: () => {},
    newPid: () => 'pnew',
    switchProj: projects.switchProj,
    dkReplace: projects.dkReplace,
  })
  setDB(DB_NEW)
  return {
    ls,
    toasts,
    asked,
    projects,
    ask: async (q, o) => (asked.push([q, o.ok]), answers.shift() ?? false),
  }
}

function project(name, rows = 2) {
  replaceState(seed())
  initDB()
  S.pid = 'p1'
  S.set.proyek = name
  S.rab = Array.from({ length: rows }, (_, i) => ({ id: 'r' + i, a: S.ahsp[0].k, v: i + 1, b: '', u: '' }))
}

const DAMAGED = '{"set":{"proyek":"Jalan Lama"},"hsd":[{"k":"L01"'

test('a damaged stored state is kept as a version before anything may write over it', async () => {
  const pg = page({ answers: [true] })
  // A readable version from an earlier session of this file.
  project('Jalan Lama', 3)
  const earlier = await verSave('manual', 'sebelum rusak')
  await verSave('hapus', 'dibuang', undefined, 'px', 'Proyek Sampah')
  pg.ls.setItem(K.state, DAMAGED)
  assert.deepEqual(loadState(), { corrupt: true })
  initDB()
  assert.equal(saveNow(), false, 'the seed is not written over the damaged row')
  assert.equal(pg.ls.getItem(K.state), DAMAGED)

  const ask = async (q, o) => {
    assert.equal(saveNow(), false, 'nothing is written while the question is open')
    assert.equal(pg.ls.getItem(K.state), DAMAGED)
    return pg.ask(q, o)
  }
  assert.equal(await offerRecovery({ ask }), 'restored')
  assert.equal(pg.asked.length, 1)
  assert.match(
    pg.asked[0][0],
    /^Data kerja proyek ini rusak dan tidak bisa dibaca\. Pulihkan dari versi tersimpan terakhir \(.+, “Jalan Lama”\)\?$/,
  )
  assert.equal(pg.asked[0][1], 'Pulihkan')
  assert.equal(S.set.proyek, 'Jalan Lama')
  assert.equal(S.rab.length, 3)
  assert.equal(S.pid, earlier.pid)
  const kept = (await verList()).find(r => r.kind === 'rusak')
  assert.equal(kept.data.raw, DAMAGED, 'the unreadable text survives as a version')
  assert.equal(heldText(), null)
  assert.equal(saveNow(), true)
  assert.equal(JSON.parse(pg.ls.getItem(K.state)).set.proyek, 'Jalan Lama')
})

test('declining, or no version to offer, keeps the text and lets the page save again', async () => {
  for (const [withVersion, answers] of [
    [true, [false]],
    [false, []],
  ]) {
    const pg = page({ answers })
    if (withVersion) {
      project('Jalan Lama')
      await verSave('auto')
    }
    pg.ls.setItem(K.state, DAMAGED)
    loadState()
    initDB()
    assert.equal(await offerRecovery({ ask: pg.ask }), 'kept')
    assert.equal(pg.asked.length, withVersion ? 1 : 0)
    assert.equal(pg.toasts.at(-1), SECURED)
    assert.equal((await verList()).find(r => r.kind === 'rusak').data.raw, DAMAGED)
    assert.equal(saveNow(), true)
  }
})

test('when the damaged text cannot be secured, nothing writes over it', async () => {
  const badIdb = {
    open() {
      const rq = {}
      setTimeout(() => {
        rq.error = new Error('IndexedDB tidak tersedia')
        rq.onerror?.()
      })
      return rq
    },
  }
  const pg = page({ idb: badIdb, answers: [true] })
  pg.ls.setItem(K.state, DAMAGED)
  loadState()
  initDB()
  assert.equal(await offerRecovery({ ask: pg.ask }), 'held')
  assert.equal(pg.toasts.at(-1), NOT_SECURED)
  assert.equal(saveNow(), false)
  assert.equal(pg.ls.getItem(K.state), DAMAGED)
  assert.equal(pg.asked.length, 0)
})

test('the offer takes the newest version that holds a project', () => {
  const list = [
    { kind: 'hapus', data: {} },
    { kind: 'rusak', data: { raw: 'x' } },
    { kind: 'auto', data: { main: {} }, n: 'B' },
    { kind: 'manual', data: { main: {} }, n: 'A' },
  ]
  assert.equal(recoverPick(list).n, 'B')
  assert.equal(recoverPick(list.slice(0, 2)), null)
})

test('reset: HAPUS in any letter case, refused answers, and a safety version first', async () => {
  const prompt = answer => async () => answer
  const cases = [
    [null, 'cancel', null],
    ['   ', 'cancel', null],
    ['hapus saja', 'wrong', RESET_WRONG],
    ['hapus', 'done', RESET_DONE],
    [' HAPUS ', 'done', RESET_DONE],
  ]
  for (const [answer, result, shown] of cases) {
    const pg = page()
    project('Jalan Tol', 4)
    const out = await resetProject({
      prompt: prompt(answer),
      toast: m => pg.toasts.push(m),
      render: () => {},
    })
    assert.equal(out, result, String(answer))
    assert.equal(pg.toasts.at(-1) ?? null, shown, String(answer))
    if (result === 'done') {
      assert.deepEqual([S.rab.length, S.pid, S.set.proyek], [0, 'p1', 'Proyek contoh'])
      const v = (await verList()).find(r => r.kind === 'reset')
      assert.equal(v.label, 'Otomatis sebelum data proyek dikosongkan')
      assert.equal(v.ni, 4)
    } else assert.equal(S.rab.length, 4, 'nothing changes')
  }
})

test('reset stops when its safety version cannot be stored', async () => {
  const badIdb = {
    open() {
      const rq = {}
      setTimeout(() => {
        rq.error = new Error('penuh')
        rq.onerror?.()
      })
      return rq
    },
  }
  const pg = page({ idb: badIdb })
  project('Jalan Tol', 4)
  const out = await resetProject({
    prompt: async () => 'HAPUS',
    toast: m => pg.toasts.push(m),
    render: () => {},
  })
  assert.equal(out, 'unsafe')
  assert.deepEqual(pg.toasts, [RESET_UNSAFE])
  assert.equal(S.rab.length, 4)
  assert.equal(S.set.proyek, 'Jalan Tol')
})

test('switching content: the question in the frame, the list entry, and the parts kept outside it', async () => {
  // In the frame a bill with rows is asked about, and "Ganti isi" stores a version.
  let pg = page({ answers: [false, true] })
  project('Jalan A', 2)
  assert.equal(await pg.projects.dkReplace('impor'), false)
  assert.equal(await pg.projects.dkReplace('impor'), true)
  assert.deepEqual(
    pg.asked.map(a => a[0]),
    [REPLACE_Q, REPLACE_Q],
  )
  assert.deepEqual(
    (await verList()).map(r => [r.kind, r.label]),
    [['impor', 'Otomatis sebelum isi proyek diganti']],
  )
  S.rab = []
  assert.equal(await pg.projects.dkReplace('impor'), true, 'an empty bill is not asked about')
  assert.equal(pg.asked.length, 2)

  project('Jalan A', 2)
  const pt = JSON.parse(JSON.stringify(parts()))
  pt.main.set.proyek = 'Jalan B'
  pt.rab.r = pt.rab.r.slice(0, 1)
  pg.ls.setItem(K.plist, JSON.stringify([{ id: 'pold', n: 'Lama' }]))
  assert.equal(await pg.projects.switchProj('p2', pt), true)
  assert.deepEqual([S.pid, S.set.proyek, S.rab.length], ['p2', 'Jalan B', 1])
  assert.deepEqual(
    plGet().map(m => [m.id, m.n, m.ni]),
    [['p2', 'Jalan B', 1]],
    'in the frame the list holds the open project alone',
  )
  assert.equal(metaNow().id, 'p2')

  // On its own, the page keeps the replaced project beside the new one.
  pg = page({ desk: false })
  project('Jalan A', 2)
  await pg.projects.switchProj('p3', JSON.parse(JSON.stringify(pt)))
  assert.equal(JSON.parse(pg.ls.getItem(K.proj + 'p1')).main.set.proyek, 'Jalan A')
  assert.deepEqual(
    plGet().map(m => m.id),
    ['p3', 'p1'],
  )
  assert.equal(await pg.projects.switchProj('nope'), false)
  assert.equal(pg.toasts.at(-1), 'Data proyek tidak ditemukan.')
  assert.equal(S.pid, 'p3')

  // Parts of the wrong type (from the project file or an imported one) are refused whole.
  for (const [bad, part] of [
    [{ ...pt, ahsp: { a: 7 } }, 'ahsp'],
    [{ ...pt, main: { set: 5 } }, 'set'],
    [{ ...pt, rab: { r: [[[[]]]] } }, 'rab'],
    [{ ...pt, hsd: { c: [null] } }, 'hsd'],
    [{ ...pt, log: [] }, 'log'],
  ]) {
    assert.equal(await pg.projects.switchProj('p4', bad), false, part)
    assert.equal(pg.toasts.at(-1), damagedParts(part))
    assert.deepEqual([S.pid, S.set.proyek], ['p3', 'Jalan B'])
  }
})

test('a stored state with a part of the wrong type is offered for restore like unreadable text', async () => {
  for (const text of [
    '{"set":{"proyek":"Jalan Lama"},"hsd":[],"ahsp":7}',
    '{"set":5,"hsd":[]}',
    '{"set":{"proyek":"Jalan Lama"},"hsd":[],"rab":' + '['.repeat(100000) + ']'.repeat(100000) + '}',
  ]) {
    const pg = page({ answers: [true] })
    project('Jalan Lama', 3)
    await verSave('manual', 'sebelum rusak')
    pg.ls.setItem(K.state, text)
    assert.deepEqual(loadState(), { corrupt: true })
    initDB()
    assert.equal(await offerRecovery({ ask: pg.ask }), 'restored')
    assert.equal(pg.asked.length, 1)
    assert.equal(S.set.proyek, 'Jalan Lama')
    assert.equal(S.rab.length, 3)
    assert.equal((await verList()).find(r => r.kind === 'rusak').data.raw, text)
  }
})
