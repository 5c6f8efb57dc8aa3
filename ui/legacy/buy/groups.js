// Material groups: the groups a material need is listed under.

// Group names in display order.
export const GROUPS = [
  'Aspal dan bahan aspal',
  'Agregat, pasir, batu, dan bahan timbunan',
  'Semen, beton, mortar, dan bahan jadi beton',
  'Baja dan logam',
  'Marka, rambu, dan perlengkapan jalan',
  'Pipa dan perlengkapan drainase',
  'Geosintetik dan bahan khusus',
  'Kayu dan bekisting',
  'Bahan bakar, pelumas, dan bahan habis pakai',
  'Tanaman dan bahan lansekap',
  'Lain-lain',
]

// Substring tests, except the short words in WORDS, which match whole words only: as
// substrings they catch other groups' names ("kelas" holds las, "curing" holds ring).
const WORDS = ['las', 'ring', 'cat', 'led', 'mur']
const word = w => '(?:^|[^a-z0-9])' + w + '(?![a-z0-9])'
const esc = w => w.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')
const pattern = words => new RegExp(words.map(w => (WORDS.includes(w) ? word(w) : esc(w))).join('|'))

const P = {
  aspal: pattern([
    'aspal',
    'bitumen',
    'asbuton',
    'emulsi',
    'anti strip',
    'antistrip',
    'anti pengelupasan',
    'cutback',
    'kerosin',
    'minyak tanah',
    'sealant',
    'termoplastik pengisi',
  ]),
  agregat: pattern([
    'agregat',
    'aggregat',
    'agr',
    'pasir',
    'kerikil',
    'split',
    'batu',
    'sirtu',
    'chipping',
    'abu batu',
    'filler',
    'tanah',
    'timbunan',
    'borrow',
    'material pilihan',
    'bahan porous',
    'bahan drainase',
    'gravel',
    'kapur',
    'dolomit',
  ]),
  semen: new RegExp(
    '^pc|' +
      [
        'semen',
        'portland',
        'beton',
        'ready mix',
        'readymix',
        'mortar',
        'graut',
        'grout',
        'fly ash',
        'flyash',
        'plasti[cs]i[zs]er',
        'additive',
        'aditif',
        'curing',
        'bonding',
        'pracetak',
        'precast',
        'u-ditch',
        'uditch',
        'saluran u',
        'buis',
        'kereb',
        'paving',
        'bata',
      ].join('|'),
  ),
  baja: pattern([
    'baja',
    'besi',
    'bjts',
    'bjtp',
    'wire mesh',
    'wiremesh',
    'kawat',
    'plat',
    'pelat',
    'profil',
    'strand',
    'tendon',
    'angkur',
    'baut',
    'mur',
    'ring',
    'elektroda',
    'las',
    'galvanis',
    'w-beam',
    'wbeam',
    'thrie',
    'guardrail',
    'pagar pengaman',
    'landasan',
    'bearing',
    'expansion',
    'siar muai',
    'dowel',
    'ruji',
  ]),
  marka: pattern([
    'marka',
    'cat',
    'glass bead',
    'glassbead',
    'rambu',
    'reflekt',
    'retro',
    'delineator',
    'patok',
    'paku jalan',
    'cermin',
    'lampu',
    'pju',
    'kabel',
    'tiang pju',
    'tiang lampu',
    'tiang rambu',
    'apill',
    'led',
    'solar cell',
    'panel surya',
    'baterai',
  ]),
  pipa: pattern(['pipa', 'pvc', 'hdpe', 'deck drain', 'cucuran', 'perforated', 'manhole', 'gril', 'grate']),
  geo: pattern([
    'geotekst',
    'geotextil',
    'geogrid',
    'geomembran',
    'geosintetik',
    'pvd',
    'phd',
    'vertical drain',
    'frp',
    'epoks',
    'epoxy',
    'resin',
    'karbon',
    'carbon',
  ]),
  kayu: pattern([
    'kayu',
    'kaso',
    'papan',
    'balok kayu',
    'multipl',
    'triplek',
    'plywood',
    'bekisting',
    'formwork',
    'dolken',
    'cerucuk',
    'bambu',
  ]),
  bbm: pattern([
    'solar',
    'bensin',
    'pertalite',
    'oli',
    'pelumas',
    'gemuk',
    'grease',
    'oksigen',
    'asetilen',
    'thinner',
    'pengencer',
    'amplas',
  ]),
  tanaman: pattern(['rumput', 'pohon', 'tanaman', 'pupuk', 'humus', 'palem', 'bibit']),
}

// Most specific first.
const ORDER = [
  [P.aspal, GROUPS[0]],
  [P.tanaman, GROUPS[9]],
  [P.marka, GROUPS[4]],
  [P.pipa, GROUPS[5]],
  [P.geo, GROUPS[6]],
  [P.bbm, GROUPS[8]],
  [P.kayu, GROUPS[7]],
  [P.baja, GROUPS[3]],
  [P.semen, GROUPS[2]],
  [P.agregat, GROUPS[1]],
]

export function matGroup(name) {
  const n = String(name || '').toLowerCase()
  for (const [re, g] of ORDER) if (re.test(n)) return g
  return GROUPS[10]
}

// items [[code, basic-price row or null, quantity]] → [[group name, items]] in display order
export function groupMat(items) {
  const by = new Map()
  for (const it of items) {
    const g = matGroup((it[1] && it[1].n) || it[0])
    if (!by.has(g)) by.set(g, [])
    by.get(g).push(it)
  }
  return GROUPS.filter(g => by.has(g)).map(g => [g, by.get(g)])
}
