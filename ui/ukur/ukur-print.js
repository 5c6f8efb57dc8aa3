// The printed earthwork back-up: a standalone A4 document that justifies the
// cut and fill of the bill, with signature boxes. No DOM here.

import { cell as td, html, raw, row } from '../shared/text.js'
import { fmtSta, nf, nf3 } from '../shared/format.js'
import { massSvg, sectionSvg } from './ukur-draw.js'
import { staRange } from './ukur-send.js'

const STYLE = `
@page { size: A4; margin: 10mm; }
* { box-sizing: border-box; }
body { margin: 0; font: 9.5pt Arial, 'Liberation Sans', Helvetica, sans-serif; color: #111;
  -webkit-print-color-adjust: exact; print-color-adjust: exact; }
h1 { font-size: 13pt; margin: 0 0 2pt; }
h2 { font-size: 10.5pt; margin: 10pt 0 4pt; }
p.sub { margin: 0 0 6pt; }
table { width: 100%; border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 2px 4px; text-align: left; vertical-align: top; }
th { background: #eef1f5; }
td.n { text-align: right; white-space: nowrap; }
td:first-child { white-space: nowrap; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
.xs-row { display: flex; gap: 8px; margin-bottom: 8px; break-inside: avoid; page-break-inside: avoid; }
.xs { flex: 1 1 0; min-width: 0; border: 1px solid #ccc; padding: 4px; }
.xs:only-child { flex: 0 1 calc(50% - 4px); }
svg { display: block; width: 100%; height: auto; aspect-ratio: 520 / 230; }
.uk-g { fill: none; stroke: #8a5a2b; stroke-width: 1.6px; }
.uk-d { fill: none; stroke: #1f3a5f; stroke-width: 1.6px; }
.uk-m { fill: none; stroke: #1f3a5f; stroke-width: 2px; }
.uk-ax { stroke: #999; stroke-width: 1px; }
.uk-b { fill: #c0392b; }
.uk-tx { font-size: 9px; fill: #333; font-family: Arial, 'Liberation Sans', sans-serif; }
.mass { break-inside: avoid; page-break-inside: avoid; }
.sign { display: grid; grid-template-columns: 1fr 1fr; gap: 24px; margin-top: 18pt;
  break-inside: avoid; page-break-inside: avoid; }
.sign div { text-align: center; }
`

const cell = (v, n) => td(v, { num: n })

const sign = who =>
  html`<div><p>${who}</p><br><br><br><p>( ........................................ )</p></div>`

// s: a survey of the core; f: the fill factor; title: the document title.
export function backupHtml(s, f, project, title) {
  const v = s.vol
  const waste = v.buang >= v.borrow
  const recap = [
    ['Volume galian', nf(v.cut) + ' m³'],
    ['Volume timbunan', nf(v.fill) + ' m³'],
    ['Faktor konversi timbunan', nf3(f)],
    [waste ? 'Sisa galian dibuang' : 'Timbunan dari luar', nf(Math.max(v.buang, v.borrow)) + ' m³'],
  ]
  const bySta = new Map(s.usable.map(x => [x.sta, x]))
  const segs = v.seg.map(g => {
    const a = bySta.get(g.a),
      b = bySta.get(g.b)
    return row([
      cell(fmtSta(g.a) + ' – ' + fmtSta(g.b)),
      cell(nf(g.L), true),
      cell(nf(a.cut) + ' – ' + nf(b.cut), true),
      cell(nf(a.fill) + ' – ' + nf(b.fill), true),
      cell(nf(g.vc), true),
      cell(nf(g.vf), true),
    ])
  })
  const boxes = s.usable.map(x => html`<div class="xs"><b>STA ${fmtSta(x.sta)}</b>${sectionSvg(x)}</div>`)
  const pairs = []
  for (let i = 0; i < boxes.length; i += 2)
    pairs.push(html`<div class="xs-row">${boxes[i]}${boxes[i + 1]}</div>`)
  // Parts of one document, each markup of its own.
  return [
    html`<!doctype html><html lang="id"><head><meta charset="utf-8"><title>${title}</title><style>${raw(STYLE)}</style></head><body>`,
    html`<h1>Back-up Volume Galian &amp; Timbunan per STA</h1>`,
    html`<p class="sub">${project} · STA ${staRange(s.usable)} · metode luas rata-rata</p>`,
    html`<h2>Rekapitulasi</h2><table><tbody>`,
    row([cell(recap[0][0]), cell(recap[0][1], true), cell(recap[2][0]), cell(recap[2][1], true)]),
    row([cell(recap[1][0]), cell(recap[1][1], true), cell(recap[3][0]), cell(recap[3][1], true)]),
    html`</tbody></table>`,
    html`<h2>Volume per segmen</h2><table><thead><tr><th>Segmen</th><th>Panjang (m)</th><th>Luas galian awal–akhir (m²)</th><th>Luas timbunan awal–akhir (m²)</th><th>Galian (m³)</th><th>Timbunan (m³)</th></tr></thead><tbody>`,
    ...segs,
    html`</tbody></table>`,
    html`<div class="mass"><h2>Diagram massa</h2>${massSvg(v)}</div>`,
    html`<h2>Potongan melintang</h2>${pairs}`,
    html`<div class="sign">${sign('Dibuat oleh')}${sign('Diperiksa oleh')}</div></body></html>`,
  ].join('')
}
