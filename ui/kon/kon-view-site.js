// The site views of the finance workspace: wages and attendance, materials
// and stock, and the equipment log.

import { html, raw } from '../shared/text.js'
import { HARI_KERJA, addDays, dayOfMonth, fmtQ, payroll, today, upahHarian, weeksOf } from './kon-core.js'
import { choices, delCell, editOf, rowChoices } from './kon-controls.js'
import { dmy, nf, rp } from './kon-format.js'
import { field, head, moreRow, rowName, section, shownOf, table, td } from '../shared/module-markup.js'

const DAY_CHOICES = [
  ['0', '–'],
  ['1', '1'],
  ['0.5', '½'],
]

export function viewUpah(c) {
  const { L, st } = c
  const top = head(
    'Upah & absensi',
    'Daftar tenaga kerja dengan upah harian, absensi per minggu (Senin sampai Minggu) dan pembayaran upah mingguan yang tercatat sebagai pengeluaran.',
  )
  const labour = c.needs.filter(n => n.t === 'A')
  const workerChoices = choices(
    [...labour.map(n => [n.key, n.n + ' – ' + rp(upahHarian(n)) + '/hari']), ['', 'Lainnya']],
    labour[0]?.key ?? '',
  )
  const pick = html`<select data-c="worker">${workerChoices}</select> <button type="button" class="lnk" data-a="addWorker">+ tambah</button>`
  const hourly = labour.some(n => /jam/i.test(n.s))
  const note = html`<p class="kn-note">Upah default dari harga dasar tenaga di RAB${hourly && ' (satuan jam × 7 jam/hari)'}; ubah sesuai kesepakatan dengan tukang.</p>`
  const workers = L.tk.map(t => {
    const at = editOf('tk', t.id)
    return html`<tr>${[
      html`<td><input ${at('n')} value="${t.n || ''}"></td>`,
      html`<td><input ${at('peran')} value="${t.peran || ''}"></td>`,
      html`<td><input class="n" inputmode="decimal" ${at('upah')} value="${nf(t.upah, 0)}"></td>`,
      html`<td><input class="n" inputmode="decimal" ${at('lem')} value="${nf(t.lem, 0)}"></td>`,
      delCell('tk', t.id),
    ]}</tr>`
  })
  const wtable = table([['Nama'], ['Peran'], ['Upah / hari', 1], ['Lembur / jam', 1], ['']], workers)

  const ws = st.week
  const chooser = html`<span class="kn-wk">${[
    html`<button type="button" class="btn sm" data-a="weekPrev" title="Minggu sebelumnya">‹</button>`,
    html`<input type="date" data-c="week" value="${ws}">`,
    html`<button type="button" class="btn sm" data-a="weekNext" title="Minggu berikutnya">›</button>`,
  ]}</span>`
  let grid
  if (!L.tk.length && !L.abs[ws]?.paid) grid = html`<p class="kn-note">Tambahkan tenaga kerja dulu.</p>`
  else {
    const P = payroll(L, ws)
    const paid = !!P.paid
    const days = HARI_KERJA.map((d, i) => [d + ' ' + dayOfMonth(addDays(ws, i))])
    const rows = P.rows.map(r => {
      const day = (v, i) => {
        const chosen = choices(DAY_CHOICES, v === 1 ? '1' : v === 0.5 ? '0.5' : '0')
        return html`<td><select class="kn-day" data-day="${i}" data-id="${r.t.id}">${chosen}</select></td>`
      }
      return html`<tr>${[
        html`<td>${r.t.n || '(tanpa nama)'}<span class="kn-sub">${r.t.peran || ''}</span></td>`,
        r.d.map(day),
        html`<td><input class="kn-abs n" inputmode="decimal" data-lj="${r.t.id}" value="${r.lj ? nf(r.lj, 2) : ''}"></td>`,
        td(nf(r.h, 1), 'n'),
        td(rp(r.jml), 'n'),
      ]}</tr>`
    })
    const foot = html`<tr>${[
      td('Jumlah · ' + P.orang + ' orang'),
      html`<td colspan="8"></td>`,
      td(nf(P.hari, 1), 'n'),
      td(rp(P.total), 'n'),
    ]}</tr>`
    const tbl = table([['Nama'], ...days, ['Lembur (jam)', 1], ['Hari', 1], ['Upah', 1]], rows, foot)
    const below = paid
      ? html`<div class="kn-bar"><span class="chip ok">Dibayar ${dmy(P.paid)}</span><button type="button" class="btn sm" data-a="unpay">Batalkan pembayaran</button></div>`
      : html`<div class="kn-bar">${[
          field('Tanggal bayar', html`<input type="date" data-c="payDate" value="${addDays(ws, 5)}">`),
          html`<button type="button" class="btn sm primary" data-a="pay"${P.total > 0 ? '' : raw(' disabled')}>Catat pembayaran ${rp(P.total)}</button>`,
        ]}</div>`
    grid = html`<fieldset class="kn-grid"${paid && raw(' disabled')}>${tbl}</fieldset>${below}`
  }
  const paidWeeks = weeksOf(L)
    .filter(w => L.abs[w]?.paid)
    .reverse()
    .map(w => {
      const P = payroll(L, w)
      return html`<tr>${[td(dmy(w)), td(dmy(P.paid)), td(nf(P.hari, 1), 'n'), td(rp(P.total), 'n')]}</tr>`
    })
  return html`${top}<div class="kn-fb">${[
    section('Tenaga kerja', pick),
    note,
    wtable,
    section('Absensi minggu', chooser),
    grid,
    section('Minggu yang sudah dibayar'),
    table([['Minggu (Senin)'], ['Dibayar'], ['HOK', 1], ['Upah', 1]], paidWeeks),
  ]}</div>`
}

