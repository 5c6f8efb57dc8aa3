// Joins the estimator's web storage to the open project file: `hydrate` fills
// the storage from the file's rows, `Syncer` writes later changes back in
// batches. No DOM; the host and the storages are passed in.

import { cutText } from '../../shared/text.js'
import { LS_PROJECT, getItem, putItem, spilled } from './storage-spill.js'

export const NS_LS = 'legacy.ls'
export const NS_VER = 'legacy.idb.ver'
export const NS_FOTO = 'legacy.idb.foto'
// The estimator's working state, written by its own debounced autosave: the
// sync adds no wait of its own to it.
export const LS_AUTOSAVE = 'rab-jt-v1'

// Must equal the estimator's own schema, which creates these databases too.
export const IDB = [
  { db: 'taksora-jt-ver', store: 'v', keyPath: 'id', index: { name: 'pid', keyPath: 'pid' }, ns: NS_VER },
  { db: 'taksora-jt-foto', store: 'f', keyPath: null, index: null, ns: NS_FOTO },
]

const SEP = '\u0000'
const idbDef = (db, store) => IDB.find(s => s.db === db && s.store === store)

const pageStorage = () => {
  try {
    return globalThis.localStorage
  } catch {
    return undefined
  }
}

function lsKeys(ls) {
  const keys = []
  for (let i = 0; i < ls.length; i++) {
    const k = ls.key(i)
    if (k != null && LS_PROJECT.test(k)) keys.push(k)
  }
  for (const k of spilled.keys()) if (!keys.includes(k)) keys.push(k)
  return keys
}

const request = req =>
  new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result)
    req.onerror = () => reject(req.error)
  })

function openIdb(factory, def) {
  return new Promise((resolve, reject) => {
    const req = factory.open(def.db, 1)
    req.onupgradeneeded = () => {
      const db = req.result
      if (db.objectStoreNames.contains(def.store)) return
      const store = def.keyPath
        ? db.createObjectStore(def.store, { keyPath: def.keyPath })
        : db.createObjectStore(def.store)
      if (def.index) store.createIndex(def.index.name, def.index.keyPath)
    }
    req.onsuccess = () => resolve(req.result)
    req.onerror = () => reject(req.error)
  })
}

const done = tx =>
  new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve()
    tx.onerror = () => reject(tx.error)
    tx.onabort = () => reject(tx.error || new Error('transaksi dibatalkan'))
  })

async function withDb(factory, def, work) {
  const db = await openIdb(factory, def)
  try {
    return await work(db)
  } finally {
    db.close()
  }
}

async function readStore(factory, def) {
  return withDb(factory, def, async db => {
    const store = db.transaction(def.store, 'readonly').objectStore(def.store)
    const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())])
    return keys.map((k, i) => [JSON.stringify(k), JSON.stringify(values[i])])
  })
}

function parseRow(factory, def, e) {
  try {
    const row = { key: JSON.parse(e.key), value: JSON.parse(e.value) }
    // the store would refuse a record without a usable key; cmp throws on one
    const key = def.keyPath ? row.value?.[def.keyPath] : row.key
    factory.cmp(key, key)
    return row
  } catch {
    throw new Error(`Data proyek rusak: baris ${e.ns} dengan kunci ${cutText(e.key, 80)} tidak terbaca.`)
  }
}

// Replaces the project part of the web storage by the given rows. Every row is
// read before anything is cleared, so a damaged file leaves the storage as it
// was instead of half filled.
export async function hydrate(entries = [], { ls = pageStorage(), idb = globalThis.indexedDB } = {}) {
  const rows = Array.isArray(entries) ? entries : []
  const items = rows.filter(e => e.ns === NS_LS && LS_PROJECT.test(e.key) && e.value != null)
  const records = IDB.map(def =>
    rows.filter(e => e.ns === def.ns && e.value != null).map(e => parseRow(idb, def, e)),
  )

  const clear = () => {
    for (const k of lsKeys(ls)) ls.removeItem(k)
    spilled.clear()
  }
  const before = lsKeys(ls).map(k => [k, getItem(ls, k)])
  try {
    clear()
    for (const e of items) putItem(ls, e.key, String(e.value))
  } catch (err) {
    // What the storage held before comes back; the file itself was only read.
    clear()
    for (const [k, v] of before)
      try {
        putItem(ls, k, v)
      } catch {}
    throw err
  }

  for (const [i, def] of IDB.entries()) {
    await withDb(idb, def, db => {
      const tx = db.transaction(def.store, 'readwrite')
      const finished = done(tx)
      const store = tx.objectStore(def.store)
      try {
        store.clear()
        for (const r of records[i]) {
          if (def.keyPath) store.put(r.value)
          else store.put(r.value, r.key)
        }
      } catch (err) {
        // a refused put must not let the clear commit on its own
        tx.abort()
        finished.catch(() => {})
        throw err
      }
      return finished
    })
  }
}

