// The frame both workbooks share: title rows, column heads, borders, number formats,
// frozen heads, print titles and page setup, then the data rows in their styles.

import { FMT, FIRST, finite } from './sheet.js'

const ARIAL = 'Arial'
const RED = 'FFB42318'
const GREY = 'FF4A5563'
const NOTE = 'FF5D6B7E'
const BORDER = { style: 'thin', color: { argb: 'FF8C97A5' } }
const BOX = { top: BORDER, left: BORDER, bottom: BORDER, right: BORDER }
const solid = argb => ({ type: 'pattern', pattern: 'solid', fgColor: { argb } })
export const DRAFT_HEAD = 'DRAF – BELUM TERVALIDASI · '
export const DRAFT_FOOT = ' – DRAF BELUM TERVALIDASI'

// meta: {primary "#rrggbb", draft, paper spreadsheet code, set project settings}
export function xlBook(EJ, meta) {
  const wb = new EJ.Workbook()
  wb.creator = 'Taksora Jalantara'
  wb.created = new Date()
  const hex = String(meta.primary || '').replace(/^#/, '')
  return { wb, H: 'FF' + (/^[0-9a-f]{6}$/i.test(hex) ? hex.toUpperCase() : '1F3A5F'), ...meta }
}

export function place(set = {}) {
  const parts = [
    ['Lokasi: ', set.lok],
    ['Pemilik: ', set.client],
    ['Tahun anggaran: ', set.ta],
  ]
  return parts
    .filter(([, v]) => String(v ?? '').trim() !== '')
    .map(([k, v]) => k + v)
    .join('   ·   ')
}

// "&" starts a footer code; a leading digit would be read as a font size after "&8".
export function footer(name, draft) {
  const text = String(name ?? '').replace(/&/g, '&&') + (draft ? DRAFT_FOOT : '')
  return '&L&8' + (/^\d/.test(text) ? ' ' : '') + text + '&R&8Halaman &P dari &N'
}

const KIND = {
  g: H => ({ font: { name: ARIAL, size: 10, bold: true, color: { argb: H } }, fill: solid('FFEAF0F7') }),
  s: () => ({ font: { name: ARIAL, size: 10, bold: true }, fill: solid('FFF5F7FA') }),
  t: () => ({ font: { name: ARIAL, size: 10.5, bold: true }, fill: solid('FFFFF4CC') }),
  n: () => ({ font: { name: ARIAL, size: 9, italic: true, color: { argb: NOTE } } }),
  '': () => ({ font: { name: ARIAL, size: 10 } }),
}

// Merging cells that are already merged is ignored. The library checks every new merge
// against all earlier ones, which grows with the square of a long sheet's merges; the
// sheet's own set of merged cells answers that at once, so the library's check runs
// against an empty list.
function merge(ws, r, a, b) {
  const taken = (ws.__tjMerged ||= new Set())
  for (let c = a; c <= b; c++) if (taken.has(r * 1024 + c)) return
  for (let c = a; c <= b; c++) taken.add(r * 1024 + c)
  const all = ws._merges
  if (!all || typeof all !== 'object') return ws.mergeCells(r, a + 1, r, b + 1)
  ws._merges = {}
  try {
    ws.mergeCells(r, a + 1, r, b + 1)
  } finally {
    ws._merges = Object.assign(all, ws._merges)
  }
}

// Text never becomes a formula: a value is either a number, a text or {f, v}.
function setValue(cell, v) {
  if (v && typeof v === 'object' && 'f' in v) {
    cell.value = { formula: v.f, result: typeof v.v === 'string' ? v.v : finite(v.v) }
    return typeof v.v === 'string'
  }
  if (typeof v === 'number') {
    cell.value = finite(v)
    return false
  }
  cell.value = String(v)
  return true
}

export function writeSheet(book, m) {
  const { wb, H, draft, set = {} } = book
  const n = m.cols.length
  const ws = wb.addWorksheet(m.name, {
    properties: { tabColor: { argb: H } },
    views: [{ state: 'frozen', ySplit: 5, showGridLines: false }],
    pageSetup: {
      paperSize: book.paper || 9,
      orientation: m.land ? 'landscape' : 'portrait',
      fitToPage: true,
      fitToWidth: 1,
      fitToHeight: 0,
      horizontalCentered: true,
      margins: { left: 0.45, right: 0.45, top: 0.55, bottom: 0.6, header: 0.25, footer: 0.3 },
      printTitlesRow: '5:5',
    },
    headerFooter: { oddFooter: footer(set.proyek, draft) },
  })
  ws.columns = m.cols.map(c => ({
    width: c.w,
    style: { font: { name: ARIAL, size: 10 } },
  }))

  const head = (r, text, font, height) => {
    merge(ws, r, 0, n - 1)
    const cell = ws.getCell(r, 1)
    cell.value = text
    cell.font = font
    cell.alignment = { vertical: 'middle' }
    if (height) ws.getRow(r).height = height
  }
  head(
    1,
    (draft ? DRAFT_HEAD : '') + m.title.toUpperCase(),
    { name: ARIAL, size: 14, bold: true, color: { argb: draft ? RED : H } },
    24,
  )
  head(2, 'Pekerjaan: ' + (set.proyek || '-'), { name: ARIAL, size: 11, bold: true })
  head(3, place(set), { name: ARIAL, size: 9.5, color: { argb: GREY } })

  const titles = ws.getRow(5)
  titles.height = 30
  m.cols.forEach((c, i) => {
    const cell = titles.getCell(i + 1)
    cell.value = c.t
    cell.font = { name: ARIAL, size: 10, bold: true, color: { argb: 'FFFFFFFF' } }
    cell.fill = solid(H)
    cell.alignment = { horizontal: 'center', vertical: 'middle', wrapText: true }
    cell.border = BOX
  })

  // One style object per column and row kind: shared objects keep a 30 000-row book fast.
  const styles = new Map()
  const styleOf = (kind, i, fmt, extra) => {
    const key = kind + '|' + i + '|' + fmt + '|' + (extra || '')
    let st = styles.get(key)
    if (!st) {
      const c = m.cols[i]
      const base = KIND[kind] ? KIND[kind](H) : KIND[''](H)
      const note = kind === 'n'
      st = {
        ...base,
        numFmt: FMT[fmt] || FMT.t,
        alignment: {
          vertical: 'top',
          horizontal: c.k === 't' && fmt === 't' ? 'left' : 'right',
          wrapText: !note && c.wrap,
        },
      }
      if (!note && !extra?.includes('nb')) st.border = BOX
      if (extra) {
        if (extra.includes('B')) st.font = { ...st.font, bold: true }
        if (extra.includes('U')) st.font = { ...st.font, underline: true }
        if (extra.includes('C')) st.alignment = { ...st.alignment, horizontal: 'center' }
        if (extra.includes('L')) st.alignment = { ...st.alignment, horizontal: 'left' }
        if (extra.includes('W')) st.alignment = { ...st.alignment, wrapText: true }
        if (extra.includes('Y')) {
          st.fill = solid('FFFFF9E0')
          st.protection = { locked: false }
        }
      }
      styles.set(key, st)
    }
    return st
  }

  m.rows.forEach((row, k) => {
    // A row without values is a gap between blocks: no borders, no fill.
    if (!row.c.length) return
    const r = FIRST + k
    const xr = ws.getRow(r)
    const nb = row.o.nb ? 'nb' : ''
    for (let i = 0; i < n; i++) {
      const raw = row.c[i]
      const opt = raw != null && typeof raw === 'object' && !('f' in raw) ? raw : null
      const v = opt ? opt.v : raw
      const cell = xr.getCell(i + 1)
      // An empty cell keeps its column's format, so a number typed in later is a number.
      const empty = v == null || v === ''
      const text = !empty && setValue(cell, v)
      const kind = opt?.z || (empty ? m.cols[i].k : text ? 't' : m.cols[i].k === 't' ? 'q' : m.cols[i].k)
      const extra =
        nb +
        (opt
          ? (opt.b ? 'B' : '') +
            (opt.u ? 'U' : '') +
            (opt.al === 'center' ? 'C' : '') +
            (opt.al === 'left' ? 'L' : '') +
            (opt.wrap ? 'W' : '') +
            (opt.fill ? 'Y' : '')
          : '')
      cell.style = styleOf(row.s, i, kind, extra)
    }
    for (const [a, b] of row.o.m || []) merge(ws, r, a, b)
  })
  return ws
}

// The quickest deflate level: a 30 000-row book compresses to much the same size.
export const writeBuffer = book =>
  book.wb.xlsx.writeBuffer({ zip: { compression: 'DEFLATE', compressionOptions: { level: 1 } } })
