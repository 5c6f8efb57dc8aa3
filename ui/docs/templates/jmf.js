// The job-mix-formula approval request: Marshall results against the requirements of the mix
// kind, and the asphalt the formula needs against the asphalt in the bill.

import { html } from '../../shared/text.js'
import { tr } from '../format.js'
import { readNumber, showNumber } from '../text.js'
import { rowOf, decision } from './req.js'
import { fixed } from '../tech.js'

// VIM range %, VMA / VFB minimum %, stability minimum kg, flow range mm, MQ minimum kg/mm,
// default asphalt content % and compacted density t/m³.
export const MARSHALL = {
  wc: { n: 'AC-WC', vim: [3, 5], vma: 15, vfb: 65, stab: 800, flow: [2, 4], mq: 250, ka: 5.85, bj: 2.315 },
  bc: { n: 'AC-BC', vim: [3, 5], vma: 14, vfb: 65, stab: 800, flow: [2, 4], mq: 250, ka: 5.4, bj: 2.3 },
  base: { n: 'AC-Base', vim: [3, 5], vma: 13, vfb: 65, stab: 1800, flow: [3, 6], mq: 300, ka: 4.9, bj: 2.3 },
  hrs: {
    n: 'HRS-WC/Base',
    vim: [4, 6],
    vma: 18,
    vfb: 68,
    stab: 600,
    flow: [2, 99],
    mq: 250,
    ka: 7.3,
    bj: 2.23,
  },
}

export function mixKind(r) {
  const s = ((r?.u ?? '') + ' ' + (r?.n ?? '')).toLowerCase()
  if (/hrs|lataston/.test(s)) return 'hrs'
  if (/base/.test(s)) return 'base'
  if (/bc|antara/.test(s)) return 'bc'
  return 'wc'
}

