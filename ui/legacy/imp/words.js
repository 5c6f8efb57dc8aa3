// Match words of descriptions: the shared splitter of both imports and the stemmed form the
// work-list matcher indexes.

export const STOP = new Set([
  'dan',
  'atau',
  'untuk',
  'yang',
  'dengan',
  'per',
  'ukuran',
  'uk',
  'tebal',
  'jenis',
  'type',
  'tipe',
  'kelas',
  'isi',
  'merk',
])

// A comma stays inside a word ("2,5") but not at its edges ("pasir," is "pasir").
export function toks(text) {
  const out = []
  for (let w of String(text ?? '')
    .toLowerCase()
    .replace(/[^a-z0-9,]+/g, ' ')
    .split(' ')) {
    w = w.replace(/^,+|,+$/g, '')
    if (w.length >= 2 && !STOP.has(w)) out.push(w)
  }
  return out
}

// Field words to the stems the AHSP names use.
export const STEM = {
  penggalian: 'galian',
  gali: 'galian',
  urukan: 'urug',
  urugan: 'urug',
  pengurugan: 'urug',
  urug: 'urug',
  timbunan: 'urug',
  pengecatan: 'cat',
  pembersihan: 'bersih',
  pasangan: 'pasang',
  pemasangan: 'pasang',
  pengecoran: 'cor',
  pembesian: 'besi',
  penulangan: 'besi',
  tulangan: 'besi',
  plesteran: 'plester',
  begisting: 'bekisting',
  kusen: 'kusen',
  pembongkaran: 'bongkar',
  bowplank: 'bouwplank',
  pemadatan: 'padat',
  dipadatkan: 'padat',
  pemancangan: 'pancang',
  fc: 'fc',
  keramik: 'keramik',
  granit: 'granit',
  kosen: 'kusen',
}

const DROP = new Set(['pasang', 'pekerjaan', 'm1'])

// "f'c" → fc, "1/2" → 1x2, then split, stem and drop the words every line has.
export function tk2(text) {
  const t = String(text ?? '')
    .replace(/f\s*['’`]\s*c/gi, 'fc')
    .replace(/(\d)\s*\/\s*(\d)/g, '$1x$2')
  const out = []
  for (const w of toks(t)) {
    const s = Object.hasOwn(STEM, w) ? STEM[w] : w
    if (!DROP.has(s)) out.push(s)
  }
  return out
}
