// Elements by id, as a Map of them would answer, in two typed arrays of the
// ids in order instead of a million map entries. Ids that are not 32-bit
// integers, and those set afterwards, go to a small Map beside them. As with
// a Map filled in order, the last element of an id wins.
// -0 is 0 here, as for a Map
const isInt32 = v => typeof v === 'number' && (v | 0) === v

export function elementIndex(all) {
  const n = all.length
  const ids = new Int32Array(n)
  let m = 0
  const other = new Map()
  let sorted = true
  for (let i = 0; i < n; i++) {
    const id = all[i].id
    if (!isInt32(id)) {
      other.set(id, all[i])
      continue
    }
    if (m && ids[m - 1] >= id) sorted = false
    ids[m++] = id
  }
  // positions in `all` of the integer ids, ordered by id, then by position
  let at = null
  let keys = ids.subarray(0, m)
  if (m < n || !sorted) {
    const pos = new Int32Array(m)
    for (let i = 0, j = 0; i < n; i++) if (isInt32(all[i].id)) pos[j++] = i
    at = pos
    if (!sorted) {
      const order = new Int32Array(m).map((_, j) => j).sort((a, b) => ids[a] - ids[b] || a - b)
      at = Int32Array.from(order, j => pos[j])
      keys = Int32Array.from(order, j => ids[j])
    }
  }
  // the last position holding `id`, or -1
  const find = id => {
    let lo = 0
    let hi = keys.length
    while (lo < hi) {
      const mid = (lo + hi) >>> 1
      if (keys[mid] <= id) lo = mid + 1
      else hi = mid
    }
    return lo > 0 && keys[lo - 1] === id ? lo - 1 : -1
  }
  const added = new Map()
  let size = other.size
  for (let k = 0; k < keys.length; k++) if (k + 1 === keys.length || keys[k + 1] !== keys[k]) size++
  return {
    get(id) {
      if (added.has(id)) return added.get(id)
      if (!isInt32(id)) return other.get(id)
      const k = find(id)
      return k < 0 ? undefined : all[at ? at[k] : k]
    },
    has(id) {
      return added.has(id) || (isInt32(id) ? find(id) >= 0 : other.has(id))
    },
    set(id, el) {
      if (!this.has(id)) size++
      added.set(id, el)
      return this
    },
    get size() {
      return size
    },
  }
}
