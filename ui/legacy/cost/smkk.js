// The cost of applying the construction safety management system (SMKK): a breakdown made
// from the schedule and the location, priced into a base item, an analysis and a bill row
// of the project's own, all coded "SMKK".

import { S, buildHM, normRab } from '../core/state.js'
import { num, roundDp, rp } from '../../shared/format.js'
import { rnd } from '../price/auto.js'
import { up } from '../plan/round.js'
import {
  basis,
  atLoc,
  sumRows,
  printed,
  ensureRow,
  shareOf,
  keepFilled,
  negative,
  NEGATIVE,
} from './basis.js'

export const SMG = [
  'Penyiapan Rencana Keselamatan Konstruksi (RKK)',
  'Sosialisasi, promosi, dan pelatihan',
  'Alat pelindung kerja (APK) dan alat pelindung diri (APD)',
  'Asuransi dan perizinan',
  'Personel keselamatan konstruksi',
  'Fasilitas sarana, prasarana, dan alat kesehatan',
  'Rambu-rambu dan perlengkapan lalu lintas',
  'Konsultasi dengan ahli keselamatan konstruksi',
  'Kegiatan dan peralatan terkait pengendalian risiko keselamatan',
]

export const SMKK = 'SMKK'
const ITEM = 'Biaya penerapan SMKK (sesuai rincian)'
const ANALYSIS = 'Penerapan Sistem Manajemen Keselamatan Konstruksi (SMKK)'
export const SMKK_ROW = 'Biaya penerapan SMKK'

// Volumes from months M, weeks W and workers N; prices at index 100.
const ROWS = [
  [0, 'Penyusunan dokumen Rencana Keselamatan Konstruksi (RKK)', 'ls', () => 1, 750000],
  [1, 'Induksi keselamatan konstruksi (safety induction) bagi pekerja baru', 'ls', () => 1, 250000],
  [1, 'Pertemuan pagi keselamatan (safety morning talk), 1 kali per minggu', 'kali', q => q.W, 25000],
  [1, 'Spanduk / banner keselamatan konstruksi', 'buah', () => 2, 150000],
  [1, 'Poster keselamatan konstruksi', 'lembar', () => 4, 40000],
  [1, 'Papan informasi keselamatan konstruksi', 'buah', () => 1, 350000],
  [2, 'Pita pembatas area kerja (safety line)', 'roll', () => 2, 100000],
  [2, 'Rompi keselamatan reflektif (high visibility) untuk pekerja di jalan', 'buah', q => q.N, 85000],
  [2, 'Tali pengaman / life line untuk kerja di tepi jembatan dan lereng', "m'", () => 30, 25000],
  [2, 'Pelampung (life jacket) untuk pekerjaan jembatan di atas sungai', 'buah', q => up(q.N / 3), 250000],
  [2, 'Helm keselamatan', 'buah', q => q.N, 75000],
  [2, 'Rompi keselamatan', 'buah', q => q.N, 60000],
  [2, 'Sepatu keselamatan', 'pasang', q => q.N, 175000],
  [2, 'Sarung tangan kerja', 'pasang', q => up((q.N * q.M) / 2), 12000],
  [2, 'Masker debu', 'buah', q => q.N * q.M, 3000],
  [2, 'Kacamata pelindung', 'buah', q => up(q.N / 3), 40000],
  [
    2,
    'Sabuk keselamatan tubuh penuh (full body harness) untuk kerja di pilar/gelagar',
    'buah',
    () => 2,
    650000,
  ],
  [
    3,
    'Kepesertaan BPJS Ketenagakerjaan pekerja jasa konstruksi (sesuaikan dengan tarif berlaku)',
    'ls',
    () => 1,
    null,
  ],
  [
    4,
    'Petugas keselamatan konstruksi (merangkap pelaksana; tunjangan tambahan)',
    'orang-bulan',
    q => q.M,
    500000,
  ],
  [5, 'Kotak P3K lengkap dengan isi', 'set', () => 1, 350000],
  [5, 'Penggantian obat-obatan P3K', 'bulan', q => q.M, 75000],
  [5, 'Alat pemadam api ringan (APAR) 3 kg', 'unit', () => 1, 450000],
  [
    6,
    'Rambu sementara “Hati-hati ada pekerjaan jalan”, pengarah, dan batas kecepatan',
    'buah',
    () => 8,
    450000,
  ],
  [6, 'Kerucut lalu lintas (traffic cone) 70 cm reflektif', 'buah', () => 30, 95000],
  [6, 'Water/road barrier pembatas area kerja', 'buah', () => 20, 450000],
  [6, 'Lampu peringatan putar/flip-flop tenaga surya', 'buah', () => 6, 350000],
  [6, 'Petugas pengatur lalu lintas (flagman) 2 orang', 'orang-bulan', q => 2 * q.M, 3000000],
  [6, 'Tongkat lampu (light stick) dan bendera pengatur lalu lintas', 'set', () => 2, 150000],
  [7, 'Konsultasi dengan ahli keselamatan konstruksi (bila diperlukan)', 'ls', () => 0, 2000000],
  [
    8,
    'Pemeriksaan kelaikan alat berat (AMP, crane, finisher, roller) dan stabilitas lereng galian',
    'ls',
    () => 1,
    500000,
  ],
  [8, 'Penerangan area kerja malam hari dan manajemen lalu lintas sementara', 'bulan', q => q.M, 1500000],
]

