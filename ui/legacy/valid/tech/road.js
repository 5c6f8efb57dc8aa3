// Road and bridge work as a whole: asphalt layers and their binders, earthwork,
// bridge items, quantities against each other.

import { fq, num, roundDp } from '../../../shared/format.js'
import { word, matchAny, lower } from '../../plan/words.js'
import { MX, mixOf } from '../mix.js'
import { item, finding } from '../rules-data.js'
import { TECH, F2, whole } from './common.js'
import { FC_MPA, LOW_GRADE, BRIDGE_LOW_OK, BRIDGE_PART } from './concrete.js'

// Quantity rules: [name, patterns, units, exclusions].
const LITRE = ['liter', 'ltr', 'l']
const SUMS = [
  ['asphalt', ['aspal pen', 'aspal modifikasi pg', 'aspal keras'], ['kg'], ['emulsi', 'anti']],
  ['anti', ['anti pengelupasan'], ['kg'], []],
  ['prime', ['lapis resap pengikat'], LITRE, []],
  ['tack', ['lapis perekat'], LITRE, []],
  [
    'baseA',
    ['lapis fondasi agregat kelas a', 'lapis fondasi agregat semen', 'cement treated'],
    ['m3'],
    ['perbaikan'],
  ],
  ['exc', ['galian biasa', 'galian batu'], ['m3'], []],
  ['fill', [/timbunan.*dari hasil galian/], ['m3'], []],
  ['subgrade', ['penyiapan badan jalan'], ['m2'], []],
  [
    'baseB',
    ['lapis fondasi agregat kelas b', 'lapis fondasi agregat kelas a', 'lapis fondasi bawah beton kurus'],
    ['m3'],
    ['perbaikan'],
  ],
  [
    'struct',
    ['beton struktur', 'beton, fc', 'beton pratekan untuk diafragma'],
    ['m3'],
    ['pracetak', 'pemisah', 'pedestal', 'perkerasan', 'kurus', 'siklop', LOW_GRADE],
  ],
  ['rebar', ['baja tulangan', 'anyaman kawat'], ['kg'], []],
  ['pileS', [/tiang pancang.*penyediaan/], ['m', 'm1'], []],
  ['pileD', [/tiang pancang.*pemancangan/], ['m', 'm1'], []],
  [
    'pcS',
    [/gelagar.*penyediaan/, /pelat berongga.*penyediaan/, /panel pracetak.*penyediaan/],
    ['buah', 'bh'],
    [],
  ],
  [
    'pcE',
    [/gelagar.*pemasangan/, /pelat berongga.*pemasangan/, /panel pracetak.*pemasangan/],
    ['buah', 'bh'],
    [],
  ],
]
const NOT_MIX = ['perbaikan', 'aspal pen', 'aspal modifikasi pg', 'anti pengelupasan', 'cphma']
const WEARING = [/ac-?wc/, 'lapis aus', /hrs-?wc/, 'stone matrix', word('sma'), 'ltba', 'lapis tipis']
const ROAD_WORK = ['jalan baru', 'pembangunan jalan', 'peningkatan', 'pelebaran', 'rekonstruksi']
const BRIDGE = ['gelagar', 'lantai jembatan', 'kepala jembatan', 'abutment']
const BEARING = ['landasan', 'bearing', 'elastomer']
// A stated layer thickness: "tebal 4 cm", "t=4cm", "t: 4 cm"; the t is a word of its own.
const THICK = /(?:^|[^\p{L}\p{N}])(?:t|tebal)\s*[=:]?\s*(\d+(?:[.,]\d+)?)\s*cm(?![\p{L}])/u

function quantities(rows) {
  const q = {
    tons: 0,
    need: 0,
    area: 0,
    kinds: [],
    mix: [],
    marka: false,
    road: false,
    bridge: false,
    bearing: false,
  }
  for (const s of SUMS) q[s[0]] = 0
  const kinds = new Set()
  for (const { row, text, unit } of rows) {
    const v = num(row.r.v)
    for (const [name, pats, units, not] of SUMS)
      if (units.includes(unit) && matchAny(text, pats) && !matchAny(text, not)) q[name] += v
    if (unit === 'ton' && !matchAny(text, NOT_MIX)) {
      const mx = mixOf(text)
      if (mx) {
        q.tons += v
        q.need += v * mx.a * 1000
        kinds.add(mx.l)
        q.mix.push({ row, mx })
        if (matchAny(text, WEARING)) q.area += v / (mx.d * mx.t)
      }
    }
    if (!q.marka && text.includes('marka')) q.marka = true
    if (!q.road && matchAny(text, ROAD_WORK)) q.road = true
    if (!q.bridge && matchAny(text, BRIDGE)) q.bridge = true
    if (!q.bearing && matchAny(text, BEARING)) q.bearing = true
  }
  q.kinds = MX.map(m => m.l).filter(l => kinds.has(l))
  return q
}

