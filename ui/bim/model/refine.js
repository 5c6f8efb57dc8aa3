// Second classification pass by name, at every rebuild, then the course
// annotation (what each pavement course lies on) and the user's overrides.
import { classLabel, culvertOf, pavementOf, pileOf, textOf } from './classify.js'
import { isCourse } from './divisions.js'
import { STONE, STEEL } from './mat-kind.js'
import { isMix } from './mix.js'

const GENERIC = new Set(
  [
    'IfcBuildingElementProxy',
    'IfcCivilElement',
    'IfcElementAssembly',
    'IfcGeotechnicalElement',
    'IfcGeotechnicalStratum',
    'IfcSlab',
    'IfcCourse',
    'IfcPavement',
    'IfcBeam',
    'IfcMember',
    'IfcPlate',
    'IfcWall',
    'IfcFooting',
    'IfcColumn',
    'IfcCovering',
    'IfcFlowSegment',
    'IfcPipeSegment',
    'IfcRailing',
  ].map(s => s.toLowerCase()),
)
const CONTAINERS = new Set([
  'ifcelementassembly',
  'ifcstair',
  'ifcramp',
  'ifcroof',
  'ifcpavement',
  'ifcbridgepart',
])
const LAST_PAVE = new Set([
  'ifccourse',
  'ifcpavement',
  'ifcslab',
  'ifcbuildingelementproxy',
  'ifccivilelement',
  'ifccovering',
])

// Classes of built members: a beam, column, wall or slab is never earthwork, whatever
// word (often a material or render-style name such as "Gradient Fill") its type carries.
const STRUCTURAL = new Set(
  ['IfcBeam', 'IfcColumn', 'IfcMember', 'IfcPlate', 'IfcWall', 'IfcSlab', 'IfcFooting', 'IfcRailing'].map(s =>
    s.toLowerCase(),
  ),
)
const EARTHWORK = /^(Galian|Timbunan|Penyiapan badan jalan|Pembersihan dan pengupasan lahan)/

const stoneOnly = (t, mt) => STONE.test(t + ' ' + mt) && !/beton|concrete/.test(t + ' ' + mt)

