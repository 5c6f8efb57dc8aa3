// The field-report photo store: IndexedDB "taksora-jt-foto", store "f", photo id → JPEG
// data URL. The project-data sync mirrors exactly this name, version and key form.

const DB_NAME = 'taksora-jt-foto'
const STORE = 'f'

let opening = null

function open(idb) {
  if (!opening) {
    opening = new Promise((resolve, reject) => {
      const req = idb.open(DB_NAME, 1)
      req.onupgradeneeded = () => {
        if (!req.result.objectStoreNames.contains(STORE)) req.result.createObjectStore(STORE)
      }
      req.onsuccess = () => resolve(req.result)
      req.onerror = () => reject(req.error)
    })
    opening.catch(() => {
      opening = null
    })
  }
  return opening
}

async function request(idb, mode, make) {
  const db = await open(idb)
  return new Promise((resolve, reject) => {
    const req = make(db.transaction(STORE, mode).objectStore(STORE))
    req.onsuccess = () => resolve(req.result)
    req.onerror = () => reject(req.error)
  })
}

// Every request resolves: get → the data URL or null, put and del → true when the store
// answered, null on any failure. Callers check.
export function photoStore(idb = globalThis.indexedDB) {
  const done = () => true
  const none = () => null
  return {
    get: id => request(idb, 'readonly', s => s.get(id)).then(u => (typeof u === 'string' ? u : null), none),
    put: (id, url) => request(idb, 'readwrite', s => s.put(url, id)).then(done, none),
    del: id => request(idb, 'readwrite', s => s.delete(id)).then(done, none),
  }
}
