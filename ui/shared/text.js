// Text helpers shared by the frame and its modules. No DOM here, so node's
// test runner can load this file.

const ESC = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }

const MARKUP = /[&<>"']/
const MARKUP_ALL = /[&<>"']/g

// Most texts hold nothing to escape: they are looked at once and given back as they are.
export function esc(value) {
  if (value == null) return ''
  const s = String(value)
  return MARKUP.test(s) ? s.replace(MARKUP_ALL, ch => ESC[ch]) : s
}

// At most `max` UTF-16 units of the text, never half of a surrogate pair: a
// lone half is no valid text for the host (nor for JSON or a file name).
export function cutText(value, max) {
  const s = String(value ?? '')
  if (s.length <= max) return s
  const last = s.charCodeAt(max - 1)
  return s.slice(0, last >= 0xd800 && last <= 0xdbff ? max - 1 : max)
}

export function msg(err) {
  if (err && typeof err === 'object' && err.message) return String(err.message)
  if (err != null) {
    const text = String(err)
    if (text) return text
  }
  return 'Kesalahan tidak diketahui'
}

function asDate(t) {
  if (t == null || t === '' || t === 0) return null
  const d = t instanceof Date ? t : new Date(t)
  return Number.isNaN(d.getTime()) ? null : d
}

export function when(t) {
  const d = asDate(t)
  if (!d) return '–'
  return d.toLocaleString('id-ID', {
    day: 'numeric',
    month: 'short',
    year: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
  })
}

export function clock(t) {
  const d = asDate(t)
  if (!d) return '–'
  return d.toLocaleTimeString('id-ID', { hour: '2-digit', minute: '2-digit' })
}

export function baseName(path) {
  const s = String(path ?? '')
  return s.slice(Math.max(s.lastIndexOf('/'), s.lastIndexOf('\\')) + 1)
}

export function dirName(path) {
  const s = String(path ?? '')
  const i = Math.max(s.lastIndexOf('/'), s.lastIndexOf('\\'))
  return i > 0 ? s.slice(0, i) : ''
}

// Markup builders: every value goes in escaped; only what `raw` marks passes through as
// markup already made, and `row` takes the cells that `cell` built as they are.
class Html {
  constructor(text) {
    this.text = text
  }
  toString() {
    return this.text
  }
}
class Cell extends Html {}

export const raw = html => new Html(String(html ?? ''))

// Markup as a template: `html\`<td>${name}</td>\`` escapes every value it is given, lists
// item by item; markup made by `html`, `raw` or the builders below goes in as it is, and
// null, undefined and false leave nothing. The answer is markup too (its text by String()).
export function html(parts, ...values) {
  let out = parts[0]
  for (let i = 0; i < values.length; i++) out += markupOf(values[i]) + parts[i + 1]
  return new Html(out)
}

const markupOf = v =>
  v instanceof Html
    ? v.text
    : Array.isArray(v)
      ? v.map(markupOf).join('')
      : v == null || v === false
        ? ''
        : esc(v)

// Attributes in their key order; null, undefined and false leave one out, true writes it
// bare.
export function attrs(list) {
  let out = ''
  for (const [k, v] of Object.entries(list || {})) {
    if (v == null || v === false) continue
    out += v === true ? ' ' + k : ' ' + k + '="' + esc(v) + '"'
  }
  return out
}

// One table cell: `num` for a figure (class "n", before `cls`), `raw` when the value is
// markup already, `th` for a heading cell; any other key is an attribute.
export function cell(value, { num, cls, raw: isRaw, th, ...more } = {}) {
  const tag = th ? 'th' : 'td'
  const kind = [num ? 'n' : '', cls || ''].filter(Boolean).join(' ')
  const body = value instanceof Html ? value.text : isRaw ? String(value ?? '') : esc(value)
  return new Cell('<' + tag + attrs(kind ? { class: kind, ...more } : more) + '>' + body + '</' + tag + '>')
}

// The options of a figure cell.
export const NUM = Object.freeze({ num: true })

const cellOf = c => (c instanceof Cell ? c.text : Array.isArray(c) ? cell(c[0], c[1]).text : cell(c).text)

// One table row: each entry a value (markup when `raw` marks it), a [value, cell options]
// pair or a built `cell`.
export const row = (cells, rowAttrs) => '<tr' + attrs(rowAttrs) + '>' + cells.map(cellOf).join('') + '</tr>'

// A datalist of suggestions for the inputs that name it.
export const datalist = (id, values) =>
  '<datalist id="' +
  esc(id) +
  '">' +
  values.map(v => '<option value="' + esc(v) + '">').join('') +
  '</datalist>'

// The options of a select: entries [value, label, attributes] or one value that is its own
// label; `selected` is the chosen value (compared with ===) or a test of (value, entry).
export function options(list, selected) {
  const on = typeof selected === 'function' ? selected : v => v === selected
  return list
    .map(entry => {
      const [value, label = value, more] = Array.isArray(entry) ? entry : [entry]
      // Further entry fields (a hint, a note) are no attributes.
      const extra = more && typeof more === 'object' ? more : null
      return (
        '<option value="' +
        esc(value) +
        '"' +
        (on(value, entry) ? ' selected' : '') +
        attrs(extra) +
        '>' +
        esc(label) +
        '</option>'
      )
    })
    .join('')
}

// ---- documents: the Word writer's XML and the edit tree's markup ----------

const XML = /[&<>"]/g
const TEXT = /[&<>]/g

// XML text and attribute values in double quotes, as the Word parts and the edit tree
// write them: esc without the apostrophe, which none of them quotes with.
export function escXml(value) {
  if (value == null) return ''
  return String(value).replace(XML, ch => ESC[ch])
}

// Text between tags escaped only as far as markup needs it: quotes stay as typed.
export function escText(value) {
  if (value == null) return ''
  return String(value).replace(TEXT, ch => ESC[ch])
}

const NAMED = {
  amp: '&',
  lt: '<',
  gt: '>',
  quot: '"',
  apos: "'",
  nbsp: '\u00a0',
  colon: ':',
  tab: '\t',
  newline: '\n',
}

// Character references decoded; unknown named ones are kept as written.
export function decode(text) {
  if (!String(text).includes('&')) return String(text)
  return String(text).replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z][a-z0-9]*);?/gi, (all, ref) => {
    if (ref[0] === '#') {
      const code = ref[1] === 'x' || ref[1] === 'X' ? parseInt(ref.slice(2), 16) : parseInt(ref.slice(1), 10)
      return code > 0 && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff)
        ? String.fromCodePoint(code)
        : '\ufffd'
    }
    const v = NAMED[ref.toLowerCase()]
    return v == null ? all : v
  })
}
