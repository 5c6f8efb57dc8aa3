// Formwork area of a bill row: the concrete faces in contact with the forms, by element
// kind, with deductions for openings. Sections in cm, lengths in m.

import { numID, fq, roundDp } from '../../shared/format.js'

const N = x => numID(x)
const f = x => fq(x)

// kind → [title, [[field, label, default, choices?]]]
export const BKT = {
  sl: [
    'Sloof',
    [
      ['L', 'Panjang total (m)'],
      ['h', 'Tinggi sloof (cm)', '20'],
      ['b', 'Lebar sloof (cm)', '15'],
      [
        'bw',
        'Bekisting bawah',
        '',
        [
          ['', 'Tidak (di atas lantai kerja)'],
          ['1', 'Ya'],
        ],
      ],
    ],
  ],
  bl: [
    'Balok / ring balk (2 sisi + bawah)',
    [
      ['L', 'Panjang total (m)'],
      ['b', 'Lebar balok (cm)', '15'],
      ['h', 'Tinggi balok (cm)', '25'],
      ['tp', 'Tebal pelat menempel (cm)', '0'],
    ],
  ],
  ko: [
    'Kolom persegi (4 sisi)',
    [
      ['L', 'Tinggi per kolom (m)'],
      ['b', 'Lebar b (cm)', '15'],
      ['h', 'Lebar h (cm)', '15'],
    ],
  ],
  kb: [
    'Kolom bulat',
    [
      ['L', 'Tinggi per kolom (m)'],
      ['dk', 'Diameter kolom (cm)', '30'],
    ],
  ],
  pl: [
    'Pelat lantai / dak (bawah + tepi)',
    [
      ['Lx', 'Panjang (m)'],
      ['Ly', 'Lebar (m)'],
      ['tb', 'Tebal pelat (cm)', '12'],
      ['kl', 'Panjang tepi (m), kosong = keliling'],
    ],
  ],
  kn: [
    'Kanopi / luifel beton',
    [
      ['L', 'Panjang (m)'],
      ['W', 'Lebar / tonjolan (m)'],
      ['tb', 'Tebal (cm)', '10'],
    ],
  ],
  fp: [
    'Pondasi telapak / footplat (keliling)',
    [
      ['p', 'Panjang (cm)', '100'],
      ['l', 'Lebar (cm)', '100'],
      ['tb', 'Tebal (cm)', '25'],
    ],
  ],
  dn: [
    'Dinding beton (2 sisi)',
    [
      ['L', 'Panjang (m)'],
      ['H', 'Tinggi (m)'],
    ],
  ],
  tg: [
    'Tangga (bawah pelat + anak tangga)',
    [
      ['lb', 'Lebar tangga (m)', '1'],
      ['pm', 'Panjang miring pelat (m)'],
      ['na', 'Jumlah anak tangga'],
      ['op', 'Tinggi optrede (cm)', '18'],
      ['at', 'Lebar antrede (cm)', '25'],
      ['ts', 'Tebal pelat tangga (cm)', '12'],
      [
        'ss',
        'Sisi samping terbuka',
        '2',
        [
          ['0', '0 (diapit dinding)'],
          ['1', '1 sisi'],
          ['2', '2 sisi'],
        ],
      ],
    ],
  ],
  pg: ['Pengurang (lubang/bukaan)', [['A', 'Luas lubang per buah (m²)']]],
}

export function bkRow(t) {
  const e = { t, d: '', n: '1' }
  for (const [k, , def] of BKT[t][1]) e[k] = def || ''
  return e
}

export function bkStart(name) {
  const n = String(name || '').toLowerCase()
  if (n.includes('sloof')) return 'sl'
  if (n.includes('kolom')) return 'ko'
  if (n.includes('balok')) return 'bl'
  if (n.includes('plat') || n.includes('pelat')) return 'pl'
  if (n.includes('telapak') || n.includes('fondasi')) return 'fp'
  if (n.includes('dinding') || n.includes('shearwall')) return 'dn'
  if (n.includes('tangga')) return 'tg'
  return 'bl'
}

