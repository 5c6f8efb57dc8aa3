// Room beyond the web view's storage for the open project's keys. The project file holds
// every key anyway and fills the storage at each open, so a value the storage refuses (it
// keeps about five million characters per page; a bill of a hundred thousand rows is more)
// is kept here, in the frame, for the page's life instead. So is a long one, which the
// storage would keep three times over: in the page, in its storage process and on disk
// (7 MiB of the web view's memory on a 5.000-row bill). DOM-free.

export const spilled = new Map()

// The estimator's keys that belong to the open project (and so to its file).
export const LS_PROJECT = /^rab-jt-(v1|plist|p-.+)$/

// A value longer than this is the frame's: the working state of a bill of some hundreds of rows.
export const HELD_CHARS = 1 << 18

export const isQuota = e =>
  !!e && (e.name === 'QuotaExceededError' || e.code === 22 || /quota/i.test(e.message || ''))

function hold(ls, key, value) {
  ls.removeItem(key)
  spilled.set(key, value)
}

// Writes a value into the storage, or here when it is long or the storage has no room for it.
export function putItem(ls, key, value) {
  if (value.length > HELD_CHARS) return hold(ls, key, value)
  try {
    ls.setItem(key, value)
    spilled.delete(key)
  } catch (e) {
    if (!isQuota(e)) throw e
    hold(ls, key, value)
  }
}

export const getItem = (ls, key) => (spilled.has(key) ? spilled.get(key) : ls.getItem(key))
