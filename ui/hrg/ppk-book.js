// The contracting officer's workbook as data: recap, bill, one analysis block
// per work item and the base prices, linked by formulas whose cached results
// are the estimator's own figures. No DOM and no library here; `writePpk`
// hands the data to the workbook library.

const MONEY = '#,##0.00'
const QTY = '#,##0.0000'
const GROUPS = [
  ['A', 'TENAGA KERJA', 'Upah'],
  ['B', 'BAHAN', 'Bahan'],
  ['C', 'PERALATAN', 'Peralatan'],
]

const groupOf = t => (t === 'A' || t === 'C' ? t : 'B')
const f = (formula, result) => ({ f: formula, r: Number.isFinite(result) ? result : 0 })

// One sheet: `rows` of {c: cells, s: style}; a cell is text, a number, a
// formula {f, r}, or {v, z} with a number format.
function sheet(name, title, widths, dd) {
  const place = [dd.set?.lok, dd.set?.ta ? 'TA ' + dd.set.ta : ''].filter(Boolean).join(' · ')
  const rows = [{ c: [title], s: 'title' }, { c: [dd.set?.proyek || ''] }, { c: [place] }, { c: [] }]
  return { name, widths, rows, add: (c, s) => rows.push({ c, s }) }
}

function basePrices(dd, sources) {
  const sh = sheet(
    'Harga Dasar',
    'DAFTAR HARGA SATUAN DASAR UPAH, BAHAN DAN PERALATAN',
    [6, 14, 52, 10, 18, 50],
    dd,
  )
  sh.add(['No', 'Kode', 'Uraian', 'Satuan', 'Harga Satuan (Rp)', 'Sumber Harga'], 'head')
  const first = new Map()
  for (const row of dd.rows) for (const c of row.comp || []) if (c.k && !first.has(c.k)) first.set(c.k, c)
  const at = new Map()
  let no = 0
  for (const [g, , label] of GROUPS) {
    const list = [...first.values()]
      .filter(c => groupOf(c.t) === g)
      .sort((a, b) => (a.k < b.k ? -1 : a.k > b.k ? 1 : 0))
    if (!list.length) continue
    sh.add(['', '', label], 'bold')
    for (const c of list) {
      const r = sh.add([++no, c.k, c.n, c.s, { v: c.h, z: MONEY }, sources.get(c.k) || ''], 'cell')
      at.set(c.k, r)
    }
  }
  return { sh, at }
}

function analyses(dd, priceRow) {
  const sh = sheet('Analisa', 'ANALISA HARGA SATUAN PEKERJAAN', [6, 48, 14, 9, 13, 17, 19], dd)
  const step = Number(dd.set?.rhs) > 0 ? Number(dd.set.rhs) : 0
  const oh = Number(dd.oh) || 0
  const at = new Map()
  for (const row of dd.rows) {
    if (!row.k || at.has(row.k)) continue
    sh.add([row.k, row.n], 'bold')
    sh.add(['', 'Satuan pembayaran: ' + (row.s || '')])
    sh.add(['No', 'Uraian', 'Kode', 'Satuan', 'Koefisien', 'Harga Satuan (Rp)', 'Jumlah Harga (Rp)'], 'head')
    const totals = []
    let dSum = 0
    for (const [g, label] of GROUPS) {
      sh.add([g, label], 'bold')
      const comps = (row.comp || []).filter(c => groupOf(c.t) === g)
      let firstRow = 0
      let lastRow = 0
      let sum = 0
      comps.forEach((c, i) => {
        const r = sh.rows.length + 1
        const price = priceRow.has(c.k) ? f(`'Harga Dasar'!E${priceRow.get(c.k)}`, c.h) : { v: c.h, z: MONEY }
        const amount = c.q * c.h
        sum += amount
        sh.add([i + 1, c.n, c.k, c.s, { v: c.q, z: QTY }, price, f(`E${r}*F${r}`, amount)], 'cell')
        firstRow ||= r
        lastRow = r
      })
      const total = comps.length ? f(`SUM(G${firstRow}:G${lastRow})`, sum) : f('0', 0)
      totals.push(sh.add(['', 'JUMLAH HARGA ' + label, '', '', '', '', total], 'bold'))
      dSum += sum
    }
    const d = sh.add(
      [
        'D',
        'Jumlah Harga Tenaga, Bahan dan Peralatan (A + B + C)',
        '',
        '',
        '',
        '',
        f(totals.map(t => 'G' + t).join('+'), dSum),
      ],
      'bold',
    )
    const eVal = (dSum * oh) / 100
    const e = sh.rows.length + 1
    sh.add(
      [
        'E',
        'Biaya Umum dan Keuntungan (Overhead & Profit)',
        '',
        '',
        '',
        { v: oh / 100, z: '0.00%' },
        f(`G${d}*F${e}`, eVal),
      ],
      'cell',
    )
    const label = 'Harga Satuan Pekerjaan (D + E)' + (step > 0 ? ', dibulatkan ' + step : '')
    const formula = step > 0 ? `ROUND((G${d}+G${e})/${step},0)*${step}` : `G${d}+G${e}`
    at.set(row.k, sh.add(['F', label, '', '', '', '', f(formula, row.hs || dSum + eVal)], 'res'))
    sh.add([])
    sh.add([])
  }
  return { sh, at }
}

