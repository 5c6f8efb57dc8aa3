// Reading attribute values out of the engine's line objects. The engine wraps
// every value as {type, value} (numbers as {_representationValue}); these
// helpers unwrap them and never throw on an absent attribute.

// Invalid UTF-8 in a file reaches us as lone surrogates, and an escaped NUL as a
// NUL that would cut the text further on: both become U+FFFD here, before the
// text reaches anything.
const DAMAGED = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]|\u0000/
const DAMAGED_ALL = new RegExp(DAMAGED.source, 'g')
// Nearly every text holds neither a surrogate nor a NUL: told by one plain class first.
const SUSPECT = /[\uD800-\uDFFF\u0000]/
export const cleanText = s => (SUSPECT.test(s) && DAMAGED.test(s) ? s.replace(DAMAGED_ALL, '\uFFFD') : s)

const clean = v => (typeof v === 'string' ? cleanText(v) : v)

export function val(x) {
  if (x == null) return null
  if (typeof x !== 'object') return clean(x)
  if ('_representationValue' in x) return clean(x._representationValue)
  if ('value' in x) return clean(x.value)
  return null
}

export function text(x) {
  const v = val(x)
  return v == null ? '' : String(v)
}

export function num(x) {
  const v = val(x)
  const n = typeof v === 'number' ? v : Number(v)
  return v == null || v === '' || !Number.isFinite(n) ? NaN : n
}

// Express id of a reference attribute, or 0.
export function ref(x) {
  if (x && typeof x === 'object' && x.type === 5 && typeof x.value === 'number') return x.value
  return typeof x === 'number' ? x : 0
}

export function refs(x) {
  return Array.isArray(x) ? x.map(ref).filter(Boolean) : []
}

// The line, or null when the engine cannot read it.
export function line(api, mid, id) {
  if (!id) return null
  try {
    return api.GetLine(mid, id) || null
  } catch {
    return null
  }
}

// Class names by type code, asked of the engine once per code.
const NAMES = new Map()
export function clsName(api, typeCode) {
  let n = NAMES.get(typeCode)
  if (n === undefined) {
    try {
      n = api.GetNameFromTypeCode(typeCode) || ''
    } catch {
      n = ''
    }
    NAMES.set(typeCode, n)
  }
  return n
}

// The class name in upper case, by type code (what the reader compares).
const UPPER = new Map()
export function clsUpper(api, typeCode) {
  let n = UPPER.get(typeCode)
  if (n === undefined) UPPER.set(typeCode, (n = clsName(api, typeCode).toUpperCase()))
  return n
}

// Express ids of one class (a missing type code gives none).
export function listIds(api, W, mid, code, subtypes = false) {
  if (!code) return []
  let vec
  try {
    vec = api.GetLineIDsWithType(mid, code, subtypes)
  } catch {
    return []
  }
  const out = []
  for (let i = 0, n = vec.size(); i < n; i++) out.push(vec.get(i))
  return out
}

// The type code of a class by its engine constant name (IFCROAD), or 0 when the
// engine does not know it.
export function code(W, name) {
  const c = W[name]
  return typeof c === 'number' ? c : 0
}
