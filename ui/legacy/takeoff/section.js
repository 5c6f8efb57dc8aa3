// Quantities of road and drainage rows from typical sections: earthwork by average end
// areas or trapezoids, pavement layers, asphalt in tonnes, sprays in litres, bitumen in kg,
// areas of markings and slopes, and deductions.

import { numID, fq, roundDp } from '../../shared/format.js'
import { unz } from '../price/auto.js'

const N = x => numID(x)
const f = x => fq(x)
const fd = (x, dp) => fq(roundDp(x, dp))

// type → [title, count label, [[field, label, default]]]
export const PMT = {
  lap: [
    'Lapisan perkerasan (panjang × lebar × tebal padat)',
    'Jumlah lajur/ruas sejenis',
    [
      ['L', 'Panjang ruas (m)'],
      ['W', 'Lebar lapisan (m)', '6'],
      ['tb', 'Tebal padat (m)', '0,15'],
    ],
  ],
  lpt: [
    'Lapisan beraspal (ton) = panjang × lebar × tebal × berat isi',
    'Jumlah (lapis/ruas sejenis)',
    [
      ['L', 'Panjang ruas (m)'],
      ['W', 'Lebar hamparan (m)', '6'],
      ['tb', 'Tebal padat (m)', '0,04'],
      ['D', 'Berat isi padat D (t/m³)'],
    ],
  ],
  smp: [
    'Semprotan aspal (liter) = luas × takaran',
    'Jumlah lapis',
    [
      ['L', 'Panjang ruas (m)'],
      ['W', 'Lebar semprot (m)', '6'],
      ['k', 'Takaran (liter/m²)', '0,8'],
    ],
  ],
  asp: [
    'Aspal dibayar terpisah (kg) = ton campuran × kadar aspal',
    'Jumlah',
    [
      ['T', 'Berat campuran (ton)'],
      ['As', 'Kadar aspal (%)'],
    ],
  ],
  mrk: [
    'Marka jalan (jumlah garis × panjang × lebar × rasio)',
    'Jumlah garis',
    [
      ['L', 'Panjang garis (m)'],
      ['W', 'Lebar marka (m)', '0,12'],
      ['r', 'Rasio (menerus 1 · putus 3:5 = 0,375)', '1'],
    ],
  ],
  bdj: [
    'Badan jalan trapesium (lebar atas, tinggi, talud)',
    'Jumlah',
    [
      ['L', 'Panjang (m)'],
      ['B', 'Lebar badan jalan atas B (m)', '9'],
      ['H', 'Tinggi timbunan H (m)', '1'],
      ['m', 'Talud 1 : m', '2'],
    ],
  ],
  trap: [
    'Galian saluran / selokan trapesium (b, h, talud 1:m)',
    'Jumlah sisi (2 = kiri-kanan)',
    [
      ['L', 'Panjang ruas (m)'],
      ['b', 'Lebar dasar b (m)', '1'],
      ['h', 'Kedalaman galian h (m)', '1'],
      ['m', 'Talud 1 : m', '1'],
      ['h0', 'Tinggi penampang eksisting h₀ (opsional)'],
    ],
  ],
  tgl: [
    'Timbunan trapesium (B, H, m₁, m₂)',
    'Jumlah tanggul',
    [
      ['L', 'Panjang tanggul (m)'],
      ['B', 'Lebar mercu B (m)', '3'],
      ['H', 'Tinggi tanggul H (m)', '2'],
      ['m1', 'Talud sisi 1, 1 : m₁', '2'],
      ['m2', 'Talud sisi 2, 1 : m₂', '2'],
    ],
  ],
  sta: [
    'Metode luas penampang rata-rata (daftar STA & luas)',
    'Pengali (1 = satu alur)',
    [
      [
        'tx',
        'Daftar STA dan luas penampang (m²), satu baris per STA, mis. “0+050  12,4” (bisa ditempel dari Excel)',
        '0+000 0\n0+050 0',
      ],
    ],
  ],
  tld: [
    'Dinding / talud pasangan trapesium (atas, bawah, tinggi)',
    'Jumlah dinding (2 = kiri-kanan)',
    [
      ['L', 'Panjang dinding (m)'],
      ['a', 'Lebar atas (m)', '0,3'],
      ['b', 'Lebar bawah (m)', '0,6'],
      ['h', 'Tinggi (m)', '1,5'],
      ['bp', 'Lebar pondasi (m, opsional)'],
      ['tp', 'Tebal pondasi (m, opsional)'],
    ],
  ],
  lin: [
    'Lining saluran (dasar + 2 lereng, tebal t)',
    'Jumlah',
    [
      ['L', 'Panjang saluran (m)'],
      ['b', 'Lebar dasar b (m)', '1'],
      ['h', 'Tinggi lining h (m)', '1,2'],
      ['m', 'Talud 1 : m', '1'],
      ['t', 'Tebal lining t (m)', '0,3'],
    ],
  ],
  kts: [
    'Penampang persegi (lebar × tinggi)',
    'Jumlah',
    [
      ['L', 'Panjang (m)'],
      ['b', 'Lebar (m)'],
      ['h', 'Tinggi (m)'],
    ],
  ],
  lgk: [
    'Penampang lingkaran / buis / pipa (D luar, d dalam)',
    'Jumlah',
    [
      ['L', 'Panjang (m)'],
      ['D', 'Diameter luar D (m)', '1'],
      ['d', 'Diameter dalam d (m, opsional)'],
    ],
  ],
  brj: [
    'Bronjong / kotak (p × l × t per buah)',
    'Jumlah bronjong',
    [
      ['p', 'Panjang 1 bronjong (m)', '2'],
      ['l', 'Lebar (m)', '1'],
      ['tt', 'Tinggi (m)', '0,5'],
    ],
  ],
  lrg: [
    'Luas bidang lereng miring (h, talud 1:m)',
    'Jumlah sisi lereng',
    [
      ['L', 'Panjang (m)'],
      ['h', 'Tinggi tegak lereng h (m)', '2'],
      ['m', 'Talud 1 : m', '2'],
    ],
  ],
  kel: [
    'Luas keliling basah saluran (b + 2 lereng)',
    'Jumlah',
    [
      ['L', 'Panjang saluran (m)'],
      ['b', 'Lebar dasar b (m)', '1'],
      ['h', 'Tinggi basah h (m)', '1,2'],
      ['m', 'Talud 1 : m', '1'],
    ],
  ],
  bid: [
    'Luas bidang datar (panjang × lebar)',
    'Jumlah',
    [
      ['L', 'Panjang (m)'],
      ['B', 'Lebar (m)'],
    ],
  ],
  pg: ['Pengurang', 'Jumlah', [['V', 'Volume/luas pengurang per buah']]],
}

