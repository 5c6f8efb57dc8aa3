// Report section "hlok": every stored site-price analysis of a material still in the basic
// prices, recomputed with the current machine prices. The validation compares it too.

import { esc, row, NUM } from '../../../shared/text.js'
import { S, hsdOf } from '../../core/state.js'
import { fq, roundDp, rp, money } from '../../../shared/format.js'
import { SEC } from '../registry.js'
import { catN, table } from '../markup.js'
import { hlokCalc } from '../../cost/hlok.js'

const f2 = x => fq(roundDp(x, 2))

const EMPTY =
  'Belum ada analisa harga bahan di lokasi. Buka tab Harga dasar → “Harga bahan di lokasi (biaya angkut)”.'

const NOTES = [
  'Format mengikuti analisis harga satuan dasar bahan di lokasi pekerjaan/base camp pada AHSP Bidang Jalantara (Lampiran V SE DJBK No. 47/SE/DK/2026).',
  'Waktu tempuh dihitung (L ÷ v) × 60 menit. Pada contoh lampiran waktu tempuh untuk L = 20 km tertulis 1,33 menit (L ÷ v tanpa × 60), sehingga kapasitas dump truck contoh terlalu besar; aplikasi memakai rumus lengkap.',
  'Harga sewa alat per jam diambil dari daftar harga satuan dasar proyek ini.',
]

// [uraian, kode, nilai, Rp, keterangan]
const tr = (cells, cls = '') =>
  row(
    cells.map((c, i) => (i === 2 || i === 3 ? [c, NUM] : c)),
    { class: cls || null },
  )
const group = text => row([[text, { colspan: 5 }]], { class: 'gh' })
const amount = x => money(x, { bare: true })

function one(code, rec, n) {
  const h = hsdOf(code)
  const r = hlokCalc(rec)
  const p = r.p
  const unit = h.s || ''
  const ek = p.ek ? hsdOf(p.ek) : null
  let body =
    group('I. Asumsi') +
    tr(['Jarak quarry/borrow area ke lokasi', 'L', f2(p.L), '', 'km']) +
    tr(['Harga ' + h.n + ' di quarry/BA', unit, '', amount(p.q), 'per ' + unit])
  if (r.machine)
    body += tr(['Harga sewa excavator (' + (p.ek || '-') + ')', 'jam', '1', amount(r.he), ek ? ek.n : ''])
  body += tr([
    'Harga sewa dump truck (' + (p.dk || '-') + ')',
    'jam',
    '1',
    amount(r.hd),
    p.dk ? hsdOf(p.dk)?.n || '' : '',
  ])
  body += group('II. Perhitungan')
  if (r.machine)
    body +=
      tr(['a. Excavator: kapasitas bucket', 'V', f2(p.V1), '', 'm³']) +
      tr([
        'Faktor bucket / efisiensi / konversi',
        'Fb · Fa · Fk',
        [p.Fb, p.Fa1, p.Fk].map(f2).join(' · '),
        '',
        '',
      ]) +
      tr(['Waktu siklus T1 + T2', 'Ts1', f2(r.Ts1), '', 'menit']) +
      tr(['Kapasitas produksi = V × Fb × Fa × 60 ÷ (Ts1 × Fk)', 'Q1', f2(r.Q1), '', 'm³/jam']) +
      tr(['Biaya excavator per m³ = sewa ÷ Q1', 'Rp1', '', amount(r.Rp1), 'per ' + unit])
  body +=
    tr(['b. Dump truck: kapasitas bak', 'V', f2(p.V2), '', 'm³']) +
    tr(['Waktu tempuh isi = (L ÷ v1) × 60, v1 = ' + fq(p.v1) + ' km/jam', 'T1', f2(r.t1), '', 'menit']) +
    tr(['Waktu tempuh kosong = (L ÷ v2) × 60, v2 = ' + fq(p.v2) + ' km/jam', 'T2', f2(r.t2), '', 'menit']) +
    tr([
      r.machine && r.Q1 > 0 ? 'Waktu muat = (V ÷ Q1) × 60' : 'Waktu muat manual',
      'T3',
      f2(r.t3),
      '',
      'menit',
    ]) +
    tr(['Lain-lain termasuk menumpahkan', 'T4', f2(p.T4), '', 'menit']) +
    tr(['Kapasitas produksi = V × Fa × 60 ÷ Ts2 (Fa = ' + fq(p.Fa2) + ')', 'Q2', f2(r.Q2), '', 'm³/jam']) +
    tr(['Biaya dump truck per m³ = sewa ÷ Q2', 'Rp2', '', amount(r.Rp2), 'per ' + unit])
  if (r.Rp3) body += tr(['Biaya lain / langsir', 'Rp3', '', amount(r.Rp3), 'per ' + unit])
  body += tr(
    [
      'III. HSD ' + h.n + ' di lokasi = harga sumber + Rp1 + Rp2' + (r.Rp3 ? ' + Rp3' : ''),
      '',
      '',
      amount(r.tot),
      'dipakai di Harga dasar: ' + rp(h.h) + ' per ' + unit,
    ],
    'tt',
  )
  return (
    '<h3>' +
    esc(n + '. ' + code + ' ' + h.n + ' – di lokasi pekerjaan') +
    '</h3>' +
    table(
      [
        ['Uraian'],
        ['Kode', false, '10%'],
        ['Nilai', true, '10%'],
        ['Rp', true, '13%'],
        ['Keterangan', false, '22%'],
      ],
      body,
    )
  )
}

export function secHlok() {
  const all = S.set?.hlok && typeof S.set.hlok === 'object' ? S.set.hlok : {}
  const codes = Object.keys(all).filter(k => hsdOf(k))
  if (!codes.length) return '<p class="comp rnote">' + esc(EMPTY) + '</p>'
  return codes.map((k, i) => one(k, all[k], i + 1)).join('') + catN(NOTES)
}

SEC.hlok = secHlok
