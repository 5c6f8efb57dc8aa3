// Detailed reinforcement of a concrete group: weights and a cutting list from
// each element's size.
import { section } from './quantities.js'

export const REBAR_LINEAR = [
  'Balok kepala pilar',
  'Diafragma',
  'Kolom / dinding pilar',
  'Beton struktur lain',
]
export const REBAR_MESH = [
  'Lantai jembatan',
  'Pile cap / balok fondasi',
  'Kepala jembatan (abutment)',
  'Dinding sayap',
  'Pelat injak',
  'Dinding penahan tanah beton',
  'Trotoar jembatan / kereb beton',
  'Saluran beton',
]

export const wBar = d => 0.00617 * d * d

export function rebarType(kat) {
  if (REBAR_LINEAR.includes(kat)) return 'linear'
  if (REBAR_MESH.includes(kat)) return 'mesh'
  return null
}

export const rebarCode = (kat, d) => (d <= 12 ? '7.3.(1)' : '7.3.(3b)')
export const isRebarCode = code => String(code || '').startsWith('7.3.(')

export function rebarDefault(kat, els = []) {
  const k = String(kat || '')
  if (rebarType(k) === 'linear') {
    const first = els.map(section).find(Boolean)
    return first && first.b >= 0.8
      ? { n: 24, D: 25, ds: 13, s: 150, c: 50 }
      : { n: 12, D: 22, ds: 13, s: 150, c: 50 }
  }
  if (k.startsWith('Pile cap') || k.includes('Kepala jembatan')) return { D: 25, s: 150, ly: 2, c: 75 }
  if (k.startsWith('Lantai jembatan')) return { D: 16, s: 150, ly: 2, c: 40 }
  if (k.startsWith('Dinding') || k.startsWith('Saluran')) return { D: 16, s: 200, ly: 2, c: 50 }
  return { D: 13, s: 200, ly: 2, c: 40 }
}

const POS_ORDER = new Intl.Collator('id')

export function rebarCalc(els, kat, user = {}) {
  const bars = { ...rebarDefault(kat, els), ...clean(user) }
  const type = rebarType(kat)
  let vol = 0
  let missing = 0
  let mainLen = 0
  let stirLen = 0
  let meshLen = 0
  const cuts = new Map()
  const cut = (pos, d, len, n) => {
    if (!(n > 0)) return
    const l = Math.round(len * 100) / 100
    const key = pos + '|' + d + '|' + l
    const e = cuts.get(key) || { pos, d, len: l, n: 0, kg: 0 }
    e.n += n
    e.kg += n * l * wBar(d)
    cuts.set(key, e)
  }
  const c = (bars.c || 0) / 1000
  for (const el of els) {
    if (el.skip) continue
    const g = el.g
    if (g && g.V > 0) vol += g.V
    if (type === 'linear') {
      const s = section(el)
      if (!s) {
        missing++
        continue
      }
      const D = bars.D / 1000
      const main = s.L + 2 * 40 * D
      mainLen += bars.n * main
      cut('Tulangan pokok', bars.D, main, bars.n)
      if (bars.ds > 0 && bars.s > 0) {
        const n = Math.floor((s.L * 1000) / bars.s) + 1
        const len =
          2 * (Math.max(0.02, s.b - 2 * c) + Math.max(0.02, s.h - 2 * c)) +
          2 * Math.max((6 * bars.ds) / 1000, 0.075)
        stirLen += n * len
        cut('Sengkang', bars.ds, len, n)
      }
    } else if (type === 'mesh') {
      if (!g || !(g.dx > 0 && g.dz > 0)) {
        missing++
        continue
      }
      const vertical = String(kat).startsWith('Dinding') || String(kat).includes('Kepala jembatan')
      let A, B
      let k = 1
      if (vertical) {
        A = g.Lp > 0 ? g.Lp : Math.max(g.dx, g.dz)
        B = g.dy
      } else {
        A = g.dx
        B = g.dz
        if (g.Ab > 0) k = Math.min(1, g.Ab / (g.dx * g.dz))
      }
      const hooks = (2 * 10 * bars.D) / 1000
      const n1 = Math.floor(((B - 2 * c) * 1000) / bars.s) + 1
      const l1 = Math.max(0.1, A - 2 * c) + hooks
      const n2 = Math.floor(((A - 2 * c) * 1000) / bars.s) + 1
      const l2 = Math.max(0.1, B - 2 * c) + hooks
      const layers = bars.ly || 1
      meshLen += k * layers * (n1 * l1 + n2 * l2)
      cut('Anyaman arah 1', bars.D, l1, Math.ceil(k * layers * n1))
      cut('Anyaman arah 2', bars.D, l2, Math.ceil(k * layers * n2))
    }
  }
  const list = [...cuts.values()].sort(
    (a, b) => POS_ORDER.compare(a.pos, b.pos) || b.d - a.d || b.len - a.len,
  )
  return {
    main: { d: bars.D, kg: type === 'linear' ? mainLen * wBar(bars.D) : 0, len: mainLen },
    stir: { d: bars.ds || 0, kg: stirLen * wBar(bars.ds || 0), len: stirLen },
    mesh: { d: bars.D, kg: meshLen * wBar(bars.D), len: meshLen },
    cut: list,
    vol,
    missing,
    bars,
  }
}

// Only finite positive numbers the user gave overlay the default bars.
function clean(user) {
  const out = {}
  for (const [k, v] of Object.entries(user || {})) {
    const n = Number(v)
    if (Number.isFinite(n) && n >= 0) out[k] = n
  }
  return out
}
