// Work category of an element by class, PredefinedType, name and material,
// as the reader first sees it.
import { AGGREGATE, ASPHALT, CONCRETE, STEEL, STONE } from './mat-kind.js'

export const IGNORED = 'Diabaikan'
export const KNOWN_NO_RECIPE = ['Lansekap', 'Permukaan tanah (tidak dihitung)', 'Perabot jalan', IGNORED]

const PAVE = [
  [/ac[- ]?wc|wearing|lapis aus|surface course|\bpave ?1\b|laston lapis aus/, 'Laston AC-WC'],
  [/ac[- ]?bc|binder|lapis antara|\bpave ?2\b/, 'Laston AC-BC'],
  [/ac[- ]?base|asphalt base|asphaltic base|laston lapis fondasi|atb\b/, 'Laston AC-Base'],
  [/hrs[- ]?wc|lataston lapis aus/, 'Lataston HRS-WC'],
  [/hrs[- ]?base|lataston lapis fondasi/, 'Lataston HRS-Base'],
  [/\bsma\b|stone matrix/, 'SMA'],
  [/lean|beton kurus|\blc\b|wlc|lapis fondasi bawah beton/, 'Lapis fondasi beton kurus'],
  [
    /rigid|beton semen|perkerasan kaku|\bpcc\b|concrete pavement|jpcp|\bfs ?4|fs ?3/,
    'Perkerasan beton semen',
  ],
  [/\bctb\b|cement treated|agregat semen/, 'Lapis fondasi agregat semen (CTB)'],
  [/stabilisasi|soil cement|tanah semen/, 'Stabilisasi tanah semen'],
  [/kelas s\b|class s\b|bahu|shoulder/, 'Lapis fondasi agregat kelas S (bahu)'],
  [/lpb|kelas b\b|class b\b|sub ?base|agregat b\b|subbase/, 'Lapis fondasi agregat kelas B'],
  [/kelas c\b|class c\b/, 'Lapis fondasi agregat kelas C'],
  [
    /lpa|kelas a\b|class a\b|agregat a\b|aggregate base|base ?course|\bbase\b/,
    'Lapis fondasi agregat kelas A',
  ],
  [/kerikil|gravel|tanpa penutup|lapis permukaan agregat/, 'Lapis agregat tanpa penutup aspal'],
]

// Pavement course kind from name, type and material (lower case); '' for none.
export function pavementOf(text, p = '') {
  const t = String(text).toLowerCase()
  for (const [re, kat] of PAVE) {
    if (re.test(t)) return kat
    if (kat === 'Perkerasan beton semen' && p === 'RIGID') return kat
  }
  if (ASPHALT.test(t)) return 'Laston AC-WC'
  if (AGGREGATE.test(t)) return 'Lapis fondasi agregat kelas A'
  return ''
}

export function pileOf(t, p, mat) {
  const tm = t + ' ' + String(mat).toLowerCase()
  if (/sumuran|caisson/.test(t)) return 'Fondasi sumuran'
  if (/cerucuk|kayu|timber|wood/.test(tm)) return 'Cerucuk / tiang kayu'
  if (p === 'BORED' || /bor(ed)?\b|tiang bor|bore ?pile|drilled|cast in situ/.test(t))
    return 'Tiang bor beton'
  if (STEEL.test(mat + ' ' + t) || /pipe pile|tiang baja/.test(t)) return 'Tiang pancang baja'
  if (/spun|pratekan|prestress|\bphc\b|bundar|round/.test(t)) return 'Tiang pancang beton pratekan'
  if (/persegi|square|40 ?x ?40|beton bertulang/.test(t)) return 'Tiang pancang beton bertulang'
  return p === 'DRIVEN' ? 'Tiang pancang beton pratekan' : 'Tiang bor beton'
}

export function culvertOf(t, mat) {
  if (/kotak|box/.test(t)) return 'Gorong-gorong kotak'
  if (/baja|steel|armco|corrugat|bergelombang/.test(t + ' ' + String(mat).toLowerCase()))
    return 'Gorong-gorong pipa baja bergelombang'
  return 'Gorong-gorong pipa beton'
}

export const textOf = el => (String(el.name || '') + ' ' + String(el.type || '')).toLowerCase()
const isStone = (m, t) => STONE.test(m + ' ' + t) && !CONCRETE.test(m)

