// Work-section categories and the work logic between them.

import { matchAny } from './words.js'

// First match wins, so the order settles overlaps ("beton semen" under a
// structure heading stays structure).
export const GCAT = [
  [
    'persiapan',
    'umum/persiapan',
    ['persiapan', 'umum', 'mobilisasi', 'smkk', 'k3', /divisi 1(?!\d)/, /lump ?sum/, 'penyelidikan'],
  ],
  [
    'bersih',
    'pembersihan lahan',
    ['pembersihan lahan', 'pembersihan dan pengupasan', /land ?clearing/, 'pemotongan pohon'],
  ],
  ['harian', 'pekerjaan harian', ['harian']],
  ['pelihara', 'pemeliharaan rutin', ['pemeliharaan rutin', 'divisi 10', 'pemeliharaan']],
  [
    'tanah',
    'pekerjaan tanah',
    ['tanah', 'galian', 'timbunan', 'penyiapan badan', 'geosintetik', 'geotekstil', 'divisi 3'],
  ],
  ['drainase', 'drainase', ['drainase', 'saluran', 'gorong', 'selokan', 'divisi 2']],
  ['pancang', 'fondasi tiang', ['tiang', 'pancang', 'fondasi', 'pondasi', 'turap', 'sumuran']],
  ['bawah', 'struktur bawah', ['struktur bawah', 'abutment', 'kepala jembatan', 'pilar', 'pile cap']],
  ['atas', 'struktur atas', ['struktur atas', 'gelagar', 'lantai jembatan', 'bangunan atas', 'diafragma']],
  [
    'struktur',
    'struktur',
    [
      'struktur',
      'beton',
      'jembatan',
      'divisi 7',
      'rehabilitasi jembatan',
      'divisi 8',
      'perlindungan lereng',
      'pasangan batu',
      'bronjong',
    ],
  ],
  ['berbutir', 'perkerasan berbutir', ['berbutir', 'lapis fondasi', 'agregat', 'divisi 5', 'stabilisasi']],
  ['rigid', 'perkerasan beton semen', ['beton semen', 'rigid', 'perkerasan kaku']],
  [
    'aspal',
    'perkerasan aspal',
    [
      'aspal',
      'laston',
      'lataston',
      'campuran',
      'divisi 6',
      'preventif',
      'divisi 4',
      'perkerasan lantai',
      'perbaikan perkerasan',
    ],
  ],
  [
    'luar',
    'perlengkapan jalan',
    ['perlengkapan', 'marka', 'rambu', 'divisi 9', 'lansekap', 'penerangan', 'trotoar', 'pelengkap', 'lain'],
  ],
]

export const GCN = Object.fromEntries([...GCAT.map(([cat, label]) => [cat, label]), ['lain', 'lain']])

export function gcat(name) {
  const s = String(name || '').toLowerCase()
  for (const [cat, , tests] of GCAT) if (matchAny(s, tests)) return cat
  return 'lain'
}

// [predecessor category, "SS" fraction of its duration | "FS" curing days]
export const GREL = {
  bersih: [['persiapan', 'SS', 0.2]],
  tanah: [
    ['persiapan', 'SS', 0.3],
    ['bersih', 'SS', 0.3],
  ],
  drainase: [
    ['tanah', 'SS', 0.3],
    ['persiapan', 'SS', 0.5],
  ],
  pancang: [
    ['tanah', 'SS', 0.3],
    ['persiapan', 'SS', 0.5],
  ],
  bawah: [
    ['pancang', 'SS', 0.5],
    ['tanah', 'SS', 0.4],
  ],
  atas: [
    ['bawah', 'FS', 7],
    ['pancang', 'FS', 0],
  ],
  struktur: [
    ['tanah', 'SS', 0.4],
    ['pancang', 'SS', 0.5],
  ],
  berbutir: [
    ['tanah', 'SS', 0.4],
    ['drainase', 'SS', 0.2],
  ],
  rigid: [['berbutir', 'SS', 0.4]],
  aspal: [
    ['berbutir', 'SS', 0.5],
    ['drainase', 'SS', 0.3],
    ['atas', 'FS', 7],
  ],
  luar: [
    ['aspal', 'SS', 0.7],
    ['rigid', 'SS', 0.7],
    ['atas', 'SS', 0.8],
  ],
  harian: [['persiapan', 'SS', 0.1]],
  pelihara: [['persiapan', 'SS', 0.1]],
}

// Concrete sections following a section of their own kind wait for curing.
export const CURED = new Set(['struktur', 'bawah', 'atas', 'rigid'])
