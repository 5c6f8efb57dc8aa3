// Number, money, date and station readers and writers of the estimator and the
// modules, in the id-ID style ("." groups thousands, "," marks decimals). Readers are
// named for what they read (num, rpNum, numID, parse…), writers for what they write.

// Floating quotients such as 3449.9999999999995 / 100 land a hair below the half:
// a fraction within a few units in the last place of the half counts as the half, so
// "halves upward" holds. The allowance stops at 1/1024 of a unit: from about 5·10¹¹ a
// few units in the last place would reach a whole rupiah's half, and a whole figure
// (10¹² written to four decimals) must come back as it is.
const ULPS = 8
const ulp = v => (v === 0 ? Number.MIN_VALUE : 2 ** (Math.floor(Math.log2(Math.abs(v))) - 52))
const halfUp = q => {
  const whole = Math.floor(q)
  return q - whole >= 0.5 - Math.min(ULPS * ulp(q), 1 / 1024) ? whole + 1 : whole
}

// Nearest multiple of step, halves upward.
export function roundStep(x, step) {
  return halfUp(x / step) * step
}

// Rounded to dp decimals, halves upward.
export function roundDp(x, dp) {
  const m = 10 ** dp
  return halfUp(x * m) / m
}

const finite = x => (Number.isFinite(x) ? x : 0)

export function num(x) {
  if (typeof x === 'number') return finite(x)
  const run = /-?\d[\d.,]*/.exec(String(x ?? ''))
  if (!run) return 0
  let t = run[0]
  const dot = t.lastIndexOf('.'),
    com = t.lastIndexOf(',')
  if (dot >= 0 && com >= 0) {
    t = dot > com ? t.replace(/,/g, '') : t.replace(/\./g, '').replace(',', '.')
  } else if (com >= 0) {
    t = t.indexOf(',') === com ? t.replace(',', '.') : t.replace(/,/g, '')
  } else if (dot >= 0 && t.indexOf('.') !== dot) {
    t = t.replace(/\./g, '')
  }
  return finite(parseFloat(t))
}

// "1.250.000,5": dots group thousands, the comma is the decimal mark.
const MONEY = /^\d{1,3}(\.\d{3})+(,\d+)?$/
const GROUPED = /^-?\d{1,3}(\.\d{3})+(,\d+)?$/
const readGrouped = t => parseFloat(t.replace(/\./g, '').replace(',', '.'))

export function rpNum(x) {
  if (typeof x === 'number') return finite(x)
  const t = String(x ?? '')
    .trim()
    .replace(/^rp\.?\s*/i, '')
  return MONEY.test(t) ? readGrouped(t) : num(t)
}

export function numID(x) {
  if (typeof x === 'number') return finite(x)
  const t = String(x ?? '').trim()
  return GROUPED.test(t) ? readGrouped(t) : num(t)
}

const fmt = opts => new Intl.NumberFormat('id-ID', opts)
const F4 = fmt({ maximumFractionDigits: 4 })
const F2 = fmt({ maximumFractionDigits: 2 })
const F0 = fmt({ maximumFractionDigits: 0 })
const IN4 = fmt({ maximumFractionDigits: 4, useGrouping: false })
// -0 would print as "-0".
const plain = x => (x === 0 ? 0 : x)

export function fq(x) {
  return F4.format(plain(roundDp(num(x), 4)))
}

export function rp(x) {
  return 'Rp ' + F0.format(plain(roundStep(num(x), 1)))
}

const asNumber = v => {
  if (v == null || v === '') return null
  const n = typeof v === 'number' ? v : Number(v)
  return Number.isFinite(n) ? n : null
}

export function fmtRp(v) {
  const n = asNumber(v)
  return n == null ? '' : F2.format(plain(n))
}

// The one money text: whole rupiah as `rp` writes them, "Rp 1.250.000". `bare` leaves
// out the "Rp " (`prefix` writes another, "Rp" for "Rp1.250.000"); `cents` keeps two
// decimals instead of rounding; `round` rounds with a
// function of its own before the digits (the validation messages keep Math.round); `neg`
// is what a negative amount writes before "Rp" and its digits ("–Rp 1.000" with "–"),
// where otherwise the minus stands before the digits. No character in it needs escaping,
// so it goes into markup as it is.
export function money(x, { bare = false, prefix = 'Rp ', cents = false, round, neg } = {}) {
  if (neg != null && roundStep(num(x), 1) < 0) return neg + money(-num(x), { bare, prefix, cents, round })
  const digits = round ? fq(round(x)) : cents ? fmtRp(num(x)) : rp(x).slice(3)
  return (bare ? '' : prefix) + digits
}

