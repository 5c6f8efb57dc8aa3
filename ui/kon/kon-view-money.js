// The money views of the finance workspace: summary and profit, expenses,
// and project cash. Each draws markup from the view context (ledger, bill,
// summary and the module's in-memory choices).

import { html, raw } from '../shared/text.js'
import { KAT, JENIS_MASUK, terminPlan, today } from './kon-core.js'
import { choices, delCell, editOf, rowChoices } from './kon-controls.js'
import { dmy, fixed, nf, pc, rp } from './kon-format.js'
import {
  NO_ROW,
  card,
  field,
  head,
  moreRow,
  rowName,
  section,
  shownOf,
  table,
  td,
} from '../shared/module-markup.js'

const pctOf = (a, b) => (b ? (a / b) * 100 : 0)

export function viewRing(c) {
  const { S, D } = c
  const top = head(
    'Ringkasan & laba-rugi',
    'Biaya aktual dibandingkan dengan anggaran biaya langsung RAB dan progres fisik dari monitoring; proyeksi laba memakai biaya aktual ditambah anggaran pekerjaan yang belum selesai.',
  )
  if (!D.rows.length)
    return html`${top}<div class="kn-empty">RAB masih kosong. Susun RAB dulu, lalu catat biaya aktual di modul ini.</div>`
  const rev = S.pendapatan
  const labaPct = rev ? pctOf(S.labaRencana, rev) : 0
  const proyPct = rev ? pctOf(S.labaProyeksi, rev) : 0
  const cpi = S.cpi
  const cpiText =
    cpi == null
      ? 'belum ada pengeluaran'
      : 'kinerja biaya (CPI) ' +
        fixed(cpi, 2) +
        (cpi < 0.95 ? ' – boros' : cpi > 1.05 ? ' – hemat' : ' – sesuai')
  const proyMark = S.labaProyeksi < 0 ? 'bad' : proyPct < labaPct - 3 ? 'warn' : 'ok'
  const kasBad = S.saldo < 0 || S.saldoMin < 0
  const cards = html`<div class="kn-kps">${[
    card('Nilai kontrak (tanpa PPN)', rp(rev), 'dengan PPN ' + rp(S.total)),
    card(
      'Anggaran biaya langsung',
      rp(S.B.cost),
      'rencana laba ' + rp(S.labaRencana) + ' (' + pc(labaPct) + ')',
    ),
    card('Progres fisik', pc(S.prog), 'nilai terpasang ' + rp(S.terpasang), S.prog > 0 ? '' : 'warn'),
    card('Biaya aktual', rp(S.aktual), cpiText, cpi == null ? '' : cpi < 0.95 ? 'bad' : 'ok'),
    card(
      'Proyeksi laba akhir',
      rp(S.labaProyeksi),
      pc(proyPct) + ' dari kontrak · biaya akhir ' + rp(S.eac),
      proyMark,
    ),
    card(
      'Saldo kas',
      rp(S.saldo),
      S.saldoMin < 0 ? 'pernah minus ' + rp(S.saldoMin) : 'diterima ' + rp(S.diterima),
      kasBad ? 'bad' : '',
    ),
  ]}</div>`

  const kat = KAT.map(k => {
    const b = S.katBudget[k]
    const due = k === 'Material' || k === 'Upah' || k === 'Alat' ? (b * S.prog) / 100 : 0
    const act = S.byKat[k]
    const red = b > 0 && act > 0 && act > 1.1 * due
    return html`<tr>${[
      td(k),
      td(b > 0 ? rp(b) : '–', 'n'),
      td(b > 0 ? rp(due) : '–', 'n'),
      td(rp(act), red ? 'n bad' : 'n'),
      td(b > 0 ? pc(pctOf(act, b)) : '–', 'n'),
    ]}</tr>`
  })
  // A bill whose prices are still 0 has no share to show.
  const foot = html`<tr>${[
    td('Jumlah'),
    td(rp(S.B.cost), 'n'),
    td(rp(S.rencanaTerpasang), 'n'),
    td(rp(S.aktual), 'n'),
    td(S.B.cost > 0 ? pc(pctOf(S.aktual, S.B.cost)) : '–', 'n'),
  ]}</tr>`
  const perKat = [
    section('Per kategori biaya'),
    table(
      [['Kategori'], ['Anggaran', 1], ['Seharusnya s.d. progres', 1], ['Aktual', 1], ['Terpakai', 1]],
      kat,
      foot,
    ),
    html`<p class="kn-note">Merah = biaya aktual melebihi 110% anggaran untuk progres saat ini.</p>`,
  ]

  const itemsShown = shownOf(c.st, 'ring', S.B.rows.length)
  const items = S.B.rows.slice(0, itemsShown).map(r => {
    const due = (r.cost * r.pct) / 100
    const act = S.perRow[r.id]
    const has = act != null
    const diff = due - (act || 0)
    return html`<tr><td class="kn-row" title="${r.u}">${rowName(r)}</td>${[
      td(rp(r.cost), 'n'),
      td(pc(r.pct), 'n'),
      td(rp(due), 'n'),
      td(has ? rp(act) : '–', 'n'),
      td(has ? rp(diff) : '–', has && diff < 0 ? 'n bad' : 'n'),
    ]}</tr>`
  })
  const perItem = [
    section('Per item pekerjaan', html`<small>(pengeluaran yang dikaitkan ke item RAB)</small>`),
    table(
      [['Pekerjaan'], ['Anggaran', 1], ['Progres', 1], ['Seharusnya', 1], ['Aktual', 1], ['Selisih', 1]],
      [...items, moreRow('ring', itemsShown, S.B.rows.length, 6)],
    ),
  ]
  return html`${top}<div class="kn-fb">${[cards, perKat, perItem]}</div>`
}

