// Default pay-item lines of every work category: code, quantity kind, factor,
// note, and optionally a division of its own. All factors are assumptions of
// the analysis and say so in their notes.
import { MIX } from './mix.js'

export const REBAR_DEFORMED = '7.3.(3b)'
export const REBAR_PLAIN = '7.3.(1)'

const dec = n => String(n).replace('.', ',')
const L = (a, q, f = 1, note = '', sec) => (sec ? { a, q, f, note, sec } : { a, q, f, note })
const one = (a, q = 'vol', note = '') => [L(a, q, 1, note)]
const ratioNote = n => 'rasio besi ' + n + ' kg/m³ (asumsi — sesuaikan dengan gambar tulangan)'
const concrete = (a, n, note = '') => [L(a, 'vol', 1, note), L(REBAR_DEFORMED, 'vol', n, ratioNote(n))]

function asphalt({ a, bj, ka }) {
  const kg = Math.round(bj * ka * 10 * 100) / 100
  return [
    L(a, 'vol_t', bj, 'ton = volume padat × berat isi ' + dec(bj) + ' t/m³'),
    L(
      '6.3.(7a)',
      'vol_kg',
      kg,
      'aspal = ton × kadar aspal ' + dec(ka) + '% × 1.000 (= ' + dec(kg) + ' kg/m³) — sesuaikan dengan JMF',
    ),
    L('6.1.(1)', 'bot_prime', 0.8, 'lapis resap pengikat 0,8 l/m² di atas lapis fondasi agregat', 'div6'),
    L('6.1.(2a)', 'bot_tack', 0.15, 'lapis perekat 0,15 l/m² di atas lapis beraspal/beton', 'div6'),
  ]
}

const DIG_DITCH = 'galian selokan: luas dasar × tinggi saluran (estimasi)'

