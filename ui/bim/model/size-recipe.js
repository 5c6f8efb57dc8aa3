// Pay items whose code depends on a size read from the type name or the mesh.
import { RECIPES } from './recipes.js'
import { section } from './quantities.js'

const dec = s => Number(String(s).replace(',', '.'))
const commaText = n => String(n).replace('.', ',')

// Diameter in millimetres from a text, 0 when none.
export function diaOf(text) {
  const t = String(text ?? '')
    .toLowerCase()
    .replace(/\s+/g, ' ')
  const toMm = (n, unit) => {
    if (unit === 'mm') return n
    if (unit === 'cm') return n * 10
    if (unit === 'm') return n * 1000
    return n < 5 ? n * 1000 : n < 300 ? n * 10 : n
  }
  let m = t.match(/(?:ø|⌀|\bdiameter|\bdia\.?|\bd)\s*=?\s*(\d+(?:[.,]\d+)?)\s*(mm|cm|m\b)?/)
  if (m) return Math.round(toMm(dec(m[1]), m[2]))
  m = t.match(/(?<![\d.,])(\d{2,4})\s*(mm|cm)\b/)
  if (m) return Math.round(toMm(Number(m[1]), m[2]))
  return 0
}

function nearest(table, v) {
  let best = table[0]
  for (const e of table) if (Math.abs(e[0] - v) < Math.abs(best[0] - v)) best = e
  return best
}

const swap = (kat, a, note) => {
  const r = RECIPES[kat].map(l => ({ ...l }))
  r[0] = { ...r[0], a, note }
  return r
}

function groupText(group, els) {
  const names = els
    .filter(e => e.name)
    .slice(0, 3)
    .map(e => e.name)
  return [group.type || '', ...names].join(' ').toLowerCase()
}

function diameter(text, G) {
  const d = diaOf(text)
  if (d) return { d, src: 'nama tipe' }
  if (G && Math.min(G.dx, G.dz) > 0) return { d: Math.round(Math.min(G.dx, G.dz) * 1000), src: 'geometri' }
  return null
}

const BORED = [
  [400, '7.6.(18b).400'],
  [500, '7.6.(18b).500'],
  [600, '7.6.(18b).600'],
  [800, '7.6.(18a)'],
  [1000, '7.6.(18b).1000'],
]
const CAISSON = [
  [2500, '7.7.(1)'],
  [3000, '7.7.(2)'],
  [3500, '7.7.(3)'],
  [4000, '7.7.(4)'],
]
const PIPE = [
  [200, '2.3.(1)'],
  [300, '2.3.(2)'],
  [400, '2.3.(3a)'],
  [600, '2.3.(4a)'],
  [800, '2.3.(5a)'],
  [1000, '2.3.(6a)'],
  [1200, '2.3.(7)'],
  [1500, '2.3.(8)'],
]
const BOX = [
  [40, '2.3.(10)'],
  [50, '2.3.(11)'],
  [60, '2.3.(12)'],
  [80, '2.3.(13)'],
  [100, '2.3.(14a)'],
  [120, '2.3.(15)'],
  [140, '2.3.(16)'],
  [150, '2.3.(17)'],
  [160, '2.3.(18)'],
  [180, '2.3.(19)'],
  [200, '2.3.(20)'],
]
const DS = {
  1: '2.3.(21a)',
  2: '2.3.(22a)',
  3: '2.3.(23a)',
  4: '2.3.(24a)',
  5: '2.3.(25a)',
  6: '2.3.(26a)',
  7: '2.3.(27)',
  8: '2.3.(28)',
  9: '2.3.(30a)',
  10: '2.3.(31a)',
}
const U_GIRDER = [
  [18, '7.2.(3a)', '7.2.(4a)'],
  [32, '7.2.(1a)', '7.2.(2a)'],
  [33, '7.2.(3b)', '7.2.(4b)'],
  [40, '7.2.(1b)', '7.2.(2b)'],
]
const I_GIRDER = [
  [16, '7.2.(5a)', '7.2.(6a)'],
  [25, '7.2.(5b)', '7.2.(6b)'],
  [30, '7.2.(5c).30', '7.2.(6c).30'],
]
const ELASTOMER = [
  ['7.12.(3).450.400.45', 450, 400, 45],
  ['7.12.(3).200.300.40', 300, 200, 40],
  ['7.12.(3).400.250.52', 400, 250, 52],
  ['7.12.(3).400.350.52', 400, 350, 52],
  ['7.12.(3).400.400.60', 400, 400, 60],
  ['7.12.(3).450.400.73', 450, 400, 73],
]

function girder(t, els) {
  const first = els.find(e => e.g)
  const L = (first && section(first)?.L) || 0
  const Ln = Math.round(L * 10) / 10
  let a, b, note
  if (/\bu\b|u-?girder|pc-?u|tipe u/.test(t)) {
    const e = nearest(U_GIRDER, L || 32)
    ;[, a, b] = e
    note = 'gelagar U bentang ' + e[0] + ' m'
  } else if (/box/.test(t)) {
    a = '7.2.(9).16,5'
    b = '7.2.(10).16,5'
    note = 'gelagar box 16,5 m'
  } else if (/\bt\b|tipe t|bulb/.test(t) && L > 45) {
    a = '7.2.(7).65.50-60'
    b = '7.2.(8).65.50-60'
    note = 'gelagar T bentang 50–60 m'
  } else {
    const e = nearest(I_GIRDER, L || 25)
    ;[, a, b] = e
    note = 'gelagar I bentang ' + e[0] + ' m'
  }
  const model = L > 0 ? ' (panjang model ' + commaText(Ln.toFixed(1)) + ' m)' : ''
  return [
    { a, q: 'cnt', f: 1, note: 'penyediaan ' + note + model },
    { a: b, q: 'cnt', f: 1, note: 'pemasangan ' + note },
  ]
}

