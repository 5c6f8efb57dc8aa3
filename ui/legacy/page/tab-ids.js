// The estimator's tab vocabulary. The ids are public: the frame's ribbon, navigator and
// commands address tabs and buttons by them.

// [id, title] in the order the programming interface lists them.
export const TABS = [
  ['set', 'Proyek & pengaturan'],
  ['rek', 'Rekap'],
  ['rab', 'RAB'],
  ['ahsp', 'AHSP'],
  ['hsp', 'HSP'],
  ['hsd', 'Harga dasar'],
  ['vol', 'Volume'],
  ['jad', 'Jadwal & Kurva S'],
  ['mon', 'Monitoring progres'],
  ['mat', 'Kebutuhan material'],
  ['tk', 'Kebutuhan tenaga kerja'],
  ['alat', 'Kebutuhan alat'],
  ['cov', 'Cover'],
  ['lap', 'Laporan'],
  ['pan', 'Panduan'],
  ['vid', 'Video tutorial'],
  ['lh', 'Laporan lapangan'],
  ['ter', 'Termin & arus kas'],
  ['bq', 'BQ & penawaran'],
  ['rev', 'Revisi & CCO'],
  ['tkdn', 'TKDN'],
  ['val', 'Validasi & audit'],
  ['aman', 'Cadangan & versi'],
]

// [group title, [ids], class]; this order is the tab order of previous/next.
export const TG = [
  ['Perencanaan', ['set', 'rek', 'rab', 'ahsp', 'hsp', 'hsd', 'vol'], 'g1'],
  ['Kebutuhan', ['mat', 'tk', 'alat'], 'g2'],
  ['Pelaksanaan', ['jad', 'mon', 'lh', 'ter'], 'g3'],
  ['Kontrak & tender', ['bq', 'rev', 'tkdn'], 'g4'],
  ['Dokumen', ['val', 'aman', 'cov', 'lap', 'pan', 'vid'], 'g5'],
]

// [label, tab, selector of the button to press or ''].
export const CMDS = [
  ['Tambah pekerjaan ke RAB', 'rab', '#addb'],
  ['Impor RAB dari Excel/CSV', 'rab', '#imrab'],
  ['Ekspor Excel lengkap (berumus)', 'lap', '#xl'],
  ['Cetak / simpan PDF laporan', 'lap', '#prn'],
  ['Unduh laporan (HTML siap cetak)', 'lap', '#dlh'],
  ['Ekspor BQ tanpa harga', 'bq', '#bqx'],
  ['Impor harga HSPK/SSH dari Excel', 'hsd', '#sshb'],
  ['Isi harga dasar otomatis per lokasi', 'hsd', ''],
  ['Simpan versi proyek sekarang', 'aman', '#vnew'],
  ['Cadangkan semua proyek', 'aman', '#bkall'],
  ['Pulihkan dari file cadangan', 'aman', ''],
  ['Simpan file proyek', 'set', '#psave'],
  ['Proyek baru / buka proyek lain', 'set', ''],
  ['Periksa validasi & kesalahan', 'val', ''],
  ['Riwayat perhitungan (audit trail)', 'val', ''],
]

const TITLES = new Map(TABS)

export const isTab = id => TITLES.has(id)
export const tabTitle = id => TITLES.get(id) || ''