// → {area m² (negative for deductions), info}
export function bkCalc(e) {
  const n = Math.max(0, N(e.n))
  const v = k => N(e[k])
  const L = v('L')
  switch (e.t) {
    case 'sl': {
      const h = v('h'),
        b = v('b'),
        bw = v('bw') > 0
      return {
        area: (n * L * (bw ? 2 * h + b : 2 * h)) / 100,
        info: bw
          ? '(2 × ' + f(h) + ' + ' + f(b) + ') cm × ' + f(L) + ' m'
          : '2 × ' + f(h) + ' cm × ' + f(L) + ' m',
      }
    }
    case 'bl': {
      const hh = Math.max(0, v('h') - v('tp'))
      return {
        area: (n * L * (2 * hh + v('b'))) / 100,
        info: '(2 × ' + f(hh) + ' + ' + f(v('b')) + ') cm × ' + f(L) + ' m',
      }
    }
    case 'ko': {
      const k = 2 * (v('b') + v('h'))
      return { area: (n * L * k) / 100, info: 'keliling ' + f(k) + ' cm × tinggi ' + f(L) + ' m' }
    }
    case 'kb':
      return {
        area: (n * L * Math.PI * v('dk')) / 100,
        info: 'π × ' + f(v('dk')) + ' cm × tinggi ' + f(L) + ' m',
      }
    case 'pl': {
      const Lx = v('Lx'),
        Ly = v('Ly'),
        tb = v('tb')
      const edge = v('kl') > 0 ? v('kl') : 2 * (Lx + Ly)
      return {
        area: n * (Lx * Ly + (edge * tb) / 100),
        info: f(Lx) + ' × ' + f(Ly) + ' m + tepi ' + f(edge) + ' m × ' + f(tb) + ' cm',
      }
    }
    case 'kn': {
      const W = v('W'),
        tb = v('tb')
      return {
        area: n * (L * W + ((L + 2 * W) * tb) / 100),
        info: 'bawah ' + f(L) + ' × ' + f(W) + ' m + tepi depan & samping × ' + f(tb) + ' cm',
      }
    }
    case 'fp': {
      const k = 2 * (v('p') + v('l'))
      return {
        area: (((n * k) / 100) * v('tb')) / 100,
        info: 'keliling ' + f(k) + ' cm × tebal ' + f(v('tb')) + ' cm',
      }
    }
    case 'dn':
      return { area: n * 2 * L * v('H'), info: '2 sisi × ' + f(L) + ' × ' + f(v('H')) + ' m' }
    case 'tg': {
      const lb = v('lb'),
        pm = v('pm'),
        na = v('na'),
        op = v('op'),
        ss = v('ss')
      const sides = ss > 0 ? ss * ((pm * v('ts')) / 100 + (na * v('at') * op) / 20000) : 0
      return {
        area: n * (lb * pm + (na * lb * op) / 100 + sides),
        info:
          'pelat ' +
          f(lb) +
          ' × ' +
          f(pm) +
          ' m + ' +
          f(na) +
          ' anak tangga × ' +
          f(op) +
          ' cm' +
          (sides ? ' + ' + f(ss) + ' sisi samping ' + fq(roundDp(sides, 3)) + ' m²' : ''),
      }
    }
    case 'pg':
      return { area: -n * v('A'), info: 'dikurangkan ' + f(v('A')) + ' m² per lubang' }
  }
  return { area: 0, info: '' }
}

// The drawing's note on which faces are formed.
export function bkNote(e) {
  switch (e.t) {
    case 'sl':
      return N(e.bw) > 0 ? 'sisi + bawah' : 'sisi kiri & kanan (di atas lantai kerja)'
    case 'bl':
      return 'sisi + bawah' + (N(e.tp) > 0 ? ' (dikurangi tebal pelat)' : '')
  }
  return (
    {
      ko: 'keliling 4 sisi',
      kb: 'keliling lingkaran',
      pl: 'bawah pelat + tepi',
      kn: 'bawah + tepi',
      fp: 'sisi tepi pelat telapak',
      dn: '2 sisi dinding',
      pg: 'luas lubang dikurangkan',
      tg: 'bawah pelat tangga + anak tangga',
    }[e.t] || ''
  )
}
