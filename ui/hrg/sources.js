// Where every analysis of the bill and every base price comes from: labels,
// the estimated-price test, the printed appendix and the sources workbook.
// No DOM: the caller prints or saves the result.

import { fmtComma, fmtWhole as nf } from '../shared/format.js'
import { NUM, cell, html, raw, row } from '../shared/text.js'

const OWN_GROUP = /normatif|informatif|pelengkap|varian/i

export function lab(a) {
  if (a.u) return 'Analisa buatan pengguna'
  const base = OWN_GROUP.test(a.g || '') ? a.g : 'AHSP SE DJBK 47/2026'
  return base + (a.lk ? ' · versi terkunci' : '')
}

// A price still estimated from the reference tables, or without any source.
export const estimated = src => !src || /acuan|estimasi/i.test(src)

// Every distinct component of the listed analyses with the data of its last
// occurrence, in order of first occurrence.
export function components(rows) {
  const out = new Map()
  for (const a of rows) for (const c of a.comp || []) out.set(c.k, c)
  return [...out.values()]
}

export const byCode = list => list.slice().sort((a, b) => (a.k < b.k ? -1 : a.k > b.k ? 1 : 0))

// "+12,3%" style change of the locked unit price; "–" without a locked price
// above 0 or a current one.
export function lockChange(d) {
  if (d.gone || !(d.hsLock > 0) || !Number.isFinite(d.hsNew)) return '–'
  return fmtComma(((d.hsNew / d.hsLock - 1) * 100).toFixed(1)) + '%'
}

// The margin is the body's: the window's print ignores page rules.
const STYLE = `@page{size:A4;margin:0}
body{font:9pt Arial,'Liberation Sans',sans-serif;margin:10mm;color:#000}
h1{font-size:13pt;margin:0 0 4px}h2{font-size:10.5pt;margin:14px 0 4px}
table{width:100%;border-collapse:collapse}th,td{border:1px solid #999;padding:2px 4px;vertical-align:top}
th{background:#eef1f5;text-align:left}td.n,th.n{text-align:right;white-space:nowrap}`

// cols: [heading, numeric] per column.
const head = cols => raw(row(cols.map(([t, n]) => cell(t, { th: true, num: n }))))

export function appendixHtml(info, project) {
  const analyses = info.rows.map(a => row([a.k, a.n, lab(a), [nf(a.hs), NUM]]))
  const prices = byCode(components(info.rows)).map(c => row([c.k, c.n, c.s, [nf(c.h), NUM], c.src || '–']))
  const lock = info.lock ? html` (terkunci versi ${info.lock})` : ''
  const line = html`${project || ''} · database ${info.db}${lock} · BU&amp;K ${fmtComma(info.oh)}%`
  return html`<!doctype html><html lang="id"><head><meta charset="utf-8"><title>Lampiran sumber analisa dan harga</title><style>${raw(STYLE)}</style></head><body>
<h1>Lampiran: Sumber Analisa Harga Satuan dan Harga Dasar</h1><p>${line}</p>
<h2>A. Analisa harga satuan pekerjaan</h2><table>${head([['Kode'], ['Uraian'], ['Sumber'], ['HSP', 1]])}${raw(analyses.join(''))}</table>
<h2>B. Harga satuan dasar</h2><table>${head([['Kode'], ['Komponen'], ['Sat.'], ['Harga', 1], ['Sumber']])}${raw(prices.join(''))}</table>
</body></html>`
}

// The two sheets of "Sumber analisa dan harga.xlsx" as columns and rows.
export function sourceSheets(info) {
  return [
    {
      name: 'Analisa',
      cols: [
        ['Kode', 16],
        ['Uraian', 60],
        ['Sumber', 50],
        ['HSP', 16, '#,##0'],
      ],
      rows: info.rows.map(a => [a.k, a.n, lab(a), Math.round(Number(a.hs) || 0)]),
    },
    {
      name: 'Harga dasar',
      cols: [
        ['Kode', 14],
        ['Komponen', 50],
        ['Satuan', 10],
        ['Harga', 16, '#,##0'],
        ['Sumber', 70],
      ],
      rows: components(info.rows).map(c => [c.k, c.n, c.s, Number(c.h) || 0, c.src || '']),
    },
  ]
}