// The bill's rows under their sections by the section number the row carries,
// so that two sections of one name never list each other's rows.
function bill(dd, unitRow) {
  const sh = sheet('RAB', 'RENCANA ANGGARAN BIAYA', [8, 52, 14, 9, 13, 18, 20], dd)
  sh.add(
    ['No', 'Uraian Pekerjaan', 'Kode Analisa', 'Satuan', 'Volume', 'Harga Satuan (Rp)', 'Jumlah Harga (Rp)'],
    'head',
  )
  const sums = []
  for (const g of dd.gs) {
    sh.add([g.no, g.n], 'bold')
    const own = dd.rows.filter(r => String(r.no).split('.')[0] === String(g.no))
    let firstRow = 0
    let lastRow = 0
    for (const row of own) {
      const r = sh.rows.length + 1
      const price = unitRow.has(row.k) ? f(`Analisa!G${unitRow.get(row.k)}`, row.hs) : { v: row.hs, z: MONEY }
      sh.add([row.no, row.u, row.k, row.s, { v: row.v, z: QTY }, price, f(`E${r}*F${r}`, row.j)], 'cell')
      firstRow ||= r
      lastRow = r
    }
    const sum = own.length ? f(`SUM(G${firstRow}:G${lastRow})`, g.sum) : f('0', 0)
    sums.push({ g, r: sh.add(['', 'Jumlah ' + g.n, '', '', '', '', sum], 'bold') })
  }
  return { sh, sums }
}

// A few units in the last place up first, so that a total a hair below a
// whole thousand from float sums is not a thousand short.
export function thousandsDown(total) {
  const x = (Number(total) || 0) / 1000
  return Math.floor(x + Math.abs(x) * 4 * Number.EPSILON) * 1000
}

function recap(dd, sums) {
  const sh = sheet('Rekapitulasi', 'REKAPITULASI RENCANA ANGGARAN BIAYA', [8, 60, 22], dd)
  sh.add(['No', 'Uraian', 'Jumlah Harga (Rp)'], 'head')
  const rows = sums.map(({ g, r }) => sh.add([g.no, g.n, f(`RAB!G${r}`, g.sum)], 'cell'))
  const sumF = rows.length ? `SUM(C${rows[0]}:C${rows[rows.length - 1]})` : '0'
  const a = sh.add(['', 'A. JUMLAH', f(sumF, dd.sub)], 'bold')
  const ppn = Number(dd.ppn) || 0
  const b = sh.add(['', 'B. PPN ' + ppn + '%', f(`C${a}*${ppn / 100}`, dd.ppnV)], 'cell')
  const c = sh.add(['', 'C. JUMLAH TOTAL (A + B)', f(`C${a}+C${b}`, dd.total)], 'bold')
  // The contracting officer's figure is rounded down to whole thousands (the
  // estimator's own rounds to the nearest).
  sh.add(['', 'DIBULATKAN', f(`ROUNDDOWN(C${c},-3)`, thousandsDown(dd.total))], 'res')
  return sh
}

// → the four sheets in tab order; filled last to first, since each refers to
// rows of the next.
export function ppkSheets(dd, srcRows) {
  const sources = new Map()
  for (const a of srcRows || []) for (const c of a.comp || []) if (c.src) sources.set(c.k, c.src)
  const hd = basePrices(dd, sources)
  const an = analyses(dd, hd.at)
  const rab = bill(dd, an.at)
  return [recap(dd, rab.sums), rab.sh, an.sh, hd.sh]
}

const BORDER = { style: 'thin', color: { argb: 'FF999999' } }
const STYLE = {
  head: { bold: true, fill: 'FFEEF1F5' },
  bold: { bold: true },
  res: { bold: true, fill: 'FFFDF3E1' },
  cell: {},
}

// Writes the sheets into a new workbook of the library's `Workbook` class.
export function writePpk(ExcelJS, sheets) {
  const wb = new ExcelJS.Workbook()
  wb.creator = 'Taksora'
  wb.calcProperties.fullCalcOnLoad = true
  for (const s of sheets) {
    const ws = wb.addWorksheet(s.name, {
      pageSetup: {
        paperSize: 9,
        orientation: 'portrait',
        fitToPage: true,
        fitToWidth: 1,
        fitToHeight: 0,
        margins: { left: 0.5, right: 0.5, top: 0.6, bottom: 0.6, header: 0.3, footer: 0.3 },
      },
    })
    ws.columns = s.widths.map(width => ({ width }))
    s.rows.forEach((row, i) => {
      const xr = ws.getRow(i + 1)
      row.c.forEach((v, j) => {
        const cell = xr.getCell(j + 1)
        if (v && typeof v === 'object' && 'f' in v) {
          cell.value = { formula: v.f, result: v.r }
          cell.numFmt = MONEY
        } else if (v && typeof v === 'object') {
          cell.value = v.v
          cell.numFmt = v.z
        } else cell.value = v
      })
      const st = STYLE[row.s]
      if (row.s === 'title') {
        ws.mergeCells(i + 1, 1, i + 1, s.widths.length)
        xr.getCell(1).font = { bold: true, size: 13 }
      } else if (st) {
        for (let j = 1; j <= s.widths.length; j++) {
          const cell = xr.getCell(j)
          cell.border = { top: BORDER, left: BORDER, bottom: BORDER, right: BORDER }
          if (st.bold) cell.font = { bold: true }
          if (st.fill) cell.fill = { type: 'pattern', pattern: 'solid', fgColor: { argb: st.fill } }
        }
      }
    })
  }
  return wb
}
