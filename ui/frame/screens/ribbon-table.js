// The ribbon's tabs, groups and buttons, and the quick-access bar. Plain
// records, no DOM: a button is {label, icon, cmd, key?, toggle?, radio?}, an
// item is a big button, a small button or a stack of small buttons.

const go = id => ({ go: id })
const run = (tab, sel) => ({ run: [tab, sel] })
const act = name => ({ act: name })

const big = (label, icon, cmd, more) => ({ kind: 'big', label, icon, cmd, ...more })
const small = (label, icon, cmd, more) => ({ kind: 'small', label, icon, cmd, ...more })
const stack = (...items) => ({ kind: 'stack', items })
const group = (label, ...items) => ({ label, items })

export const RIBBON = [
  {
    id: 'beranda',
    label: 'Beranda',
    groups: [
      group(
        'Proyek',
        big('Baru', 'file-plus', act('new'), { key: 'Ctrl+N' }),
        big('Buka', 'folder-open', act('open'), { key: 'Ctrl+O' }),
        stack(
          small('Simpan', 'save', act('save'), { key: 'Ctrl+S' }),
          small('Simpan sebagai', 'save-as', act('saveAs'), { key: 'Ctrl+Shift+S' }),
          small('Tutup proyek', 'x', act('close'), { key: 'Ctrl+W' }),
        ),
      ),
      group(
        'Edit',
        stack(
          small('Urungkan', 'undo', act('undo'), { key: 'Ctrl+Z' }),
          small('Ulangi', 'redo', act('redo'), { key: 'Ctrl+Y' }),
        ),
      ),
      group(
        'Navigasi',
        big('Rekap', 'sigma', go('rek')),
        big('RAB', 'table', go('rab')),
        big('Laporan', 'file-text', go('lap')),
      ),
      group(
        'Perintah cepat',
        big('Cari fitur', 'search', act('find'), { key: 'Ctrl+K' }),
        stack(
          small('Tambah pekerjaan', 'list-plus', run('rab', '#addb')),
          small('Cetak / simpan PDF', 'printer', run('lap', '#prn')),
          small('Ekspor Excel berumus', 'sheet', run('lap', '#xl')),
        ),
      ),
    ],
  },
  {
    id: 'perencanaan',
    label: 'Perencanaan',
    groups: [
      group('Kalkulator lapangan', big('Kalkulator lapangan', 'calculator', go('kal'))),
      group('Estimasi & penilaian', big('Estimasi & penilaian', 'activity', go('nil'))),
      group('Harga & sumber', big('Harga & sumber', 'tag', go('hrg'))),
      group('Data ukur', big('Penampang & STA', 'ruler', go('ukur'))),
      group('Proyek', big('Pengaturan proyek', 'settings', go('set'))),
      group(
        'Anggaran',
        big('Rekap', 'sigma', go('rek')),
        big('RAB', 'table', go('rab')),
        stack(
          small('Tambah pekerjaan', 'list-plus', run('rab', '#addb')),
          small('Impor RAB dari Excel/CSV', 'import', run('rab', '#imrab')),
        ),
      ),
      group(
        'Analisa harga',
        big('AHSP', 'flask', go('ahsp')),
        big('HSP', 'calculator', go('hsp')),
        big('Harga dasar', 'tag', go('hsd')),
        stack(
          small('Impor harga SSH/HSPK', 'import', run('hsd', '#sshb')),
          small('Isi harga otomatis per lokasi', 'tag', act('hsdAuto')),
        ),
      ),
      group('Kuantitas', big('Volume & penampang STA', 'ruler', go('vol'))),
      group(
        'Jalantara',
        big('Rincian mobilisasi', 'truck', run('rab', '#mbo')),
        stack(
          small('Biaya SMKK', 'shield', run('rab', '#smk')),
          small('Produktivitas alat berat', 'hammer', run('ahsp', '#prdo')),
          small('Analisa sewa alat', 'calculator', go('alat')),
        ),
      ),
    ],
  },
  {
    id: 'kebutuhan',
    label: 'Kebutuhan',
    groups: [
      group(
        'Sumber daya',
        big('Material', 'package', go('mat')),
        big('Tenaga kerja', 'users', go('tk')),
        big('Alat', 'truck', go('alat')),
      ),
    ],
  },
  {
    id: 'pelaksanaan',
    label: 'Pelaksanaan',
    groups: [
      group(
        'Waktu',
        big('Jadwal & Kurva S', 'chart', go('jad')),
        big('Monitoring progres', 'activity', go('mon')),
      ),
      group('Lapangan', big('Laporan lapangan', 'camera', go('lh'))),
      group('Keuangan', big('Termin & arus kas', 'wallet', go('ter'))),
      group(
        'Dokumen pelaksanaan',
        big('Laporan 1 halaman', 'chart', act('docs:lap1')),
        stack(
          small('BA kemajuan pekerjaan', 'stamp', act('docs:ba_prog')),
          small('BA pembayaran termin', 'stamp', act('docs:ba_ter')),
          small('Laporan harian (form JT)', 'clipboard', act('docs:lh_jt')),
        ),
      ),
    ],
  },
  {
    id: 'kontrak',
    label: 'Kontrak & Tender',
    groups: [
      group(
        'Tender',
        big('BQ & penawaran', 'clipboard', go('bq')),
        stack(small('Ekspor BQ tanpa harga', 'export', run('bq', '#bqx'))),
      ),
      group('Kontrak', big('Revisi & CCO', 'repeat', go('rev')), big('TKDN', 'flag', go('tkdn'))),
      group(
        'Perubahan & arsip',
        big('CCO dari revisi model', 'repeat', act('docs:cco')),
        big('Eskalasi harga', 'percent', act('docs:esk')),
        big('Register & transmittal', 'archive', act('docs:reg')),
      ),
    ],
  },
  {
    id: 'kontraktor',
    label: 'Kontraktor',
    groups: [
      group(
        'Keuangan proyek',
        big('Ringkasan & laba-rugi', 'chart', act('kon:ring')),
        big('Pengeluaran', 'wallet', act('kon:exp')),
        big('Kas proyek', 'sigma', act('kon:kas')),
      ),
      group(
        'Lapangan',
        big('Upah & absensi', 'users', act('kon:upah')),
        big('Material & stok', 'package', act('kon:mat')),
        big('Log alat', 'truck', act('kon:alat')),
      ),
      group(
        'Terkait',
        big('Monitoring progres', 'activity', go('mon')),
        stack(small('Termin & arus kas', 'wallet', go('ter')), small('Jadwal & Kurva S', 'chart', go('jad'))),
      ),
    ],
  },
  {
    id: 'dokumen',
    label: 'Dokumen',
    groups: [
      group(
        'Pusat Dokumen',
        big('Pusat Dokumen', 'files', go('docs')),
        stack(
          small('Spesifikasi khusus / teknis', 'book', act('docs:rks')),
          small('Metode pelaksanaan', 'layers', act('docs:metode')),
          small('MC-0 pemeriksaan bersama', 'ruler', act('docs:mc0')),
        ),
        stack(
          small('BA serah terima lapangan', 'stamp', act('docs:ba_lap')),
          small('Permohonan izin kerja', 'clipboard', act('docs:req')),
          small('BA serah terima (PHO)', 'stamp', act('docs:ba_pho')),
        ),
      ),
      group(
        'Laporan',
        big('Laporan', 'file-text', go('lap')),
        big('Cover', 'book', go('cov')),
        stack(
          small('Cetak / simpan PDF', 'printer', run('lap', '#prn')),
          small('Ekspor Excel berumus', 'sheet', run('lap', '#xl')),
          small('Back-up volume model', 'cube', act('docs:bk_ifc')),
        ),
      ),
      group(
        'Mutu',
        big('Validasi & audit', 'shield', go('val')),
        stack(
          small('Rencana pengujian mutu', 'shield', act('docs:rmk')),
          small('Persetujuan JMF aspal', 'flask', act('docs:jmf')),
          small('Back-up kuantitas per STA', 'ruler', act('docs:bk_sta')),
        ),
      ),
      group(
        'Keamanan data',
        big('Cadangan & versi', 'history', go('aman')),
        stack(
          small('Simpan versi sekarang', 'history', run('aman', '#vnew')),
          small('Cadangkan semua proyek', 'archive', run('aman', '#bkall')),
        ),
      ),
      group(
        'Bantuan',
        big('Panduan', 'help', go('help'), { key: 'F1' }),
        big('Video tutorial', 'play', go('vid')),
        stack(small('Laporkan masalah', 'alert', act('report'))),
      ),
    ],
  },
  {
    id: 'bim',
    label: 'BIM',
    groups: [
      group(
        'Model IFC',
        big('Impor IFC', 'import', act('bim:import')),
        big('Model 3D & BOQ', 'cube', go('bim')),
      ),
      group(
        'BOQ',
        big('Kirim ke RAB', 'table', act('bim:send')),
        stack(
          small('Ekspor BOQ (CSV)', 'export', act('bim:csv')),
          small('Back-up volume (cetak)', 'file-text', act('bim:backup')),
          small('Daftar potong besi', 'export', act('bim:cut')),
          small('Back-up kuantitas per STA', 'ruler', act('bim:sta')),
        ),
        stack(
          small('Laporan validasi', 'shield', act('bim:val')),
          small('Pandangan awal 3D', 'zoom-reset', act('bim:fit')),
        ),
      ),
    ],
  },
  {
    id: 'tampilan',
    label: 'Tampilan',
    groups: [
      group(
        'Panel',
        big('Navigator', 'sidebar-left', act('toggle:nav'), { toggle: 'nav' }),
        big('Properti', 'sidebar-right', act('toggle:props'), { toggle: 'props' }),
        big('Tabel ringkas', 'rows', act('toggle:compact'), { toggle: 'compact' }),
      ),
      group(
        'Tema',
        stack(
          small('Ikuti sistem', 'monitor', act('theme:system'), { radio: 'theme:system' }),
          small('Terang', 'sun', act('theme:light'), { radio: 'theme:light' }),
          small('Gelap', 'moon', act('theme:dark'), { radio: 'theme:dark' }),
        ),
      ),
      group(
        'Perbesaran',
        big('Perbesar', 'zoom-in', act('zoom:in'), { key: 'Ctrl+=' }),
        big('Perkecil', 'zoom-out', act('zoom:out'), { key: 'Ctrl+-' }),
        big('100%', 'zoom-reset', act('zoom:reset'), { key: 'Ctrl+0' }),
      ),
    ],
  },
]

export const QAT = [
  { label: 'Simpan (Ctrl+S)', icon: 'save', cmd: act('save') },
  { label: 'Buka (Ctrl+O)', icon: 'folder-open', cmd: act('open') },
  { label: 'Cari fitur (Ctrl+K)', icon: 'search', cmd: act('find') },
]

// Every button of a tab, stacks flattened, in drawing order.
export function tabButtons(tab) {
  return tab.groups.flatMap(g => g.items.flatMap(item => (item.kind === 'stack' ? item.items : [item])))
}

// Every {run} pair of the table, for automated checks.
export function allRunCommands() {
  return RIBBON.flatMap(tabButtons)
    .filter(b => b.cmd.run)
    .map(b => b.cmd.run)
}
