// Divisions of the road works' pay-item list, the work order of categories and
// where a group's lines land in the estimate.
import { isMix } from './mix.js'

export const SECTIONS = {
  div1: { n: 'Divisi 1 – Umum', r: 10 },
  div2: { n: 'Divisi 2 – Drainase', r: 20 },
  div3: { n: 'Divisi 3 – Pekerjaan Tanah dan Geosintetik', r: 30 },
  div4: { n: 'Divisi 4 – Pekerjaan Preventif', r: 40 },
  div5: { n: 'Divisi 5 – Perkerasan Berbutir dan Beton Semen', r: 50 },
  div6: { n: 'Divisi 6 – Perkerasan Aspal', r: 60 },
  div7: { n: 'Divisi 7 – Struktur', r: 70 },
  div8: { n: 'Divisi 8 – Rehabilitasi Jembatan', r: 80 },
  div9: { n: 'Divisi 9 – Perlengkapan Jalan', r: 90 },
  div10: { n: 'Divisi 10 – Pekerjaan Pemeliharaan', r: 100 },
}

export const KAT_ORDER = [
  'Pembersihan lahan (turunan)',
  'Pembersihan dan pengupasan lahan',
  'Galian perkerasan beraspal',
  'Galian perkerasan berbutir',
  'Galian perkerasan beton',
  'Galian biasa',
  'Galian batu',
  'Galian struktur',
  'Galian struktur (turunan)',
  'Timbunan biasa',
  'Timbunan pilihan',
  'Timbunan berbutir (granular backfill)',
  'Timbunan kembali (turunan)',
  'Geotekstil / perkuatan tanah',
  'Penyiapan badan jalan',
  'Penyiapan badan jalan (turunan)',
  'Saluran pasangan batu',
  'Saluran U pracetak',
  'Saluran beton',
  'Gorong-gorong pipa beton',
  'Gorong-gorong kotak',
  'Gorong-gorong pipa baja bergelombang',
  'Catch basin / inlet',
  'Pipa drainase bawah permukaan',
  'Bahan drainase porous',
  'Stabilisasi tanah semen',
  'Lapis fondasi agregat kelas B',
  'Lapis fondasi agregat kelas A',
  'Lapis fondasi agregat kelas C',
  'Lapis fondasi agregat kelas S (bahu)',
  'Lapis fondasi agregat semen (CTB)',
  'Lapis fondasi beton kurus',
  'Perkerasan beton semen',
  'Lapis agregat tanpa penutup aspal',
  'Laston AC-Base',
  'Lataston HRS-Base',
  'Laston AC-BC',
  'Laston AC-WC',
  'Lataston HRS-WC',
  'SMA',
  'Tiang bor beton',
  'Tiang pancang beton pratekan',
  'Tiang pancang beton bertulang',
  'Tiang pancang baja',
  'Cerucuk / tiang kayu',
  'Fondasi sumuran',
  'Lantai kerja',
  'Pile cap / balok fondasi',
  'Kepala jembatan (abutment)',
  'Dinding sayap',
  'Kolom / dinding pilar',
  'Balok kepala pilar',
  'Landasan elastomer',
  'Landasan karet strip',
  'Landasan pot',
  'Gelagar beton pratekan',
  'Gelagar baja',
  'Struktur baja',
  'Baja prategang (tendon)',
  'Diafragma',
  'Lantai jembatan',
  'Trotoar jembatan / kereb beton',
  'Sambungan siar muai',
  'Sandaran (railing)',
  'Pelat injak',
  'Deck drain',
  'Pipa drainase jembatan',
  'Papan nama jembatan',
  'Dinding penahan tanah beton',
  'Pasangan batu',
  'Beton siklop',
  'Bronjong',
  'Pasangan batu kosong (riprap)',
  'Turap baja',
  'Beton struktur lain',
  'Baja tulangan (dimodelkan)',
  'Kereb',
  'Trotoar',
  'Beton pemisah jalur (barrier)',
  'Pagar pengaman (guardrail)',
  'Marka jalan',
  'Pita penggaduh',
  'Paku jalan',
  'Rambu lalu lintas',
  'Patok kilometer',
  'Patok hektometer',
  'Patok pengarah / delineator',
  'Patok RUMIJA',
  'Pagar RUMIJA',
  'Lampu PJU',
]
const RANK = new Map(KAT_ORDER.map((k, i) => [k, i]))

export const katRank = kat => RANK.get(kat) ?? 90

const starts = (kat, list) => list.some(p => kat.startsWith(p))

export function sectionOf(kat) {
  const k = String(kat || '')
  if (starts(k, ['Saluran', 'Gorong', 'Catch basin', 'Pipa drainase bawah', 'Bahan drainase'])) return 'div2'
  if (starts(k, ['Galian', 'Timbunan', 'Penyiapan', 'Pembersihan', 'Geotekstil'])) return 'div3'
  if (
    starts(k, [
      'Lapis fondasi agregat',
      'Lapis agregat',
      'Perkerasan beton',
      'Lapis fondasi beton',
      'Stabilisasi',
    ])
  )
    return 'div5'
  if (isMix(k)) return 'div6'
  if (
    starts(k, [
      'Kereb',
      'Marka',
      'Pita',
      'Rambu',
      'Patok',
      'Pagar',
      'Beton pemisah',
      'Paku',
      'Lampu',
      'Perabot',
    ]) ||
    k === 'Trotoar'
  )
    return 'div9'
  return 'div7'
}

// Courses: the categories of division 5 and the asphalt mixes.
export const isCourse = kat => isMix(kat) || sectionOf(kat) === 'div5'

export function sectionOfBag(name) {
  const m = String(name || '').match(/^divisi\s+(\d+)/i)
  const key = m && 'div' + Number(m[1])
  return key && SECTIONS[key] ? key : null
}

export const NO_PART = '(tanpa bagian)'

export function rabPlan(groups, storeys, existing = []) {
  // each part's place in the order of first sight
  const partAt = new Map()
  for (const g of groups)
    if (!g.derived && g.storey !== NO_PART && !partAt.has(g.storey)) partAt.set(g.storey, partAt.size)
  const named = [...partAt.keys()]
  const ranks = {}
  for (const d of Object.values(SECTIONS)) ranks[d.n] = d.r
  const have = {}
  for (const name of existing) {
    const key = sectionOfBag(name)
    if (key && !have[key]) have[key] = name
  }
  const place = (g, lineSec) => {
    const sec = lineSec && SECTIONS[lineSec] ? lineSec : sectionOf(g.kat)
    const bag = have[sec] || SECTIONS[sec].n
    const rank = SECTIONS[sec].r
    ranks[bag] = rank
    const part = partAt.get(g.storey) ?? 0
    return { bag, rank, sec, ro: rank * 1000000 + katRank(g.kat) * 1000 + part }
  }
  return { multi: named.length >= 2, label: Object.fromEntries(named.map(n => [n, n])), place, ranks }
}
