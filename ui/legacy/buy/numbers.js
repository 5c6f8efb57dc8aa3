// Number texts of the purchase list, id-ID style.

const cache = new Map()
function fmt(min, max) {
  const k = min + ':' + max
  if (!cache.has(k))
    cache.set(k, new Intl.NumberFormat('id-ID', { minimumFractionDigits: min, maximumFractionDigits: max }))
  return cache.get(k)
}

// At most `max` decimals; -0 prints as 0.
export const dec = (x, max) => fmt(0, max).format(x || 0)

// Exactly `n` decimals.
export const fixed = (x, n) => fmt(n, n).format(x || 0)
