// The tutorial chapters: [id, title, tabs that show a hint for it, subtitle]. The ids are
// public: other areas ask for a chapter by its id.

export const VTB_ = [
  [
    '00',
    'Pengenalan Taksora Jalantara',
    [],
    '1.136 mata pembayaran, IRI, kontrol mutu, diagram massa, IFC jalan & jembatan.',
  ],
  [
    '01',
    'Membuat proyek, tampilan, dan 9 template',
    ['set'],
    'Layar mulai, 9 template, ribbon, file .taksorajt.',
  ],
  [
    '02',
    'Harga dasar, upah per jam, sewa alat, dan SSH',
    ['hsd', 'alat'],
    'Harga per lokasi, upah per jam, sewa alat, impor SSH, kunci database.',
  ],
  [
    '03',
    'Menyusun RAB per divisi',
    ['rab', 'ahsp', 'hsp', 'rek'],
    'Divisi 1–10, tambah mata pembayaran, HSP, rekapitulasi.',
  ],
  [
    '04',
    'Volume: lapisan perkerasan, ton, dan liter',
    ['vol'],
    'Panduan rumus, ton campuran, liter semprotan, kg aspal.',
  ],
  [
    '05',
    'Penampang dan STA dari data ukur',
    [],
    'Galian/timbunan per STA, luas rata-rata, diagram massa, kirim ke RAB.',
  ],
  [
    '06',
    'Jarak angkut: diagram massa dan quarry',
    [],
    'Jarak angkut rata-rata per loop, overhaul, jarak quarry.',
  ],
  [
    '07',
    'Impor model IFC jalan dan jembatan',
    [],
    'IFC 4.3 Civil 3D/OpenRoads, ton/kg/liter otomatis, RAB per divisi.',
  ],
  [
    '08',
    'Mobilisasi, produktivitas alat, jadwal waktu–lokasi',
    ['jad', 'mat', 'tk', 'alat'],
    'Mobilisasi, SMKK, produktivitas alat, Kurva S, waktu–lokasi.',
  ],
  ['09', 'Penilaian kondisi jalan dari IRI', [], 'Kondisi, penanganan, kemantapan, lapis tambah MDP 2024.'],
  [
    '10',
    'Kontrol mutu dan pengurangan pembayaran',
    [],
    'Faktor tebal × kepadatan, Spesifikasi Umum 2018 rev.2.',
  ],
  [
    '11',
    'Laporan, PDF, Excel, dan format PPK',
    ['lap', 'cov'],
    'Cover, PDF, Excel berumus, lampiran sumber, format PPK.',
  ],
  ['12', 'Pusat Dokumen kontrak Jalantara', [], 'RKS, metode, RMK, JMF, request, laporan harian, MC-0.'],
  [
    '13',
    'Pelaksanaan: progres, laporan lapangan, termin',
    ['mon', 'lh', 'ter'],
    'Progres, laporan harian, termin, laporan satu halaman.',
  ],
  ['14', 'Keuangan proyek untuk kontraktor', [], 'Laba-rugi, kas, upah, material, log alat.'],
  [
    '15',
    'Kontrak: revisi model, CCO, eskalasi, register',
    ['rev', 'bq', 'tkdn'],
    'Revisi model jadi CCO, eskalasi, register.',
  ],
  [
    '16',
    'Validasi, aturan teknis, cadangan, dan riwayat versi',
    ['aman', 'val'],
    'Validasi tiga tingkat dengan aturan teknis, cadangan file, riwayat versi proyek.',
  ],
]

const BY_ID = new Map(VTB_.map(c => [c[0], c]))

export const chapterOf = id => BY_ID.get(String(id))

// "Bab 3 · Menyusun RAB per divisi"; the opening chapter has no number.
export function vtTitle(id) {
  const c = chapterOf(id)
  if (!c) return ''
  return c[0] === '00' ? c[1] : 'Bab ' + Number(c[0]) + ' · ' + c[1]
}

export const chaptersFor = tab => VTB_.filter(c => c[2].includes(tab)).map(c => c[0])
