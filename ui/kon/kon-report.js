// The printed finance report: one standalone A4 HTML document with its own
// styles. No DOM; every text is escaped.

import { cell, html, raw } from '../shared/text.js'
import { KAT, payroll, weeksOf } from './kon-core.js'
import { dmy, nf, pc, rp } from './kon-format.js'
import { rowName } from '../shared/module-markup.js'

// A style sheet, not text: its quotes stay as they are.
const STYLE = raw(`
@page { size: A4; margin: 10mm; }
body { font: 10pt/1.4 Arial, 'Liberation Sans', Helvetica, sans-serif; color: #111; margin: 0; }
.page { padding: 14mm; }
h1 { font-size: 14pt; margin: 0 0 2px; }
h2 { font-size: 11pt; margin: 14px 0 6px; padding-bottom: 2px; border-bottom: 1px solid #999; }
.sub { color: #555; font-size: 9pt; margin-bottom: 8px; }
table { width: 100%; border-collapse: collapse; font-size: 8.5pt; }
th, td { border: 1px solid #aaa; padding: 2px 4px; vertical-align: top; text-align: left; }
th { background: #eef1f5; }
td.n, th.n { text-align: right; white-space: nowrap; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
.cards { display: grid; grid-template-columns: 1fr 1fr 1fr; gap: 6px; }
.card { border: 1px solid #bbb; padding: 5px; break-inside: avoid; }
.card b { display: block; font-size: 11pt; }
* { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
`)

// A cell after the first is a number when it starts with "Rp" or a digit,
// possibly after a minus or an en dash.
const NUMERIC = /^[\u2013-]?(Rp|\d)/

function tableOf(cols, rows) {
  const head = cols.map((c, i) => cell(c.t, { th: true, num: i > 0 && c.n }))
  const body = rows.length
    ? rows.map(r => html`<tr>${r.map((v, i) => cell(v, { num: i > 0 && NUMERIC.test(String(v)) }))}</tr>`)
    : html`<tr><td colspan="${cols.length}">–</td></tr>`
  return html`<table><thead><tr>${head}</tr></thead><tbody>${body}</tbody></table>`
}

const cols = list => list.map(t => (Array.isArray(t) ? { t: t[0], n: true } : { t }))

export function reportHtml({ D, S, lines, L, set }, title, now = new Date()) {
  const byId = new Map((D.rows || []).map(r => [r.id, r]))
  const subtitle =
    (String(set.proyek ?? '').trim() || 'Proyek') +
    (set.lok ? ' · ' + set.lok : '') +
    ' · dicetak ' +
    now.toLocaleDateString('id-ID') +
    (set.pembuat ? ' · ' + set.pembuat : '')
  const cards = [
    ['Nilai kontrak (tanpa PPN)', rp(S.pendapatan)],
    ['Anggaran biaya langsung', rp(S.B.cost)],
    ['Rencana laba', rp(S.labaRencana)],
    ['Progres fisik', pc(S.prog)],
    ['Biaya aktual', rp(S.aktual)],
    ['Proyeksi laba akhir', rp(S.labaProyeksi)],
    ['Penerimaan', rp(S.C.masuk)],
    ['Pengeluaran', rp(S.C.keluar)],
    ['Saldo kas', rp(S.saldo)],
  ].map(([k, v]) => html`<div class="card">${k}<b>${v}</b></div>`)
  const kat = KAT.map(k => {
    const b = S.katBudget[k]
    return [k, b > 0 ? rp(b) : '–', rp(S.byKat[k]), b > 0 ? pc((S.byKat[k] / b) * 100) : '–']
  })
  const exp = S.E.map(e => [dmy(e.tg), e.kat, e.u, rowName(byId.get(e.row)), e.nota, rp(e.jml)])
  const flow = S.C.rows.map(r => [
    dmy(r.tg),
    r.u,
    r.masuk ? rp(r.masuk) : '',
    r.keluar ? rp(r.keluar) : '',
    rp(r.saldo),
  ])
  const wages = weeksOf(L).map(w => {
    const P = payroll(L, w)
    return [dmy(w), P.paid ? dmy(P.paid) : 'belum', nf(P.hari, 1), rp(P.total)]
  })
  const mats = lines
    .filter(l => l.pesan > 0 || l.pakai > 0)
    .map(l => [l.n, l.s, nf(l.q, 3), nf(l.terima, 3), nf(l.pakai, 3), nf(l.stok, 3)])
  return html`<!doctype html><html lang="id"><head><meta charset="utf-8"><title>${title}</title><style>${STYLE}</style></head><body><div class="page">${[
    html`<h1>Laporan Keuangan Proyek</h1>`,
    html`<div class="sub">${subtitle}</div>`,
    html`<h2>Ringkasan</h2>`,
    html`<div class="cards">${cards}</div>`,
    html`<h2>Biaya per kategori</h2>`,
    tableOf(cols(['Kategori', ['Anggaran'], ['Aktual'], ['Terpakai']]), kat),
    html`<h2>Pengeluaran</h2>`,
    tableOf(cols(['Tanggal', 'Kategori', 'Uraian', 'Item RAB', 'Nota', ['Jumlah']]), exp),
    html`<h2>Arus kas</h2>`,
    tableOf(cols(['Tanggal', 'Uraian', ['Masuk'], ['Keluar'], ['Saldo']]), flow),
    html`<h2>Upah per minggu</h2>`,
    tableOf(cols(['Minggu (Senin)', 'Dibayar', ['HOK'], ['Upah']]), wages),
    html`<h2>Material &amp; stok</h2>`,
    tableOf(cols(['Material', 'Sat.', ['Kebutuhan RAB'], ['Diterima'], ['Dipakai'], ['Stok']]), mats),
  ]}</div></body></html>`
}
