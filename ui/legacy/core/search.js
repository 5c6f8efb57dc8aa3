// Ranked search over the analyses, typed the way the work is called on site.

import { S, ahspOf } from './state.js'

export const nz = t =>
  String(t ?? '')
    .toLowerCase()
    .replace(/[\s\-./]/g, '')

export const KR = { 175: 15, 250: 20, 300: 25, 350: 30, 400: 35 }
export const KMAP = { 15: '175', 20: '250', 25: '300', 30: '350', 35: '400' }

// A hit on an equivalent is as good as a hit on the word itself.
export const EQ = {
  pasangan: ['pemasangan', 'pas'],
  galian: ['penggalian', 'gali'],
  timbunan: ['urugan', 'urug', 'timbun'],
  urugan: ['timbunan'],
  bongkar: ['pembongkaran'],
  marka: ['marka'],
  rambu: ['rambu'],
  tiang: ['tiang'],
  pancang: ['pemancangan'],
  gelagar: ['girder'],
  girder: ['gelagar'],
}

// What a site word is called in the analysis names; such a hit scores 0.7.
const SYN_TABLE = [
  [['pengecoran', 'cor'], ['beton']],
  [['pembesian'], ['tulangan']],
  [['besi'], ['tulangan', 'baja']],
  [['aspal'], ['aspal', 'laston', 'ac']],
  [['hotmix'], ['laston', 'ac']],
  [['overlay'], ['laston', 'ac-wc']],
  [['wc'], ['ac-wc', 'lapis aus']],
  [['bc'], ['ac-bc', 'lapis antara']],
  [['base'], ['ac-base', 'lapis fondasi']],
  [['lpa'], ['lapis fondasi agregat kelas a']],
  [['lpb'], ['lapis fondasi agregat kelas b']],
  [['prime', 'primecoat'], ['lapis resap']],
  [['tack', 'tackcoat'], ['lapis perekat']],
  [['rigid', 'rigid pavement'], ['perkerasan beton semen']],
  [['cbr'], ['dcp']],
  [['guardrail'], ['pagar pengaman']],
  [['box'], ['gorong-gorong kotak']],
  [['culvert'], ['gorong-gorong']],
  [['udith', 'u-ditch', 'udicth'], ['saluran u']],
  [['milling'], ['cold milling']],
  [['tambal'], ['perbaikan', 'tambalan']],
  [['lubang'], ['perbaikan']],
  [['jembatan'], ['jembatan']],
  [['abutment'], ['kepala jembatan', 'abutment']],
  [['pilecap'], ['pile cap', 'balok fondasi']],
  [['spun'], ['tiang pancang beton pratekan']],
  [['borepile'], ['tiang bor']],
  [['bronjong'], ['bronjong']],
]
// Keyed by the typed words, so Maps: "constructor" is a word like any other.
export const SYN = new Map()
for (const [keys, terms] of SYN_TABLE) for (const k of keys) SYN.set(nz(k), terms.map(nz))
const EQN = new Map()
for (const k in EQ) EQN.set(nz(k), EQ[k].map(nz))
const own = (o, k) => (Object.hasOwn(o, k) ? o[k] : undefined)

const dropCm = t => t.replace(/(\d)cm/g, '$1')

// Search texts live beside the analysis for the page's life, never inside it.
const TEXTS = new WeakMap()
function texts(a) {
  let t = TEXTS.get(a)
  if (!t) {
    t = {
      hay: dropCm(nz([a.k, a.n, a.d, a.g].map(x => x ?? '').join(' '))),
      name: String(a.n ?? '').toLowerCase(),
      key: dropCm(nz(a.n)),
    }
    TEXTS.set(a, t)
  }
  return t
}

// Query → token groups {t: terms, first is the word's own key; eq: equivalence group}.
export function groups(query) {
  const out = []
  let q = String(query ?? '').toLowerCase()
  q = q.replace(/(?:f\s*['’]?\s*c\s*)?(\d+)\s*mpa/g, (_, n) => {
    out.push({ t: own(KMAP, n) ? [n + 'mpa', 'k' + KMAP[n]] : [n + 'mpa'], eq: false })
    return ' '
  })
  q = q.replace(/\bk[\s-]*(\d{3})(?!\d)/g, (_, d) => {
    out.push({ t: own(KR, d) ? ['k' + d, KR[d] + 'mpa'] : ['k' + d], eq: false })
    return ' '
  })
  q = q.replace(/(\d)\s*:\s*(\d)/g, '$1sp:$2pp')
  for (const w of q.split(/\s+/)) {
    const key = nz(w)
    if (!key) continue
    const t = [...new Set([key, ...(SYN.get(key) || []), ...(EQN.get(key) || [])])]
    out.push({ t, eq: EQN.has(key) })
  }
  return out
}

export let lastFull = 0

const DEMOTED = /^(pembongkaran|perbaikan|perawatan)/

// Scored hits in result order: {a, n groups counted, sc score}.
export function rank(query, sec) {
  const pool = (S.ahsp || []).filter(a => !sec || a.d === sec)
  const gs = groups(query)
  const full = gs.length
  if (!full) {
    lastFull = pool.length
    return pool.map(a => ({ a, n: 0, sc: 0 }))
  }
  const ql = String(query).toLowerCase()
  const demote = !/bongkar|perbaik|rawat/.test(ql)
  const whole = ql.trim().replace(/\s+/g, ' ')
  const hits = []
  for (const a of pool) {
    const t = texts(a)
    let n = 0,
      sc = 0
    for (const g of gs) {
      if (t.hay.includes(g.t[0])) {
        n++
        sc += 1
      } else if (g.t.some((x, i) => i > 0 && t.hay.includes(x))) {
        n++
        sc += g.eq ? 1 : 0.7
      }
    }
    if (!n) continue
    if (demote && DEMOTED.test(t.name)) sc -= 0.6
    if (whole.length > 3 && t.name.includes(whole)) sc += 0.5
    for (const g of gs) if (g.t.some(x => t.key.includes(x))) sc += 0.2
    hits.push({ a, n, sc, len: t.name.length })
  }
  hits.sort((x, y) => y.n - x.n || y.sc - x.sc || x.len - y.len)
  const res = hits.filter(h => h.n === full)
  lastFull = res.length
  if (full > 1 && res.length < 30) {
    const min = Math.max(1, Math.ceil(full / 2))
    for (const h of hits) if (h.n < full && h.n >= min) res.push(h)
  }
  return res
}

export const search = (query, sec) => rank(query, sec).map(h => h.a)

export const divs = () => [...new Set((S.ahsp || []).map(a => a.d).filter(Boolean))].sort()

export function nextCode(prefix, list) {
  const used = new Set(list.map(x => (typeof x === 'string' ? x : x.k)))
  let n = 1
  while (used.has(prefix + String(n).padStart(3, '0'))) n++
  return prefix + String(n).padStart(3, '0')
}

// The picker's list for an empty query: recent codes still known, newest first.
export const recentList = () => (S.recent || []).map(ahspOf).filter(Boolean)

export function recentPush(code) {
  S.recent = [code, ...(S.recent || []).filter(k => k !== code)].slice(0, 8)
}
