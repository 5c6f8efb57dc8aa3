// Lookups keyed by user or file text (codes, names, units): only an object's own members
// count, so "constructor" or "__proto__" is a key like any other.
export const ownOf = (o, k) => (o != null && typeof o === 'object' && Object.hasOwn(o, k) ? o[k] : undefined)

// Stores a member under any key, "__proto__" included (a plain assignment would replace
// the object's prototype instead).
export function ownSet(o, k, v) {
  Object.defineProperty(o, k, { value: v, writable: true, enumerable: true, configurable: true })
  return v
}