const HOT_MIX = /^6\.3\.\([1-6]/
const ASPHALT = '6.3.(7'

export const verdict = (x, ok) => (x == null ? '–' : ok(x) ? '✓ memenuhi' : '✗ tidak memenuhi')

// The verdict table rows: [property, unit, value, decimals, requirement text, verdict].
export function marshallRows(m, v) {
  const mq = v.stab > 0 && v.flow > 0 ? v.stab / v.flow : null
  const within =
    ([a, b]) =>
    x =>
      x >= a && x <= b
  const atLeast = a => x => x >= a
  return [
    [
      'Rongga dalam campuran (VIM)',
      '%',
      v.vim,
      2,
      `${m.vim[0]} – ${m.vim[1]}`,
      verdict(v.vim, within(m.vim)),
    ],
    ['Rongga dalam agregat (VMA)', '%', v.vma, 2, `min. ${m.vma}`, verdict(v.vma, atLeast(m.vma))],
    ['Rongga terisi aspal (VFB)', '%', v.vfb, 2, `min. ${m.vfb}`, verdict(v.vfb, atLeast(m.vfb))],
    ['Stabilitas Marshall', 'kg', v.stab, 0, `min. ${m.stab}`, verdict(v.stab, atLeast(m.stab))],
    [
      'Pelelehan (flow)',
      'mm',
      v.flow,
      2,
      m.flow[1] < 50 ? `${m.flow[0]} – ${m.flow[1]}` : `min. ${m.flow[0]}`,
      verdict(v.flow, within(m.flow)),
    ],
    ['Marshall Quotient', 'kg/mm', mq, 0, `min. ${m.mq}`, verdict(mq, atLeast(m.mq))],
  ]
}

// Tonnage, asphalt needed and asphalt of the bill (kg), and the warning percentage or null.
export function asphaltCheck(D, r, ka) {
  const rows = D?.rows || []
  const ton =
    String(r?.s ?? '')
      .trim()
      .toLowerCase() === 'ton'
      ? Number(r.v) || 0
      : null
  const need = ton != null && ka != null ? ton * ka * 10 : null
  let rab = 0
  for (const x of rows) if (String(x.k ?? '').startsWith(ASPHALT)) rab += Number(x.v) || 0
  const mixes = rows.filter(x => HOT_MIX.test(String(x.k ?? ''))).length
  const warn =
    need != null && rab > 0 && Math.abs(need - rab) > 0.05 * rab && mixes === 1
      ? ((need - rab) / rab) * 100
      : null
  return { ton, need, rab, warn }
}

const def = key => (D, F) => showNumber(MARSHALL[mixKind(rowOf(D, F.row))][key])

export default {
  id: 'jmf',
  desc: 'Permohonan persetujuan Rumus Campuran Kerja (Job Mix Formula) Laston/Lataston: hasil uji Marshall dibandingkan persyaratan Seksi 6.3, kebutuhan aspal dari tonase RAB.',
  fields: [
    { k: 'tanggal', l: 'Tanggal pengajuan', type: 'date' },
    { k: 'row', l: 'Mata pembayaran campuran beraspal', type: 'row' },
    { k: 'amp', l: 'Lokasi & kapasitas AMP', ph: 'mis. AMP PT ..., Km 12, 60 ton/jam' },
    { k: 'sumber', l: 'Sumber agregat & aspal', ph: 'mis. quarry ..., aspal Pen 60/70 Pertamina' },
    { k: 'ka', l: 'Kadar aspal JMF (% thd campuran)', type: 'num', def: def('ka') },
    { k: 'bj', l: 'Berat isi padat (t/m³)', type: 'num', def: def('bj') },
    { k: 'vim', l: 'Rongga dalam campuran VIM (%)', type: 'num' },
    { k: 'vma', l: 'Rongga dalam agregat VMA (%)', type: 'num' },
    { k: 'vfb', l: 'Rongga terisi aspal VFB (%)', type: 'num' },
    { k: 'stab', l: 'Stabilitas Marshall (kg)', type: 'num' },
    { k: 'flow', l: 'Pelelehan / flow (mm)', type: 'num' },
  ],
  render(D, F, H) {
    const r = rowOf(D, F.row)
    if (!r) return H.empty('Pilih mata pembayaran campuran beraspal (6.3) dari RAB.')
    const m = MARSHALL[mixKind(r)]
    const read = k => readNumber(F[k])
    const ka = read('ka')
    const bj = read('bj')
    const v = { vim: read('vim'), vma: read('vma'), vfb: read('vfb'), stab: read('stab'), flow: read('flow') }
    const q = asphaltCheck(D, r, ka)
    const kg = x => (x == null || !(x > 0) ? '–' : html`${H.num(x, 0)} kg`)
    return html`<div class="pg">${[
      H.kop(D, 'PERMOHONAN PERSETUJUAN RUMUS CAMPURAN KERJA (JOB MIX FORMULA)', F.nomor, F.tanggal),
      html`<table class="kv da">${[
        tr(['Mata pembayaran', html`${H.v(r.k || r.no)} — ${H.v(r.u)}`]),
        tr(['Jenis campuran', m.n]),
        tr(['AMP', H.v(F.amp)]),
        tr(['Sumber bahan', H.v(F.sumber)]),
        tr(['Kadar aspal JMF', ka == null ? H.v('') : html`${fixed(ka, 2)}%`]),
        tr(['Berat isi padat', bj == null ? H.v('') : html`${fixed(bj, 3)} t/m³`]),
      ]}</table>`,
      html`<h3>Sifat campuran hasil uji Marshall</h3>`,
      H.table(
        ['Sifat', 'Satuan', 'Hasil', 'Persyaratan', 'Keterangan'],
        marshallRows(m, v).map(([t, u, x, d, req, ok]) => [
          t,
          u,
          x == null ? '–' : fixed(x, d),
          req,
          html`<span class="dv">${ok}</span>`,
        ]),
        { n: [2] },
      ),
      html`<p class="sm">Persyaratan mengacu Seksi 6.3 Spesifikasi Umum (campuran ${m.n}); sesuaikan dengan edisi yang tercantum di kontrak. Kepadatan lapangan disyaratkan ≥ 98% kepadatan JMF.</p>`,
      html`<h3>Kebutuhan bahan dari Daftar Kuantitas</h3>`,
      html`<table class="kv da">${[
        tr([
          'Volume campuran',
          q.ton != null ? html`${fixed(q.ton, 2)} ton` : html`${H.num(r.v)} ${r.s || ''}`,
        ]),
        tr(['Kebutuhan aspal (ton × kadar JMF)', q.need == null ? '–' : html`${H.num(q.need, 0)} kg`]),
        tr(['Aspal pada RAB (seluruh mata pembayaran 6.3.(7))', kg(q.rab)]),
      ]}</table>`,
      q.warn != null &&
        html`<p class="warn da">Kebutuhan aspal menurut JMF berbeda ${H.num(q.warn, 1)}% dari volume aspal di RAB — sesuaikan volume mata pembayaran 6.3.(7) bila JMF disetujui.</p>`,
      html`<p><b>Lampiran:</b> hasil uji bahan (agregat & aspal), gradasi gabungan, grafik Marshall, dan hasil percobaan produksi/penghamparan.</p>`,
      decision(),
      H.ttd([
        { r: 'Diajukan oleh', s: D.set?.pembuat || '', n: D.set?.pj || '', j: D.set?.jab || '' },
        { r: 'Diperiksa', s: 'Konsultan Pengawas', j: 'Quality Engineer' },
        { r: 'Disetujui', s: 'Pejabat Pembuat Komitmen' },
      ]),
    ]}</div>`
  },
}
