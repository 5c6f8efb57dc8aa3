// The frame's sync against the real loopback host: a burst of storage changes
// reaches the project file as one batch, and hydrate restores it exactly.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { WAIT_MS, openFrame, withHostAndBrowser } from './lib/harness.js'
import { sql as rows } from './lib/sqlite.js'
import { estimatorReady } from './lib/workspace.js'
import { HELD_CHARS } from '../../ui/frame/state/storage-spill.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

// The page once its own start-up scan has answered: the scan deletes an unsaved project
// that holds nothing and is not open, as the test's own project is for a moment.
async function frame() {
  const page = await openFrame(browser, host)
  await page.waitForFunction(() => window.__shell?.state.startup)
  return page
}

// Local-storage project items and both IndexedDB stores, as the page sees them.
const SNAPSHOT = async () => {
  const { IDB } = await import('/frame/state/sync.js')
  const { LS_PROJECT } = await import('/frame/state/storage-spill.js')
  const ls = {}
  for (let i = 0; i < localStorage.length; i++) {
    const k = localStorage.key(i)
    if (LS_PROJECT.test(k)) ls[k] = localStorage.getItem(k)
  }
  const stores = {}
  for (const def of IDB) {
    const db = await new Promise((res, rej) => {
      const r = indexedDB.open(def.db, 1)
      r.onsuccess = () => res(r.result)
      r.onerror = () => rej(r.error)
    })
    const st = db.transaction(def.store).objectStore(def.store)
    const get = r => new Promise(res => (r.onsuccess = () => res(r.result)))
    stores[def.db] = { keys: await get(st.getAllKeys()), values: await get(st.getAll()) }
    db.close()
  }
  return { ls, stores }
}

test('a burst of changes is one committed batch; hydrate restores it in a fresh page', async () => {
  const page = await frame()
  const { path, puts } = await page.evaluate(async limit => {
    const { host } = await import('/frame/host/host.js')
    const { hydrate } = await import('/frame/state/sync.js')
    const { syncer } = window.__shell
    let puts = 0
    const put = host.put
    host.put = entries => (puts++, put(entries))

    const info = await host.newProject()
    await hydrate([]) // creates both databases with the estimator's schema
    syncer.start()

    // The stores are written first and the syncer hears of every change at once
    // afterwards, so the burst stays one burst however slowly IndexedDB answers.
    const heard = []
    const idbPut = (dbName, store, value, key) =>
      new Promise((res, rej) => {
        const r = indexedDB.open(dbName, 1)
        r.onsuccess = () => {
          const tx = r.result.transaction(store, 'readwrite')
          const req =
            key === undefined ? tx.objectStore(store).put(value) : tx.objectStore(store).put(value, key)
          req.onsuccess = () => heard.push(() => syncer.idbChanged(dbName, store, req.result, value))
          tx.oncomplete = () => (r.result.close(), res())
          tx.onerror = () => rej(tx.error)
        }
      })
    const setLs = (k, v) => {
      localStorage.setItem(k, v)
      heard.push(() => syncer.lsChanged(k, v))
    }

    setLs('rab-jt-plist', '[{"id":"p1","n":"Ruas A"}]')
    setLs('rab-jt-p-p1', 'bagian ' + '#%'.repeat(3))
    setLs('taksora-desktop-prefs', '{"zoom":1.3}') // device-owned
    for (let i = 1; i <= 3; i++)
      await idbPut('taksora-jt-ver', 'v', { id: 'v' + i, pid: 'p1', t: 1700000000000 + i, d: { n: i } })
    await idbPut('taksora-jt-foto', 'f', 'data:image/png;base64,iVBORw0KGgo=', ['p1', 2])
    await idbPut('taksora-jt-foto', 'f', { cap: 'Pilar', w: 640 }, 7)
    // The working state comes last: it is written on the next turn and takes
    // everything queued before it along.
    for (let i = 1; i <= 25; i++) setLs('rab-jt-v1', JSON.stringify({ rev: i, teks: 'Jembatan "Kali" é' }))
    const since = syncer.lastOk
    for (const hear of heard) hear()
    for (const end = Date.now() + limit; syncer.lastOk === since || syncer.pending;) {
      if (syncer.error || Date.now() > end) throw new Error('the burst was not written: ' + syncer.error)
      await new Promise(r => setTimeout(r, 50))
    }
    return { path: info.path, puts }
  }, WAIT_MS)
  const snap = await page.evaluate(SNAPSHOT)
  assert.deepEqual(Object.keys(snap.ls).sort(), ['rab-jt-p-p1', 'rab-jt-plist', 'rab-jt-v1'])
  assert.deepEqual(snap.stores['taksora-jt-ver'].keys, ['v1', 'v2', 'v3'])
  assert.deepEqual(snap.stores['taksora-jt-foto'].keys, [7, ['p1', 2]])

  assert.equal(puts, 1, 'one project_put for the whole burst')
  const kv = rows(path, 'SELECT ns, key, value, updated FROM kv ORDER BY ns, key')
  assert.deepEqual(
    kv.map(r => [r.ns, r.key]),
    [
      ['legacy.idb.foto', '7'],
      ['legacy.idb.foto', '["p1",2]'],
      ['legacy.idb.ver', '"v1"'],
      ['legacy.idb.ver', '"v2"'],
      ['legacy.idb.ver', '"v3"'],
      ['legacy.ls', 'rab-jt-p-p1'],
      ['legacy.ls', 'rab-jt-plist'],
      ['legacy.ls', 'rab-jt-v1'],
    ],
  )
  assert.equal(new Set(kv.map(r => r.updated)).size, 1, 'one transaction, one time stamp')
  assert.deepEqual(JSON.parse(kv.find(r => r.key === 'rab-jt-v1').value), {
    rev: 25,
    teks: 'Jembatan "Kali" é',
  })
  assert.deepEqual(JSON.parse(kv.find(r => r.key === '"v2"').value), {
    id: 'v2',
    pid: 'p1',
    t: 1700000000002,
    d: { n: 2 },
  })

  // A fresh page with empty storage opens the file and hydrates it.
  await page.evaluate(async () => (await import('/frame/host/host.js')).host.close(false))
  await page.context().close()
  const fresh = await frame()
  const device = await fresh.evaluate(async p => {
    const { host } = await import('/frame/host/host.js')
    const { hydrate } = await import('/frame/state/sync.js')
    localStorage.setItem('taksora-log', '[]')
    await host.openProject(p)
    await hydrate(await host.entries('legacy'))
    return localStorage.getItem('taksora-log')
  }, path)
  assert.deepEqual(await fresh.evaluate(SNAPSHOT), snap)
  assert.equal(device, '[]', 'device items survive hydrate')
  assert.deepEqual(fresh.errors, [])
  await fresh.context().close()
})

