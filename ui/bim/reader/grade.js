// Concrete grade f'c in MPa out of free text, and the element fields read
// from its selected properties.

const dec = s => Number(String(s).replace(',', '.'))

// First matching form wins; 0 when there is none.
export function parseFc(value) {
  const s = String(value ?? '')
  let m = s.match(/\bf\s*['’`]?\s*c\s*['’`]?\s*[=:]?\s*(\d{2}(?:[.,]\d+)?)(?![\d])/i)
  if (m) return dec(m[1])
  m = s.match(/\bK\s*[-.]?\s*(\d{3})\b/)
  if (m) return Math.round(Number(m[1]) * 0.083 * 10) / 10
  m = s.match(/\bC(\d{2})\s*\/\s*\d{2}\b/i)
  if (m) return Number(m[1])
  m = s.match(/(?<![\d.,])(\d{2}(?:[.,]\d+)?)\s*MPa/i)
  if (m) return dec(m[1])
  return 0
}

const inRange = v => Number.isFinite(v) && v >= 7 && v <= 80

export const WANTED =
  /^(isexternal|loadbearing)$|\bmutu\b|\bgrade\b|\bstrength\b|\bf'c\b|\bfc\b|concrete|beton|ahsp|mata ?pembayaran|pay ?item|item ?code/i
const CODE_NAME = /ahsp|mata ?pembayaran|pay ?item|item ?code/i
const PAY_CODE = /^\d{1,2}\.\d{1,2}[.(]/
const GRADE_NAME = /\bmutu\b|\bf'c\b|\bfc\b|concrete|beton/i
const PLAIN_NAME = /\bmutu\b|\bf'c\b|\bfc\b/i
const LOOSE_NAME = /\bgrade\b|\bstrength\b/i
const LOOSE_VALUE = /mpa|\bf\s*'?\s*c\b|\bK\s*[-.]?\s*\d{3}\b|\bC\d{2}\s*\//i
const NOT_CONCRETE = /baja|steel|stahl|kayu|wood|holz|glass|kaca|alumin/i

const truthy = (v, strict) => {
  if (v === true) return true
  const s = String(v ?? '')
    .trim()
    .toLowerCase()
  return s === 't' || s === 'true' || (!strict && s === '.t.')
}

// P: [[name, value], ...], type's entries first, then the element's own.
export function applyProps(el, P) {
  for (const [name, value] of P) {
    const n = String(name)
    if (/^isexternal$/i.test(n)) el.ext = truthy(value, false)
    else if (/^loadbearing$/i.test(n)) el.lb = truthy(value, true)
    else if (CODE_NAME.test(n) && PAY_CODE.test(String(value).trim())) el.ahsp = String(value).trim()
    else if (!el.fc && GRADE_NAME.test(n)) {
      let fc = parseFc(value)
      const plain = Number(String(value).trim().replace(',', '.'))
      if (!fc && PLAIN_NAME.test(n) && /^\d+([.,]\d+)?$/.test(String(value).trim()) && inRange(plain))
        fc = plain
      if (inRange(fc)) el.fc = fc
    } else if (!el.fc && LOOSE_NAME.test(n) && LOOSE_VALUE.test(String(value))) {
      const fc = parseFc(value)
      if (inRange(fc)) el.fc = fc
    }
  }
  if (!el.fc) {
    const fc = parseFc(el.mat) || parseFc(el.type)
    if (inRange(fc)) el.fc = fc
  }
  if (el.fc && NOT_CONCRETE.test(el.mat + ' ' + el.type) && !/beton|concrete/i.test(el.mat)) el.fc = 0
  return el
}
