// The money views of the finance workspace: summary and profit, expenses,
// and project cash. Each draws markup from the view context (ledger, bill,
// summary and the module's in-memory choices).

import { esc } from '../shared/text.js'
import { KAT, JENIS_MASUK, terminPlan, today } from './kon-core.js'
import { dmy, fixed, nf, pc, rp } from './kon-format.js'
import {
  card,
  field,
  head,
  moreRow,
  options,
  rowName,
  rowOptions,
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
    return (
      top +
      '<div class="kn-empty">RAB masih kosong. Susun RAB dulu, lalu catat biaya aktual di modul ini.</div>'
    )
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
  const cards =
    '<div class="kn-kps">' +
    card('Nilai kontrak (tanpa PPN)', rp(rev), 'dengan PPN ' + rp(S.total)) +
    card(
      'Anggaran biaya langsung',
      rp(S.B.cost),
      'rencana laba ' + rp(S.labaRencana) + ' (' + pc(labaPct) + ')',
    ) +
    card('Progres fisik', pc(S.prog), 'nilai terpasang ' + rp(S.terpasang), S.prog > 0 ? '' : 'warn') +
    card('Biaya aktual', rp(S.aktual), cpiText, cpi == null ? '' : cpi < 0.95 ? 'bad' : 'ok') +
    card(
      'Proyeksi laba akhir',
      rp(S.labaProyeksi),
      pc(proyPct) + ' dari kontrak · biaya akhir ' + rp(S.eac),
      proyMark,
    ) +
    card(
      'Saldo kas',
      rp(S.saldo),
      S.saldoMin < 0 ? 'pernah minus ' + rp(S.saldoMin) : 'diterima ' + rp(S.diterima),
      kasBad ? 'bad' : '',
    ) +
    '</div>'

  const kat = KAT.map(k => {
    const b = S.katBudget[k]
    const due = k === 'Material' || k === 'Upah' || k === 'Alat' ? (b * S.prog) / 100 : 0
    const act = S.byKat[k]
    const red = b > 0 && act > 0 && act > 1.1 * due
    return (
      '<tr>' +
      td(k) +
      td(b > 0 ? rp(b) : '–', 'n') +
      td(b > 0 ? rp(due) : '–', 'n') +
      td(rp(act), red ? 'n bad' : 'n') +
      td(b > 0 ? pc(pctOf(act, b)) : '–', 'n') +
      '</tr>'
    )
  })
  // A bill whose prices are still 0 has no share to show.
  const foot =
    '<tr>' +
    td('Jumlah') +
    td(rp(S.B.cost), 'n') +
    td(rp(S.rencanaTerpasang), 'n') +
    td(rp(S.aktual), 'n') +
    td(S.B.cost > 0 ? pc(pctOf(S.aktual, S.B.cost)) : '–', 'n') +
    '</tr>'
  const perKat =
    section('Per kategori biaya') +
    table(
      [['Kategori'], ['Anggaran', 1], ['Seharusnya s.d. progres', 1], ['Aktual', 1], ['Terpakai', 1]],
      kat,
      foot,
    ) +
    '<p class="kn-note">Merah = biaya aktual melebihi 110% anggaran untuk progres saat ini.</p>'

  const itemsShown = shownOf(c.st, 'ring', S.B.rows.length)
  const items = S.B.rows.slice(0, itemsShown).map(r => {
    const due = (r.cost * r.pct) / 100
    const act = S.perRow[r.id]
    const has = act != null
    const diff = due - (act || 0)
    return (
      '<tr>' +
      `<td class="kn-row" title="${esc(r.u)}">${esc(rowName(r))}</td>` +
      td(rp(r.cost), 'n') +
      td(pc(r.pct), 'n') +
      td(rp(due), 'n') +
      td(has ? rp(act) : '–', 'n') +
      td(has ? rp(diff) : '–', has && diff < 0 ? 'n bad' : 'n') +
      '</tr>'
    )
  })
  const perItem =
    section('Per item pekerjaan', '<small>(pengeluaran yang dikaitkan ke item RAB)</small>') +
    table(
      [['Pekerjaan'], ['Anggaran', 1], ['Progres', 1], ['Seharusnya', 1], ['Aktual', 1], ['Selisih', 1]],
      [...items, moreRow('ring', itemsShown, S.B.rows.length, 6)],
    )
  return top + '<div class="kn-fb">' + cards + perKat + perItem + '</div>'
}