const SRC_LABEL = { po: 'Material', upah: 'Upah', alat: 'Log alat' }

// The linked bill row as a button that opens the one shared chooser.
const rowButton = (c, list, id, row) =>
  html`<button type="button" class="lnk kn-rsel" data-a="pickrow" data-list="${list}" data-id="${id}" data-row="${row}">${rowName(c.rowsById.get(row)) || NO_ROW}</button>`

export function viewExp(c) {
  const { S, st } = c
  const top = head(
    'Pengeluaran',
    'Semua biaya proyek: yang dicatat di sini, material yang diterima, upah minggu yang dibayar dan log alat. Kaitkan ke item RAB agar terlihat per item pekerjaan.',
  )
  const form = html`<div class="kn-form" data-form="exp">${[
    field('Tanggal', html`<input type="date" name="tg" value="${today()}">`),
    field('Kategori', html`<select name="kat">${choices(KAT, KAT[0])}</select>`),
    field('Uraian', html`<input name="u" placeholder="mis. Sewa scaffolding 2 minggu">`, 'w2'),
    field('Item RAB', html`<select name="row">${rowChoices(c.D.rows, '')}</select>`, 'w2'),
    field('No. nota', html`<input name="nota">`),
    field('Jumlah (Rp)', html`<input name="jml" class="n" inputmode="decimal" placeholder="0">`),
  ]}<div><button type="button" class="btn sm primary" data-a="addExp">Tambah</button></div></div>`
  const list = S.E.filter(e => !st.filter || e.kat === st.filter)
  let sum = 0
  for (const e of list) sum += e.jml
  const filter = choices([['', 'Semua kategori'], ...KAT], st.filter)
  const bar = html`<div class="kn-bar">${[
    field('Saring', html`<select data-c="filter">${filter}</select>`),
    html`<span class="sp"></span>`,
    html`<span>${list.length.toLocaleString('id-ID')} catatan · ${rp(sum)}</span>`,
  ]}</div>`
  const rows = []
  const shown = shownOf(st, 'exp', list.length)
  for (let i = list.length - 1; i >= list.length - shown; i--) {
    const e = list[i]
    if (e.src === 'manual') {
      const at = editOf('exp', e.id)
      rows.push(
        html`<tr>${[
          html`<td><input type="date" ${at('tg')} value="${e.tg}"></td>`,
          html`<td><select ${at('kat')}>${choices(KAT, e.kat)}</select></td>`,
          html`<td><input ${at('u')} value="${e.u}">${rowButton(c, 'exp', e.id, e.row)}</td>`,
          html`<td><input ${at('nota')} value="${e.nota}" placeholder="no. nota"></td>`,
          html`<td><input class="n" inputmode="decimal" ${at('jml')} value="${nf(e.jml, 0)}"></td>`,
          delCell('exp', e.id),
        ]}</tr>`,
      )
    } else {
      const linked = rowName(c.rowsById.get(e.row))
      rows.push(
        html`<tr class="kn-der">${[
          td(dmy(e.tg)),
          td(e.kat),
          html`<td>${e.u}${linked && html`<span class="kn-sub">${linked}</span>`}<span class="kn-sub">dari ${SRC_LABEL[e.src]} – ubah di sana</span></td>`,
          td(e.nota),
          td(rp(e.jml), 'n'),
          html`<td></td>`,
        ]}</tr>`,
      )
    }
  }
  if (rows.length) rows.push(moreRow('exp', shown, list.length, 6))
  const tbl = table([['Tanggal'], ['Kategori'], ['Uraian / item RAB'], ['Nota'], ['Jumlah', 1], ['']], rows)
  return html`${top}<div class="kn-fb">${form}${bar}${tbl}</div>`
}

