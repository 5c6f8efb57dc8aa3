// The document list: every entry of the document centre in list order, with
// its group, title, register code, icon and flags. What a document prints
// comes from its template module (see templates.js).

const T = (id, grp, t, kode, icon, flags = {}) => ({ id, grp, t, kode, icon, ...flags })
const A = (id, grp, t, icon, act, desc) => ({ id, grp, t, kode: '', icon, act, desc })

const PLAN = 'Perencanaan & tender'
const START = 'Awal pelaksanaan'
const RUN = 'Pelaksanaan'
const CHANGE = 'Kontrak & perubahan'
const ARCHIVE = 'Arsip & pengiriman'
const BACKUP = 'Back-up volume'

const TC = { tpl: true, common: true }

export const ENTRIES = [
  T('rks', PLAN, 'Spesifikasi teknis / khusus', 'SPEK', 'book'),
  T('metode', PLAN, 'Metode pelaksanaan', 'MP', 'layers'),
  T('ba_lap', START, 'BA serah terima lapangan', 'BA-STL', 'flag', TC),
  T('mc0', START, 'MC-0 (pemeriksaan bersama)', 'BA-MC0', 'ruler', { ...TC, table: 'mc' }),
  T('ba_prog', RUN, 'BA kemajuan pekerjaan', 'BA-KP', 'activity', TC),
  T('lap1', RUN, 'Laporan proyek satu halaman', 'LPP', 'chart'),
  T('ba_ter', RUN, 'BA pembayaran termin', 'BA-TRM', 'wallet', TC),
  T('ba_pho', RUN, 'BA serah terima pertama (PHO)', 'BA-PHO', 'flag', TC),
  T('ba_fho', RUN, 'BA serah terima akhir (FHO)', 'BA-FHO', 'flag', TC),
  T('cco', CHANGE, 'CCO dari revisi model / RAB', 'CCO', 'repeat', TC),
  T('esk', CHANGE, 'Eskalasi (penyesuaian harga)', 'ESK', 'chart', { table: 'esk' }),
  T('reg', ARCHIVE, 'Register dokumen & transmittal', 'TR', 'archive', { table: 'reg' }),
  T('pcm', START, 'Notulen rapat persiapan (PCM)', 'PCM', 'users', TC),
  T('req', RUN, 'Permohonan izin kerja (request for work)', 'RFW', 'clipboard', { tpl: true }),
  T('foto', RUN, 'Laporan dokumentasi foto 0–50–100%', 'DOK', 'camera', { photos: true }),
  T('teguran', CHANGE, 'Surat teguran', 'STG', 'alert', TC),
  T('scm', CHANGE, 'BA rapat pembuktian (SCM)', 'SCM', 'alert', TC),
  T('adendum', CHANGE, 'Adendum kontrak', 'ADD', 'repeat', TC),
  T('lh_jt', RUN, 'Laporan harian (form Jalantara)', 'LH', 'clipboard', { tpl: true }),
  T('jmf', RUN, 'Permohonan persetujuan JMF campuran beraspal', 'JMF', 'flask', { tpl: true }),
  T('rmk', PLAN, 'Rencana pengujian mutu (RMK)', 'RMK', 'shield', { tpl: true }),
  A(
    'bk_ifc',
    BACKUP,
    'Back-up volume model IFC',
    'cube',
    'bim',
    'Rincian volume setiap grup BOQ dari model 3D: gambar elemen, kuantitas, faktor, sumber angka, dan daftar potong besi.',
  ),
  A(
    'bk_vol',
    BACKUP,
    'Back-up volume rincian perhitungan',
    'ruler',
    'vol',
    'Rincian perhitungan volume yang diisi manual di tab Volume (jumlah × panjang × lebar × tinggi).',
  ),
  A(
    'bk_besi',
    BACKUP,
    'Perhitungan pembesian',
    'ruler',
    'besi',
    'Rincian berat besi dari kalkulator pembesian di tab Volume.',
  ),
  A(
    'bk_sta',
    BACKUP,
    'Back-up kuantitas per STA (model IFC)',
    'ruler',
    'sta',
    'Kuantitas lapis perkerasan, tanah, drainase, dan perlengkapan jalan per rentang STA dari trase IfcAlignment, dengan rekapitulasi per mata pembayaran.',
  ),
]

export const TEMPLATE_IDS = ENTRIES.filter(e => !e.act).map(e => e.id)

export const entryOf = id => ENTRIES.find(e => e.id === id) || null

// Groups in the order each first occurs; entries in list order within them.
export function groups(list = ENTRIES) {
  const out = []
  for (const e of list) {
    let g = out.find(x => x.n === e.grp)
    if (!g) out.push((g = { n: e.grp, items: [] }))
    g.items.push(e)
  }
  return out
}

// The estimator's video chapters: contract changes and the register, progress,
// and everything else.
export function videoChapter(e) {
  if (!e) return '12'
  if (e.grp === CHANGE || e.id === 'reg') return '15'
  if (e.grp === RUN) return '13'
  return '12'
}
