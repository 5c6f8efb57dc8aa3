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

// The highest express id of an opened model, as the size of the arrays above: 0
// (a Map instead) when the engine cannot tell, or when the ids are so sparse that
// an array over them would hold mostly nothing (a file of a few lines numbered up
// to #999999 would cost megabytes per map).
export function maxIdOf(api, mid) {
  let max = 0
  let lines = 0
  try {
    max = Number(api.GetMaxExpressID(mid)) || 0
    const all = api.GetAllLines(mid)
    lines = all.size()
    all.delete?.()
  } catch {
    return 0
  }
  return max <= 4 * lines + 4096 ? max : 0
}
