import assert from 'node:assert/strict'
import { afterEach, beforeEach, describe, mock, test } from 'node:test'

import { IDBFactory } from 'fake-indexeddb'

import { IDB, Syncer, hydrate } from '../../../../ui/frame/state/sync.js'
import { HELD_CHARS, getItem, putItem, spilled } from '../../../../ui/frame/state/storage-spill.js'
import { fakeStorage } from '../../lib/fake-storage.js'

// Records every write; `fail` makes the next writes reject with that text.
function fakeHost() {
  const h = {
    calls: [],
    fail: null,
    async put(entries) {
      if (h.fail) throw h.fail
      h.calls.push(['put', entries.map(e => ({ ...e }))])
    },
    async replaceNs(ns, pairs) {
      if (h.fail) throw h.fail
      h.calls.push(['replaceNs', ns, pairs])
    },
  }
  return h
}

const settle = () => new Promise(resolve => setImmediate(resolve))

async function putRecords(idb, def, records) {
  const db = await new Promise((resolve, reject) => {
    const req = idb.open(def.db, 1)
    req.onupgradeneeded = () => {
      const store = def.keyPath
        ? req.result.createObjectStore(def.store, { keyPath: def.keyPath })
        : req.result.createObjectStore(def.store)
      if (def.index) store.createIndex(def.index.name, def.index.keyPath)
    }
    req.onsuccess = () => resolve(req.result)
    req.onerror = () => reject(req.error)
  })
  await new Promise((resolve, reject) => {
    const tx = db.transaction(def.store, 'readwrite')
    for (const [key, value] of records)
      def.keyPath ? tx.objectStore(def.store).put(value) : tx.objectStore(def.store).put(value, key)
    tx.oncomplete = resolve
    tx.onerror = () => reject(tx.error)
  })
  db.close()
}

async function readStore(idb, def) {
  const db = await new Promise(resolve => (idb.open(def.db, 1).onsuccess = e => resolve(e.target.result)))
  const store = db.transaction(def.store).objectStore(def.store)
  const get = req => new Promise(resolve => (req.onsuccess = () => resolve(req.result)))
  const out = { keys: await get(store.getAllKeys()), values: await get(store.getAll()) }
  db.close()
  return out
}

const [VER, FOTO] = IDB

