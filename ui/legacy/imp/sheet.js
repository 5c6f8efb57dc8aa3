// A chosen table file as rows of cells. Workbooks keep their typed cells; a CSV is read as
// text so "150.000" or "12,5" reach the Indonesian number readers untouched.

const isZip = b => b[0] === 0x50 && b[1] === 0x4b
const isOle = b => b[0] === 0xd0 && b[1] === 0xcf && b[2] === 0x11 && b[3] === 0xe0

// UTF-8 (with or without BOM), UTF-16 by its BOM, otherwise Windows-1252, which is what
// Excel writes "CSV" in on Indonesian Windows.
export function csvText(bytes) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes)
  let text
  if (b[0] === 0xff && b[1] === 0xfe) text = new TextDecoder('utf-16le').decode(b)
  else if (b[0] === 0xfe && b[1] === 0xff) text = new TextDecoder('utf-16be').decode(b)
  else
    try {
      text = new TextDecoder('utf-8', { fatal: true }).decode(b)
    } catch {
      text = new TextDecoder('windows-1252').decode(b)
    }
  return text.startsWith('\ufeff') ? text.slice(1) : text
}

// X: the spreadsheet reader (SheetJS). Throws when the bytes are no table it can read.
export function readBook(X, bytes, name = '') {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes)
  if (!b.length) throw new Error('kosong')
  const binary = isZip(b) || isOle(b) || /\.xlsx?$/i.test(name)
  const wb = binary ? X.read(b, { type: 'array' }) : X.read(csvText(b), { type: 'string', raw: true })
  if (!wb || !wb.SheetNames || !wb.SheetNames.length) throw new Error('tanpa sheet')
  return wb
}

// Rows from the sheet's first row, empty cells as "", values raw (numbers stay numbers).
export function sheetRows(X, wb, sheet) {
  const ws = wb.Sheets[sheet]
  if (!ws) return []
  return X.utils.sheet_to_json(ws, { header: 1, defval: '', raw: true, blankrows: true })
}

// Spreadsheet column letters: A … Z, AA, AB, …
export function colLetter(i) {
  let n = Math.max(0, Math.floor(i)) + 1,
    s = ''
  while (n > 0) {
    const r = (n - 1) % 26
    s = String.fromCharCode(65 + r) + s
    n = Math.floor((n - 1) / 26)
  }
  return s
}

export const cellText = c => String(c ?? '').trim()

// "harga-ssh-2026.xlsx" → "harga-ssh-2026".
export const baseName = name => String(name ?? '').replace(/\.(xlsx|xls|csv)$/i, '')
