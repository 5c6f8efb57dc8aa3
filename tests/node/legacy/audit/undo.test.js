// Undo and redo across restores and audit points, with the page's own timers: the autosave
// 500 ms after a change, the bridge's undo record 450 ms after every storage write, and the
// audit point 2 s after a change.

import { test, mock } from 'node:test'
import assert from 'node:assert/strict'
import { IDBFactory } from 'fake-indexeddb'
import { S, replaceState, setDB, seed, buildHM } from '../../../../ui/legacy/core/state.js'
import { initDB } from '../../../../ui/legacy/core/db-merge.js'
import { persistInit } from '../../../../ui/legacy/persist/env.js'
import '../../../../ui/legacy/persist/autosave.js'
import { makeTKS } from '../../../../ui/legacy/api/tks.js'
import { undoRing } from '../../../../ui/legacy/api/undo.js'
import { audRec } from '../../../../ui/legacy/audit/record.js'
import '../../../../ui/legacy/assemble.js'
import { fakeStorage } from '../../lib/fake-storage.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'

const wait = ms => {
  for (let t = 0; t < ms; t += 50) mock.timers.tick(50)
}

// Rows out of section order and settings in another key order than the loader writes:
// the state rebuilt from a snapshot serialises differently from the snapshot.
function page() {
  setDB(DB_NEW)
  replaceState(seed())
  initDB()
  for (const r of S.hsd) r.h = 1000 + r.k.length
  buildHM()
  S.set = { proyek: 'Jalan Lingkar', rhs: 0, ppn: 11, oh: 10 }
  S.bag = [
    { id: 'b0', n: 'Umum' },
    { id: 'b1', n: 'Tanah' },
  ]
  S.rab = [
    { id: 'r000003', a: '3.1.(1)', v: 30, b: 'b1', u: '' },
    { id: 'r000001', a: '1.2', v: 1, b: 'b0', u: '' },
    { id: 'r000002', a: '2.2.(1)', v: 12, b: 'b1', u: '' },
  ]
  S.aud = { L: [], s: null }
  let tks = null
  const ls = fakeStorage()
  const setItem = ls.setItem
  let undoT = null
  ls.setItem = (k, v) => {
    setItem(k, v)
    clearTimeout(undoT)
    undoT = setTimeout(() => tks.undoRec(), 450)
  }
  persistInit({ ls, idb: new IDBFactory(), toast: () => {}, onStatus: () => {}, audit: audRec })
  tks = makeTKS({
    render() {},
    scrollTop() {},
    doc: { querySelector: () => null },
    storage: new Map(),
    saveNow: () => true,
    verSave: async () => null,
    photos: { get: async () => null },
  })
  return tks
}

test('undo and redo across restores of unsorted rows keep every redo step and the trail', () => {
  mock.timers.enable({ apis: ['setTimeout', 'Date'] })
  try {
    const tks = page()
    tks.undoReset()
    audRec()
    for (const oh of [12, 15, 18]) {
      tks.setProject({ oh })
      wait(5000)
    }
    const trail = S.aud.L.length
    assert.equal(trail, 4)
    assert.deepEqual(tks.undoState(), { undo: true, redo: false })

    assert.equal(tks.undo(), true)
    assert.equal(S.set.oh, 15)
    assert.deepEqual(
      S.rab.map(r => r.id),
      ['r000001', 'r000003', 'r000002'],
      'the loader sorted the rows',
    )
    wait(5000) // the restore's write, the undo record it causes and the audit point
    assert.deepEqual(tks.undoState(), { undo: true, redo: true }, 'the redo step survives')
    assert.equal(S.aud.L.length, trail + 1, 'the undo is an audit entry; the trail is not rolled back')
    assert.deepEqual(S.aud.L.at(-1).ch[0].slice(0, 4), ['Pengaturan', 'BU&K (%)', 18, 15])

    assert.equal(tks.undo(), true)
    wait(5000)
    assert.equal(tks.undo(), true)
    wait(5000)
    assert.equal(S.set.oh, 10)
    assert.equal(tks.undo(), false)
    for (const oh of [12, 15, 18]) {
      assert.equal(tks.redo(), true)
      wait(5000)
      assert.equal(S.set.oh, oh)
    }
    assert.equal(tks.redo(), false)
    assert.deepEqual(tks.undoState(), { undo: true, redo: false })
  } finally {
    mock.timers.reset()
  }
})

test('a restored step keeps the text of the state it rebuilt', () => {
  // The restore normalises: what comes back serialises as sorted text.
  let state = ''
  const ring = undoRing(
    () => state,
    t => {
      state = t.split('').sort().join('')
    },
  )
  for (const s of ['cba', 'fed', 'ihg']) {
    state = s
    ring.rec()
  }
  assert.equal(ring.undo(), true)
  assert.equal(state, 'def')
  assert.equal(ring.rec(), false, 'nothing changed since the restore')
  assert.deepEqual(ring.state(), { undo: true, redo: true })
  assert.equal(ring.redo(), true)
  assert.equal(state, 'ghi')
  state = 'xyz'
  assert.equal(ring.rec(), true, 'a real edit still cuts the redo tail')
  assert.deepEqual(ring.state(), { undo: true, redo: false })
})
