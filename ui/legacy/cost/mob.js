// The mobilisation breakdown of pay item 1.2, laid out like the worked example A.1: base
// camp, equipment transport from the schedule's fleet, facilities, laboratory, others.
// Its total becomes the price of the lump-sum item LS.1.2.

import { S, buildHM, normRab, ahspOf } from '../core/state.js'
import { num, roundStep, rp, fq } from '../../shared/format.js'
import { setSa } from '../core/calc.js'
import { basis, atLoc, sumRows, ensureRow, shareOf, keepFilled, negative, NEGATIVE } from './basis.js'

export const MBG = [
  'Sewa lahan base camp dan stockpile',
  'Mobilisasi dan demobilisasi peralatan',
  'Fasilitas kontraktor (kantor, barak, gudang, bengkel)',
  'Fasilitas laboratorium lapangan',
  'Mobilisasi lainnya dan demobilisasi fasilitas',
]

export const MOB = '1.2'
export const MOB_ITEM = 'LS.1.2'
const HOT_MIN = 1500
const CONCRETE_MIN = 600

const SMALL = 'alat kecil, diangkut truk'
// [name pattern, round-trip transport price per unit at index 100, label, fleet cap]
export const MOBK = [
  [
    /asphalt mixing|\bamp\b|batching plant|stone crusher|crusher/,
    35000000,
    'unit plant (bongkar-pasang & angkut)',
    1,
  ],
  [
    /jack ?hammer|vibrator|stamper|tamper|rammer|compres|kompresor|generator|genset|concrete mixer|molen|pompa|pump|cutter|chainsaw|welding|las\b|power broom|gerinda|bor tangan|hand mixer|mesin bor/,
    300000,
    SMALL,
    4,
  ],
  [
    /exca|bull ?dozer|buldozer|grader|loader|roller|finisher|paver|cold milling|recycler|crane on track|crawler|bore pile|pile driver|pile hammer|hammer|pulvi|spreader|drill/,
    4000000,
    'diangkut trailer/lowbed',
    3,
  ],
  [
    /truck|truk|trailer|tanker|tank|distributor|mixer truck|agitator|slurry|marking|mobil|pick ?up|crane/,
    1000000,
    'berjalan sendiri',
    15,
  ],
  [/(?:)/, 300000, SMALL, 4],
]

export const mobClass = name => {
  const n = String(name ?? '').toLowerCase()
  return MOBK.findIndex(([re]) => re.test(n))
}

// One schedule resource {k, n, peak} as a transport row, its units capped by class.
export function fleetRow(r) {
  const [, price, label, cap] = MOBK[mobClass(r.n)]
  return [1, r.n + ' (' + r.k + ') – ' + label, 'unit', Math.min(cap, Math.max(1, r.peak)), price]
}

// c(x, low, high), halves upward.
const clamp = (x, lo, hi) => roundStep(Math.min(hi, Math.max(lo, x)), 1)

const natural = (a, b) => a.localeCompare(b, 'en', { numeric: true })

const whole = x => new Intl.NumberFormat('id-ID', { maximumFractionDigits: 0 }).format(x)

const uses = (a, code) => !!a && (a.c || []).some(c => c.k === code)

const ASPHALT = /laston|lataston|ac-|hrs|sma|ltba/