describe('Syncer', () => {
  let host, ls, states, s
  beforeEach(() => {
    mock.timers.enable({ apis: ['setTimeout'] })
    host = fakeHost()
    ls = fakeStorage()
    states = []
    s = new Syncer(host, { ls, idb: new IDBFactory(), onState: st => states.push(st) })
    s.start()
  })
  afterEach(() => mock.timers.reset())

  test('a burst of changes is one put, 400 ms after the last change', async () => {
    for (let i = 0; i < 10; i++) {
      s.lsChanged('rab-jt-p-1', `{"n":${i}}`)
      mock.timers.tick(30)
    }
    // the last change came 30 ms ago
    mock.timers.tick(369)
    await settle()
    assert.equal(host.calls.length, 0)
    mock.timers.tick(1)
    await settle()
    assert.deepEqual(host.calls, [['put', [{ ns: 'legacy.ls', key: 'rab-jt-p-1', value: '{"n":9}' }]]])
    assert.equal(states.at(-1), 'ok')
    assert.ok(s.lastOk > 0)
  })

  // The estimator debounces its working state itself; a second wait here
  // would put the change almost a second away from the file.
  test('the autosave key is written on the next turn and takes the queue along', async () => {
    s.queue('kon', 'd', 'k1')
    mock.timers.tick(100)
    s.lsChanged('rab-jt-v1', 'a')
    s.lsChanged('rab-jt-plist', 'l') // same turn: joins the write, does not postpone it
    assert.equal(host.calls.length, 0)
    mock.timers.tick(0)
    await settle()
    assert.deepEqual(host.calls, [
      [
        'put',
        [
          { ns: 'kon', key: 'd', value: 'k1' },
          { ns: 'legacy.ls', key: 'rab-jt-v1', value: 'a' },
          { ns: 'legacy.ls', key: 'rab-jt-plist', value: 'l' },
        ],
      ],
    ])
    // afterwards an ordinary change waits its 400 ms again
    s.queue('kon', 'd', 'k2')
    mock.timers.tick(399)
    await settle()
    assert.equal(host.calls.length, 1)
    mock.timers.tick(1)
    await settle()
    assert.equal(host.calls.length, 2)
  })

  test('keys outside the project pattern never reach the file', async () => {
    for (const key of ['taksora-desktop-prefs', 'taksora-log', 'rab-jt-v2', 'xrab-jt-v1', 'rab-jt-p-'])
      s.lsChanged(key, 'x')
    s.idbChanged('lain', 'v', 'a', {})
    s.idbChanged('taksora-jt-ver', 'f', 'a', {})
    s.idbChanged('taksora-jt-foto', 'f', undefined, {})
    assert.equal(s.pending, false)
    s.lsChanged('rab-jt-p-7', 'p')
    s.lsChanged('rab-jt-plist', null)
    await s.flush()
    assert.deepEqual(host.calls, [
      [
        'put',
        [
          { ns: 'legacy.ls', key: 'rab-jt-p-7', value: 'p' },
          { ns: 'legacy.ls', key: 'rab-jt-plist', value: null },
        ],
      ],
    ])
  })

  test('a cleared local storage is one replaceNs with its project items', async () => {
    ls.setItem('rab-jt-v1', 'baru')
    ls.setItem('taksora-log', '[]')
    s.lsCleared()
    s.lsChanged('rab-jt-v1', 'baru')
    s.queue('kon', 'd', '{}')
    mock.timers.tick(400)
    await settle()
    assert.deepEqual(host.calls, [
      ['replaceNs', 'legacy.ls', [['rab-jt-v1', 'baru']]],
      ['put', [{ ns: 'kon', key: 'd', value: '{}' }]],
    ])
  })

  test('a cleared store then two puts: one replaceNs with the store, no rows for it', async () => {
    await putRecords(s.idb, FOTO, [
      ['f2', 'data:b'],
      ['f1', 'data:a'],
    ])
    s.idbCleared('taksora-jt-foto', 'f')
    s.idbChanged('taksora-jt-foto', 'f', 'f1', 'data:a')
    s.idbChanged('taksora-jt-foto', 'f', 'f2', 'data:b')
    await s.flush()
    assert.deepEqual(host.calls, [
      [
        'replaceNs',
        'legacy.idb.foto',
        [
          ['"f1"', '"data:a"'],
          ['"f2"', '"data:b"'],
        ],
      ],
    ])
  })

  test('version records travel as JSON key and value; a delete is a null row', async () => {
    s.idbChanged('taksora-jt-ver', 'v', 7, { id: 7, pid: 'p1', t: 'v1' })
    s.idbChanged('taksora-jt-ver', 'v', 'x', null)
    await s.flush()
    assert.deepEqual(host.calls[0][1], [
      { ns: 'legacy.idb.ver', key: '7', value: '{"id":7,"pid":"p1","t":"v1"}' },
      { ns: 'legacy.idb.ver', key: '"x"', value: null },
    ])
  })

  test('a failed write keeps its rows; the next change writes the newest value', async () => {
    host.fail = 'disk penuh'
    s.lsChanged('rab-jt-v1', 'lama')
    s.queue('kon', 'd', 'k1')
    s.lsCleared()
    await assert.rejects(s.flush(), e => e === 'disk penuh')
    assert.equal(s.error, 'disk penuh')
    assert.equal(states.at(-1), 'err')
    assert.equal(s.pending, true)
    mock.timers.tick(5000)
    await settle()
    assert.equal(host.calls.length, 0, 'no retry timer of its own')

    host.fail = null
    ls.setItem('rab-jt-v1', 'baru')
    s.lsChanged('rab-jt-v1', 'baru')
    mock.timers.tick(400)
    await settle()
    assert.deepEqual(host.calls, [
      ['replaceNs', 'legacy.ls', [['rab-jt-v1', 'baru']]],
      ['put', [{ ns: 'kon', key: 'd', value: 'k1' }]],
    ])
    assert.equal(s.error, null)
    assert.equal(states.at(-1), 'ok')
  })

  test('a failed put re-queued behind a newer change keeps the newer value', async () => {
    host.fail = 'terkunci'
    s.lsChanged('rab-jt-v1', 'a')
    const first = s.flush()
    s.lsChanged('rab-jt-v1', 'b') // arrives while the write is in flight
    await assert.rejects(first)
    host.fail = null
    await s.flush()
    assert.deepEqual(host.calls, [['put', [{ ns: 'legacy.ls', key: 'rab-jt-v1', value: 'b' }]]])
  })

  test('flush with nothing pending sends nothing; writes never overlap', async () => {
    await s.flush()
    assert.equal(host.calls.length, 0)
    let inFlight = 0
    let most = 0
    host.put = async () => {
      most = Math.max(most, ++inFlight)
      await settle()
      inFlight--
    }
    s.queue('kon', 'd', '1')
    const a = s.flush()
    s.queue('kon', 'd', '2')
    const b = s.flush()
    await Promise.all([a, b])
    assert.equal(most, 1)
  })

  test('stop drops the queue; changes while stopped are ignored; start begins empty', async () => {
    s.lsChanged('rab-jt-v1', 'x')
    s.stop()
    s.lsChanged('rab-jt-v1', 'y')
    mock.timers.tick(1000)
    await settle()
    s.start()
    assert.equal(s.pending, false)
    await s.flush()
    assert.equal(host.calls.length, 0)
  })

  test('a write failing after stop does not bring the old rows back', async () => {
    let fail
    host.put = () => new Promise((_, reject) => (fail = reject))
    s.lsChanged('rab-jt-v1', 'proyek lama')
    const w = s.flush()
    await settle() // the put is now in flight
    s.stop()
    s.start()
    fail('gagal')
    await assert.rejects(w)
    assert.equal(s.pending, false)
  })
})

