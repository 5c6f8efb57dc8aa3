// The one equality of the checks: within half a rupiah (or a given tolerance), or a
// relative hair of the comparison for amounts too large for whole rupiah to be exact.

export const near = (a, b, t) => Math.abs(a - b) <= Math.max(t || 0, 0.5, Math.abs(b) * 1e-9)

// Length dimensions of a unit text: m3 3, m2 2, m' m m1 1, anything else 0.
const DIMS = { m3: 3, m2: 2, "m'": 1, m: 1, m1: 1 }

export function dimOf(unit) {
  const u = String(unit ?? '')
    .toLowerCase()
    .replace(/\s+/g, '')
    .replace(/³/g, '3')
    .replace(/²/g, '2')
    .replace(/[’‘`]/g, "'")
  return (Object.hasOwn(DIMS, u) && DIMS[u]) || 0
}