export function fmtIn(v) {
  const n = asNumber(v)
  return n == null ? '' : IN4.format(plain(n))
}

// A coefficient as an entry shows it: every decimal it has (0,000125 stays 0,000125), with
// a decimal comma and no grouping; text being typed is shown as typed.
const INQ = fmt({ maximumFractionDigits: 12, useGrouping: false })
export function fmtCoef(v) {
  if (typeof v !== 'number') return String(v ?? '')
  return Number.isFinite(v) ? INQ.format(plain(v)) : ''
}

// What a money input shows while typing: digits grouped by ".", one "," with
// at most two decimals. The caret stays after the same count of digits and commas.
export function rpLiveText(text, caret = text.length) {
  const kept = text.replace(/[^\d,]/g, '')
  const cut = kept.indexOf(',')
  let int = cut < 0 ? kept : kept.slice(0, cut)
  int = int.replace(/^0+(?=\d)/, '').replace(/\B(?=(\d{3})+$)/g, '.')
  const out =
    cut < 0
      ? int
      : int +
        ',' +
        kept
          .slice(cut + 1)
          .replace(/,/g, '')
          .slice(0, 2)
  let want = text.slice(0, caret).replace(/[^\d,]/g, '').length,
    pos = 0
  while (pos < out.length && want > 0) if (out[pos++] !== '.') want--
  return { text: out, caret: pos }
}

// Input listener for the whole document (install in the capture phase).
export function rpLive(ev) {
  const el = ev.target
  if (!el || !el.hasAttribute || !el.hasAttribute('data-rpf')) return
  const r = rpLiveText(el.value, el.selectionStart ?? el.value.length)
  if (r.text === el.value) return
  el.value = r.text
  if (el.setSelectionRange) el.setSelectionRange(r.caret, r.caret)
}

const W = [
  '',
  'satu',
  'dua',
  'tiga',
  'empat',
  'lima',
  'enam',
  'tujuh',
  'delapan',
  'sembilan',
  'sepuluh',
  'sebelas',
]
const SCALES = [
  [1e12, ' triliun '],
  [1e9, ' miliar '],
  [1e6, ' juta '],
]

// The words of a whole number n ≥ 0, lower case, blanks not yet tidied; '' for 0.
export function words(n) {
  if (n < 12) return W[n]
  if (n < 20) return words(n - 10) + ' belas'
  if (n < 100) return words(Math.floor(n / 10)) + ' puluh ' + words(n % 10)
  if (n < 200) return 'seratus ' + words(n - 100)
  if (n < 1000) return words(Math.floor(n / 100)) + ' ratus ' + words(n % 100)
  if (n < 2000) return 'seribu ' + words(n - 1000)
  if (n < 1e6) return words(Math.floor(n / 1000)) + ' ribu ' + words(n % 1000)
  for (const [s, w] of SCALES) if (n >= s) return words(Math.floor(n / s)) + w + words(n % s)
  return ''
}

export function terbilang(amount) {
  const n = Math.floor(num(amount))
  let t = n === 0 ? 'nol' : (n < 0 ? 'minus ' : '') + words(Math.abs(n))
  t = t.replace(/\s+/g, ' ').trim()
  return t[0].toUpperCase() + t.slice(1) + ' rupiah'
}

const ROMAN = [
  [1000, 'M'],
  [900, 'CM'],
  [500, 'D'],
  [400, 'CD'],
  [100, 'C'],
  [90, 'XC'],
  [50, 'L'],
  [40, 'XL'],
  [10, 'X'],
  [9, 'IX'],
  [5, 'V'],
  [4, 'IV'],
  [1, 'I'],
]

export function ROM(n) {
  let out = ''
  for (const [v, s] of ROMAN)
    while (n >= v) {
      out += s
      n -= v
    }
  return out
}

// A time (Unix milliseconds) as an id-ID date and time: "5 Jan 2026, 14.30".
const DT = new Intl.DateTimeFormat('id-ID', { dateStyle: 'medium', timeStyle: 'short' })
export const fmtDT = t => DT.format(new Date(t))

// ---- stations and survey figures -----------------------------------------