describe('hydrate', () => {
  const rows = [
    { ns: 'legacy.ls', key: 'rab-jt-v1', value: '{"rab":[1]}' },
    { ns: 'legacy.ls', key: 'rab-jt-p-9', value: 'bagian' },
    { ns: 'legacy.ls', key: 'taksora-desktop-prefs', value: 'bukan milik proyek' },
    { ns: 'legacy.idb.ver', key: '"v2"', value: '{"id":"v2","pid":"p","n":2}' },
    { ns: 'legacy.idb.ver', key: '"v1"', value: '{"id":"v1","pid":"p","n":1}' },
    { ns: 'legacy.idb.foto', key: '["p",3]', value: '"data:image/jpeg;base64,AA=="' },
    { ns: 'legacy.idb.foto', key: '5', value: '{"cap":"Jembatan"}' },
  ]

  test('replaces the project storage and keeps the device items', async () => {
    const idb = new IDBFactory()
    const ls = fakeStorage({
      'rab-jt-v1': 'lama',
      'rab-jt-plist': 'lama',
      'taksora-desktop-prefs': '{"zoom":1.2}',
    })
    await putRecords(idb, VER, [[null, { id: 'old', pid: 'q' }]])
    await hydrate(rows, { ls, idb })
    assert.deepEqual(Object.fromEntries(ls.map), {
      'taksora-desktop-prefs': '{"zoom":1.2}',
      'rab-jt-v1': '{"rab":[1]}',
      'rab-jt-p-9': 'bagian',
    })
    const ver = await readStore(idb, VER)
    assert.deepEqual(ver.keys, ['v1', 'v2'])
    assert.deepEqual(ver.values[0], { id: 'v1', pid: 'p', n: 1 })
    const foto = await readStore(idb, FOTO)
    assert.deepEqual(foto.keys, [5, ['p', 3]])
    assert.deepEqual(foto.values, [{ cap: 'Jembatan' }, 'data:image/jpeg;base64,AA=='])
  })

  test('no rows empties the project storage', async () => {
    const idb = new IDBFactory()
    const ls = fakeStorage({ 'rab-jt-v1': 'x', 'taksora-log': '[]' })
    await hydrate(rows, { ls, idb })
    await hydrate([], { ls, idb })
    assert.deepEqual([...ls.map.keys()], ['taksora-log'])
    assert.deepEqual((await readStore(idb, VER)).keys, [])
    assert.deepEqual((await readStore(idb, FOTO)).keys, [])
  })

  const damaged = [
    ['unreadable JSON value', { ns: 'legacy.idb.foto', key: '"f"', value: '{rusak' }],
    ['unreadable JSON key', { ns: 'legacy.idb.foto', key: 'f', value: '1' }],
    ['a key the store refuses', { ns: 'legacy.idb.foto', key: 'true', value: '1' }],
    ['a version record without its id', { ns: 'legacy.idb.ver', key: '"v9"', value: '{"pid":"p"}' }],
  ]
  for (const [name, bad] of damaged) {
    test(`a damaged row (${name}) changes nothing`, async () => {
      const idb = new IDBFactory()
      const ls = fakeStorage()
      await hydrate(rows, { ls, idb })
      const before = Object.fromEntries(ls.map)
      await assert.rejects(
        hydrate([{ ns: 'legacy.ls', key: 'rab-jt-v1', value: 'lain' }, bad], { ls, idb }),
        /Data proyek rusak/,
      )
      assert.deepEqual(Object.fromEntries(ls.map), before)
      assert.deepEqual((await readStore(idb, VER)).keys, ['v1', 'v2'])
      assert.equal((await readStore(idb, FOTO)).keys.length, 2)
    })
  }

  test('rows read back by the Syncer are the rows hydrate was given', async () => {
    const idb = new IDBFactory()
    const ls = fakeStorage()
    await hydrate(rows, { ls, idb })
    const host = fakeHost()
    const s = new Syncer(host, { ls, idb })
    s.start()
    s.lsCleared()
    s.idbCleared('taksora-jt-ver', 'v')
    s.idbCleared('taksora-jt-foto', 'f')
    await s.flush()
    const got = host.calls.flatMap(([, ns, pairs]) => pairs.map(([key, value]) => ({ ns, key, value })))
    const want = rows.filter(r => r.key !== 'taksora-desktop-prefs')
    const norm = list =>
      list
        .map(r => `${r.ns} ${r.key} ${JSON.stringify(r.ns === 'legacy.ls' ? r.value : JSON.parse(r.value))}`)
        .sort()
    assert.deepEqual(norm(got), norm(want))
  })
})

