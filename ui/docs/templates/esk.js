// Price escalation by the index formula, the coefficients from the estimate's
// cost structure.

import { html, NUM } from '../../shared/text.js'
import { tr } from '../format.js'
import { basisBlock, signatures } from '../minutes.js'
import { fieldNumber, fix2 } from '../shared.js'

export const COMPONENTS = [
  ['upah', 'Upah tenaga kerja'],
  ['semen', 'Semen dan beton'],
  ['besi', 'Besi dan baja'],
  ['agregat', 'Pasir, batu, dan agregat'],
  ['kayu', 'Kayu'],
  ['bahan', 'Bahan lain'],
  ['alat', 'Peralatan'],
]

const WORDS = [
  ['semen', ['semen', 'beton', 'ready']],
  ['besi', ['besi', 'baja', 'kawat', 'wiremesh', 'wire mesh']],
  ['agregat', ['pasir', 'batu', 'kerikil', 'split', 'sirtu', 'agregat', 'tanah']],
  ['kayu', ['kayu', 'multiplek', 'plywood', 'triplek', 'papan']],
]

function kindOf(c) {
  if (c.t === 'A') return 'upah'
  if (c.t === 'C') return 'alat'
  const n = String(c.n || '').toLowerCase()
  for (const [k, words] of WORDS) if (words.some(w => n.includes(w))) return k
  return 'bahan'
}

// [{k, n, share (%)}] in the fixed order, components of no value left out.
export function escComp(D) {
  const sums = Object.fromEntries(COMPONENTS.map(([k]) => [k, 0]))
  let total = 0
  for (const r of D?.rows || [])
    for (const c of r.comp || []) {
      const v = (Number(c.q) || 0) * (Number(c.h) || 0) * (Number(r.v) || 0)
      sums[kindOf(c)] += v
      total += v
    }
  if (!total) return []
  return COMPONENTS.filter(([k]) => sums[k] !== 0).map(([k, n]) => ({ k, n, share: (sums[k] / total) * 100 }))
}

export function escalation(D, F, X) {
  const comps = escComp(D)
  const a = Math.min(0.35, Math.max(0, fieldNumber(F.a)))
  let Pn = a
  let incomplete = false
  const lines = comps.map(c => {
    const coef = (c.share / 100) * (1 - a)
    const io = Number(X?.esk?.['o_' + c.k]) || 0
    const inn = Number(X?.esk?.['n_' + c.k]) || 0
    const ok = io > 0 && inn > 0
    if (!ok) incomplete = true
    const term = ok ? (coef * inn) / io : coef
    Pn += term
    return { ...c, coef, io: ok || io > 0 ? io : null, inn: ok || inn > 0 ? inn : null, term }
  })
  const vn = fieldNumber(F.vn)
  return { a, Pn, lines, incomplete, vn, esc: vn * (Pn - 1) }
}

const dec = (x, d) =>
  (Number(x) || 0).toLocaleString('id-ID', { minimumFractionDigits: d, maximumFractionDigits: d })

export default {
  id: 'esk',
  desc: 'Penyesuaian harga dengan rumus indeks Pn = a + b·Bn/Bo + …; koefisien tiap komponen dihitung otomatis dari struktur biaya RAB.',
  fields: [
    { k: 'tanggal', l: 'Tanggal', type: 'date' },
    { k: 'a', l: 'Koefisien tetap a', type: 'num', def: () => '0.15' },
    { k: 'bo', l: 'Bulan dasar indeks (Bo)', ph: 'mis. Juni 2026 (bulan penawaran)' },
    { k: 'bn', l: 'Bulan pekerjaan (Bn)', ph: 'mis. Desember 2026' },
    { k: 'vn', l: 'Nilai prestasi periode ini (Rp, tanpa PPN)', type: 'num' },
    { k: 'sumber', l: 'Sumber indeks', def: () => 'Badan Pusat Statistik (BPS)' },
  ],
  rows: D => escComp(D),
  render(D, F, H, X) {
    const e = escalation(D, F, X)
    if (!e.lines.length) return H.empty('Isi RAB dulu.')
    const idx = v => (v == null ? '…' : dec(v, 2))
    const table = H.table(
      ['Komponen', 'Porsi biaya', 'Koefisien', 'Indeks dasar (Io)', 'Indeks pekerjaan (In)', 'Koef. × In/Io'],
      e.lines.map(l => [l.n, fix2(l.share) + '%', dec(l.coef, 4), idx(l.io), idx(l.inn), dec(l.term, 4)]),
      {
        n: [1, 2, 3, 4, 5],
        tot: ['Pn = a + Σ', '', dec(e.a, 4) + ' (a)', '', '', html`<b>${dec(e.Pn, 4)}</b>`],
      },
    )
    const kv = (k, v) => tr([k, [v, NUM]])
    return html`<div class="pg">${[
      H.kop(D, 'PERHITUNGAN PENYESUAIAN HARGA (ESKALASI)', F.nomor, F.tanggal),
      basisBlock(D, H),
      html`<p>Penyesuaian harga dihitung dengan rumus <b>Pn = a + b·Bn/Bo + c·Cn/Co + d·Dn/Do + …</b>, dengan a = koefisien tetap <span class="dv">${dec(e.a, 2)}</span> dan koefisien komponen dari proporsi biaya pada RAB. Indeks dasar ${H.v(F.bo)}, indeks pekerjaan ${H.v(F.bn)}, sumber: ${H.v(F.sumber)}.</p>`,
      table,
      e.incomplete &&
        html`<div class="warn">Indeks belum lengkap: isi indeks dasar dan indeks pekerjaan setiap komponen di panel isian.</div>`,
      html`<table class="kv">${[
        kv('Nilai prestasi periode ini (Vn)', H.rp(e.vn)),
        kv('Faktor penyesuaian (Pn)', html`<span class="dv">${dec(e.Pn, 4)}</span>`),
        kv(html`<b>Penyesuaian harga = Vn × (Pn − 1)</b>`, html`<b>${H.rp(e.esc)}</b>`),
      ]}</table>`,
      html`<p class="sm">Penyesuaian harga hanya berlaku bila diatur dalam kontrak (pada pengadaan pemerintah umumnya untuk kontrak tahun jamak harga satuan) dan dihitung untuk pekerjaan sesuai jadwal; keterlambatan karena kesalahan penyedia memakai indeks yang lebih menguntungkan pemilik.</p>`,
      signatures(H),
    ]}</div>`
  },
}