const matChoices = lines =>
  choices(
    lines.map((l, i) => [String(i), l.n + ' (' + l.s + ')']),
    '0',
  )

export function viewMat(c) {
  const { L, lines } = c
  const top = head(
    'Material & stok',
    'Pesanan material ke toko atau supplier, pemakaian di lapangan dan stok di gudang dibandingkan dengan kebutuhan RAB.',
  )
  // What both forms ask first: the day, the material and how much of it.
  const what = [
    field('Tanggal', html`<input type="date" name="tg" value="${today()}">`),
    field('Material', html`<select name="mat">${matChoices(lines)}</select>`, 'w2'),
    field('Jumlah', html`<input name="qty" class="n" inputmode="decimal">`),
  ]
  const order = [
    section('Pesanan material'),
    html`<div class="kn-form" data-form="po">${[
      what,
      field(
        'Harga satuan (Rp)',
        html`<input name="harga" class="n" inputmode="decimal" placeholder="kosong = harga RAB">`,
      ),
      field('Toko / supplier', html`<input name="sup">`),
      html`<label class="kn-chk"><input type="checkbox" name="diterima" checked> sudah diterima</label>`,
      html`<div><button type="button" class="btn sm primary" data-a="addPo">Tambah pesanan</button></div>`,
    ]}</div>`,
  ]
  const orders = []
  const poShown = shownOf(c.st, 'po', L.po.length)
  for (let i = L.po.length - 1; i >= L.po.length - poShown; i--) {
    const p = L.po[i]
    const got = p.terima
      ? html`<span class="chip ok">${dmy(p.terima)}</span> <button type="button" class="lnk" data-a="unreceive" data-id="${p.id}">batal</button>`
      : html`<button type="button" class="btn sm" data-a="receive" data-id="${p.id}">Terima hari ini</button>`
    orders.push(
      html`<tr>${[
        td(dmy(p.tg)),
        td(p.sup),
        td(p.n),
        td(fmtQ(p.qty) + ' ' + (p.s || ''), 'n'),
        td(rp(p.harga), 'n'),
        td(rp((Number(p.qty) || 0) * (Number(p.harga) || 0)), 'n'),
        td(got),
        delCell('po', p.id),
      ]}</tr>`,
    )
  }
  if (orders.length) orders.push(moreRow('po', poShown, L.po.length, 8))
  const orderTable = table(
    [['Tanggal'], ['Supplier'], ['Material'], ['Jumlah', 1], ['Harga', 1], ['Total', 1], ['Diterima'], ['']],
    orders,
  )
  const use = [
    section('Pemakaian di lapangan'),
    html`<div class="kn-form" data-form="use">${[
      what,
      field('Untuk item RAB', html`<select name="row">${rowChoices(c.D.rows, '')}</select>`, 'w2'),
      html`<div><button type="button" class="btn sm primary" data-a="addUse">Catat pemakaian</button></div>`,
    ]}</div>`,
  ]
  const uses = []
  const pakaiShown = shownOf(c.st, 'pakai', L.pakai.length)
  for (let i = L.pakai.length - 1; i >= L.pakai.length - pakaiShown; i--) {
    const u = L.pakai[i]
    uses.push(
      html`<tr>${[
        td(dmy(u.tg)),
        td(u.n),
        td(fmtQ(u.qty) + ' ' + (u.s || ''), 'n'),
        td(rowName(c.rowsById.get(u.row)), 'kn-row'),
        delCell('pakai', u.id),
      ]}</tr>`,
    )
  }
  if (uses.length) uses.push(moreRow('pakai', pakaiShown, L.pakai.length, 5))
  const useTable = table([['Tanggal'], ['Material'], ['Jumlah', 1], ['Item RAB'], ['']], uses)
  const stockRows = lines.map(
    l =>
      html`<tr>${[
        html`<td class="kn-stk">${l.n}${l.luar && html`<span class="kn-tag">di luar RAB</span>`}</td>`,
        td(l.s),
        td(fmtQ(l.q), 'n'),
        td(fmtQ(l.qNow), 'n'),
        td(fmtQ(l.pesan), 'n'),
        td(fmtQ(l.terima), 'n'),
        td(fmtQ(l.pakai), 'n'),
        td(fmtQ(l.stok), l.stok < 0 ? 'n bad' : 'n'),
        td(l.kurang ? fmtQ(l.kurang) : '–', 'n'),
      ]}</tr>`,
  )
  const stockTable = table(
    [
      ['Material'],
      ['Sat.'],
      ['Kebutuhan RAB', 1],
      ['S.d. progres', 1],
      ['Dipesan', 1],
      ['Diterima', 1],
      ['Dipakai', 1],
      ['Stok', 1],
      ['Belum dipesan', 1],
    ],
    stockRows,
  )
  return html`${top}<div class="kn-fb">${[
    order,
    orderTable,
    use,
    useTable,
    section('Stok & kebutuhan'),
    stockTable,
  ]}</div>`
}

