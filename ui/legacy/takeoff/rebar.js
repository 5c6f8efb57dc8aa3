// Rebar weight of a bill row from element dimensions: beams and columns, slabs, pad
// footings or a plain length. An estimate for the bill, not a bar bending schedule.

import { numID } from '../../shared/format.js'

// kg per metre of a bar of d mm: π/4 · d² · 7850 kg/m³.
export const wBesi = d => 0.0061654 * d * d

// Bars by spacing. Lengths typed in metres times 100 land a hair off whole numbers
// (2,3 × 100 = 229,99…); the tolerance keeps 2,3 m at 10 cm at 24 bars.
export const bySpacing = (lenM, sCm) => Math.floor((lenM * 100) / sCm + 1e-9) + 1
const ceilT = x => Math.ceil(x - 1e-9)

export const BST = {
  balok: 'Balok / kolom / sloof / ring balk',
  pelat: 'Pelat lantai / dak / tangga',
  fp: 'Pondasi telapak (footplat)',
  manual: 'Panjang total (manual)',
}

const SPLICE = { lm: 'sni', ld: '40', bp: '12', lap: '10' }
const DEFAULTS = {
  balok: {
    L: '',
    b: '15',
    h: '20',
    c: '4',
    nb: '4',
    dp: '10',
    nb2: '',
    dp2: '',
    ds: '8',
    s: '15',
    ...SPLICE,
  },
  pelat: { Lx: '', Ly: '', dx: '10', sx: '15', dy: '10', sy: '15', ly: '2', ...SPLICE },
  fp: { P: '100', Lb: '100', tb: '25', c: '7,5', dx: '12', sx: '15', dy: '12', sy: '15', ly: '1' },
  manual: { pj: '', dm: '10', lap: '0' },
}

export const bsRow = t => ({ t, d: '', n: '1', ...DEFAULTS[t] })

// Field labels per kind, in dialog order: [field, label, choices?].
const SPLICE_F = [
  [
    'lm',
    'Sambungan & kait',
    'sni',
    [
      ['pct', 'Persentase tambahan (%)'],
      ['sni', 'Sesuai SNI: kait 12d + lewatan'],
    ],
  ],
  ['ld', 'Lewatan (× d), mode SNI'],
  ['bp', 'Panjang batang pabrik (m)'],
  ['lap', 'Tambahan (%), mode persentase'],
]
export const BSF = {
  balok: [
    ['L', 'Panjang per elemen (m)'],
    ['b', 'Lebar b (cm)'],
    ['h', 'Tinggi h (cm)'],
    ['c', 'Selimut (cm) · SNI: 4'],
    ['nb', 'Jumlah tul. pokok'],
    ['dp', 'Ø pokok (mm)'],
    ['nb2', 'Jumlah tul. tambahan'],
    ['dp2', 'Ø tambahan (mm)'],
    ['ds', 'Ø sengkang (mm)'],
    ['s', 'Jarak sengkang (cm)'],
    ...SPLICE_F,
  ],
  pelat: [
    ['Lx', 'Panjang Lx (m)'],
    ['Ly', 'Lebar Ly (m)'],
    ['dx', 'Ø arah x (mm)'],
    ['sx', 'Jarak arah x (cm)'],
    ['dy', 'Ø arah y (mm)'],
    ['sy', 'Jarak arah y (cm)'],
    ['ly', 'Jumlah lapis'],
    ...SPLICE_F,
  ],
  fp: [
    ['P', 'Panjang telapak (cm)'],
    ['Lb', 'Lebar telapak (cm)'],
    ['tb', 'Tebal (cm)'],
    ['c', 'Selimut (cm) · SNI: 7,5'],
    ['dx', 'Ø arah x (mm)'],
    ['sx', 'Jarak arah x (cm)'],
    ['dy', 'Ø arah y (mm)'],
    ['sy', 'Jarak arah y (cm)'],
    ['ly', 'Jumlah lapis'],
  ],
  manual: [
    ['pj', 'Panjang total (m)'],
    ['dm', 'Diameter (mm)'],
    ['lap', 'Sambungan/kait (%)'],
  ],
}

const N = x => numID(x)

// Installed length (m) of one bar of clear length L and d mm.
export function barLen(e, L, d) {
  if (e.lm !== 'sni') return L * (1 + N(e.lap) / 100)
  const k = (2 * 12 * d) / 1000
  const ls = ((N(e.ld) > 0 ? N(e.ld) : 40) * d) / 1000
  const B = N(e.bp) > 0 ? N(e.bp) : 12
  const Lb = L + k
  const ns = Lb > B && B > ls ? ceilT((Lb - B) / (B - ls)) : 0
  return Lb + ns * ls
}

export const stirrupLen = e => {
  const b = N(e.b),
    h = N(e.h),
    c = N(e.c),
    ds = N(e.ds)
  return (2 * (b - 2 * c + (h - 2 * c))) / 100 + (2 * Math.max(6 * ds, 75)) / 1000
}