export class Syncer {
  constructor(
    host,
    { delay = 400, onState = () => {}, ls = pageStorage(), idb = globalThis.indexedDB } = {},
  ) {
    this.host = host
    this.delay = delay
    this.onState = onState
    this.ls = ls
    this.idb = idb
    this.q = new Map()
    this.resync = new Set()
    this.timer = null
    this.urgent = false
    this.chain = Promise.resolve()
    this.enabled = false
    this.lastOk = 0
    this.error = null
    // Bumped by stop(): a write that fails after the project changed must not
    // put the old project's rows back.
    this.epoch = 0
  }

  get pending() {
    return this.q.size > 0 || this.resync.size > 0
  }

  start() {
    this.enabled = true
  }

  stop() {
    this.enabled = false
    this.epoch++
    this.#cancel()
    this.q = new Map()
    this.resync = new Set()
  }

  queue(ns, key, value) {
    this.#add({ ns: String(ns), key: String(key), value: value == null ? null : String(value) })
  }

  lsChanged(key, value) {
    const k = String(key)
    if (!LS_PROJECT.test(k)) return
    this.#add({ ns: NS_LS, key: k, value: value == null ? null : String(value) }, k === LS_AUTOSAVE)
  }

  lsCleared() {
    this.#mark(NS_LS)
  }

  idbChanged(db, store, key, value) {
    const def = idbDef(db, store)
    if (!def || key == null) return
    this.queue(def.ns, JSON.stringify(key), value == null ? null : JSON.stringify(value))
  }

  idbCleared(db, store) {
    const def = idbDef(db, store)
    if (def) this.#mark(def.ns)
  }

  flush() {
    this.#cancel()
    const write = this.chain.then(() => this.#write())
    this.chain = write.catch(() => {})
    return write
  }

  #add(entry, urgent = false) {
    if (!this.enabled) return
    this.q.set(entry.ns + SEP + entry.key, entry)
    this.#touch(urgent)
  }

  #mark(ns) {
    if (!this.enabled) return
    this.resync.add(ns)
    this.#touch()
  }

  // An urgent change is written on the next turn, together with whatever
  // arrives until then; the others wait for a pause of `delay`.
  #touch(urgent = false) {
    this.onState('busy')
    if (this.timer != null && this.urgent) return
    this.#cancel()
    this.urgent = urgent
    this.timer = setTimeout(
      () => {
        this.timer = null
        this.urgent = false
        this.flush().catch(() => {})
      },
      urgent ? 0 : this.delay,
    )
  }

  #cancel() {
    if (this.timer != null) clearTimeout(this.timer)
    this.timer = null
    this.urgent = false
  }

  async #readNs(ns) {
    if (ns === NS_LS) return lsKeys(this.ls).map(k => [k, getItem(this.ls, k)])
    return readStore(
      this.idb,
      IDB.find(s => s.ns === ns),
    )
  }

  async #write() {
    if (!this.enabled || !this.pending) return
    const epoch = this.epoch
    const marked = [...this.resync]
    const batch = this.q
    this.resync = new Set()
    this.q = new Map()
    try {
      for (const ns of marked) {
        await this.host.replaceNs(ns, await this.#readNs(ns))
        for (const [id, e] of batch) if (e.ns === ns) batch.delete(id)
      }
      if (batch.size) await this.host.put([...batch.values()])
    } catch (err) {
      if (epoch === this.epoch) {
        const merged = new Map()
        for (const [id, e] of batch) merged.set(id, this.q.get(id) ?? e)
        for (const [id, e] of this.q) if (!merged.has(id)) merged.set(id, e)
        this.q = merged
        for (const ns of marked) this.resync.add(ns)
      }
      this.error = err?.message ? String(err.message) : String(err)
      this.onState('err')
      throw err
    }
    this.lastOk = Date.now()
    this.error = null
    this.onState(this.pending ? 'busy' : 'ok')
  }
}