// Station text: whole kilometres, "+", metres in three digits, with two
// decimals only for fractions.
export function fmtSta(metres) {
  const m = Number(metres)
  if (typeof metres !== 'number' || !Number.isFinite(m)) return ''
  // Rounded before the split, so 999.996 carries into the next kilometre;
  // a fraction keeps its two decimals even when they round to zero.
  const cm = Math.round(m * 100)
  // Beyond what the centimetres can hold there is no station to write.
  if (!Number.isFinite(cm)) return ''
  const k = Math.floor(cm / 100000)
  const rcm = cm - k * 100000
  const r = Number.isInteger(m) ? String(rcm / 100).padStart(3, '0') : (rcm / 100).toFixed(2).padStart(6, '0')
  return k + '+' + r
}

const STA_RE = /^(-?\d+)\+(\d+(?:[.,]\d+)?)$/

export function parseSta(text) {
  let s = String(text ?? '')
  if (/\s/.test(s)) s = s.replace(/\s+/g, '')
  if (!s) return NaN
  const m = STA_RE.exec(s)
  if (m) return finiteOrNaN(Number(m[1]) * 1000 + Number(m[2].replace(',', '.')))
  return surveyNum(s)
}

// Digits enough to overflow are no number either.
const finiteOrNaN = v => (Number.isFinite(v) ? v : NaN)

const SURVEY_ONE_MARK = /^[+-]?\d+(?:[.,]\d+)?$/
const SURVEY_GROUPED = /^[+-]?\d{1,3}(?:\.\d{3}){2,}(?:,\d+)?$/
const SURVEY_GROUPED_COMMA = /^[+-]?\d{1,3}(?:\.\d{3})+,\d+$/
const SURVEY_PLAIN = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?$/i

// Survey numbers: elevations like 101.234 are decimals, so a single point is
// always a decimal mark.
export function surveyNum(text) {
  const s = String(text ?? '').trim()
  if (!s) return NaN
  // The common case first: digits with at most one mark, which is decimal.
  if (SURVEY_ONE_MARK.test(s)) return finiteOrNaN(Number(s.replace(',', '.')))
  if (s.includes('.') && (SURVEY_GROUPED.test(s) || SURVEY_GROUPED_COMMA.test(s)))
    return finiteOrNaN(Number(s.replace(/\./g, '').replace(',', '.')))
  const plain = s.replace(/,/g, '')
  return SURVEY_PLAIN.test(plain) ? finiteOrNaN(Number(plain)) : NaN
}

// The module's figures: Indonesian digits, at most two decimals. The
// formatters are made once: a long survey formats thousands of figures.
const FORMATS = new Map()
function formatter(max, min) {
  const key = max + ':' + min
  let f = FORMATS.get(key)
  if (!f)
    FORMATS.set(
      key,
      (f = new Intl.NumberFormat('id-ID', { maximumFractionDigits: max, minimumFractionDigits: min })),
    )
  return f
}

// What would show as 0 shows without a minus sign.
const shown = (v, max) => (Number.isFinite(v) && Math.abs(v) >= 0.5 * 10 ** -max ? v : 0)

// Indonesian digits with at most `max` and at least `min` decimals.
export const fmtId = (v, max = 2, min = 0) => formatter(max, min).format(shown(v, max))

export const nf = (v, max = 2) => fmtId(v, max)

// The factor always shows three decimals.
export const nf3 = v => fmtId(v, 3, 3)

// ---- prices ----------------------------------------------------------------

// Whole figures as the price views and their appendix write them: rounded with
// Math.round, anything that is no number as 0. The formatter is made once, as
// toLocaleString would write it: the window's engine makes one on every call,
// about 40 µs each, and the price review writes thousands of figures.
const WHOLE = new Intl.NumberFormat('id-ID')
export const fmtWhole = n => WHOLE.format(Math.round(Number(n) || 0))

// A number as JavaScript writes it, with a decimal comma: "0,0125", "12,5".
export const fmtComma = x => String(x).replace('.', ',')

// "2026-12-16" → "16/12/2026", as the printed reports write a date; any other
// text stays as it is.
export function dmy(iso) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(iso ?? ''))
  return m ? m[3] + '/' + m[2] + '/' + m[1] : String(iso ?? '')
}

// ---- survey (ukur) ---------------------------------------------------------

// A coordinate of a drawing: at most one decimal, a decimal point (SVG numbers).
export const fmtCoord = v => (Math.round(v * 10) / 10).toString()