export function mobDef() {
  const q = basis(MOB)
  const rows = q.c.rows
  const G = q.other / 1e9
  let hot = 0,
    concrete = 0
  for (const row of rows) {
    const a = row.a
    if (!a) continue
    if (a.s === 'ton' && uses(a, 'E01')) hot += num(row.r.v)
    if (a.s === 'm3' && uses(a, 'E80')) concrete += num(row.r.v)
  }
  const fleet = Object.values(q.P ? q.P.res : {}).filter(
    r =>
      r.t === 'C' &&
      r.s === 'jam' &&
      !/alat bantu/i.test(r.n) &&
      !(r.k === 'E01' && hot < HOT_MIN) &&
      !(r.k === 'E80' && concrete < CONCRETE_MIN),
  )
  fleet.sort((x, y) => natural(x.k, y.k))
  const plant = fleet.some(r => r.k === 'E01' || r.k === 'E80' || /crusher/i.test(r.n))
  const asphalt = rows.some(row => row.a && row.a.s === 'ton' && ASPHALT.test(row.a.n.toLowerCase()))
  const beton = rows.some(row => row.a && row.a.s === 'm3' && /beton/.test(row.a.n.toLowerCase()))
  const lab = asphalt || beton

  const out = [
    [
      0,
      'Sewa lahan base camp, stockpile' + (plant ? ', dan area AMP/batching plant' : ''),
      'm²',
      plant ? 4000 : clamp(400 * G, 300, 1500),
      10000,
    ],
  ]
  for (const r of fleet) out.push(fleetRow(r))
  if (hot > 0 && hot < HOT_MIN)
    out.push([
      1,
      'Campuran beraspal ' + whole(hot) + ' ton dibeli dari AMP terdekat (tanpa mobilisasi AMP)',
      'ls',
      0,
      0,
    ])
  if (concrete > 0 && concrete < CONCRETE_MIN)
    out.push([
      1,
      'Beton ' +
        whole(concrete) +
        ' m³ dari batching plant terdekat/ready mix (tanpa mobilisasi batching plant)',
      'ls',
      0,
      0,
    ])
  out.push(
    [2, 'Kantor lapangan kontraktor termasuk perabot', 'm²', clamp(5 * G, 12, 48), 750000],
    [2, 'Barak pekerja, gudang bahan, dan bengkel', 'm²', clamp(7 * G, 12, 60), 500000],
    [2, 'Utilitas base camp (listrik, air, sanitasi) selama pelaksanaan', 'bulan', q.M, 1500000],
    [3, 'Bangunan laboratorium lapangan', 'm²', lab ? clamp(3 * G, 9, 24) : 0, 1000000],
    [3, 'Peralatan laboratorium tanah dan agregat (sewa)', 'bulan', lab ? q.M : 0, 2000000],
  )
  if (asphalt)
    out.push([
      3,
      'Peralatan laboratorium aspal (ekstraksi, Marshall, core drill) (sewa)',
      'bulan',
      q.M,
      3000000,
    ])
  if (beton)
    out.push([
      3,
      'Peralatan laboratorium beton (slump, cetakan silinder, mesin tekan) (sewa)',
      'bulan',
      q.M,
      1500000,
    ])
  out.push(
    [4, 'Jalan masuk dan perataan lahan base camp', 'ls', 1, plant ? 5000000 : 2000000],
    [4, 'Demobilisasi: pembongkaran fasilitas dan pemulihan lahan', 'ls', 1, plant ? 4000000 : 1500000],
  )
  for (const row of out) if (row[4]) row[4] = atLoc(row[4], q.k)
  return out
}

// The dialog's footer line; `oh` the overhead and profit rate in %.
export function mobFoot(total, other, oh) {
  const share = shareOf(total, other)
  return (
    'Total rincian mobilisasi: ' +
    rp(total) +
    (share
      ? ' (' +
        share +
        '% dari nilai pekerjaan lainnya; nilai di RAB = total × (1 + BU&K ' +
        fq(oh) +
        '%) = ' +
        rp((total * (100 + oh)) / 100) +
        ')'
      : '')
  )
}

const rec = () => S.set?.mob || null

export const mobTot = () => sumRows(rec()?.rows)

export function mobApply() {
  const r = rec() || {}
  const item = (S.hsd || []).find(h => h.k === MOB_ITEM)
  if (item) {
    item.h = atLoc(mobTot(), 1)
    delete item.a
    setSa(MOB_ITEM, 'Rincian mobilisasi')
  }
  if (r.add !== false && ahspOf(MOB)) ensureRow(MOB, 'Divisi 1 – Umum', 'Mobilisasi dan demobilisasi')
  normRab()
  buildHM()
}

// The dialog's "Terapkan": from now on the rows are the user's, not regenerated. The dialog saves.
export function mobSave(rows, add) {
  if (negative(rows)) return NEGATIVE
  S.set.mob = { rows: keepFilled(rows), add: !!add, auto: false }
  mobApply()
  return ''
}

// Automatic pricing keeps a template's rows following the fleet and the location until
// the user applies the dialog.
export function mobAuto() {
  const r = rec()
  if (!r || !r.auto || !(r.rows || []).length) return
  r.rows = mobDef()
  mobApply()
}