// The name rules, most specific words first: [pattern, category or (t, mt) => category].
const RULES = [
  [/pelat injak|approach slab/, 'Pelat injak'],
  [
    /siar muai|expansion ?joint|finger ?joint|asphaltic plug|strip ?seal|modular joint/,
    'Sambungan siar muai',
  ],
  [/deck ?drain|cucuran/, 'Deck drain'],
  [
    /landasan|bearing|elastomer|perletakan|\blrb\b/,
    t =>
      /pot|spher/.test(t) ? 'Landasan pot' : /strip/.test(t) ? 'Landasan karet strip' : 'Landasan elastomer',
  ],
  [/papan nama jembatan/, 'Papan nama jembatan'],
  [/guard ?rail|w-?beam|thrie|pagar pengaman/, 'Pagar pengaman (guardrail)'],
  [/new jersey|concrete barrier|beton pemisah|median barrier/, 'Beton pemisah jalur (barrier)'],
  [/sandaran|railing|handrail|parapet/, 'Sandaran (railing)'],
  [/gorong|culvert/, (t, mt) => culvertOf(t, mt)],
  [/catch ?basin|inlet|outlet|manhole|bak kontrol/, 'Catch basin / inlet'],
  [/u-?ditch|saluran u|\bds[- ]?\d/, 'Saluran U pracetak'],
  [
    /saluran|selokan|ditch|drainase|gutter|side drain/,
    (t, mt) =>
      stoneOnly(t, mt)
        ? 'Saluran pasangan batu'
        : /pracetak|precast/.test(t)
          ? 'Saluran U pracetak'
          : /beton|concrete/.test(t + ' ' + mt)
            ? 'Saluran beton'
            : 'Saluran pasangan batu',
  ],
  [/subdrain|porous|perforat|berlubang/, 'Pipa drainase bawah permukaan'],
  [/kereb|kerb|curb/, t => (/jembatan/.test(t) ? 'Trotoar jembatan / kereb beton' : 'Kereb')],
  [
    /trotoar|sidewalk|footpath|pedestrian/,
    t => (/jembatan/.test(t) ? 'Trotoar jembatan / kereb beton' : 'Trotoar'),
  ],
  [/marka|marking|\bstripe/, 'Marka jalan'],
  [/patok ?(km|kilometer)|km ?post/, 'Patok kilometer'],
  [/patok ?hm|hektometer/, 'Patok hektometer'],
  [/delineator|patok pengarah|patok lalu lintas/, 'Patok pengarah / delineator'],
  [/rumija/, t => (/pagar/.test(t) ? 'Pagar RUMIJA' : 'Patok RUMIJA')],
  [/rambu|\bsign\b|signage/, 'Rambu lalu lintas'],
  [/\bpju\b|street ?light|lampu jalan/, 'Lampu PJU'],
  [/bronjong|gabion/, 'Bronjong'],
  [/riprap|rip-rap|batu kosong/, 'Pasangan batu kosong (riprap)'],
  [/turap|sheet ?pile/, 'Turap baja'],
  [/siklop|cyclop/, 'Beton siklop'],
  [/lantai kerja|blinding/, t => (/perkerasan|pavement/.test(t) ? null : 'Lantai kerja')],
  [/tiang bor|bored|bore ?pile|drilled shaft/, 'Tiang bor beton'],
  [/tiang pancang|spun pile|pc pile|\bpile\b(?! ?cap)/, (t, mt) => pileOf(t, '', mt)],
  [/sumuran|caisson/, 'Fondasi sumuran'],
  [/pile ?cap|poer|balok fondasi|footing|fondasi telapak/, 'Pile cap / balok fondasi'],
  [/pier ?head|pier ?cap|kepala pilar|balok kepala|crosshead|headstock/, 'Balok kepala pilar'],
  [/abutment|kepala jembatan|\babut/, 'Kepala jembatan (abutment)'],
  [/dinding sayap|wing ?wall/, 'Dinding sayap'],
  [/pilar|pier|kolom jembatan/, 'Kolom / dinding pilar'],
  [/diafragma|diaphragm|cross ?girder/, 'Diafragma'],
  [
    /girder|gelagar|\bpci\b|\bpcu\b|i-?beam jembatan|box girder/,
    (t, mt) => (STEEL.test(t + ' ' + mt) ? 'Gelagar baja' : 'Gelagar beton pratekan'),
  ],
  [/rangka baja|steel truss|truss/, 'Struktur baja'],
  [/tendon|strand|prategang|prestress/, t => (/girder|gelagar/.test(t) ? null : 'Baja prategang (tendon)')],
  [/lantai jembatan|deck slab|bridge deck|\bdeck\b|pelat lantai/, 'Lantai jembatan'],
  [
    /penahan tanah|retaining|\bdpt\b/,
    (t, mt) => (stoneOnly(t, mt) ? 'Pasangan batu' : 'Dinding penahan tanah beton'),
  ],
  [/pasangan batu|stone masonry/, 'Pasangan batu'],
  [/milling|garukan|cold mill|scarif/, 'Galian perkerasan beraspal'],
  [/topsoil|pengupasan|clearing|stripping/, 'Pembersihan dan pengupasan lahan'],
  [
    /galian|\bcut\b|excavat/,
    t =>
      /struktur|structure|trench/.test(t)
        ? 'Galian struktur'
        : /batu|rock/.test(t)
          ? 'Galian batu'
          : /perkerasan berbutir|lpa lama/.test(t)
            ? 'Galian perkerasan berbutir'
            : 'Galian biasa',
  ],
  [/penyiapan badan|subgrade ?prep|subgrade ?bed|tanah dasar/, 'Penyiapan badan jalan'],
  [
    /timbunan|embankment|\bfill\b|urugan/,
    t =>
      /pilihan|select/.test(t)
        ? 'Timbunan pilihan'
        : /berbutir|granular|backfill/.test(t)
          ? 'Timbunan berbutir (granular backfill)'
          : 'Timbunan biasa',
  ],
  [/geote(k|x)stil|geotextile|geogrid/, 'Geotekstil / perkuatan tanah'],
]

