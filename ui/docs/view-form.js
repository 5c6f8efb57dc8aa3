// The form of the current document: its own fields, the shared contract and
// letterhead fields and the table editors (MC-0 volumes, escalation indices,
// the register); and what a change of one of those fields stores.

import { html, raw } from '../shared/text.js'
import { COMMON, KOP, NOMOR, SHARED, storeField } from './fields.js'
import { tr } from './format.js'
import { STATUSES } from './register.js'
import { readNumber, showNumber } from './text.js'

const on = yes => (yes ? raw(' selected') : '')

function widget(f, scope, value, D) {
  const data = html`data-k="${f.k}" data-s="${scope}"`
  const ph = f.ph ? html` placeholder="${f.ph}"` : ''
  const type = f.type || 'text'
  if (type === 'area') return html`<textarea rows="3" ${data}${ph}>${value}</textarea>`
  if (type === 'sel')
    return html`<select ${data}>${(f.opt || []).map(o => html`<option${on(o === value)}>${o}</option>`)}</select>`
  if (type === 'date') return html`<input type="date" ${data} value="${value}">`
  if (type === 'num') return html`<input type="text" inputmode="decimal" ${data} value="${value}"${ph}>`
  if (type === 'rev') {
    const revs = D?.revs || []
    if (!revs.length)
      return html`<div class="dc-note">Belum ada revisi. Simpan revisi di tab Revisi &amp; CCO.</div>`
    const chosen = revs.some(r => r.id === value)
      ? value
      : revs.some(r => r.id === D.krev)
        ? D.krev
        : revs[revs.length - 1].id
    return html`<select ${data}>${revs.map(
      r =>
        html`<option value="${r.id}"${on(r.id === chosen)}>${r.n + ' – ' + (r.note || '') + (r.id === D.krev ? ' (kontrak)' : '')}</option>`,
    )}</select>`
  }
  if (type === 'row')
    return html`<select ${data}><option value="">— pilih pekerjaan —</option>${(D?.rows || []).map(
      r => html`<option value="${r.id}"${on(r.id === value)}>${(r.no ?? '') + ' ' + (r.u ?? '')}</option>`,
    )}</select>`
  return html`<input type="text" ${data} value="${value}"${ph}>`
}

const fieldRow = (f, scope, value, D) =>
  html`<label class="dc-f"><span>${f.l}</span>${widget(f, scope, value, D)}</label>`

function mcTable(ctx) {
  const { rows, x } = ctx
  const c = rows || { src: '', rows: [] }
  const body = c.rows.map(r =>
    tr([
      r.u,
      [`${showNumber(r.v)} ${r.s || ''}`, { num: true }],
      html`<input type="text" inputmode="decimal" data-mc="${r.id}" value="${showNumber(x.mc?.[r.id])}" placeholder="${showNumber(r.v)}">`,
    ]),
  )
  return html`<div class="dc-tbl-head"><b>Volume hasil ukur lapangan</b> <button type="button" class="lnk" data-a="mcclear">kosongkan semua</button></div><div class="dc-note">Kosong = sama dengan volume kontrak (${c.src}).</div><div class="dc-tbl"><table><thead><tr><th>Uraian</th><th>Kontrak</th><th>MC-0</th></tr></thead><tbody>${body}</tbody></table></div>`
}

function eskTable(ctx) {
  const { rows, x } = ctx
  const comps = Array.isArray(rows) ? rows : []
  const input = k =>
    html`<input type="text" inputmode="decimal" data-esk="${k}" value="${showNumber(x.esk?.[k])}">`
  const body = comps.map(c =>
    tr([
      c.n,
      [`${showNumber(Math.round((+c.share || 0) * 100) / 100)}%`, { num: true }],
      input('o_' + c.k),
      input('n_' + c.k),
    ]),
  )
  return html`<div class="dc-tbl-head"><b>Indeks harga per komponen</b></div><div class="dc-note">Isi indeks harga dari sumber resmi (mis. BPS) untuk bulan dasar (Io) dan bulan pekerjaan (In).</div><div class="dc-tbl"><table><thead><tr><th>Komponen</th><th>Porsi</th><th>Io</th><th>In</th></tr></thead><tbody>${body}</tbody></table></div>`
}