// Workers N = max(4, ⌈peak daily labour × 0.8⌉).
export const workers = peak => Math.max(4, up(peak * 0.8))

export function smkkDef() {
  const q = basis(SMKK)
  q.N = workers(q.peak)
  return ROWS.map(([g, text, unit, vol, price]) => [
    g,
    text,
    unit,
    vol(q),
    price == null ? rnd(q.other * 0.0021) : atLoc(price, q.k),
  ])
}

const rec = () => S.set?.smkk || null

export const smkkOn = () => !!rec()?.on
// The safety cost is priced whole, outside the overhead (else its price leaves room for it).
export const smkkWhole = () => !!rec()?.bk

export const smkkTot = () => sumRows(rec()?.rows)

// The base item's price makes the bill row (which adds overhead like every analysis) equal
// the breakdown total, unless the overhead is to come on top.
export function smkkSync() {
  const r = rec()
  if (!r || !r.on) return
  const item = (S.hsd || []).find(h => h.k === SMKK)
  if (!item) return
  const tot = sumRows(r.rows)
  const oh = S.set.oh == null ? 10 : num(S.set.oh)
  item.h = r.bk ? tot : roundDp(tot / (1 + oh / 100), 2)
  item.t = 'B'
}

export function smkkApply() {
  S.hsd = (S.hsd || []).filter(h => h.k !== SMKK)
  S.ahsp = (S.ahsp || []).filter(a => a.k !== SMKK)
  if (!smkkOn()) {
    S.rab = (S.rab || []).filter(r => r.a !== SMKK)
  } else {
    S.hsd.push({ k: SMKK, n: ITEM, s: 'ls', h: 0, t: 'B' })
    S.ahsp.push({ k: SMKK, n: ANALYSIS, s: 'ls', d: '', u: 1, c: [{ k: SMKK, q: 1 }] })
    ensureRow(SMKK, 'Pekerjaan Persiapan', SMKK_ROW)
  }
  normRab()
  buildHM()
}

// The dialog's "Simpan": refuses negative figures like the mobilisation dialog, keeps the
// rows that have a text, applies. Gives the refusal, or '' once applied (the dialog saves).
export function smkkSave(rows, { on, bk }) {
  if (negative(rows)) return NEGATIVE
  S.set.smkk = { on: !!on, bk: !!bk, rows: keepFilled(rows) }
  smkkApply()
  return ''
}

// A template's breakdown was made before the project had prices (its insurance row is a
// share of the other work), so it follows automatic pricing until the user saves it.
export function smkkAuto() {
  const r = rec()
  if (!r || !r.on || !r.auto) return
  r.rows = smkkDef()
  smkkApply()
}

// The dialog's footer line.
export function smkkFoot(total, other) {
  const share = shareOf(total, other)
  return (
    'Total biaya penerapan SMKK: ' +
    rp(total) +
    (share ? ' (' + share + '% dari nilai pekerjaan lainnya)' : '')
  )
}

// The rows of the RAB workbook's "SMKK" sheet: per group that has rows of positive
// volume, {g group index, n group name, rows [[description, unit, volume, price]]}.
export const smkkSheetRows = () =>
  printed(rec()?.rows, SMG).map(({ g, n, rows }) => ({
    g,
    n,
    rows: rows.map(r => [String(r[1] ?? ''), String(r[2] ?? ''), num(r[3]), num(r[4])]),
  }))
