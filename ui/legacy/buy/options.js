// Purchase units a material is sold in: [id, label, content in the analysis unit, note],
// first the default, last the analysis unit itself.

import { unz } from '../price/auto.js'
import { fq, roundDp } from '../../shared/format.js'
import { BO } from './settings.js'
import { fixed } from './numbers.js'

// Loose densities of bulk goods, kg/m³, first match wins.
const BULK = [
  [/pasir beton|pasir cor/, 'Pasir beton', 1400],
  [/pasir pasang/, 'Pasir pasang', 1400],
  [/pasir urug|pasir uruk/, 'Pasir urug', 1400],
  [/sirtu/, 'Sirtu', 1600],
  [/kerikil|krikil|koral|split|batu pecah|agregat kasar|makadam|gravel/, 'Kerikil / batu pecah', 1500],
  [/batu belah|batu kali|batu alam|batu kosong|boulder/, 'Batu belah / batu kali', 1500],
  [/tanah/, 'Tanah urug', 1300],
  [/pasir/, 'Pasir', 1400],
]

const lower = name => String(name ?? '').toLowerCase()

// Excavated on site: never bought.
export const isSite = name => /^(galian|urukan|urugan)/.test(lower(name))

// → [group, density] of a bulk good, or null.
export function bulkOf(name) {
  const n = lower(name)
  if (isSite(n)) return null
  const hit = BULK.find(b => b[0].test(n))
  return hit ? [hit[1], hit[2]] : null
}