test('a failed write keeps the rows and the next change writes the newest value', async () => {
  const page = await frame()
  const { path, error } = await page.evaluate(async () => {
    const { host } = await import('/frame/host/host.js')
    const { syncer } = window.__shell
    const info = await host.newProject()
    syncer.start()
    await host.close(false) // every write now fails in the host
    syncer.lsChanged('rab-jt-v1', 'lama')
    const error = await syncer.flush().then(
      () => null,
      e => String(e),
    )
    await host.openProject(info.path)
    syncer.lsChanged('rab-jt-v1', 'baru')
    await syncer.flush()
    return { path: info.path, error, state: window.__shell.state.sync }
  })
  assert.equal(error, 'Belum ada file proyek yang dibuka.')
  assert.deepEqual(rows(path, "SELECT value FROM kv WHERE ns = 'legacy.ls'"), [{ value: 'baru' }])
  await page.context().close()
})

test('a long working state is held by the frame, not the web storage, and reaches the file', async () => {
  const page = await frame()
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  const r = await page.evaluate(async () => {
    const w = window.__shell.state.legacy
    const T = w.TKS
    const code = T.ahspFind('galian biasa')[0].k
    const items = Array.from({ length: 3000 }, (_, i) => ({
      ifk: 'uji::' + i,
      a: code,
      v: 1 + (i % 7),
      u: 'Galian ruas ' + i,
      bag: 'Divisi 3 – Pekerjaan Tanah',
    }))
    await T.addRab(items)
    T.flush()
    while (window.__shell.syncer.pending || window.__shell.state.sync === 'busy')
      await new Promise(r => setTimeout(r, 50))
    await window.__shell.flushAll()
    const keys = Array.from({ length: w.localStorage.length }, (_, i) => w.localStorage.key(i))
    return {
      chars: w.localStorage.getItem('rab-jt-v1').length,
      keys: keys.filter(k => k.startsWith('rab-jt-')),
      path: window.__shell.state.info.path,
    }
  })
  assert.ok(r.chars > HELD_CHARS, 'the state is long: ' + r.chars)
  assert.ok(!r.keys.includes('rab-jt-v1'), 'the web storage does not keep it: ' + r.keys)
  const [row] = rows(r.path, "SELECT value FROM kv WHERE ns = 'legacy.ls' AND key = 'rab-jt-v1'")
  assert.equal(row.value.length, r.chars)
  assert.equal(JSON.parse(row.value).rab.length, 3000)
  await page.context().close()
})