describe('hydrate beyond the storage quota', () => {
  test('a long value is held beside the storage; a short one for its key goes back into it', () => {
    const ls = fakeStorage({ 'rab-jt-v1': 'lama' })
    const long = 'x'.repeat(HELD_CHARS + 1)
    putItem(ls, 'rab-jt-v1', long)
    assert.equal(ls.getItem('rab-jt-v1'), null)
    assert.equal(getItem(ls, 'rab-jt-v1'), long)
    putItem(ls, 'rab-jt-v1', 'pendek')
    assert.equal(ls.getItem('rab-jt-v1'), 'pendek')
    assert.equal(spilled.has('rab-jt-v1'), false)
  })

  test('a project larger than the storage opens: the refused value is kept beside it', async () => {
    const idb = new IDBFactory()
    const ls = fakeStorage({ 'rab-jt-v1': 'proyek sebelumnya', 'taksora-log': '[]' })
    // The web view's quota: about five million characters per page, as measured in the window.
    const limit = 5 * 1024 * 1024
    const set = ls.setItem.bind(ls)
    ls.setItem = (k, v) => {
      let used = String(v).length
      for (const [key, val] of ls.map) if (key !== k) used += val.length
      if (used > limit)
        throw Object.assign(new Error("Failed to execute 'setItem' on 'Storage': exceeded the quota."), {
          name: 'QuotaExceededError',
        })
      set(k, v)
    }
    const big = '{"rab":[' + '{"id":"r1","a":"3.1.(1)","v":1},'.repeat(270000) + '{}]}'
    await hydrate(
      [
        { ns: 'legacy.ls', key: 'rab-jt-v1', value: big },
        { ns: 'legacy.ls', key: 'rab-jt-plist', value: '[]' },
      ],
      { ls, idb },
    )
    assert.deepEqual(Object.fromEntries(ls.map), { 'taksora-log': '[]', 'rab-jt-plist': '[]' })
    assert.equal(getItem(ls, 'rab-jt-v1'), big)
    // A resync of the storage reads it back for the file.
    const host = fakeHost()
    const s = new Syncer(host, { ls, idb, delay: 0 })
    s.start()
    s.lsCleared()
    await s.flush()
    const put = host.calls.find(c => c[0] === 'replaceNs')
    assert.deepEqual(
      put[2].map(([k, v]) => [k, v.length]),
      [
        ['rab-jt-plist', 2],
        ['rab-jt-v1', big.length],
      ],
    )
    s.stop()
    // Closing the project empties both.
    await hydrate([], { ls, idb })
    assert.equal(getItem(ls, 'rab-jt-v1'), null)
    assert.deepEqual(Object.fromEntries(ls.map), { 'taksora-log': '[]' })
  })
})