function bearing(t, p) {
  if (p === 'POT' || /pot/.test(t)) return 'Landasan pot'
  if (/spher|sferis/.test(t) || p === 'SPHERICAL') return 'Landasan pot'
  if (/strip|karet strip/.test(t)) return 'Landasan karet strip'
  return 'Landasan elastomer'
}

const BY_CLASS = {
  IfcCourse: course,
  IfcPavement: course,
  IfcKerb: () => 'Kereb',
  IfcEarthworksCut(t, p) {
    if (p === 'PAVEMENTMILLING' || /milling|garuk|cold mill/.test(t)) return 'Galian perkerasan beraspal'
    if (p === 'TOPSOILREMOVAL' || /topsoil|pengupasan|clearing/.test(t))
      return 'Pembersihan dan pengupasan lahan'
    if (p === 'TRENCH' || /struktur|structure|pondasi|foundation|trench/.test(t)) return 'Galian struktur'
    if (/batu|rock/.test(t)) return 'Galian batu'
    return 'Galian biasa'
  },
  IfcEarthworksFill(t, p) {
    if (p === 'SUBGRADEBED' || /penyiapan|subgrade ?bed|badan jalan/.test(t)) return 'Penyiapan badan jalan'
    if (p === 'BACKFILL' || /granular|berbutir|backfill/.test(t))
      return 'Timbunan berbutir (granular backfill)'
    if (p === 'SUBGRADE' || /pilihan|selected|select/.test(t)) return 'Timbunan pilihan'
    return 'Timbunan biasa'
  },
  IfcReinforcedSoil: () => 'Geotekstil / perkuatan tanah',
  IfcPile: (t, p, m) => pileOf(t, p, m),
  IfcDeepFoundation: (t, p, m) => pileOf(t, p, m),
  IfcCaissonFoundation: () => 'Fondasi sumuran',
  IfcFooting(t, p) {
    if (p === 'PILE_CAP' || /pile ?cap|poer|balok fondasi/.test(t)) return 'Pile cap / balok fondasi'
    if (p === 'CAISSON_FOUNDATION' || /sumuran|caisson/.test(t)) return 'Fondasi sumuran'
    return 'Pile cap / balok fondasi'
  },
  IfcBearing: (t, p) => bearing(t, p),
  IfcTendon: () => 'Baja prategang (tendon)',
  IfcTendonAnchor: () => 'Baja prategang (tendon)',
  IfcReinforcingBar: () => 'Baja tulangan (dimodelkan)',
  IfcReinforcingMesh: () => 'Baja tulangan (dimodelkan)',
  IfcBeam(t, p, m) {
    const steel = STEEL.test(m + ' ' + t)
    if (p === 'GIRDER_SEGMENT' || /girder|gelagar|pci\b|i-?girder|u-?girder|box girder|bulb/.test(t))
      return steel ? 'Gelagar baja' : 'Gelagar beton pratekan'
    if (p === 'PIERCAP' || /pier ?head|pier ?cap|kepala pilar|balok kepala/.test(t))
      return 'Balok kepala pilar'
    if (p === 'DIAPHRAGM' || /diafragma|diaphragm|cross ?beam/.test(t)) return 'Diafragma'
    if (/pile ?cap|balok fondasi|poer/.test(t)) return 'Pile cap / balok fondasi'
    return steel ? 'Struktur baja' : 'Beton struktur lain'
  },
  IfcColumn: (t, p, m) => (STEEL.test(m + ' ' + t) ? 'Struktur baja' : 'Kolom / dinding pilar'),
  IfcWall: wall,
  IfcWallStandardCase: wall,
  IfcSlab(t, p, m) {
    if (p === 'APPROACH_SLAB' || /pelat injak|approach/.test(t)) return 'Pelat injak'
    if (p === 'SIDEWALK' || /trotoar|sidewalk|footpath/.test(t)) return 'Trotoar'
    if (p === 'PAVING' || p === 'WEARING') {
      const k = pavementOf(t + ' ' + String(m).toLowerCase(), p)
      if (k) return k
    }
    if (/lantai kerja|lean|blinding/.test(t)) return 'Lantai kerja'
    return 'Lantai jembatan'
  },
  IfcRailing: (t, p) =>
    p === 'GUARDRAIL' || /guard ?rail|w-?beam|thrie|pagar pengaman/.test(t)
      ? 'Pagar pengaman (guardrail)'
      : 'Sandaran (railing)',
  IfcSign: t => (/papan nama jembatan/.test(t) ? 'Papan nama jembatan' : 'Rambu lalu lintas'),
  IfcSignal: () => 'Rambu lalu lintas',
  IfcSurfaceFeature(t, p) {
    if (p.includes('MARK') || /marka|marking|stripe/.test(t)) return 'Marka jalan'
    if (p.includes('RUMBLE') || /rumble|penggaduh/.test(t)) return 'Pita penggaduh'
    return 'Marka jalan'
  },
  IfcLightFixture: () => 'Lampu PJU',
  IfcLamp: () => 'Lampu PJU',
  IfcPipeSegment: pipe,
  IfcFlowSegment: pipe,
  IfcDistributionChamberElement: () => 'Catch basin / inlet',
  IfcGeographicElement: t => (/tree|pohon/.test(t) ? 'Lansekap' : 'Permukaan tanah (tidak dihitung)'),
  IfcPlate: (t, p, m) => (STEEL.test(m) ? 'Struktur baja' : 'Beton struktur lain'),
  IfcMember: (t, p, m) =>
    STEEL.test(m + ' ' + t) || /rangka|truss/.test(t) ? 'Struktur baja' : 'Beton struktur lain',
  IfcFurnishingElement: () => 'Perabot jalan',
  IfcFurniture: () => 'Perabot jalan',
}
for (const c of [
  'IfcBuildingElementProxy',
  'IfcCivilElement',
  'IfcElementAssembly',
  'IfcGeotechnicalElement',
  'IfcGeotechnicalStratum',
])
  BY_CLASS[c] = () => 'Elemen lain'

