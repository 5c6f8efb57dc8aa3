// The finance workbook: seven sheets written into an ExcelJS workbook. The
// "Kas" balances are formulas with the application's running balance as
// their cached result, so the sheet stays live when an amount is changed.

import { addSheet } from '../shared/module-kit.js'
import { KAT, payroll, roundTo, weeksOf } from './kon-core.js'
import { rowName } from '../shared/module-markup.js'

const MONEY = '#,##0'
const QTY = '#,##0.###'
const r0 = v => Math.round(Number(v) || 0)

export function fillWorkbook(wb, { D, S, lines, L }, project) {
  const byId = new Map((D.rows || []).map(r => [r.id, r]))

  const sum = addSheet(wb, 'Ringkasan', [
    ['Uraian', 40],
    ['Nilai', 22, MONEY],
  ])
  sum.addRows([
    ['Proyek', String(project ?? '').trim() || 'Proyek'],
    ['Nilai kontrak (tanpa PPN)', r0(S.pendapatan)],
    ['Anggaran biaya langsung', r0(S.B.cost)],
    ['Rencana laba', r0(S.labaRencana)],
    ['Progres fisik (%)', roundTo(S.prog, 1)],
    ['Biaya aktual', r0(S.aktual)],
    ['Proyeksi biaya akhir', r0(S.eac)],
    ['Proyeksi laba akhir', r0(S.labaProyeksi)],
    ['Penerimaan', r0(S.diterima)],
    ['Saldo kas', r0(S.saldo)],
    [],
    ['Kategori', 'Anggaran / Aktual'],
  ])
  for (const k of KAT) {
    sum.addRow([k + ' – anggaran', r0(S.katBudget[k])])
    sum.addRow([k + ' – aktual', r0(S.byKat[k])])
  }

  const per = addSheet(wb, 'Per item', [
    ['No', 8],
    ['Pekerjaan', 50],
    ['Anggaran', 18, MONEY],
    ['Progres %', 10],
    ['Seharusnya', 18, MONEY],
    ['Aktual', 18, MONEY],
  ])
  for (const r of S.B.rows)
    per.addRow([r.no, r.u, r0(r.cost), r.pct, r0((r.cost * r.pct) / 100), r0(S.perRow[r.id] || 0)])

  const exp = addSheet(wb, 'Pengeluaran', [
    ['Tanggal', 12],
    ['Kategori', 12],
    ['Uraian', 50],
    ['Item RAB', 40],
    ['Nota', 14],
    ['Jumlah', 18, MONEY],
  ])
  for (const e of S.E) exp.addRow([e.tg, e.kat, e.u, rowName(byId.get(e.row)), e.nota, r0(e.jml)])

  const kas = addSheet(wb, 'Kas', [
    ['Tanggal', 12],
    ['Uraian', 50],
    ['Masuk', 18, MONEY],
    ['Keluar', 18, MONEY],
    ['Saldo', 18, MONEY],
  ])
  kas.addRow(['', 'Saldo awal', null, null, Number(L.set.saldo) || 0])
  S.C.rows.forEach((r, i) => {
    const n = i + 3
    kas.addRow([
      r.tg,
      r.u,
      r.masuk ? r.masuk : null,
      r.keluar ? r.keluar : null,
      { formula: `E${n - 1}+N(C${n})-N(D${n})`, result: r.saldo },
    ])
  })

  const upah = addSheet(wb, 'Upah', [
    ['Minggu', 12],
    ['Dibayar', 12],
    ['HOK', 10, QTY],
    ['Upah', 18, MONEY],
  ])
  for (const w of weeksOf(L)) {
    const P = payroll(L, w)
    upah.addRow([w, P.paid || 'belum', P.hari, r0(P.total)])
  }

  const mat = addSheet(wb, 'Material', [
    ['Material', 40],
    ['Sat.', 8],
    ['Kebutuhan RAB', 14, QTY],
    ['Dipesan', 12, QTY],
    ['Diterima', 12, QTY],
    ['Dipakai', 12, QTY],
    ['Stok', 12, QTY],
  ])
  for (const l of lines) mat.addRow([l.n, l.s, l.q, l.pesan, l.terima, l.pakai, l.stok])

  const alat = addSheet(wb, 'Alat', [
    ['Tanggal', 12],
    ['Alat', 40],
    ['Pemakaian', 12, QTY],
    ['Sat.', 8],
    ['BBM (L)', 10, QTY],
    ['Biaya', 18, MONEY],
  ])
  const bbm = Number(L.set.bbm) || 0
  for (const a of L.alat) {
    const l = Number(a.bbm) || 0
    alat.addRow([a.tg, a.n, Number(a.pakai) || 0, a.s, l, r0((Number(a.biaya) || 0) + l * bbm)])
  }
}
