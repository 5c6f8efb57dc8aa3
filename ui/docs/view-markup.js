// Markup of the document centre's panes, built from state and always
// escaped. No DOM here.

import { COMMON, KOP, NOMOR, SHARED } from './fields.js'
import { groups } from './registry.js'
import { STATUSES } from './register.js'
import { showNumber } from './text.js'

const a = (s, v) => ` ${s}="${v}"`

export function listPane(ctx) {
  const { esc, icon, cur, ed, entries } = ctx
  let out = '<div class="dc-list-head">Pusat Dokumen</div>'
  for (const g of groups(entries)) {
    out += `<div class="dc-grp">${esc(g.n)}</div>`
    for (const e of g.items) {
      const tip = e.desc || ctx.descOf(e.id) || ''
      out +=
        `<button type="button" class="dc-item${e.id === cur ? ' on' : ''}" data-e="${esc(e.id)}"` +
        (tip ? a('title', esc(tip)) : '') +
        (e.id === cur ? ' aria-current="true"' : '') +
        `>${icon(e.icon || 'file-text', 16)}<span>${esc(e.t)}</span>` +
        (ed[e.id] ? '<i class="dc-dot" title="Teks disunting"></i>' : '') +
        '</button>'
    }
  }
  return out
}

function widget(esc, f, scope, value, D) {
  const data = `data-k="${esc(f.k)}" data-s="${esc(scope)}"`
  const ph = f.ph ? a('placeholder', esc(f.ph)) : ''
  const type = f.type || 'text'
  if (type === 'area') return `<textarea rows="3" ${data}${ph}>${esc(value)}</textarea>`
  if (type === 'sel')
    return (
      `<select ${data}>` +
      (f.opt || []).map(o => `<option${o === value ? ' selected' : ''}>${esc(o)}</option>`).join('') +
      '</select>'
    )
  if (type === 'date') return `<input type="date" ${data} value="${esc(value)}">`
  if (type === 'num') return `<input type="text" inputmode="decimal" ${data} value="${esc(value)}"${ph}>`
  if (type === 'rev') {
    const revs = D?.revs || []
    if (!revs.length)
      return '<div class="dc-note">Belum ada revisi. Simpan revisi di tab Revisi &amp; CCO.</div>'
    const chosen = revs.some(r => r.id === value)
      ? value
      : revs.some(r => r.id === D.krev)
        ? D.krev
        : revs[revs.length - 1].id
    return (
      `<select ${data}>` +
      revs
        .map(
          r =>
            `<option value="${esc(r.id)}"${r.id === chosen ? ' selected' : ''}>` +
            esc(r.n + ' – ' + (r.note || '') + (r.id === D.krev ? ' (kontrak)' : '')) +
            '</option>',
        )
        .join('') +
      '</select>'
    )
  }
  if (type === 'row')
    return (
      `<select ${data}><option value="">— pilih pekerjaan —</option>` +
      (D?.rows || [])
        .map(
          r =>
            `<option value="${esc(r.id)}"${r.id === value ? ' selected' : ''}>${esc((r.no ?? '') + ' ' + (r.u ?? ''))}</option>`,
        )
        .join('') +
      '</select>'
    )
  return `<input type="text" ${data} value="${esc(value)}"${ph}>`
}

const fieldRow = (esc, f, scope, value, D) =>
  `<label class="dc-f"><span>${esc(f.l)}</span>${widget(esc, f, scope, value, D)}</label>`

function mcTable(ctx) {
  const { esc, rows, x } = ctx
  const c = rows || { src: '', rows: [] }
  return (
    '<div class="dc-tbl-head"><b>Volume hasil ukur lapangan</b> ' +
    '<button type="button" class="lnk" data-a="mcclear">kosongkan semua</button></div>' +
    `<div class="dc-note">Kosong = sama dengan volume kontrak (${esc(c.src)}).</div>` +
    '<div class="dc-tbl"><table><thead><tr><th>Uraian</th><th>Kontrak</th><th>MC-0</th></tr></thead><tbody>' +
    c.rows
      .map(
        r =>
          `<tr><td>${esc(r.u)}</td><td class="n">${esc(showNumber(r.v))} ${esc(r.s || '')}</td>` +
          `<td><input type="text" inputmode="decimal" data-mc="${esc(r.id)}" value="${esc(showNumber(x.mc?.[r.id]))}" placeholder="${esc(showNumber(r.v))}"></td></tr>`,
      )
      .join('') +
    '</tbody></table></div>'
  )
}

