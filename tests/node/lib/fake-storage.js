// A Map-backed stand-in for window.localStorage.
export function fakeStorage(items = {}) {
  const map = new Map(Object.entries(items))
  return {
    map,
    get length() {
      return map.size
    },
    key: i => [...map.keys()][i] ?? null,
    getItem: k => (map.has(k) ? map.get(k) : null),
    setItem: (k, v) => void map.set(String(k), String(v)),
    removeItem: k => void map.delete(k),
    clear: () => map.clear(),
  }
}
