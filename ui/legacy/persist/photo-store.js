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

export function photoStore(idb = globalThis.indexedDB) {
  return {
    get: id =>
      request(idb, 'readonly', s => s.get(id)).then(
        u => (typeof u === 'string' ? u : null),
        () => null,
      ),
    put: (id, url) => request(idb, 'readwrite', s => s.put(url, id)),
  }
}