export function road(I, rows) {
  const q = quantities(rows)
  const add = (lv, m, go, more) => I.push(finding(lv, 'p', TECH, m, go, more))
  if (q.tons > 0 && q.asphalt <= 0)
    I.push(
      finding(
        2,
        'k',
        TECH,
        'Ada campuran beraspal panas ' +
          F2.format(q.tons) +
          ' ton tetapi tidak ada mata pembayaran aspal (6.3.(7) Aspal Pen 60/70 atau aspal modifikasi, satuan kg). Pada AHSP Jalantara aspal dibayar terpisah dari campuran, sehingga RAB kurang ±' +
          whole(q.need) +
          ' kg aspal.',
        'rab',
      ),
    )
  else if (q.tons > 0 && q.need > 0 && (q.asphalt < 0.85 * q.need || q.asphalt > 1.2 * q.need))
    add(
      1,
      'Volume aspal ' +
        whole(q.asphalt) +
        ' kg berbeda jauh dari perkiraan kebutuhan ' +
        whole(q.need) +
        ' kg (ton campuran × kadar aspal asumsi lampiran: AC-WC 5,85%, AC-BC 5,40%, AC-Base 4,90%). Periksa kadar aspal JMF dan volume campuran.',
      'vol',
    )
  if (q.asphalt > 0 && q.anti <= 0 && q.tons > 0)
    add(
      2,
      'Bahan anti pengelupasan (6.3.(8)) belum dicantumkan; lampiran memakai 0,3% dari berat aspal (±' +
        whole(q.asphalt * 0.003) +
        ' kg) dan dibayar terpisah bila disyaratkan.',
      'rab',
    )
  if (q.baseA > 0 && q.tons > 0 && q.prime <= 0)
    add(
      1,
      'Ada lapis fondasi agregat Kelas A ' +
        fq(q.baseA) +
        ' m³ dan lapis beraspal, tetapi tidak ada lapis resap pengikat (6.1.(1)). Permukaan lapis fondasi agregat wajib diberi lapis resap pengikat sebelum lapis beraspal pertama.',
      'rab',
    )
  if (q.kinds.length > 1 && q.tack <= 0)
    add(
      1,
      'Ada ' +
        q.kinds.length +
        ' jenis lapis beraspal (' +
        q.kinds.join(', ') +
        ') tetapi tidak ada lapis perekat (6.1.(2)). Lapis perekat diperlukan di antara lapisan beraspal.',
      'rab',
    )
  if (q.area > 0 && q.tack > 0) {
    const rate = q.tack / q.area
    if (rate < 0.1 || q.tack / (q.area * Math.max(1, q.kinds.length - 1)) > 0.5)
      add(
        1,
        'Takaran lapis perekat ±' +
          fq(roundDp(rate, 3)) +
          ' liter per m² hamparan lapis aus (' +
          whole(q.area) +
          ' m²) di luar kisaran 0,15–0,35 l/m² per lapis (Tabel 6.1.4.1). Periksa volume lapis perekat.',
        'vol',
      )
  }
  if (q.baseA > 0 && q.prime > 0) {
    const rate = q.prime / (q.baseA / 0.15)
    if (rate < 0.3 || rate > 1.5)
      add(
        2,
        'Takaran lapis resap pengikat ±' +
          F2.format(rate) +
          ' l/m² (dengan anggapan LPA Kelas A tebal 15 cm) di luar kisaran 0,4–1,3 l/m². Periksa volume lapis resap pengikat.',
        'vol',
      )
  }
  for (const { row, mx } of q.mix) {
    const m = THICK.exec(lower(String(row.u)))
    const cm = m ? num(m[1].replace(',', '.')) : 0
    if (m && cm < mx.min)
      add(
        1,
        item(row) +
          ': tebal ' +
          fq(cm) +
          ' cm di bawah tebal minimum ' +
          mx.l +
          ' ±' +
          fq(mx.min) +
          ' cm (Spesifikasi Umum Seksi 6.3). Periksa desain tebal perkerasan.',
        'rab',
        { ri: row.i },
      )
  }
  if (q.fill > 0 && q.exc > 0 && q.fill > q.exc * 1.001)
    add(
      1,
      'Timbunan “dari hasil galian” ' +
        fq(q.fill) +
        ' m³ melebihi galian biasa/batu ' +
        fq(q.exc) +
        ' m³. Kekurangan bahan timbunan harus memakai mata pembayaran timbunan “dari sumber galian” (borrow pit).',
      'vol',
    )
  if (q.fill > 0 && q.exc <= 0)
    add(
      1,
      'Ada timbunan dari hasil galian ' +
        fq(q.fill) +
        ' m³ tetapi tidak ada galian biasa/batu pada RAB. Gunakan timbunan dari sumber galian bila bahan didatangkan dari luar.',
      'rab',
    )
  if ((q.baseA > 0 || q.baseB > 0) && q.subgrade <= 0 && q.road)
    add(
      1,
      'Ada lapis fondasi perkerasan tetapi tidak ada penyiapan badan jalan (3.3). Tanah dasar di bawah lapis fondasi harus dibentuk dan dipadatkan; tambahkan mata pembayaran 3.3 bila bukan pelapisan ulang.',
      'rab',
    )
  for (const { row, text } of rows) {
    const name = lower(String(row.a.n ?? ''))
    const m = FC_MPA.exec(name)
    if (!m || !name.includes('beton')) continue
    const grade = num(m[1].replace(',', '.'))
    if (!(grade < 20) || matchAny(text, BRIDGE_LOW_OK)) continue
    if (!matchAny(lower(String(row.u)), BRIDGE_PART)) continue
    add(
      1,
      item(row) +
        ': mata pembayaran ' +
        row.a.k +
        " bermutu fc' " +
        fq(grade) +
        " MPa untuk elemen struktur jembatan. Spesifikasi Jalantara mensyaratkan mutu struktur umumnya fc' ≥ 25–35 MPa; mutu rendah hanya untuk lantai kerja atau beton pengisi.",
      'rab',
      { ri: row.i },
    )
  }
  if (q.struct > 0 && q.rebar > 0) {
    const ratio = q.rebar / q.struct
    if (ratio < 40 || ratio > 250)
      add(
        1,
        'Rasio baja tulangan ' +
          whole(ratio) +
          ' kg/m³ beton struktur di luar kisaran wajar struktur jalan & jembatan (±40–250 kg/m³; abutment ±80–120, lantai jembatan ±150). Periksa volume baja tulangan atau beton.',
        'vol',
      )
  } else if (q.struct > 20 && q.rebar <= 0)
    add(
      1,
      'Ada beton struktur ' +
        fq(q.struct) +
        ' m³ tetapi tidak ada baja tulangan (7.3). Pada AHSP Jalantara baja tulangan dibayar terpisah dari beton; tambahkan bila elemen bertulang.',
      'rab',
    )
  if (q.pileS > 0 !== q.pileD > 0)
    add(
      1,
      'Tiang pancang hanya dicantumkan ' +
        (q.pileS > 0 ? 'penyediaannya' : 'pemancangannya') +
        ' (' +
        fq(q.pileS > 0 ? q.pileS : q.pileD) +
        " m'). Pada Jalantara penyediaan dan pemancangan adalah mata pembayaran terpisah; keduanya diperlukan kecuali tiang disediakan pengguna jasa.",
      'rab',
    )
  else if (q.pileS > 0 && q.pileD > q.pileS * 1.001)
    add(
      1,
      'Panjang pemancangan ' +
        fq(q.pileD) +
        " m' melebihi panjang tiang yang disediakan " +
        fq(q.pileS) +
        " m'.",
      'vol',
    )
  if (q.pcS > 0 && Math.abs(q.pcS - q.pcE) > 1e-9)
    add(
      1,
      'Jumlah gelagar/panel pracetak yang disediakan (' +
        fq(q.pcS) +
        ') tidak sama dengan yang dipasang (' +
        fq(q.pcE) +
        '). Penyediaan dan pemasangan unit pracetak dibayar terpisah.',
      'vol',
    )
  if (q.struct > 0 && q.bridge && !q.bearing)
    add(
      1,
      'Ada struktur jembatan tetapi belum ada landasan/perletakan (7.12). Periksa kelengkapan mata pembayaran jembatan.',
      'rab',
    )
  if (q.tons > 200 && !q.marka)
    add(
      2,
      'Ada pekerjaan perkerasan beraspal cukup besar tetapi belum ada marka jalan (9.2.(1)). Pekerjaan jalan yang dibuka untuk lalu lintas umumnya dilengkapi marka sesuai Permenhub tentang marka jalan.',
      'rab',
    )
}