// Types offered per unit family. The lining (m³) stays unlisted, as the type list has it.
export const PMU = {
  m3: ['sta', 'lap', 'bdj', 'trap', 'tgl', 'tld', 'kts', 'lgk', 'brj', 'pg'],
  ton: ['lpt', 'pg'],
  liter: ['smp', 'pg'],
  kg: ['asp', 'pg'],
  m2: ['bid', 'mrk', 'lrg', 'kel', 'pg'],
}
export const UNIT_TEXT = { m3: 'm³', m2: 'm²', ton: 'ton', liter: 'liter', kg: 'kg' }

export function pmUnit(unit) {
  const u = unz(unit)
  if (u === 'm2') return 'm2'
  if (u === 'ton') return 'ton'
  if (u === 'liter' || u === 'ltr' || u === 'l') return 'liter'
  if (u === 'kg') return 'kg'
  return 'm3'
}

// Compacted density (t/m³) and binder content (%) by mix, first match wins.
const MIXD = [
  [/(ac-?wc).*mod|wc mod/, 2.315, 6.05],
  [/ac-?wc|lapis aus.* \(ac|tumbukan 75x2/, 2.315, 5.85],
  [/(ac-?bc).*mod|bc mod/, 2.31, 5.6],
  [/ac-?bc|lapis antara/, 2.3, 5.4],
  [/ac-?base|lapis fondasi.* \(ac/, 2.3, 4.9],
  [/hrs.*-?wc|lataston lapis aus/, 2.23, 7.8],
  [/hrs.*-?base|lataston lapis fondasi/, 2.28, 6.2],
  [/sma.*kasar/, 2.275, 6.0],
  [/sma.*tipis/, 2.315, 6.3],
  [/sma/, 2.275, 6.1],
  [/ltba|lapis tipis beton aspal/, 2.315, 6.15],
  [/latasir/, 2.2, 9.9],
  [/asbuton/, 2.315, 3.5],
  [/cphma/, 2.15, 0],
]

export function mixOf(name) {
  const n = String(name || '').toLowerCase()
  const m = MIXD.find(([re]) => re.test(n))
  return m ? { D: m[1], As: m[2] } : { D: 2.315, As: 5.85 }
}

const comma = x => String(x).replace('.', ',')

export function pmRow(t, name) {
  const e = { t, d: '', n: '1' }
  for (const [k, , def] of PMT[t][2]) e[k] = def || ''
  const mix = mixOf(name)
  if (t === 'lpt') e.D = comma(mix.D)
  if (t === 'asp') e.As = comma(mix.As)
  return e
}

// The type a new element starts with, from the unit family and the row's texts.
export function pmStart(u, text) {
  const x = String(text || '').toLowerCase()
  const has = (...w) => w.some(s => x.includes(s))
  if (u === 'ton') return 'lpt'
  if (u === 'liter') return 'smp'
  if (u === 'kg') return 'asp'
  if (u === 'm2') return has('marka') ? 'mrk' : has('lereng', 'rumput') ? 'lrg' : 'bid'
  if (has('bronjong')) return 'brj'
  if (has('galian biasa', 'galian batu', 'timbunan biasa', 'timbunan pilihan')) return 'sta'
  if (has('selokan', 'saluran') && has('galian')) return 'trap'
  if (
    has('lapis fondasi', 'agregat', 'beton semen', 'beton kurus', 'stabilisasi', 'perkerasan', 'cold milling')
  )
    return 'lap'
  if (has('pasang', 'talud', 'dinding')) return 'tld'
  return 'kts'
}

// "1+250,5" → 1250,5 m; anything else is a plain number of metres.
export function staM(t) {
  const m = /^\s*(\d+)\s*\+\s*(\d+(?:[.,]\d+)?)\s*$/.exec(String(t ?? ''))
  return m ? +m[1] * 1000 + parseFloat(m[2].replace(',', '.')) : N(t)
}

// Lines of "station area"; parts without any digit (a leading "STA") are not counted.
export function staRows(text) {
  const out = []
  for (const raw of String(text ?? '').split(/\r?\n/)) {
    const line = raw.trim()
    if (!line) continue
    const parts = (/[\t;]/.test(line) ? line.split(/[\t;]/) : line.split(/\s+/))
      .map(s => s.trim())
      .filter(s => /\d/.test(s))
    if (parts.length < 2) continue
    const x = staM(parts[0]),
      A = N(parts[parts.length - 1])
    if (Number.isFinite(x) && Number.isFinite(A)) out.push({ x, A, s: parts[0] })
  }
  return out.sort((a, b) => a.x - b.x)
}

const root = m => Math.sqrt(1 + m * m)

// Each kind of line: (v reads one of its fields as a number, n its count, L its length,
// e the line itself) → {q, A, info}.
const KINDS = {
  lap(v, n, L, e) {
    const A = v('W') * v('tb')
    return { q: n * A * L, A, info: f(L) + ' m × ' + f(v('W')) + ' m × ' + f(v('tb')) + ' m' }
  },
  lpt(v, n, L, e) {
    const vol = L * v('W') * v('tb')
    return {
      q: n * vol * v('D'),
      A: v('W') * v('tb'),
      info:
        f(L) +
        ' × ' +
        f(v('W')) +
        ' × ' +
        f(v('tb')) +
        ' = ' +
        fd(vol, 3) +
        ' m³ × berat isi ' +
        f(v('D')) +
        ' t/m³',
    }
  },
  smp(v, n, L, e) {
    return {
      q: n * L * v('W') * v('k'),
      A: 0,
      info: 'luas ' + fd(L * v('W'), 2) + ' m² × ' + f(v('k')) + ' liter/m²',
    }
  },
  asp(v, n, L, e) {
    return {
      q: ((n * v('T') * v('As')) / 100) * 1000,
      A: 0,
      info: f(v('T')) + ' ton campuran × ' + f(v('As')) + '% × 1.000',
    }
  },
  mrk(v, n, L, e) {
    return {
      q: n * L * v('W') * v('r'),
      A: 0,
      info: f(n) + ' garis × ' + f(L) + ' m × ' + f(v('W')) + ' m × rasio ' + f(v('r')),
    }
  },
  bdj(v, n, L, e) {
    const B = v('B'),
      H = v('H'),
      m = v('m')
    const A = B * H + m * H * H
    return {
      q: n * A * L,
      A,
      info:
        'A = B·H + m·H² = ' +
        f(B) +
        '×' +
        f(H) +
        ' + ' +
        f(m) +
        '×' +
        f(H) +
        '² = ' +
        fd(A, 4) +
        ' m² × ' +
        f(L) +
        ' m',
    }
  },
  trap(v, n, L, e) {
    const b = v('b'),
      h = v('h'),
      m = v('m')
    const h0 = Math.min(v('h0'), h)
    let A = (b + m * h) * h
    if (h0 > 0) A -= (b + m * h0) * h0
    return {
      q: n * A * L,
      A,
      info:
        'A = (b + m·h)·h = (' +
        f(b) +
        ' + ' +
        f(m) +
        '×' +
        f(h) +
        ')×' +
        f(h) +
        (h0 > 0 ? ' − penampang eksisting h₀ ' + f(h0) : '') +
        ' = ' +
        f(A) +
        ' m² × ' +
        f(L) +
        ' m',
    }
  },
  tgl(v, n, L, e) {
    const B = v('B'),
      H = v('H'),
      m1 = v('m1'),
      m2 = v('m2')
    const A = B * H + 0.5 * (m1 + m2) * H * H
    return {
      q: n * A * L,
      A,
      info:
        'A = B·H + ½(m₁+m₂)·H² = ' +
        f(B) +
        '×' +
        f(H) +
        ' + ½(' +
        f(m1) +
        '+' +
        f(m2) +
        ')×' +
        f(H) +
        '² = ' +
        f(A) +
        ' m² × ' +
        f(L) +
        ' m',
    }
  },
  sta(v, n, L, e) {
    const pts = staRows(e.tx)
    let sum = 0
    for (let i = 1; i < pts.length; i++) sum += ((pts[i - 1].A + pts[i].A) / 2) * (pts[i].x - pts[i - 1].x)
    const len = pts.length > 1 ? pts[pts.length - 1].x - pts[0].x : 0
    return {
      q: n * sum,
      A: 0,
      info: pts.length + ' STA, panjang ' + f(len) + ' m · V = Σ (A₁+A₂)/2 × jarak',
    }
  },
  tld(v, n, L, e) {
    const a = v('a'),
      b = v('b'),
      h = v('h'),
      bp = v('bp'),
      tp = v('tp')
    const A = ((a + b) / 2) * h + bp * tp
    return {
      q: n * A * L,
      A,
      info:
        'A = (' +
        f(a) +
        ' + ' +
        f(b) +
        ')/2 × ' +
        f(h) +
        (bp && tp ? ' + pondasi ' + f(bp) + '×' + f(tp) : '') +
        ' = ' +
        f(A) +
        ' m² × ' +
        f(L) +
        ' m',
    }
  },
  lin(v, n, L, e) {
    const k = v('b') + 2 * v('h') * root(v('m'))
    const A = k * v('t')
    return {
      q: n * A * L,
      A,
      info:
        'keliling = b + 2·h·√(1+m²) = ' +
        fd(k, 3) +
        ' m × t ' +
        f(v('t')) +
        ' = ' +
        f(A) +
        ' m² × ' +
        f(L) +
        ' m',
    }
  },
  kts(v, n, L, e) {
    const A = v('b') * v('h')
    return { q: n * A * L, A, info: f(v('b')) + ' × ' + f(v('h')) + ' = ' + f(A) + ' m² × ' + f(L) + ' m' }
  },
  lgk(v, n, L, e) {
    const D = v('D'),
      d = v('d')
    const A = (Math.PI / 4) * (D * D - d * d)
    return {
      q: n * A * L,
      A,
      info:
        'π/4 × (' + f(D) + '²' + (d !== 0 ? ' − ' + f(d) + '²' : '') + ') = ' + f(A) + ' m² × ' + f(L) + ' m',
    }
  },
  brj(v, n, L, e) {
    const A = v('p') * v('l') * v('tt')
    return {
      q: n * A,
      A,
      info: f(v('p')) + ' × ' + f(v('l')) + ' × ' + f(v('tt')) + ' = ' + f(A) + ' m³ per buah',
    }
  },
  lrg(v, n, L, e) {
    const s = v('h') * root(v('m'))
    return {
      q: n * s * L,
      A: 0,
      info:
        'panjang miring = h·√(1+m²) = ' +
        fd(s, 3) +
        ' m × ' +
        f(L) +
        ' m' +
        (n !== 1 ? ' × ' + f(n) + ' sisi' : ''),
    }
  },
  kel(v, n, L, e) {
    const k = v('b') + 2 * v('h') * root(v('m'))
    return {
      q: n * k * L,
      A: 0,
      info: 'keliling basah = b + 2·h·√(1+m²) = ' + fd(k, 3) + ' m × ' + f(L) + ' m',
    }
  },
  bid(v, n, L, e) {
    return { q: n * L * v('B'), A: 0, info: f(L) + ' × ' + f(v('B')) + ' m' }
  },
  pg(v, n, L, e) {
    return { q: -n * v('V'), A: 0, info: 'dikurangkan ' + f(v('V')) + ' per buah' }
  },
}

// → {q, A, info}
export function pmCalc(e) {
  const n = Math.max(0, N(e.n))
  const v = k => N(e[k])
  const kind = Object.hasOwn(KINDS, e.t) ? KINDS[e.t] : null
  return kind ? kind(v, n, v('L'), e) : { q: 0, A: 0, info: '' }
}
