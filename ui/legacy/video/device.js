// What this device remembers about the tutorials (local storage, never the project file):
// watched chapters, the hidden hints and the last remote list. Storage failures are ignored.

export const VT_KEYS = { seen: 'jt-vt-seen', hide: 'jt-vt-hide', feed: 'jt-vt-feed' }

const read = (ls, key) => {
  try {
    return ls.getItem(key)
  } catch {
    return null
  }
}
const write = (ls, key, value) => {
  try {
    if (value == null) ls.removeItem(key)
    else ls.setItem(key, value)
  } catch {
    /* device setting only */
  }
}
const json = text => {
  try {
    return JSON.parse(text)
  } catch {
    return null
  }
}

export function vtSeen(ls) {
  const list = json(read(ls, VT_KEYS.seen))
  return new Set(Array.isArray(list) ? list.map(String) : [])
}

export function vtMarkSeen(ls, id) {
  const seen = vtSeen(ls)
  if (seen.has(String(id))) return
  seen.add(String(id))
  write(ls, VT_KEYS.seen, JSON.stringify([...seen]))
}

export const vtClearSeen = ls => write(ls, VT_KEYS.seen, null)
export const vtHidden = ls => read(ls, VT_KEYS.hide) === '1'
export const vtSetHidden = (ls, on) => write(ls, VT_KEYS.hide, on ? '1' : null)
export const vtCached = ls => json(read(ls, VT_KEYS.feed))
export const vtStoreFeed = (ls, list) => write(ls, VT_KEYS.feed, JSON.stringify(list))