const hasVolume = el => !!(el.g && el.g.V > 0)

function byName(el) {
  const cls = String(el.cls || '').toLowerCase()
  const t = textOf(el)
  const mt = String(el.mat || '').toLowerCase()
  const p = String(el.pdt || '').toUpperCase()
  if (/\btree|pohon|tanaman|grass|rumput|planting|shrub/.test(t)) return 'Lansekap'
  if (
    /terrain|existing ground|eg surface|tanah asli|topografi|\btin\b|permukaan tanah/.test(t) &&
    !hasVolume(el)
  )
    return 'Permukaan tanah (tidak dihitung)'
  if (!el.g && !(el.q && el.q.length) && CONTAINERS.has(cls)) {
    el.skip = true
    return el.kat
  }
  if (!GENERIC.has(cls)) return el.kat
  if (cls === 'ifccourse' || cls === 'ifcpavement') {
    const k = pavementOf(t + ' ' + mt, p)
    if (k) return k
  }
  for (const [re, to] of RULES) {
    if (!re.test(t)) continue
    const k = typeof to === 'function' ? to(t, mt) : to
    if (k && STRUCTURAL.has(cls) && EARTHWORK.test(k)) continue
    if (k) return k
  }
  const k = pavementOf(t + ' ' + mt, p)
  if (
    k &&
    (LAST_PAVE.has(cls) || /pave|lapis|course|perkerasan|aspal|asphalt|agregat|aggregate|base/.test(t))
  )
    return k
  return el.kat
}

const RIGID = new Set([
  'Lantai jembatan',
  'Pelat injak',
  'Perkerasan beton semen',
  'Lapis fondasi beton kurus',
])
const DECK = new Set(['Lantai jembatan', 'Pelat injak'])
// Gravel with an asphalt course on it is a covered base, not an unsealed surface.
const UNSEALED = 'Lapis agregat tanpa penutup aspal'
const COVERED_BASE = 'Lapis fondasi agregat kelas A'

// Candidates binned on a plan grid by their boxes, so each course is compared
// only with what shares a cell with it instead of with every other one. Boxes
// that overlap in plan always share a cell; a stray shared key only adds a
// candidate, which the caller's tests then drop.
const MANY_CELLS = 4096

export function planGrid(boxes) {
  const sizes = boxes.map(g => Math.max(g.max[0] - g.min[0], g.max[2] - g.min[2])).sort((a, b) => a - b)
  const cell = Math.max(1, sizes[sizes.length >> 1] || 1)
  const span = g => [
    Math.floor(g.min[0] / cell),
    Math.floor(g.max[0] / cell),
    Math.floor(g.min[2] / cell),
    Math.floor(g.max[2] / cell),
  ]
  const wide = (i0, i1, j0, j1) => (i1 - i0 + 1) * (j1 - j0 + 1) > MANY_CELLS
  const key = (i, j) => i * 1048576 + j
  const cells = new Map()
  // a box over very many cells (a huge slab) is kept apart and read by every query
  const big = []
  boxes.forEach((g, n) => {
    const [i0, i1, j0, j1] = span(g)
    if (wide(i0, i1, j0, j1)) return big.push(n)
    for (let i = i0; i <= i1; i++)
      for (let j = j0; j <= j1; j++) {
        const list = cells.get(key(i, j))
        if (list) list.push(n)
        else cells.set(key(i, j), [n])
      }
  })
  const seen = new Int32Array(boxes.length).fill(-1)
  // visit(n) once for every box that may overlap boxes[at] in plan
  return (at, visit) => {
    const once = n => {
      if (seen[n] === at) return
      seen[n] = at
      visit(n)
    }
    const [i0, i1, j0, j1] = span(boxes[at])
    if (wide(i0, i1, j0, j1)) {
      for (let n = 0; n < boxes.length; n++) once(n)
      return
    }
    big.forEach(once)
    for (let i = i0; i <= i1; i++) for (let j = j0; j <= j1; j++) cells.get(key(i, j))?.forEach(once)
  }
}

