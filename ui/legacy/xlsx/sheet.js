// A sheet as plain data, before any workbook library sees it: the builders under sheets/
// fill it and the frame writes it. Rows 1–5 are the frame's; data starts at row 6. A row's
// cells hold a number, a text, a formula {f, v} or an object {v, z format kind, fill,
// unlock, b bold, u underline, al alignment}.

export const FIRST = 6

// Column kinds: rp money, q quantity, k coefficient, p percent, i whole number, t text.
export const FMT = {
  rp: '#,##0;[Red]-#,##0',
  q: '#,##0.00##;[Red]-#,##0.00##',
  k: '0.0000',
  p: '0.00"%"',
  i: '0',
  t: '@',
}

// The parameters every other sheet refers to.
export const PRM = { oh: 'Parameter!$B$6', ppn: 'Parameter!$B$7', rs: 'Parameter!$B$8' }

// A cached NaN or Infinity makes a spreadsheet program offer to repair the file.
export const finite = x => (typeof x === 'number' && Number.isFinite(x) ? x : 0)

// A formula with the estimator's own figure as its cached result.
export const fx = (f, v) => ({ f, v: typeof v === 'string' ? v : finite(v) })

export function colName(i) {
  let s = ''
  for (let n = i + 1; n > 0; n = Math.floor((n - 1) / 26)) s = String.fromCharCode(65 + ((n - 1) % 26)) + s
  return s
}

// 'Harga dasar'!$D$7; a plain name stays unquoted.
export const ref = (sheet, col, row) =>
  (/^[A-Za-z]\w*$/.test(sheet) ? sheet : "'" + sheet.replace(/'/g, "''") + "'") + '!$' + col + '$' + row

// cols: [title, width, kind, wrap]. opts.land: printed landscape.
export function sheet(name, title, cols, opts = {}) {
  const rows = []
  return {
    name,
    title,
    cols: cols.map(([t, w, k, wrap]) => ({ t, w, k, wrap: !!wrap })),
    land: !!opts.land,
    rows,
    // cells: values by column (null/undefined = empty); s: row kind g | s | t | n | '';
    // o: {m: [[from, to]] merged column ranges, nb: no border}. Returns the row's number.
    add(cells = [], s = '', o = {}) {
      rows.push({ c: cells, s, o })
      return FIRST + rows.length - 1
    },
    next: () => FIRST + rows.length,
  }
}
