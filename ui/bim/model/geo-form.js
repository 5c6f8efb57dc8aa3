// The form in which an element's measures are kept on the page and stored:
// the fields that are there, numbers to 1e-6.
const GEO_FIELDS = ['V', 'As', 'At', 'Ab', 'dx', 'dy', 'dz', 'Lp', 'open', 'min', 'max', 'mv']
const r6 = v => (typeof v === 'number' ? Math.round(v * 1e6) / 1e6 : v)

export function compactGeo(g) {
  if (!g) return null
  const out = {}
  for (const f of GEO_FIELDS) {
    if (g[f] === undefined) continue
    const v = g[f]
    if (Array.isArray(v)) out[f] = v.map(r6)
    else if (f === 'mv' && v && typeof v === 'object')
      out[f] = Object.fromEntries(Object.entries(v).map(([k, x]) => [k, r6(x)]))
    else out[f] = r6(v)
  }
  return out
}