function regTable(ctx) {
  const reg = ctx.x.reg || []
  const body = reg.length
    ? reg.map((e, i) => {
        const inp = (k, extra = '') =>
          html`<input type="text" data-r="${i}" data-rf="${k}" value="${e[k] ?? ''}"${extra}>`
        const st = e.st || 'Diterbitkan'
        return tr([
          html`<input type="checkbox" data-r="${i}" data-rf="sel"${e.sel ? raw(' checked') : ''} aria-label="Pilih untuk transmittal">`,
          inp('no'),
          inp('t'),
          html`<input type="text" data-r="${i}" data-rf="rev" value="${e.rev ?? '0'}" class="dc-rev">`,
          html`<input type="date" data-r="${i}" data-rf="tg" value="${e.tg ?? ''}">`,
          inp('ke', raw(' placeholder="dikirim ke"')),
          html`<select data-r="${i}" data-rf="st">${STATUSES.map(s => html`<option${on(s === st)}>${s}</option>`)}</select>`,
          html`<button type="button" class="lnk" data-a="regdel" data-i="${i}" title="Hapus">×</button>`,
        ])
      })
    : tr([['Belum ada dokumen. Klik Terbitkan pada dokumen mana pun.', { colspan: 8, class: 'dc-note' }]])
  return html`<div class="dc-tbl-head"><b>Register dokumen</b> <button type="button" class="lnk" data-a="regadd">+ tambah manual</button></div><div class="dc-note">Centang dokumen yang akan dikirim untuk membuat transmittal.</div><div class="dc-tbl"><table class="dc-reg"><thead><tr><th></th><th>Nomor</th><th>Judul</th><th>Rev</th><th>Tanggal</th><th>Kepada</th><th>Status</th><th></th></tr></thead><tbody>${body}</tbody></table></div>`
}

export function formPane(ctx) {
  const { entry, tpl, F, values, D } = ctx
  const head = html`<div class="dc-form-head"><h2>${entry.t}</h2>${tpl?.desc ? html`<p>${tpl.desc}</p>` : ''}</div>`
  if (!tpl)
    return html`${head}<div class="dc-note">Templat dokumen ini belum tersedia.</div>${
      entry.table === 'reg' ? regTable(ctx) : ''
    }`
  const shared = values[SHARED] || {}
  const open = !COMMON.some(f => Object.hasOwn(shared, f.k))
  const common = entry.common
    ? html`<details class="dc-com"${open ? raw(' open') : ''}><summary>Data kontrak &amp; para pihak <span class="dc-hint">(dipakai semua berita acara)</span></summary>${COMMON.map(
        f => fieldRow(f, SHARED, F[f.k] ?? '', D),
      )}</details>`
    : ''
  const logo = D?.logo
    ? html`Logo perusahaan diambil dari tab <b>Cover</b>.`
    : html`Pasang logo perusahaan di tab <b>Cover</b> agar tampil di kop.`
  const table = { mc: mcTable, esk: eskTable, reg: regTable }[entry.table]
  return html`${head}<div class="dc-fields">${[NOMOR, ...(tpl.fields || [])].map(f =>
    fieldRow(f, entry.id, F[f.k] ?? '', D),
  )}</div>${common}<details class="dc-com"><summary>Kop dokumen <span class="dc-hint">(semua dokumen)</span></summary>${KOP.map(
    f => fieldRow(f, SHARED, F[f.k] ?? '', D),
  )}<div class="dc-note">${logo}</div></details>${table ? table(ctx) : ''}`
}

// Stores what a field of the form holds now. Answers the stored part to save ('f' the
// field values, 'x' the extras), '' for a field that kept its value, null for an
// element that is no field of the form.
export function formChange(S, t) {
  if (t.dataset.k && t.dataset.s) return storeField(S.f, t.dataset.s, t.dataset.k, t.value) ? 'f' : ''
  if (t.dataset.mc != null) return setNumber(S.x.mc, t.dataset.mc, t.value)
  if (t.dataset.esk != null) return setNumber(S.x.esk, t.dataset.esk, t.value)
  if (t.dataset.r != null) {
    const e = S.x.reg[Number(t.dataset.r)]
    if (!e) return null
    const k = t.dataset.rf
    if (k === 'sel') e.sel = !!t.checked
    else e[k] = t.value
    return 'x'
  }
  return null
}

// A blank or unreadable number clears the entry.
function setNumber(list, key, text) {
  const v = readNumber(text)
  if (v == null) delete list[key]
  else list[key] = v
  return 'x'
}
