// The earthwork workbook: segment volumes as formulas over the end areas,
// each with its cached result, and the survey points read. No DOM here.

import { addSheet } from '../shared/module-kit.js'
import { fmtSta } from '../shared/format.js'

const NUM = '#,##0.00'

const VOLUME_COLS = [
  ['STA awal', 11],
  ['STA akhir', 11],
  ['Panjang (m)', 12],
  ['Luas galian awal (m2)', 14],
  ['Luas galian akhir (m2)', 14],
  ['Luas timbunan awal (m2)', 14],
  ['Luas timbunan akhir (m2)', 14],
  ['Galian (m3)', 14],
  ['Timbunan (m3)', 14],
]

const POINT_COLS = [
  ['STA', 11],
  ['Offset (m)', 11],
  ['Tanah asli', 12],
  ['Rencana', 12],
]

// s: a survey of the core (at least two usable sections).
export function fillBook(wb, s) {
  const ws = addSheet(wb, 'Volume per STA', VOLUME_COLS)
  const bySta = new Map(s.usable.map(x => [x.sta, x]))
  s.vol.seg.forEach((g, i) => {
    const n = i + 2
    const a = bySta.get(g.a),
      b = bySta.get(g.b)
    ws.getRow(n).values = [
      fmtSta(g.a),
      fmtSta(g.b),
      g.L,
      a.cut,
      b.cut,
      a.fill,
      b.fill,
      { formula: `(D${n}+E${n})/2*C${n}`, result: g.vc },
      { formula: `(F${n}+G${n})/2*C${n}`, result: g.vf },
    ]
  })
  const last = s.vol.seg.length + 1
  const total = ws.getRow(last + 1)
  total.values = [
    'Jumlah',
    null,
    { formula: `SUM(C2:C${last})`, result: s.vol.len },
    null,
    null,
    null,
    null,
    { formula: `SUM(H2:H${last})`, result: s.vol.cut },
    { formula: `SUM(I2:I${last})`, result: s.vol.fill },
  ]
  total.font = { bold: true }
  for (let n = 2; n <= last + 1; n++) for (let c = 3; c <= 9; c++) ws.getRow(n).getCell(c).numFmt = NUM

  // Every point read, but those of a station left out for values no sheet
  // can hold.
  const kept = s.skipped ? new Set(s.secs.map(x => x.sta)) : null
  const pts = addSheet(wb, 'Data ukur', POINT_COLS)
  let n = 2
  for (const p of s.pts)
    if (!kept || kept.has(p.sta)) pts.getRow(n++).values = [fmtSta(p.sta), p.x, p.g ?? null, p.d ?? null]
}
