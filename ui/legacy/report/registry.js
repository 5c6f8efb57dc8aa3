// The report sections: print order and titles, and the renderers of report/sections/, which
// the assembly point loads.
// A renderer takes the computed bill and its schedule and returns the section body markup.

export const SECS = [
  ['cover', 'Cover'],
  ['rekap', 'Rekapitulasi RAB'],
  ['rab', 'Rencana Anggaran Biaya'],
  ['vol', 'Perhitungan volume (backup volume)'],
  ['besi', 'Perhitungan pembesian'],
  ['bek', 'Perhitungan bekisting'],
  ['pot', 'Perhitungan penampang & lapisan perkerasan'],
  ['mob', 'Rincian biaya mobilisasi'],
  ['prod', 'Analisa produktivitas alat berat'],
  ['hlok', 'Analisa harga bahan di lokasi (biaya angkut)'],
  ['smkk', 'Rincian biaya penerapan SMKK'],
  ['hsd', 'Daftar harga satuan dasar (upah, bahan, alat)'],
  ['hsp', 'Daftar harga satuan pekerjaan (HSP)'],
  ['ahsp', 'Analisis harga satuan pekerjaan (AHSP)'],
  ['mat', 'Kebutuhan material'],
  ['belanja', 'Daftar belanja material'],
  ['tk', 'Kebutuhan tenaga kerja'],
  ['alat', 'Kebutuhan peralatan'],
  ['jadwal', 'Jadwal pelaksanaan'],
  ['kurva', 'Kurva S'],
  ['mon', 'Laporan progres'],
  ['lh', 'Laporan lapangan'],
  ['ter', 'Termin pembayaran dan arus kas'],
  ['bq', 'Daftar kuantitas (BQ tanpa harga)'],
  ['pen', 'Rincian penawaran'],
  ['revc', 'Perbandingan revisi RAB'],
  ['cco', 'Pekerjaan tambah/kurang (CCO)'],
  ['tkdn', 'Perhitungan TKDN'],
]

// id → (c CalcResult, P PlanResult) → body markup
export const SEC = {}

const TITLES = new Map(SECS)

export const secTitle = id => TITLES.get(id) || ''