function eskTable(ctx) {
  const { esc, rows, x } = ctx
  const comps = Array.isArray(rows) ? rows : []
  const input = k =>
    `<input type="text" inputmode="decimal" data-esk="${esc(k)}" value="${esc(showNumber(x.esk?.[k]))}">`
  return (
    '<div class="dc-tbl-head"><b>Indeks harga per komponen</b></div>' +
    '<div class="dc-note">Isi indeks harga dari sumber resmi (mis. BPS) untuk bulan dasar (Io) dan bulan pekerjaan (In).</div>' +
    '<div class="dc-tbl"><table><thead><tr><th>Komponen</th><th>Porsi</th><th>Io</th><th>In</th></tr></thead><tbody>' +
    comps
      .map(
        c =>
          `<tr><td>${esc(c.n)}</td><td class="n">${esc(showNumber(Math.round((+c.share || 0) * 100) / 100))}%</td>` +
          `<td>${input('o_' + c.k)}</td><td>${input('n_' + c.k)}</td></tr>`,
      )
      .join('') +
    '</tbody></table></div>'
  )
}

function regTable(ctx) {
  const { esc, x } = ctx
  const reg = x.reg || []
  const body = reg.length
    ? reg
        .map((e, i) => {
          const inp = (k, extra = '') =>
            `<input type="text" data-r="${i}" data-rf="${k}" value="${esc(e[k] ?? '')}"${extra}>`
          const st = e.st || 'Diterbitkan'
          return (
            `<tr><td><input type="checkbox" data-r="${i}" data-rf="sel"${e.sel ? ' checked' : ''} aria-label="Pilih untuk transmittal"></td>` +
            `<td>${inp('no')}</td><td>${inp('t')}</td>` +
            `<td><input type="text" data-r="${i}" data-rf="rev" value="${esc(e.rev ?? '0')}" class="dc-rev"></td>` +
            `<td><input type="date" data-r="${i}" data-rf="tg" value="${esc(e.tg ?? '')}"></td>` +
            `<td>${inp('ke', ' placeholder="dikirim ke"')}</td>` +
            `<td><select data-r="${i}" data-rf="st">${STATUSES.map(s => `<option${s === st ? ' selected' : ''}>${s}</option>`).join('')}</select></td>` +
            `<td><button type="button" class="lnk" data-a="regdel" data-i="${i}" title="Hapus">×</button></td></tr>`
          )
        })
        .join('')
    : '<tr><td colspan="8" class="dc-note">Belum ada dokumen. Klik Terbitkan pada dokumen mana pun.</td></tr>'
  return (
    '<div class="dc-tbl-head"><b>Register dokumen</b> <button type="button" class="lnk" data-a="regadd">+ tambah manual</button></div>' +
    '<div class="dc-note">Centang dokumen yang akan dikirim untuk membuat transmittal.</div>' +
    '<div class="dc-tbl"><table class="dc-reg"><thead><tr><th></th><th>Nomor</th><th>Judul</th><th>Rev</th><th>Tanggal</th><th>Kepada</th><th>Status</th><th></th></tr></thead><tbody>' +
    body +
    '</tbody></table></div>'
  )
}

