// A map from express ids to non-negative whole numbers (ids, rows) in one typed
// array over the ids a file holds, so a million related objects cost 4 bytes
// each instead of a Map entry. An id past that range (a dangling reference)
// goes to a Map beside it.
export function idMap(maxId) {
  const more = new Map()
  if (!(maxId > 0 && maxId <= 1 << 26)) return more
  const a = new Int32Array(maxId + 1)
  const inRange = id => Number.isInteger(id) && id >= 0 && id <= maxId
  return {
    get: id => (inRange(id) && a[id] ? a[id] - 1 : more.get(id)),
    has: id => (inRange(id) && a[id] !== 0) || more.has(id),
    set(id, v) {
      if (inRange(id) && Number.isInteger(v) && v >= 0 && v < 2147483647) a[id] = v + 1
      else more.set(id, v)
      return this
    },
  }
}

// The highest express id of an opened model (0 when the engine cannot tell).
export function maxIdOf(api, mid) {
  try {
    return Number(api.GetMaxExpressID(mid)) || 0
  } catch {
    return 0
  }
}