const d3 = x =>
  (Math.round(x * 1000) / 1000).toLocaleString('id-ID', {
    minimumFractionDigits: 3,
    maximumFractionDigits: 3,
  })

// → {parts: [[d, length m, label]], kg}
export function bsCalc(e) {
  const n = Math.max(0, N(e.n))
  const parts = []
  if (e.t === 'balok') {
    const L = N(e.L)
    for (const [nb, dp, label] of [
      [N(e.nb), N(e.dp), 'pokok'],
      [N(e.nb2), N(e.dp2), 'pokok tambahan'],
    ])
      if (nb > 0 && dp > 0 && L > 0) parts.push([dp, n * nb * barLen(e, L, dp), label])
    const ds = N(e.ds),
      s = N(e.s)
    if (ds > 0 && s > 0 && L > 0) {
      const count = bySpacing(L, s)
      const one = Math.max(0, stirrupLen(e))
      parts.push([ds, n * count * one, 'sengkang ' + count + ' bh/elemen × ' + d3(one) + ' m'])
    }
  } else if (e.t === 'pelat') {
    const ly = Math.max(1, N(e.ly)),
      Lx = N(e.Lx),
      Ly = N(e.Ly)
    const dx = N(e.dx),
      sx = N(e.sx),
      dy = N(e.dy),
      sy = N(e.sy)
    if (dx > 0 && sx > 0 && Lx > 0) parts.push([dx, n * ly * bySpacing(Ly, sx) * barLen(e, Lx, dx), 'arah x'])
    if (dy > 0 && sy > 0 && Ly > 0) parts.push([dy, n * ly * bySpacing(Lx, sy) * barLen(e, Ly, dy), 'arah y'])
  } else if (e.t === 'fp') {
    const P = N(e.P) / 100,
      Lb = N(e.Lb) / 100,
      tb = N(e.tb) / 100,
      c = N(e.c) / 100
    const ly = Math.max(1, N(e.ly))
    const bend = 2 * Math.max(0, tb - 2 * c)
    const dx = N(e.dx),
      sx = N(e.sx),
      dy = N(e.dy),
      sy = N(e.sy)
    // A cover wider than the footing leaves no bar, not a negative one.
    if (dx > 0 && sx > 0)
      parts.push([dx, n * ly * bySpacing(Lb, sx) * Math.max(0, P - 2 * c + bend), 'footplat arah x'])
    if (dy > 0 && sy > 0)
      parts.push([dy, n * ly * bySpacing(P, sy) * Math.max(0, Lb - 2 * c + bend), 'footplat arah y'])
  } else if (e.t === 'manual') {
    const dm = N(e.dm)
    if (dm > 0) parts.push([dm, n * N(e.pj) * (1 + N(e.lap) / 100), 'manual'])
  }
  const kg = parts.reduce((s, [d, len]) => s + len * wBesi(d), 0)
  return { parts, kg }
}

export const KINDS = [
  'Tulangan pokok',
  'Tulangan tambahan',
  'Sengkang',
  'Pelat arah x',
  'Pelat arah y',
  'Footplat',
  'Manual',
]

export function kindOf(label) {
  if (label.startsWith('sengkang')) return 'Sengkang'
  if (label === 'pokok') return 'Tulangan pokok'
  if (label === 'pokok tambahan') return 'Tulangan tambahan'
  if (label === 'arah x') return 'Pelat arah x'
  if (label === 'arah y') return 'Pelat arah y'
  if (label.startsWith('footplat')) return 'Footplat'
  return 'Manual'
}

// Totals by bar kind and diameter: [{k, d, len, kg}], in kind order then diameter.
export function bsGroup(elements) {
  const m = new Map()
  for (const e of elements || [])
    for (const [d, len, label] of bsCalc(e).parts) {
      const k = kindOf(label)
      const key = k + '|' + d
      const g = m.get(key) || { k, d, len: 0, kg: 0 }
      g.len += len
      g.kg += len * wBesi(d)
      m.set(key, g)
    }
  return [...m.values()].sort((a, b) => KINDS.indexOf(a.k) - KINDS.indexOf(b.k) || a.d - b.d)
}

// Totals by diameter with the 12 m stock bars to buy.
export function bsByDia(elements) {
  const m = new Map()
  for (const g of bsGroup(elements)) {
    const x = m.get(g.d) || { d: g.d, len: 0, kg: 0 }
    x.len += g.len
    x.kg += g.kg
    m.set(g.d, x)
  }
  return [...m.values()].sort((a, b) => a.d - b.d).map(x => ({ ...x, bars: ceilT(x.len / 12) }))
}

// Whether the analysis is for small or large bars: the sentence the dialog adds.
export function diaNote(name) {
  const n = String(name || '')
  return (
    (/<\s*12/.test(n) ? ' Pekerjaan ini untuk diameter < 12 mm.' : '') +
    (/≥\s*12/.test(n) ? ' Pekerjaan ini untuk diameter ≥ 12 mm.' : '')
  )
}
