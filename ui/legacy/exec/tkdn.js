// Local content (TKDN) of the estimate by cost component. Pure: the needs, lookups and
// settings are passed in.

import { num } from '../../shared/format.js'

const LOCAL = [
  'pasir',
  'batu',
  'kerikil',
  'split',
  'sirtu',
  'tanah',
  'air',
  'kayu',
  'bambu',
  'dolken',
  'kaso',
  'papan',
  'balok kayu',
  'tanah urug',
  'koral',
  'agregat',
  'aggregat',
  'agr',
  'abu batu',
  'timbunan',
  'borrow',
  'bahan timbunan',
  'rumput',
  'pohon',
  'tanaman',
]
// A listed word preceded by the start or a blank, followed by a blank, the end or a comma.
const LOCAL_RE = new RegExp('(?:^|\\s)(?:' + LOCAL.join('|') + ')(?=\\s|$|,)')

// Labour 100, local natural materials 100, anything else null (to be entered).
export function tkdDef(type, name) {
  if (type === 'A') return 100
  if (type === 'B' && LOCAL_RE.test(' ' + String(name ?? '').toLowerCase() + ' ')) return 100
  return null
}

export function tkdOf(code, type, name, set) {
  const mine = set.tkd && Object.hasOwn(set.tkd, code) ? set.tkd[code] : undefined
  return mine != null && mine !== '' ? num(mine) : tkdDef(type, name)
}

const ORDER = { A: 0, B: 1, C: 2 }

// need {code: quantity}; item(code) → basic-price row {n, s, h}; typ(code) → type.
export function tkdnCalc(need, item, typ, set) {
  const L = []
  for (const k of Object.keys(need || {})) {
    const h = item(k)
    const q = num(need[k])
    const b = q * num(h?.h)
    if (!(b > 0)) continue
    const t = typ(k)
    L.push({ k, h, t, q, b, p: tkdOf(k, t, h?.n, set) })
  }
  L.sort((x, y) => ORDER[x.t] - ORDER[y.t] || y.b - x.b)
  const g = { A: { b: 0, d: 0 }, B: { b: 0, d: 0 }, C: { b: 0, d: 0 } }
  for (const l of L) {
    g[l.t].b += l.b
    g[l.t].d += (l.b * (l.p || 0)) / 100
  }
  const direct = g.A.b + g.B.b + g.C.b
  const oh = set.oh == null ? 10 : num(set.oh)
  const bk = (direct * oh) / 100
  const inc = !!num(set.tkdo)
  const tot = direct + (inc ? bk : 0)
  const dn = g.A.d + g.B.d + g.C.d + (inc ? bk : 0)
  const share = (d, b) => (b > 0 ? (d / b) * 100 : 0)
  return {
    L,
    g,
    bk,
    inc,
    tot,
    dn,
    v: share(dn, tot),
    brg: share(g.B.d, g.B.b),
    jas: share(g.A.d + g.C.d, g.A.b + g.C.b),
    miss: L.filter(l => l.p == null).length,
  }
}