// The bare name "Semen" is how the database lists plain cement.
export const isCement = name =>
  /semen portland|portland cement|^pc:?\s|^semen \(|unpolished semen|semen pc|^semen$/.test(
    lower(name).trim(),
  )

export const isTieWire = name => /kawat beton|kawat tali beton|bendrat/.test(lower(name))

const REBAR = /bjtp|bjts|polos|sirip|ulir|besi beton|baja tulangan|^tulangan|^besi/
const NOT_REBAR = /strip|siku|plat|pelat|hollow|profil|wf|cnp|unp|kanal|pipa/
export const isRebar = name => REBAR.test(lower(name)) && !NOT_REBAR.test(lower(name))

// Weight of plain or deformed bar, kg per metre of diameter d mm.
export const kgPerM = d => 0.0061654 * d * d

export const DIAS = [6, 8, 10, 12, 13, 16, 19, 22, 25]

// The line's own diameter, else the one the name gives, else 10.
export function rebarDia(name, dm) {
  if (dm > 0) return dm
  const n = lower(name)
  const m = /(?<![a-z])(?:diameter|dia\.?|d|ø)\s*(\d{1,2})(?!\d)/.exec(n)
  if (m) return +m[1]
  return /≥\s*12/.test(n) ? 12 : 10
}

// Pieces per box by nominal size, smaller side first.
export const TILES = [
  ['20x20', 25],
  ['20x25', 20],
  ['20x40', 12],
  ['25x25', 16],
  ['25x40', 10],
  ['25x50', 8],
  ['30x30', 11],
  ['30x60', 8],
  ['40x40', 6],
  ['50x50', 4],
  ['60x60', 4],
  ['60x120', 2],
  ['80x80', 3],
]
const TILE = new Map(TILES)
export const tileArea = (size, pieces) => {
  const [a, b] = size.split('x').map(Number)
  return roundDp((pieces * a * b) / 10000, 2)
}

// "<a> x <b>" in a tile name → [size key, a, b] or null.
function tileSize(n) {
  const m = /(?<!\d)(\d{2,3})\s*(?:cm)?\s*[x×]\s*(\d{2,3})(?!\d)/.exec(n)
  if (!m) return null
  const a = Math.min(+m[1], +m[2]),
    b = Math.max(+m[1], +m[2])
  return [a + 'x' + b, a, b]
}

const BRICK = { '7,5': 111, 10: 83, '12,5': 66, 15: 55, 20: 41 }
function brickPieces(n) {
  const m = /tebal\s*(\d+(?:[.,]\d+)?)/.exec(n)
  return (m && BRICK[m[1].replace('.', ',')]) || 83
}

const PAINT = [
  [25, 'pail'],
  [20, 'pail'],
  [5, 'galon'],
  [2.5, 'galon kecil'],
]

const LITRE = ['liter', 'ltr', 'l']
const is =
  (...units) =>
  u =>
    units.includes(u)

// [name test, unit test, (name, context) → options]; the first rule whose tests pass applies.
const RULES = [
  [
    isCement,
    is('kg'),
    (n, { bo }) => {
      const s = bo.sak === 40 ? 40 : 50,
        o = s === 40 ? 50 : 40
      return [
        ['sakg', 'sak', s, 'isi ' + s + ' kg · sesuai pengaturan'],
        ['sak' + o, 'sak', o, 'isi ' + o + ' kg'],
      ]
    },
  ],
  [
    /mortar|semen instan/,
    is('kg'),
    () => [
      ['sak40', 'sak', 40, 'isi 40 kg'],
      ['sak50', 'sak', 50, 'isi 50 kg'],
    ],
  ],
  [isSite, is('m3'), () => [['nob', 'm³', 1, 'dari galian di lokasi, tidak dibeli']]],
  [
    bulkOf,
    is('m3'),
    (n, { bo }) => [
      ['m3', 'm³', 1, ''],
      ['rit', 'rit truk', bo.rit, 'isi ' + fq(bo.rit) + ' m³'],
    ],
  ],
  [
    bulkOf,
    is('kg'),
    (n, { bo }) => {
      const d = bulkOf(n)[1]
      return [
        ['m3', 'm³', d, 'berat isi lepas ±' + fq(d) + ' kg/m³'],
        ['rit', 'rit truk', bo.rit * d, 'isi ' + fq(bo.rit) + ' m³ × berat isi ±' + fq(d) + ' kg/m³'],
        ['kg', 'kg', 1, ''],
      ]
    },
  ],
  [
    /bata ringan/,
    is('buah'),
    n => {
      const p = brickPieces(n)
      return [
        ['m3', 'm³', p, '±' + p + ' buah per m³'],
        ['bh', 'buah', 1, ''],
      ]
    },
  ],
  [
    isRebar,
    is('kg'),
    (n, { bo, dm }) => {
      const d = rebarDia(n, dm),
        w = bo.lb * kgPerM(d)
      return [
        [
          'btg',
          'batang ' + fq(bo.lb) + ' m',
          w,
          'Ø' + d + ' = ' + fixed(w, 2) + ' kg · panjang sesuai pengaturan',
        ],
        ['kg', 'kg', 1, ''],
      ]
    },
  ],
  [
    isTieWire,
    is('kg'),
    () => [
      ['rol25', 'rol', 25, 'isi 25 kg'],
      ['kg', 'kg', 1, ''],
    ],
  ],
  [
    /^aspal(?!.*emulsi)|aspal pen|aspal keras|aspal modifikasi/,
    is('kg'),
    () => [
      ['drum', 'drum', 157, 'isi ±157 kg (drum 200 liter)'],
      ['ton', 'ton (curah)', 1000, 'aspal curah dengan asphalt tanker'],
      ['kg', 'kg', 1, ''],
    ],
  ],
  [
    /aspal emulsi|emulsi/,
    is(...LITRE),
    () => [
      ['drum', 'drum', 200, 'isi 200 liter'],
      ['l', 'liter', 1, ''],
    ],
  ],
  [
    /termoplastik|thermoplastic|cat marka/,
    is('kg'),
    () => [
      ['sak25', 'sak', 25, 'isi 25 kg'],
      ['kg', 'kg', 1, ''],
    ],
  ],
  [
    /kawat bronjong/,
    is('kg'),
    () => [
      ['rol50', 'rol', 50, 'isi ±50 kg'],
      ['kg', 'kg', 1, ''],
    ],
  ],
  [
    /karung|bagor|goni/,
    is('buah', 'bh'),
    () => [
      ['bal100', 'bal', 100, 'isi 100 lembar'],
      ['bh', 'lembar', 1, ''],
    ],
  ],
  [
    /geotekst|geotextil|geomembran/,
    is('m2'),
    () => [
      ['roll', 'roll', 200, '±4 × 50 m = 200 m²'],
      ['m2', 'm²', 1, ''],
    ],
  ],
  [
    /^(solar|bensin|pertalite)/,
    is(...LITRE),
    () => [
      ['drum', 'drum', 200, 'isi 200 liter'],
      ['l', 'liter', 1, ''],
    ],
  ],
  [
    /cat tembok|cat plafond?|cat dinding|cat dasar tembok|cat dasar plafond?/,
    is('kg'),
    (n, { bo }) => [
      ['catg', bo.cat <= 5 ? 'galon' : 'pail', bo.cat, 'isi ' + fq(bo.cat) + ' kg · sesuai pengaturan'],
      ...PAINT.filter(p => p[0] !== bo.cat).map(([z, label]) => [
        'pail' + z,
        label,
        z,
        'isi ' + fq(z) + ' kg',
      ]),
    ],
  ],
  [
    /^cat |meni|plamur|dempul/,
    is('kg'),
    () => [
      ['klg1', 'kaleng', 1, 'isi 1 kg'],
      ['klg5', 'kaleng', 5, 'isi 5 kg'],
    ],
  ],
  [
    n => /keramik|granit|homogen|teralux|ubin warna/.test(n) && !/plint|nosing|artistik/.test(n),
    is('buah', 'm2'),
    (n, { u }) => {
      const size = tileSize(n),
        pieces = size && TILE.get(size[0])
      const own = u === 'm2' ? ['m2', 'm²', 1, ''] : ['bh', 'buah', 1, '']
      if (!pieces) return [own]
      const area = tileArea(size[0], pieces),
        ab = size[1] + '×' + size[2]
      const box =
        u === 'm2'
          ? ['dus', 'dus', area, '≈ ' + fq(area) + ' m² (' + pieces + ' buah ' + ab + ' cm)']
          : ['dus', 'dus', pieces, 'isi ' + pieces + ' buah ≈ ' + fq(area) + ' m², ukuran ' + ab + ' cm']
      return [box, own]
    },
  ],
  [
    /kayu|kaso|papan|balok|reng/,
    is('m3'),
    (n, { bo }) => {
      const m = /(?<!\d)(\d{1,2})\s*\/\s*(\d{1,2})(?!\d)/.exec(n)
      const own = ['m3', 'm³ (kubik)', 1, '']
      if (!m) return [own]
      const z = ((+m[1] * +m[2]) / 10000) * bo.lk
      return [
        [
          'btg',
          'batang ' + m[1] + '/' + m[2],
          z,
          'panjang ' + fq(bo.lk) + ' m = ' + fq(z) + ' m³ · sesuai pengaturan',
        ],
        own,
      ]
    },
  ],
  [
    /pipa besi|pipa galvanis|pipa baja|pipa gip|pipa hitam/,
    u => u.startsWith('m'),
    () => [
      ['btg6', 'batang', 6, 'panjang 6 m'],
      ['btg4', 'batang', 4, 'panjang 4 m'],
    ],
  ],
  [
    /pipa/,
    is('m'),
    (n, { bo }) => [
      ['btgp', 'batang', bo.lp, 'panjang ' + fq(bo.lp) + ' m · sesuai pengaturan'],
      ...[4, 6].filter(x => x !== bo.lp).map(x => ['btg' + x, 'batang', x, 'panjang ' + x + ' m']),
    ],
  ],
  [
    /bata merah|batu bata|bata press|batako|bata beton/,
    is('buah'),
    () => [
      ['bh', 'buah', 1, ''],
      ['rb', 'ribu buah', 1000, 'isi 1.000 buah'],
    ],
  ],
  [
    /^air/,
    is(...LITRE),
    () => [
      ['m3', 'm³', 1000, '1 m³ = 1.000 liter'],
      ['tgk', 'tangki', 5000, 'isi 5.000 liter'],
      ['l', 'liter', 1, ''],
    ],
  ],
  [
    /kabel/,
    is('m'),
    () => [
      ['rol50', 'rol', 50, 'isi 50 m'],
      ['rol100', 'rol', 100, 'isi 100 m'],
    ],
  ],
  [/conduit/, is('m'), () => [['btg3', 'batang', 2.9, 'panjang 2,9 m']]],
  [/hollow/, is('m'), () => [['btg4', 'batang', 4, 'panjang 4 m']]],
  [/baja ringan/, is('m'), () => [['btg6', 'batang', 6, 'panjang 6 m']]],
]

const test = (t, n) => (typeof t === 'function' ? !!t(n) : t.test(n))

// row: {n name, s unit}; dm: the line's chosen rebar diameter; bo: the purchase settings.
export function buyOpts(row, dm = 0, bo = BO()) {
  const n = lower(row && row.n),
    unit = (row && row.s) || '',
    u = unz(unit)
  const rule = RULES.find(r => test(r[0], n) && r[1](u))
  const own = rule ? rule[2](n, { bo, dm, u }) : []
  return [...own, ['base', unit || 'satuan AHSP', 1, '']]
}
