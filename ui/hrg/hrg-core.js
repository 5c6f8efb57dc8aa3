// The price-list number reader: official regional price lists write
// thousands with points (1.234.567,50) or commas (1,234,567.5), and "Rp".
// No DOM here.

const DOT_GROUPS = /^-?\d{1,3}(?:\.\d{3})+(?:,\d+)?$/
const COMMA_GROUPS = /^-?\d{1,3}(?:,\d{3})+(?:\.\d+)?$/
const SHORT_COMMA = /^-?\d+,\d{1,2}$/
const PLAIN = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?$/i

export function num(value) {
  const s = String(value ?? '')
    .trim()
    .replace(/^rp\.?\s*/i, '')
    .replace(/\s+/g, '')
  if (!s || s === '-') return NaN
  if (DOT_GROUPS.test(s)) return Number(s.replace(/\./g, '').replace(',', '.'))
  if (COMMA_GROUPS.test(s)) return Number(s.replace(/,/g, ''))
  if (SHORT_COMMA.test(s)) return Number(s.replace(',', '.'))
  return PLAIN.test(s) ? Number(s) : NaN
}