// What each course lies on: "tack" over asphalt or concrete, else "prime".
export function annotateCourses(elements) {
  // each measure once: a read model's rows make theirs afresh at every ask;
  // the boxes' bounds in columns, for the pairs compared below
  const cand = []
  const gs = []
  for (const e of elements) {
    if (e.skip || e.sx) continue
    const g = e.g
    if (g && g.min && (isCourse(e.kat) || RIGID.has(e.kat))) {
      cand.push(e)
      gs.push(g)
    }
  }
  const n = gs.length
  const x0 = new Float64Array(n), x1 = new Float64Array(n), z0 = new Float64Array(n), z1 = new Float64Array(n) // prettier-ignore
  const y0 = new Float64Array(n), y1 = new Float64Array(n), ym = new Float64Array(n) // prettier-ignore
  gs.forEach((g, k) => {
    x0[k] = g.min[0]
    x1[k] = g.max[0]
    y0[k] = g.min[1]
    y1[k] = g.max[1]
    z0[k] = g.min[2]
    z1[k] = g.max[2]
    ym[k] = (g.min[1] + g.max[1]) / 2
  })
  const course = cand.map(e => isCourse(e.kat))
  const near = planGrid(gs)
  let at = 0
  let ea = 1
  let best = -1
  let bestDh = Infinity
  const visit = k => {
    if (k === at) return
    const dh = ym[at] - ym[k]
    if (!(dh > 0.005 && dh < 0.8)) return
    if (y1[k] < y0[at] - 0.15) return
    const ox = Math.min(x1[at], x1[k]) - Math.max(x0[at], x0[k])
    const oz = Math.min(z1[at], z1[k]) - Math.max(z0[at], z0[k])
    if (!(ox > 0 && oz > 0) || ox * oz < 0.3 * ea) return
    // ties go to the earlier element, whatever order the cells are read in
    if (dh < bestDh || (dh === bestDh && k < best)) {
      best = k
      bestDh = dh
    }
  }
  for (at = 0; at < n; at++) {
    if (!course[at]) continue
    const e = cand[at]
    ea = (x1[at] - x0[at]) * (z1[at] - z0[at]) || 1
    best = -1
    bestDh = Infinity
    near(at, visit)
    const under = best >= 0 ? cand[best] : null
    if (isMix(e.kat)) {
      e.under = under && (isMix(under.kat) || RIGID.has(under.kat)) ? 'tack' : 'prime'
      if (under && under.kat === UNSEALED) under.kat = COVERED_BASE
    }
    if (!under) e.lowest = true
    else if (DECK.has(under.kat)) e.onDeck = true
  }
  for (const e of cand) if (e.onDeck) e.lowest = false
}

// A slab on a building storey with no word of a bridge in its name is a floor or roof of
// a building, not a bridge deck (the reader's last resort for any slab).
const DECK_WORDS = /jembatan|bridge|\bdeck\b|gelagar|girder/
function buildingSlab(el, kat, storeyKind) {
  if (kat !== 'Lantai jembatan' || String(el.cls || '').toLowerCase() !== 'ifcslab') return kat
  if (storeyKind.get(el.storey) !== 'storey' || DECK_WORDS.test(textOf(el))) return kat
  return 'Beton struktur lain'
}

export function refine(elements, storeys) {
  const storeyKind = new Map((storeys || []).map(s => [s.id, s.kind]))
  for (const el of elements) {
    if (el.sx) continue
    if (el.kat0 === undefined) el.kat0 = el.kat
    else el.kat = el.kat0
    // Models read before the class labels were Indonesian carry the English ones.
    if (el.kat === String(el.cls || '').replace(/^Ifc/i, '')) el.kat = el.kat0 = classLabel(el.cls)
    delete el.under
    delete el.lowest
    el.kat = buildingSlab(el, byName(el), storeyKind)
  }
  annotateCourses(elements)
  return elements
}
export const annotate = refine