const SRC_LABEL = { po: 'Material', upah: 'Upah', alat: 'Log alat' }

// The linked bill row as a button that opens the one shared chooser.
const rowButton = (c, list, id, row) =>
  `<button type="button" class="lnk kn-rsel" data-a="pickrow" data-list="${list}" data-id="${esc(id)}" data-row="${esc(row)}">` +
  `${esc(rowName(c.rowsById.get(row)) || '— tanpa item RAB —')}</button>`

export function viewExp(c) {
  const { S, st } = c
  const top = head(
    'Pengeluaran',
    'Semua biaya proyek: yang dicatat di sini, material yang diterima, upah minggu yang dibayar dan log alat. Kaitkan ke item RAB agar terlihat per item pekerjaan.',
  )
  const form =
    '<div class="kn-form" data-form="exp">' +
    field('Tanggal', `<input type="date" name="tg" value="${today()}">`) +
    field(
      'Kategori',
      `<select name="kat">${options(
        KAT.map(k => [k, k]),
        KAT[0],
      )}</select>`,
    ) +
    field('Uraian', '<input name="u" placeholder="mis. Sewa scaffolding 2 minggu">', 'w2') +
    field('Item RAB', `<select name="row">${rowOptions(c.D.rows, '')}</select>`, 'w2') +
    field('No. nota', '<input name="nota">') +
    field('Jumlah (Rp)', '<input name="jml" class="n" inputmode="decimal" placeholder="0">') +
    '<div><button type="button" class="btn sm primary" data-a="addExp">Tambah</button></div>' +
    '</div>'
  const list = S.E.filter(e => !st.filter || e.kat === st.filter)
  let sum = 0
  for (const e of list) sum += e.jml
  const bar =
    '<div class="kn-bar">' +
    field(
      'Saring',
      `<select data-c="filter">${options([['', 'Semua kategori'], ...KAT.map(k => [k, k])], st.filter)}</select>`,
    ) +
    '<span class="sp"></span>' +
    `<span>${esc(list.length.toLocaleString('id-ID'))} catatan · ${esc(rp(sum))}</span>` +
    '</div>'
  const rows = []
  const shown = shownOf(st, 'exp', list.length)
  for (let i = list.length - 1; i >= list.length - shown; i--) {
    const e = list[i]
    if (e.src === 'manual') {
      const id = esc(e.id)
      const at = f => `data-e="exp:${f}" data-id="${id}"`
      rows.push(
        '<tr>' +
          `<td><input type="date" ${at('tg')} value="${esc(e.tg)}"></td>` +
          `<td><select ${at('kat')}>${options(
            KAT.map(k => [k, k]),
            e.kat,
          )}</select></td>` +
          `<td><input ${at('u')} value="${esc(e.u)}">${rowButton(c, 'exp', e.id, e.row)}</td>` +
          `<td><input ${at('nota')} value="${esc(e.nota)}" placeholder="no. nota"></td>` +
          `<td><input class="n" inputmode="decimal" ${at('jml')} value="${esc(nf(e.jml, 0))}"></td>` +
          `<td><button type="button" class="x" data-a="del" data-list="exp" data-id="${id}" title="Hapus">×</button></td>` +
          '</tr>',
      )
    } else {
      const linked = rowName(c.rowsById.get(e.row))
      rows.push(
        '<tr class="kn-der">' +
          td(dmy(e.tg)) +
          td(e.kat) +
          `<td>${esc(e.u)}${linked ? `<span class="kn-sub">${esc(linked)}</span>` : ''}` +
          `<span class="kn-sub">dari ${esc(SRC_LABEL[e.src])} – ubah di sana</span></td>` +
          td(e.nota) +
          td(rp(e.jml), 'n') +
          '<td></td></tr>',
      )
    }
  }
  if (rows.length) rows.push(moreRow('exp', shown, list.length, 6))
  const tbl = table([['Tanggal'], ['Kategori'], ['Uraian / item RAB'], ['Nota'], ['Jumlah', 1], ['']], rows)
  return top + '<div class="kn-fb">' + form + bar + tbl + '</div>'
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
  const cards =
    '<div class="kn-kps">' +
    '<div class="kn-kp"><small>Saldo awal / modal kerja</small>' +
    `<input class="kn-big n" inputmode="decimal" data-c="saldo" value="${esc(nf(L.set.saldo, 0))}"><span>diisi sendiri</span></div>` +
    card('Penerimaan', rp(S.C.masuk), planned ? 'rencana belum diterima ' + rp(planned) : '') +
    card('Pengeluaran', rp(S.C.keluar)) +
    card(
      'Saldo sekarang',
      rp(S.saldo),
      S.saldoMin < 0 ? 'terendah ' + rp(S.saldoMin) : 'tidak pernah minus',
      negative ? 'bad' : 'ok',
    ) +
    '</div>'
  const plan = terminPlan(D)
  const tip = plan.map(p => p.u + ': ' + rp(p.jml)).join('\n')
  const links =
    `<button type="button" class="lnk" data-a="fillPlan" title="${esc(tip)}">isi rencana dari pengaturan termin (${plan.length})</button>` +
    ' · <button type="button" class="lnk" data-a="addInc">+ tambah</button>'
  const note =
    '<p class="kn-note">Rencana dari pengaturan termin: uang muka, termin per ambang progres (dikurangi pengembalian uang muka dan retensi), lalu pengembalian retensi. Centang "diterima" saat uangnya masuk ke rekening.</p>'
  const incShown = shownOf(c.st, 'inc', L.inc.length)
  const incRows = L.inc.slice(0, incShown).map(i => {
    const id = esc(i.id)
    const at = f => `data-e="inc:${f}" data-id="${id}"`
    return (
      '<tr>' +
      `<td><input type="date" ${at('tg')} value="${esc(i.tg || '')}"></td>` +
      `<td><select ${at('jenis')}>${options(
        JENIS_MASUK.map(k => [k, k]),
        i.jenis,
      )}</select></td>` +
      `<td><input ${at('u')} value="${esc(i.u || '')}"></td>` +
      `<td><input class="n" inputmode="decimal" ${at('jml')} value="${esc(nf(i.jml, 0))}"></td>` +
      `<td><label class="kn-chk"><input type="checkbox" ${at('ok')}${i.rencana ? '' : ' checked'}> diterima</label></td>` +
      `<td><button type="button" class="x" data-a="del" data-list="inc" data-id="${id}" title="Hapus">×</button></td>` +
      '</tr>'
    )
  })
  if (incRows.length) incRows.push(moreRow('inc', incShown, L.inc.length, 6))
  const incTable = table([['Tanggal'], ['Jenis'], ['Uraian'], ['Jumlah', 1], ['Status'], ['']], incRows)
  const flowShown = shownOf(c.st, 'kas', S.C.rows.length)
  const flowRows = S.C.rows
    .slice(0, flowShown)
    .map(
      r =>
        '<tr>' +
        td(dmy(r.tg)) +
        td(r.u) +
        td(r.masuk ? rp(r.masuk) : '', 'n') +
        td(r.keluar ? rp(r.keluar) : '', 'n') +
        td(rp(r.saldo), r.saldo < 0 ? 'n bad' : 'n') +
        '</tr>',
    )
  if (flowRows.length) flowRows.push(moreRow('kas', flowShown, S.C.rows.length, 5))
  const flow = table([['Tanggal'], ['Uraian'], ['Masuk', 1], ['Keluar', 1], ['Saldo', 1]], flowRows)
  return (
    top +
    '<div class="kn-fb">' +
    cards +
    section('Penerimaan', links) +
    note +
    incTable +
    section('Arus kas') +
    flow +
    '</div>'
  )
}