export function viewKas(c) {
  const { S, L, D } = c
  const top = head(
    'Kas proyek',
    'Modal kerja, uang yang masuk dari pemilik dan semua pengeluaran, diurutkan menurut tanggal dengan saldo berjalan.',
  )
  let planned = 0
  for (const i of L.inc) if (i.rencana) planned += Number(i.jml) || 0
  const negative = S.saldo < 0 || S.saldoMin < 0
  const opening = html`<div class="kn-kp"><small>Saldo awal / modal kerja</small><input class="kn-big n" inputmode="decimal" data-c="saldo" value="${nf(L.set.saldo, 0)}"><span>diisi sendiri</span></div>`
  const cards = html`<div class="kn-kps">${[
    opening,
    card('Penerimaan', rp(S.C.masuk), planned ? 'rencana belum diterima ' + rp(planned) : ''),
    card('Pengeluaran', rp(S.C.keluar)),
    card(
      'Saldo sekarang',
      rp(S.saldo),
      S.saldoMin < 0 ? 'terendah ' + rp(S.saldoMin) : 'tidak pernah minus',
      negative ? 'bad' : 'ok',
    ),
  ]}</div>`
  const plan = terminPlan(D)
  const tip = plan.map(p => p.u + ': ' + rp(p.jml)).join('\n')
  const links = html`<button type="button" class="lnk" data-a="fillPlan" title="${tip}">isi rencana dari pengaturan termin (${plan.length})</button> · <button type="button" class="lnk" data-a="addInc">+ tambah</button>`
  const note = html`<p class="kn-note">Rencana dari pengaturan termin: uang muka, termin per ambang progres (dikurangi pengembalian uang muka dan retensi), lalu pengembalian retensi. Centang "diterima" saat uangnya masuk ke rekening.</p>`
  const incShown = shownOf(c.st, 'inc', L.inc.length)
  const incRows = L.inc.slice(0, incShown).map(i => {
    const at = editOf('inc', i.id)
    const ok = i.rencana ? '' : raw(' checked')
    return html`<tr>${[
      html`<td><input type="date" ${at('tg')} value="${i.tg || ''}"></td>`,
      html`<td><select ${at('jenis')}>${choices(JENIS_MASUK, i.jenis)}</select></td>`,
      html`<td><input ${at('u')} value="${i.u || ''}"></td>`,
      html`<td><input class="n" inputmode="decimal" ${at('jml')} value="${nf(i.jml, 0)}"></td>`,
      html`<td><label class="kn-chk"><input type="checkbox" ${at('ok')}${ok}> diterima</label></td>`,
      delCell('inc', i.id),
    ]}</tr>`
  })
  if (incRows.length) incRows.push(moreRow('inc', incShown, L.inc.length, 6))
  const incTable = table([['Tanggal'], ['Jenis'], ['Uraian'], ['Jumlah', 1], ['Status'], ['']], incRows)
  const flowShown = shownOf(c.st, 'kas', S.C.rows.length)
  const flowRows = S.C.rows
    .slice(0, flowShown)
    .map(
      r =>
        html`<tr>${[
          td(dmy(r.tg)),
          td(r.u),
          td(r.masuk ? rp(r.masuk) : '', 'n'),
          td(r.keluar ? rp(r.keluar) : '', 'n'),
          td(rp(r.saldo), r.saldo < 0 ? 'n bad' : 'n'),
        ]}</tr>`,
    )
  if (flowRows.length) flowRows.push(moreRow('kas', flowShown, S.C.rows.length, 5))
  const flow = table([['Tanggal'], ['Uraian'], ['Masuk', 1], ['Keluar', 1], ['Saldo', 1]], flowRows)
  return html`${top}<div class="kn-fb">${[
    cards,
    section('Penerimaan', links),
    note,
    incTable,
    section('Arus kas'),
    flow,
  ]}</div>`
}
