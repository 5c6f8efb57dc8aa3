// CSV in and out of the page. Reading follows RFC 4180 (quoted fields may hold the
// separator, doubled quotes and line breaks), so every file written here reads back unchanged.

const BOM = '\ufeff'

// ";" when the text has one and its first line has no ","; else ",".
export function csvSep(text) {
  const s = String(text ?? '')
  const first = s.split(/\r?\n/, 1)[0]
  return s.includes(';') && !first.includes(',') ? ';' : ','
}

// Rows of field texts. Unquoted fields are trimmed; a quoted field keeps its inner text,
// only the blanks around its quotes go. Rows blank after trimming are dropped.
export function parseCSV(text, sep) {
  let s = String(text ?? '')
  if (s.startsWith(BOM)) s = s.slice(1)
  const d = sep || csvSep(s)
  const rows = []
  let row = []
  let field = ''
  let quoted = false // the current field had a quoted part
  let inQ = false
  let tail = '' // blanks after a closing quote, kept only if more text follows
  const endField = () => {
    row.push(quoted ? field : field.trim())
    field = ''
    quoted = false
    tail = ''
  }
  const endRow = () => {
    endField()
    if (row.some(f => f.trim() !== '')) rows.push(row)
    row = []
  }
  for (let i = 0; i < s.length; i++) {
    const c = s[i]
    if (inQ) {
      if (c !== '"') field += c
      else if (s[i + 1] === '"') {
        field += '"'
        i++
      } else inQ = false
      continue
    }
    if (c === '"') {
      if (!quoted) field = field.trim() === '' ? '' : field
      else field += tail
      tail = ''
      quoted = true
      inQ = true
    } else if (c === d) endField()
    else if (c === '\n' || (c === '\r' && s[i + 1] === '\n')) {
      if (c === '\r') i++
      endRow()
    } else if (quoted && (c === ' ' || c === '\t')) tail += c
    else {
      field += tail + c
      tail = ''
    }
  }
  if (field !== '' || quoted || row.length) endRow()
  return rows
}

// A text cell a spreadsheet would run as a formula gets a leading apostrophe; plain
// numbers written as text ("-12,5") stay as they are.
const FORMULA = /^[=+\-@\t\r]/
const PLAIN_NUMBER = /^[-+]?[\d.,]+$/
export function csvCell(v, sep = ',') {
  if (v == null) return ''
  if (typeof v === 'number') return Number.isFinite(v) ? String(v) : ''
  let t = String(v)
  if (FORMULA.test(t) && !PLAIN_NUMBER.test(t)) t = "'" + t
  const needs = t.includes(sep) || t.includes('"') || t.includes('\n') || t.includes('\r') || t !== t.trim()
  return needs ? '"' + t.replace(/"/g, '""') + '"' : t
}

export function csvText(rows, sep = ',', eol = '\n') {
  return rows.map(r => r.map(v => csvCell(v, sep)).join(sep)).join(eol)
}