export function viewAlat(c) {
  const { L } = c
  const top = head(
    'Log alat',
    'Pemakaian alat berat dan ringan per hari: jam atau hari kerja, biaya sewa dan bahan bakar, dibandingkan dengan kebutuhan alat di RAB.',
  )
  const equip = c.needs.filter(n => n.t === 'C')
  const bbm = Number(L.set.bbm) || 0
  const equipChoices = choices(
    [...equip.map(n => [n.key, n.n + ' (' + n.s + ') – ' + rp(n.h)]), ['', 'Lainnya…']],
    equip[0]?.key ?? '',
  )
  const form = html`<div class="kn-form" data-form="alat">${[
    field('Tanggal', html`<input type="date" name="tg" value="${today()}">`),
    field('Alat', html`<select name="need">${equipChoices}</select>`, 'w2'),
    field('Nama alat lain', html`<input name="nama" placeholder="bila pilih Lainnya">`),
    field('Satuan alat lain', html`<input name="sat" placeholder="jam / hari">`),
    field('Pemakaian', html`<input name="pakai" class="n" inputmode="decimal" placeholder="jam / hari">`),
    field(
      'Biaya sewa (Rp)',
      html`<input name="biaya" class="n" inputmode="decimal" placeholder="kosong = pemakaian × harga RAB">`,
    ),
    field('BBM (liter)', html`<input name="bbm" class="n" inputmode="decimal">`),
    field(
      'Harga BBM / liter',
      html`<input data-c="bbm" class="n" inputmode="decimal" value="${bbm ? nf(bbm, 0) : ''}" placeholder="0 = sudah termasuk sewa">`,
    ),
    field('Item RAB', html`<select name="row">${rowChoices(c.D.rows, '')}</select>`, 'w2'),
    html`<div><button type="button" class="btn sm primary" data-a="addAlat">Tambah</button></div>`,
  ]}</div>`
  const log = []
  const alatShown = shownOf(c.st, 'alat', L.alat.length)
  for (let i = L.alat.length - 1; i >= L.alat.length - alatShown; i--) {
    const a = L.alat[i]
    const l = Number(a.bbm) || 0
    log.push(
      html`<tr>${[
        td(dmy(a.tg)),
        td(a.n),
        td(fmtQ(a.pakai) + ' ' + (a.s || ''), 'n'),
        td(l ? fmtQ(l) + ' L' : '–', 'n'),
        td(rp((Number(a.biaya) || 0) + l * bbm), 'n'),
        td(rowName(c.rowsById.get(a.row)), 'kn-row'),
        delCell('alat', a.id),
      ]}</tr>`,
    )
  }
  if (log.length) log.push(moreRow('alat', alatShown, L.alat.length, 7))
  const logTable = table(
    [['Tanggal'], ['Alat'], ['Pemakaian', 1], ['BBM', 1], ['Biaya', 1], ['Item RAB'], ['']],
    log,
  )
  const per = new Map()
  for (const a of L.alat) {
    const k = String(a.n ?? '') + '\u0000' + String(a.s ?? '')
    if (!per.has(k)) per.set(k, { n: a.n || '', s: a.s || '', q: 0, l: 0 })
    const p = per.get(k)
    p.q += Number(a.pakai) || 0
    p.l += Number(a.bbm) || 0
  }
  const sumRows = [...per.values()].map(p => {
    const need = equip.find(n => n.n === p.n && n.s === p.s)
    return html`<tr>${[
      td(p.n),
      td(p.s),
      td(need ? fmtQ(need.q) : '–', 'n'),
      td(fmtQ(p.q), need && p.q > need.q ? 'n bad' : 'n'),
      td(fmtQ(p.l), 'n'),
    ]}</tr>`
  })
  const sumTable = table([['Alat'], ['Sat.'], ['Kebutuhan RAB', 1], ['Terpakai', 1], ['BBM (L)', 1]], sumRows)
  return html`${top}<div class="kn-fb">${[form, logTable, section('Ringkasan per alat'), sumTable]}</div>`
}
