// Room beyond the web view's storage for the open project's keys. The web view keeps
// about five million characters per page; a bill of a hundred thousand rows is more. The
// project file holds every key anyway and fills the storage at each open, so a value the
// storage refuses is kept here, in the frame, for the page's life instead. DOM-free.

export const spilled = new Map()

export const isQuota = e =>
  !!e && (e.name === 'QuotaExceededError' || e.code === 22 || /quota/i.test(e.message || ''))

// Writes a value into the storage, or here when the storage has no room for it.
export function putItem(ls, key, value) {
  try {
    ls.setItem(key, value)
    spilled.delete(key)
  } catch (e) {
    if (!isQuota(e)) throw e
    ls.removeItem(key)
    spilled.set(key, value)
  }
}

export const getItem = (ls, key) => (spilled.has(key) ? spilled.get(key) : ls.getItem(key))
