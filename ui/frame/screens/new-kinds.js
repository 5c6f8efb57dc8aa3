// The starting points of a new project: the empty project and the
// estimator's templates, plus the two import starts of the start page. No DOM.

import { TPL } from '../../legacy/tpl-data.js'

// The templates the bundle ships, as the estimator lists them: the start page
// shows them before any project (and so any estimator) is open.
const SHIPPED = Object.entries(TPL).map(([key, t]) => [key, t.n])

export const NEW_KINDS = [
  {
    key: 'blank',
    title: 'Proyek kosong',
    desc: 'Mulai dari nol: susun sendiri mata pembayaran dan volume.',
    icon: 'file-plus',
  },
  {
    key: 'jbl',
    title: 'Jalan baru perkerasan lentur (1 km)',
    desc: 'Divisi 1–9: tanah, LPB & LPA, lapis resap pengikat, AC-BC, AC-WC, perekat, drainase, marka, rambu.',
    icon: 'road',
  },
  {
    key: 'ovl',
    title: 'Rehabilitasi & pelapisan ulang aspal (3 km)',
    desc: 'Milling, perataan, lapis perekat, AC-WC overlay, bahu, marka, perlengkapan.',
    icon: 'layers',
  },
  {
    key: 'rgd',
    title: 'Perkerasan kaku / rigid pavement (1 km)',
    desc: 'Lapis fondasi agregat & beton kurus, beton semen fs 4,5 MPa, ruji, sambungan.',
    icon: 'layers',
  },
  {
    key: 'jmb',
    title: 'Jembatan gelagar beton pratekan (25 m)',
    desc: 'Tiang bor, pile cap, abutment, gelagar PCI, lantai, landasan, siar muai, sandaran, oprit.',
    icon: 'bridge',
  },
  {
    key: 'grg',
    title: 'Drainase & gorong-gorong kotak (500 m)',
    desc: 'Saluran pasangan batu & U pracetak, box culvert, catch basin, galian dan timbunan.',
    icon: 'culvert',
  },
  {
    key: 'pmr',
    title: 'Pemeliharaan rutin jalan & jembatan (10 km, 12 bulan)',
    desc: 'Divisi 10: pemeliharaan rutin jalan, bahu, drainase, rambu, marka, jembatan.',
    icon: 'repeat',
  },
  {
    key: 'prv',
    title: 'Pemeliharaan preventif jalan aspal (5 km)',
    desc: 'Fog seal, bubur aspal, penutupan retak, tambalan, marka ulang.',
    icon: 'shield',
  },
  {
    key: 'lgs',
    title: 'Penanganan longsoran & DPT (100 m)',
    desc: 'Galian bidang longsor, timbunan pilihan, dinding penahan pasangan batu, subdrain, bronjong, rumput, W-beam.',
    icon: 'shield',
  },
  {
    key: 'kot',
    title: 'Jalan perkotaan: trotoar, saluran, PJU (500 m)',
    desc: 'Trotoar beton, kereb pracetak, U-ditch tertutup, PJU LED, bollard dan marka.',
    icon: 'road',
  },
]

// The kind handed to the estimator: "blank" or one of its template keys;
// anything else (the import starts too) starts blank. templates: the
// estimator's [[key, title]] list.
export function estimatorKind(kind, templates) {
  if (kind === 'blank') return 'blank'
  return (templates || []).some(([key]) => key === kind) ? kind : 'blank'
}

// The kinds that exist: the empty project and the templates offered (by
// default those the bundle ships).
export function offeredKinds(templates = SHIPPED) {
  return NEW_KINDS.filter(k => k.key === 'blank' || (templates || []).some(([key]) => key === k.key))
}