export function sizeRecipe(group, els) {
  const kat = group.kat
  const t = groupText(group, els)
  const G = els.find(e => e.g)?.g
  switch (kat) {
    case 'Tiang bor beton': {
      const d = diameter(t, G)
      if (!d) return null
      const [, a] = nearest(BORED, d.d)
      return swap(kat, a, 'tiang bor Ø' + d.d + ' mm dari ' + d.src + ' (termasuk beton & tulangan)')
    }
    case 'Tiang pancang beton pratekan': {
      const d = diameter(t, G)
      if (!d) return null
      const big = d.d > 650
      const s = big ? 'Ø800 mm' : 'Ø500 mm'
      return [
        { a: big ? '7.6.(13b)' : '7.6.(13a)', q: 'len', f: 1, note: 'penyediaan ' + s },
        { a: big ? '7.6.(14b)' : '7.6.(14a)', q: 'len', f: 1, note: 'pemancangan ' + s },
      ]
    }
    case 'Tiang pancang baja': {
      const d = diameter(t, G)
      if (!d || d.d < 550) return null
      return [
        { a: '7.6.(8b).600.12', q: 'len', f: 1, note: 'penyediaan Ø600 t = 12 mm' },
        { a: '7.6.(9b).600', q: 'len', f: 1, note: 'pemancangan Ø600 mm' },
      ]
    }
    case 'Fondasi sumuran': {
      const d = diameter(t, G)
      if (!d) return null
      return swap(kat, nearest(CAISSON, d.d)[1], 'dinding sumuran Ø' + Math.round(d.d / 10) + ' cm')
    }
    case 'Gorong-gorong pipa beton': {
      let d = diaOf(t)
      let src = 'nama tipe'
      if (!d && G) {
        d = Math.round(0.82 * Math.min(G.dy, G.dx, G.dz) * 1000)
        src = 'geometri'
      }
      if (!(d > 0)) return null
      const e = nearest(PIPE, d)
      return swap(
        kat,
        e[1],
        'gorong-gorong pipa beton diameter dalam ' + e[0] / 10 + ' cm (dari ' + src + ')',
      )
    }
    case 'Gorong-gorong kotak': {
      const m = t.match(/(\d+(?:[.,]\d+)?)\s*(cm|m)?\s*[x×]\s*(\d+(?:[.,]\d+)?)\s*(cm|m)?/)
      if (!m) return null
      const n = dec(m[1])
      const unit = m[2] || m[4] || (n < 5 ? 'm' : 'cm')
      const cm = unit === 'm' ? n * 100 : n
      const e = nearest(BOX, cm)
      return swap(kat, e[1], 'gorong-gorong kotak ukuran dalam ' + e[0] + ' × ' + e[0] + ' cm')
    }
    case 'Saluran U pracetak': {
      const m = t.match(/ds[- ]?(\d+)([abc])?/)
      if (!m || !DS[Number(m[1])]) return null
      let a = DS[Number(m[1])]
      if (m[2] === 'a' && a.endsWith('a)')) a = a.slice(0, -2) + 'b)'
      return swap(kat, a, 'saluran U pracetak tipe DS ' + Number(m[1]) + (m[2] || '').toUpperCase())
    }
    case 'Gelagar beton pratekan':
      return girder(t, els)
    case 'Landasan elastomer': {
      if (!G) return null
      const a = Math.round(G.dx * 1000)
      const b = Math.round(G.dz * 1000)
      const big = Math.max(a, b)
      const small = Math.min(a, b)
      const h = Math.round(G.dy * 1000)
      let best = null
      let bd = Infinity
      for (const c of ELASTOMER) {
        const d = Math.abs(c[1] - big) + Math.abs(c[2] - small) + 2 * Math.abs(c[3] - h)
        if (d < bd) {
          bd = d
          best = c
        }
      }
      return swap(
        kat,
        best[0],
        'elastomer sintetis ' +
          best[1] +
          '×' +
          best[2] +
          '×' +
          best[3] +
          ' mm (model ' +
          big +
          '×' +
          small +
          '×' +
          h +
          ' mm)',
      )
    }
    case 'Sambungan siar muai': {
      if (/finger/.test(t)) return swap(kat, '7.11.(6b)', 'finger plate lebar 50 mm — sesuaikan')
      if (/modular/.test(t)) return swap(kat, '7.11.(5a)', 'modular lebar 160 mm — sesuaikan')
      if (/silicon|sealant/.test(t)) return swap(kat, '7.11.(2).50', 'silicone seal celah 50 mm')
      if (/compression/.test(t)) return swap(kat, '7.11.(4)', 'compression seal')
      if (/strip/.test(t)) return swap(kat, '7.11.(4)', 'strip seal: pilih AHSP 7.11.(3) bila diukur per m³')
      return null
    }
    case 'Galian struktur': {
      const dy = G ? G.dy : 0
      if (dy > 4) return swap(kat, '3.1.(6)', 'kedalaman 4–6 m')
      if (dy > 2) return swap(kat, '3.1.(5)', 'kedalaman 2–4 m')
      return null
    }
    default:
      return null
  }
}
