// The validation tab with the model's health, and the revision changes tab.
import { modelHealth } from '../model/health.js'
import { num, partShort, pct } from './fmt.js'

const SIGN = { bad: '⛔', warn: '⚠', info: 'ℹ' }

export function healthPanel(st, { esc }) {
  const h = modelHealth(st.elements, st.val)
  let t = `${h.n} elemen · berkuantitas ${pct(h.pq)} · dikenali kategorinya ${pct(h.pk)}`
  if (h.unknown > 0)
    t += ` · ${h.unknown} belum berkategori (${h.unknownKats.join(', ')}) — buka grupnya di BOQ lalu pilih Kategori atau Abaikan`
  if (h.broken) t += ` · ${h.broken} geometri bermasalah`
  if (h.twins) t += ` · ${h.twins} tumpang tindih`
  if (h.noBase) t += ' · tanpa base quantities (dihitung dari geometri)'
  const cls = h.score === 'baik' ? 'ok' : h.score === 'cukup' ? 'warn' : 'bad'
  return `<div class="bim-health ${cls}"><b>Kesehatan model: ${esc(h.score)}</b> <span>${esc(t)}</span></div>`
}

export function valMarkup(st, ctx) {
  const { esc } = ctx
  const shown = st.val.filter(
    f => st.storey == null || f.id == null || st.byId.get(f.id)?.storey === st.storey,
  )
  const body = shown.length
    ? `<table class="bim-table"><thead><tr><th></th><th>Kategori</th><th>Nama elemen</th><th>Bagian</th><th>Masalah</th><th>Saran</th><th>GlobalId</th></tr></thead><tbody>` +
      shown
        .map(
          f =>
            `<tr${f.id != null ? ` data-el="${esc(f.id)}"` : ''}${f.id != null && f.id === st.pickEl ? ' class="active"' : ''}>` +
            `<td>${SIGN[f.lv] || ''}</td><td>${esc(f.kat)}</td><td>${esc(f.name)}</td><td>${esc(partShort(f.storey))}</td>` +
            `<td>${esc(f.m)}</td><td>${esc(f.s)}</td><td class="small">${esc(f.gid)}</td></tr>`,
        )
        .join('') +
      '</tbody></table>'
    : '<p class="bim-none">✓ Tidak ada temuan. Semua elemen punya kuantitas, tebal lapis sesuai, dan geometri tertutup.</p>'
  return (
    healthPanel(st, ctx) +
    `<div class="bim-val-foot"><button type="button" class="btn small" data-a="valCsv">Ekspor laporan validasi</button></div>` +
    body
  )
}

const vol = v => (v ? (v > 0 ? '+' : '') + num(v) + ' m³' : '–')

export function changesMarkup(st, { esc }) {
  const d = st.diff
  if (!d || d.none) return ''
  const partOf = id => partShort(st.storeys.find(p => p.id === st.byId.get(id)?.storey)?.name || '')
  const el = id => st.byId.get(id) || {}
  const rows = []
  for (const id of d.neu.slice(0, 300)) {
    const e = el(id)
    rows.push(
      `<tr data-el="${esc(id)}"><td><span class="chip new">baru</span></td><td>${esc(e.kat)}</td><td>${esc(e.type || e.name || '')}</td>` +
        `<td>${esc(partOf(id))}</td><td class="c-num">${e.g && e.g.V > 0 ? esc('+' + num(e.g.V) + ' m³') : '–'}</td></tr>`,
    )
  }
  for (const c of d.chg.slice(0, 300)) {
    const e = el(c.id)
    rows.push(
      `<tr data-el="${esc(c.id)}"><td><span class="chip chg">berubah</span></td><td>${esc(e.kat)}</td>` +
        `<td>${esc(c.t0 !== c.t1 ? `${c.t0} → ${c.t1}` : c.t1)}</td><td>${esc(partOf(c.id))}</td><td class="c-num">${esc(vol(c.dv))}</td></tr>`,
    )
  }
  for (const x of d.del.slice(0, 300)) {
    rows.push(
      `<tr><td><span class="chip bad">hilang</span></td><td>${esc(x.k)}</td><td>${esc(x.t || x.n)}</td>` +
        `<td>${esc(partShort(x.st))}</td><td class="c-num">${esc(x.v ? vol(-x.v) : '–')}</td></tr>`,
    )
  }
  return (
    `<div class="bim-chg-head"><b>Dibanding model sebelumnya${d.base ? ` (${esc(d.base)})` : ''}</b><p>` +
    esc(
      `${d.neu.length} baru · ${d.chg.length} berubah · ${d.del.length} hilang. Centang Perubahan model di atas untuk mewarnai 3D (hijau = baru, oranye = berubah). Setelah dikirim ulang ke RAB, daftar tambah/kurang resmi ada di Pusat Dokumen › CCO dari revisi model.`,
    ) +
    `</p></div><table class="bim-table"><thead><tr><th>Status</th><th>Kategori</th><th>Tipe / nama</th><th>Bagian</th><th class="c-num">Selisih volume</th></tr></thead>` +
    `<tbody>${rows.join('')}</tbody></table>`
  )
}

export const valCount = st => st.val.filter(f => f.lv !== 'info').length