function course(t, p, m) {
  const k = pavementOf(t + ' ' + String(m).toLowerCase(), p)
  if (k) return k
  return p === 'RIGID' ? 'Perkerasan beton semen' : 'Lapis perkerasan (belum dikenali)'
}

function wall(t, p, m) {
  if (p === 'RETAININGWALL' || /penahan|retaining|\bdpt\b/.test(t))
    return isStone(m, t) ? 'Pasangan batu' : 'Dinding penahan tanah beton'
  if (p === 'PARAPET' || /parapet|sandaran/.test(t)) return 'Sandaran (railing)'
  if (/sayap|wing/.test(t)) return 'Dinding sayap'
  if (/abutment|kepala jembatan/.test(t)) return 'Kepala jembatan (abutment)'
  if (/pilar|pier/.test(t)) return 'Kolom / dinding pilar'
  if (isStone(m, t)) return 'Pasangan batu'
  return 'Beton struktur lain'
}

function pipe(t, p, m) {
  if (p === 'CULVERT' || /gorong|culvert/.test(t)) return culvertOf(t, m)
  if (/porous|perforat|berlubang|subdrain/.test(t)) return 'Pipa drainase bawah permukaan'
  if (p === 'GUTTER' || /saluran|gutter|ditch/.test(t)) return 'Saluran U pracetak'
  return 'Pipa drainase jembatan'
}

// Building classes outside road and bridge work, named in Indonesian like every category
// the user sees; any other class keeps its name without "Ifc".
const CLASS_LABEL = new Map(
  Object.entries({
    IfcDoor: 'Pintu',
    IfcWindow: 'Jendela',
    IfcStair: 'Tangga',
    IfcStairFlight: 'Anak tangga',
    IfcRamp: 'Ramp',
    IfcRampFlight: 'Bidang ramp',
    IfcRoof: 'Atap',
    IfcCovering: 'Penutup (covering)',
    IfcCurtainWall: 'Dinding tirai',
    IfcChimney: 'Cerobong',
    IfcShadingDevice: 'Peneduh',
    IfcBuildingElementPart: 'Bagian elemen',
    IfcDiscreteAccessory: 'Aksesori',
    IfcMechanicalFastener: 'Pengencang',
    IfcFastener: 'Pengencang',
    IfcTransportElement: 'Alat angkut',
  }).map(([k, v]) => [k.toLowerCase(), v]),
)
export const classLabel = cls =>
  CLASS_LABEL.get(String(cls).toLowerCase()) ?? String(cls).replace(/^Ifc/i, '')

// Class names keep the engine's spelling; the table is looked up without case.
const LOOKUP = new Map(Object.entries(BY_CLASS).map(([k, f]) => [k.toLowerCase(), f]))

export function categoryOf(el) {
  const cls = String(el.cls || '')
  const f = LOOKUP.get(cls.toLowerCase())
  const p = String(el.pdt || '').toUpperCase()
  if (f) return f(textOf(el), p, String(el.mat || ''))
  return classLabel(cls)
}