export const RECIPES = {
  // Division 2: drainage
  'Saluran pasangan batu': [L('2.2.(1)', 'vol'), L('2.1.(1)', 'dig', 1, DIG_DITCH)],
  'Saluran U pracetak': [
    L('2.3.(22a)', 'len', 1, 'tipe DS 2 — pilih tipe DS sesuai gambar'),
    L('2.1.(1)', 'dig', 1, DIG_DITCH),
  ],
  'Saluran beton': [
    L('7.1.(6a)', 'vol', 1, '', 'div2'),
    L(REBAR_DEFORMED, 'vol', 80, ratioNote(80), 'div2'),
    L('2.1.(1)', 'dig', 1, DIG_DITCH),
  ],
  'Gorong-gorong pipa beton': [
    L('2.3.(4a)', 'len', 1, 'diameter 60 cm tipe A — pilih diameter sesuai gambar'),
    L('3.1.(4)', 'dig', 1, 'galian gorong-gorong: luas dasar × tinggi (estimasi)', 'div3'),
  ],
  'Gorong-gorong kotak': [
    L('2.3.(14a)', 'len', 1, 'ukuran dalam 100 × 100 cm — pilih ukuran sesuai gambar'),
    L('3.1.(4)', 'dig', 1, 'galian gorong-gorong: luas dasar × tinggi (estimasi)', 'div3'),
  ],
  'Gorong-gorong pipa baja bergelombang': one('2.3.(9)', 'wt_t'),
  'Catch basin / inlet': one('2.3.(32a)', 'cnt'),
  'Pipa drainase bawah permukaan': one('2.4.(2)', 'len'),
  'Bahan drainase porous': one('2.4.(1)'),
  // Division 3: earthworks
  'Galian biasa': one('3.1.(1)'),
  'Galian batu': one('3.1.(3)'),
  'Galian struktur': one('3.1.(4)', 'vol', 'kedalaman 0–2 m — ganti 3.1.(5)/(6) bila lebih dalam'),
  'Galian perkerasan beraspal': one('3.1.(10a)'),
  'Galian perkerasan berbutir': one('3.1.(11)'),
  'Galian perkerasan beton': one('3.1.(12)'),
  'Timbunan biasa': one('3.2.(1a)'),
  'Timbunan pilihan': one('3.2.(2a1)'),
  'Timbunan berbutir (granular backfill)': one('3.2.(4)'),
  'Penyiapan badan jalan': one('3.3.(1a)', 'top'),
  'Pembersihan dan pengupasan lahan': one('3.4.(1)', 'area'),
  'Geotekstil / perkuatan tanah': one('3.5.(2c)', 'area'),
  // Division 5: granular and cement-concrete pavement
  'Lapis fondasi agregat kelas A': one('5.1.(1a)'),
  'Lapis fondasi agregat kelas B': one('5.1.(2a)'),
  'Lapis fondasi agregat kelas S (bahu)': one('5.1.(3a)'),
  'Lapis fondasi agregat kelas C': one('5.1.(4a)'),
  'Lapis agregat tanpa penutup aspal': one('5.2.(1)'),
  'Perkerasan beton semen': one(
    '5.3.(1a1)',
    'vol',
    'fs = 4,5 MPa — termasuk ruji & batang pengikat sesuai analisa',
  ),
  'Lapis fondasi beton kurus': one('5.3.(5)'),
  'Lapis fondasi agregat semen (CTB)': one('5.5.(1)'),
  'Stabilisasi tanah semen': one('5.4.(1a)'),
  // Division 6: asphalt
  ...Object.fromEntries(Object.entries(MIX).map(([k, m]) => [k, asphalt(m)])),
  // Division 7: structures
  'Tiang bor beton': one('7.6.(18a)', 'len', 'tiang bor Ø800 mm (termasuk beton & tulangan)'),
  'Tiang pancang beton pratekan': [
    L('7.6.(13a)', 'len', 1, 'penyediaan Ø500 mm'),
    L('7.6.(14a)', 'len', 1, 'pemancangan Ø500 mm'),
  ],
  'Tiang pancang beton bertulang': [
    L('7.6.(11).400.400', 'len', 1, 'penyediaan 40×40 cm'),
    L('7.6.(12).400.400', 'len', 1, 'pemancangan 40×40 cm'),
  ],
  'Tiang pancang baja': [
    L('7.6.(8a).10', 'len', 1, 'penyediaan Ø500 t = 10 mm'),
    L('7.6.(9a)', 'len', 1, 'pemancangan Ø500 mm'),
  ],
  'Cerucuk / tiang kayu': one('7.6.(1a)', 'len'),
  'Fondasi sumuran': one('7.7.(1)', 'len', 'dinding sumuran Ø250 cm'),
  'Pile cap / balok fondasi': [
    ...concrete('7.1.(4a4)', 150),
    L('7.1.(10)', 'bot', 0.05, "lantai kerja fc'10 tebal 5 cm"),
  ],
  'Kepala jembatan (abutment)': concrete('7.1.(5a1)', 125),
  'Dinding sayap': concrete('7.1.(5a1)', 100),
  'Kolom / dinding pilar': concrete('7.1.(4a5)', 175),
  'Balok kepala pilar': concrete('7.1.(4a3)', 175),
  Diafragma: concrete('7.1.(4a2)', 120),
  'Lantai jembatan': concrete('7.1.(4a1)', 200),
  'Pelat injak': concrete('7.1.(5a4)', 100),
  'Trotoar jembatan / kereb beton': concrete('7.1.(6a)', 80),
  'Beton struktur lain': concrete('7.1.(5a4)', 100, "fc'30 — sesuaikan mutu & peruntukan"),
  'Dinding penahan tanah beton': concrete('7.1.(5a1)', 100),
  'Gelagar beton pratekan': [
    L('7.2.(5b)', 'cnt', 1, 'penyediaan gelagar I bentang 25 m'),
    L('7.2.(6b)', 'cnt', 1, 'pemasangan gelagar I bentang 25 m'),
  ],
  'Gelagar baja': [L('7.4.(3)', 'wt'), L('7.4.(4)', 'wt')],
  'Struktur baja': [
    L('7.4.(1)', 'wt', 1, 'berat dari volume × 7.850 kg/m³'),
    L('7.4.(2)', 'wt', 1, 'berat dari volume × 7.850 kg/m³'),
  ],
  'Baja prategang (tendon)': one('7.2.(27)', 'wt'),
  'Baja tulangan (dimodelkan)': one(
    REBAR_DEFORMED,
    'wt',
    'tulangan yang digambar di model (tidak dicentang: besi sudah dihitung dari rasio/detail)',
  ),
  'Lantai kerja': one('7.1.(10)'),
  'Beton siklop': one('7.1.(9)'),
  'Pasangan batu': one('7.9.(1)'),
  Bronjong: one('7.10.(3a)'),
  'Pasangan batu kosong (riprap)': one('7.10.(2)'),
  'Turap baja': one('7.6.(3)', 'area'),
  'Landasan elastomer': one('7.12.(3).400.400.60', 'cnt'),
  'Landasan karet strip': one('7.12.(4a)', 'len'),
  'Landasan pot': one('7.12.(5)', 'cnt'),
  'Sambungan siar muai': one('7.11.(1b)', 'len', 'asphaltic plug 30 cm'),
  'Sandaran (railing)': one('7.13.(1)', 'len'),
  'Deck drain': one('7.16.(1a)', 'cnt'),
  'Pipa drainase jembatan': one('7.16.(3a)', 'len', 'PVC Ø150 mm'),
  'Papan nama jembatan': one('7.14.(1)', 'cnt'),
  // Division 9: road furniture
  Kereb: one(
    '9.2.(22a)',
    'len_n',
    'kereb tegak A1h: jumlah = panjang ÷ 1 m per buah (sesuaikan panjang unit & tipe)',
  ),
  'Marka jalan': one('9.2.(1c)', 'top'),
  'Pita penggaduh': one('9.2.(3a1)', 'top'),
  'Rambu lalu lintas': one('9.2.(5a2)', 'cnt'),
  'Patok kilometer': one('9.2.(13a)', 'cnt'),
  'Patok hektometer': one('9.2.(13c)', 'cnt'),
  'Patok pengarah / delineator': one('9.2.(11a)', 'cnt'),
  'Patok RUMIJA': one('9.2.(12a)', 'cnt'),
  'Pagar pengaman (guardrail)': one('9.2.(14a1)', 'len'),
  'Beton pemisah jalur (barrier)': one('9.2.(27a1)', 'len'),
  'Paku jalan': one('9.2.(20a)', 'cnt'),
  Trotoar: [L('7.1.(8)', 'vol', 1, '', 'div9'), L('9.3.(1b)', 'top')],
  'Lampu PJU': one('9.4.(1a2).150', 'cnt'),
  'Pagar RUMIJA': one('9.2.(30c)', 'len'),
  // Works the model implies without drawing them
  'Pembersihan lahan (turunan)': one('3.4.(1)', 'area'),
  'Penyiapan badan jalan (turunan)': one('3.3.(1a)', 'area'),
  'Galian struktur (turunan)': one(
    '3.1.(4)',
    'vol',
    'galian fondasi: dasar + ruang kerja 50 cm, sedalam fondasi + 10 cm (estimasi)',
  ),
  'Timbunan kembali (turunan)': one('3.2.(1d)'),
}
