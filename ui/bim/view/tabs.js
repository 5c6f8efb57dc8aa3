// The lower pane's tab strip, the validation tab with the model's health, and
// the revision changes tab.
import { cell, html, raw } from '../../shared/text.js'
import { modelHealth } from '../model/health.js'
import { shownGroups } from '../model/mapping.js'
import { changeCount } from '../model/revision.js'
import { num, partShort, pct } from './fmt.js'

const SIGN = { bad: '⛔', warn: '⚠', info: 'ℹ' }

const TAB_HINT = {
  boq: 'Klik baris untuk menyorot di 3D · klik dua kali untuk mendekat',
  other: 'Klik baris untuk menunjukkan elemen di 3D',
}

export const valCount = st => st.val.filter(f => f.lv !== 'info').length

// The changes tab is there only while the model differs from the one before.
export function tabsMarkup(st) {
  const tab = (id, label) =>
    html`<button type="button" role="tab" class="bim-tab${st.tab === id ? ' on' : ''}" data-tab="${id}" aria-selected="${String(st.tab === id)}">${label}</button>`
  const nVal = valCount(st)
  const changes = changeCount(st.diff)
  return html`${tab('boq', `BOQ (${shownGroups(st).length} grup)`)}${tab('val', ['Validasi', nVal ? html` <span class="chip warn">${nVal}</span>` : ''])}${changes > 0 ? tab('diff', ['Perubahan', html` <span class="chip">${changes}</span>`]) : ''}<span class="bim-hint">${st.tab === 'boq' ? TAB_HINT.boq : TAB_HINT.other}</span>`
}

export function healthPanel(st) {
  const h = modelHealth(st.elements, st.val)
  let t = `${h.n} elemen · berkuantitas ${pct(h.pq)} · dikenali kategorinya ${pct(h.pk)}`
  if (h.unknown > 0)
    t += ` · ${h.unknown} belum berkategori (${h.unknownKats.join(', ')}) — buka grupnya di BOQ lalu pilih Kategori atau Abaikan`
  if (h.broken) t += ` · ${h.broken} geometri bermasalah`
  if (h.twins) t += ` · ${h.twins} tumpang tindih`
  if (h.noBase) t += ' · tanpa base quantities (dihitung dari geometri)'
  const cls = h.score === 'baik' ? 'ok' : h.score === 'cukup' ? 'warn' : 'bad'
  return html`<div class="bim-health ${cls}"><b>Kesehatan model: ${h.score}</b> <span>${t}</span></div>`
}

const findingRow = (st, f) =>
  html`<tr${f.id != null ? html` data-el="${f.id}"` : ''}${f.id != null && f.id === st.pickEl ? raw(' class="active"') : ''}>${[
    cell(SIGN[f.lv] || ''),
    cell(f.kat),
    cell(f.name),
    cell(partShort(f.storey)),
    cell(f.m),
    cell(f.s),
    cell(f.gid, { cls: 'small' }),
  ]}</tr>`

export function valMarkup(st) {
  const shown = st.val.filter(
    f => st.storey == null || f.id == null || st.byId.get(f.id)?.storey === st.storey,
  )
  const body = shown.length
    ? html`<table class="bim-table"><thead><tr><th></th><th>Kategori</th><th>Nama elemen</th><th>Bagian</th><th>Masalah</th><th>Saran</th><th>GlobalId</th></tr></thead><tbody>${shown.map(f => findingRow(st, f))}</tbody></table>`
    : raw(
        '<p class="bim-none">✓ Tidak ada temuan. Semua elemen punya kuantitas, tebal lapis sesuai, dan geometri tertutup.</p>',
      )
  return html`${healthPanel(st)}<div class="bim-val-foot"><button type="button" class="btn small" data-a="valCsv">Ekspor laporan validasi</button></div>${body}`
}

const NUMC = { cls: 'c-num' }
const chip = (cls, text) => cell(html`<span class="chip ${cls}">${text}</span>`)
const vol = v => (v ? (v > 0 ? '+' : '') + num(v) + ' m³' : '–')

const CHANGES_NOTE =
  'Centang Perubahan model di atas untuk mewarnai 3D (hijau = baru, oranye = berubah). Setelah dikirim ulang ke RAB, daftar tambah/kurang resmi ada di Pusat Dokumen › CCO dari revisi model.'

export function changesMarkup(st) {
  const d = st.diff
  if (!d || d.none) return html``
  const partOf = id => partShort(st.storeys.find(p => p.id === st.byId.get(id)?.storey)?.name || '')
  const el = id => st.byId.get(id) || {}
  const rows = []
  for (const id of d.neu.slice(0, 300)) {
    const e = el(id)
    rows.push(
      html`<tr data-el="${id}">${[
        chip('new', 'baru'),
        cell(e.kat),
        cell(e.type || e.name || ''),
        cell(partOf(id)),
        cell(e.g && e.g.V > 0 ? '+' + num(e.g.V) + ' m³' : '–', NUMC),
      ]}</tr>`,
    )
  }
  for (const c of d.chg.slice(0, 300)) {
    const e = el(c.id)
    rows.push(
      html`<tr data-el="${c.id}">${[
        chip('chg', 'berubah'),
        cell(e.kat),
        cell(c.t0 !== c.t1 ? `${c.t0} → ${c.t1}` : c.t1),
        cell(partOf(c.id)),
        cell(vol(c.dv), NUMC),
      ]}</tr>`,
    )
  }
  for (const x of d.del.slice(0, 300)) {
    rows.push(
      html`<tr>${[
        chip('bad', 'hilang'),
        cell(x.k),
        cell(x.t || x.n),
        cell(partShort(x.st)),
        cell(x.v ? vol(-x.v) : '–', NUMC),
      ]}</tr>`,
    )
  }
  return html`<div class="bim-chg-head"><b>Dibanding model sebelumnya${d.base ? html` (${d.base})` : ''}</b><p>${`${d.neu.length} baru · ${d.chg.length} berubah · ${d.del.length} hilang. ${CHANGES_NOTE}`}</p></div><table class="bim-table"><thead><tr><th>Status</th><th>Kategori</th><th>Tipe / nama</th><th>Bagian</th><th class="c-num">Selisih volume</th></tr></thead><tbody>${rows}</tbody></table>`
}