export function formPane(ctx) {
  const { esc, entry, tpl, F, values, D } = ctx
  let out = `<div class="dc-form-head"><h2>${esc(entry.t)}</h2>${tpl?.desc ? `<p>${esc(tpl.desc)}</p>` : ''}</div>`
  if (!tpl)
    return (
      out +
      '<div class="dc-note">Templat dokumen ini belum tersedia.</div>' +
      (entry.table === 'reg' ? regTable(ctx) : '')
    )
  out += '<div class="dc-fields">'
  for (const f of [NOMOR, ...(tpl.fields || [])]) out += fieldRow(esc, f, entry.id, F[f.k] ?? '', D)
  out += '</div>'
  const shared = values[SHARED] || {}
  if (entry.common) {
    const open = !COMMON.some(f => Object.hasOwn(shared, f.k))
    out +=
      `<details class="dc-com"${open ? ' open' : ''}><summary>Data kontrak &amp; para pihak <span class="dc-hint">(dipakai semua berita acara)</span></summary>` +
      COMMON.map(f => fieldRow(esc, f, SHARED, F[f.k] ?? '', D)).join('') +
      '</details>'
  }
  out +=
    '<details class="dc-com"><summary>Kop dokumen <span class="dc-hint">(semua dokumen)</span></summary>' +
    KOP.map(f => fieldRow(esc, f, SHARED, F[f.k] ?? '', D)).join('') +
    `<div class="dc-note">${D?.logo ? 'Logo perusahaan diambil dari tab <b>Cover</b>.' : 'Pasang logo perusahaan di tab <b>Cover</b> agar tampil di kop.'}</div>` +
    '</details>'
  if (entry.table === 'mc') out += mcTable(ctx)
  else if (entry.table === 'esk') out += eskTable(ctx)
  else if (entry.table === 'reg') out += regTable(ctx)
  return out
}

export function actionPane(ctx) {
  const { esc, entry, hasModel } = ctx
  const model = entry.act === 'bim' || entry.act === 'sta'
  let out = `<div class="dc-form-head"><h2>${esc(entry.t)}</h2><p>${esc(entry.desc)}</p></div>`
  if (model && !hasModel)
    return out + '<div class="dc-note">Belum ada model IFC. Impor model di tab BIM dulu.</div>'
  const label =
    { bim: 'Buat back-up volume model', sta: 'Buat back-up per STA' }[entry.act] || 'Cetak / simpan PDF'
  out += `<button type="button" class="btn primary" data-a="act">${esc(label)}</button>`
  out += `<div class="dc-note">${
    model
      ? 'Dokumen dibuka sebagai halaman HTML siap cetak; simpan sebagai PDF dari dialog cetak.'
      : 'Bagian ini dicetak dari modul Laporan dengan kop, nomor halaman, dan kertas sesuai pengaturan laporan.'
  }</div>`
  return out
}

export function toolbar(ctx) {
  const { icon, edit, hasEdit, canTpl } = ctx
  const b = (act, label, tip, ic, extra = '') =>
    `<button type="button" class="btn small${extra}" data-a="${act}"${tip ? ` title="${tip}"` : ''}>${ic ? icon(ic, 16) : ''}<span>${label}</span></button>`
  return (
    b('publish', 'Terbitkan', 'Beri nomor dan catat di register dokumen', 'stamp') +
    b(
      'edit',
      edit ? 'Selesai menyunting' : 'Sunting teks',
      'Sunting teks langsung di pratinjau',
      'file-text',
    ) +
    (hasEdit ? b('auto', 'Teks otomatis', 'Buang suntingan, pakai teks otomatis', 'undo') : '') +
    (canTpl && hasEdit
      ? b(
          'mytpl',
          'Simpan sebagai templat saya',
          'Pakai kalimat suntingan ini untuk dokumen sejenis di semua proyek (angka tetap dari proyek masing-masing)',
          'save',
        )
      : '') +
    '<span class="dc-grow"></span>' +
    b('video', 'Video', 'Video tutorial Pusat Dokumen', 'play') +
    b('print', 'Cetak / PDF', '', 'printer', ' primary') +
    b('word', 'Word', '', 'file-text')
  )
}

// The complete page of a document, as the preview and the print frame load it.
export function pageDoc({ esc, css, title, body, edit, head = '' }) {
  return (
    '<!doctype html><html lang="id"><head><meta charset="utf-8">' +
    head +
    `<title>${esc(title || 'Dokumen')}</title><style>${css}</style></head>` +
    `<body${edit ? ' class="edit"' : ''}>${body}</body></html>`
  )
}
