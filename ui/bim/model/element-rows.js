// The page's elements of a read model, kept in the reader's columns. Each
// element is a small row object whose fields are read from the columns when
// asked for, so a million elements cost a million slots and not a million
// objects with their texts, quantity lists and measures. A row reads, writes
// and turns into JSON as the plain object would that `elementAt` gives with
// its measures added as `g`: fields in the order they came, a field written
// stays where it was, a new field comes after the others.
import { FIELDS, FLAG, textAt } from './element-table.js'
import { GEO_FLAGS, geoAt } from './geo-table.js'
import { compactGeo } from './geo-form.js'

// A field of the object's own, as an assignment to a plain object makes it.
export const define = (o, k, v) =>
  Object.defineProperty(o, k, { value: v, writable: true, enumerable: true, configurable: true })

const BIT = new Map(Object.keys(FIELDS).map((k, i) => [k, 1 << i]))

// The reader fields of a row, read from the columns.
function fieldReader(t, k, quantities) {
  const kind = FIELDS[k]
  if (kind === 'text') return r => textAt(t.texts[k], r)
  if (kind === 'word') return r => t.words[t[k][r]]
  if (kind === 'int' || kind === 'num') return r => (t[k] ? t[k][r] : 0)
  if (kind === 'flag') return r => (t.flags[r] & FLAG[k]) !== 0
  if (kind === 'storey') return r => (t.storey[r] === -1 ? null : t.storey[r])
  return quantities
}

const { HAS, LP, OPEN, OPEN_TRUE } = GEO_FLAGS
const r6 = v => Math.round(v * 1e6) / 1e6

// One row's measures in the page's form, compactGeo(geoAt(geo, row)), made without the
// intermediate object.
export function storedGeoAt(geo, row) {
  const f = geo.flags[row]
  if (!(f & HAS)) return null
  if (geo.wide.has(row) || geo.mv.has(row)) return compactGeo(geoAt(geo, row))
  const b = row * 6
  const box = geo.box
  const x0 = box[b]
  const y0 = box[b + 1]
  const z0 = box[b + 2]
  const x1 = box[b + 3]
  const y1 = box[b + 4]
  const z1 = box[b + 5]
  const out = {
    V: r6(geo.V[row]),
    As: r6(geo.As[row]),
    At: r6(geo.At[row]),
    Ab: r6(geo.Ab[row]),
    dx: r6(x1 - x0),
    dy: r6(y1 - y0),
    dz: r6(z1 - z0),
  }
  if (f & LP) out.Lp = r6(geo.Lp[row])
  if (f & OPEN) out.open = (f & OPEN_TRUE) !== 0
  out.min = [r6(x0), r6(y0), r6(z0)]
  out.max = [r6(x1), r6(y1), r6(z1)]
  return out
}

// table: the reader's element table; geo: its measures, one row per element row.
// A caller with rows of another origin (the stored record) gives `measure(row)`,
// each row's `layout` (its keys in order, `g` and `kat0` among them where they
// are) and the first categories `kat0` ({words, codes}, -1 for none).
export function elementRows(table, geo, { measure = null, layout = null, kat0: first = null } = {}) {
  const t = table
  const words = t.words
  let codes = null
  const codeOf = s => {
    if (!codes) codes = new Map(words.map((w, i) => [w, i]))
    let c = codes.get(s)
    if (c === undefined) {
      c = words.length
      words.push(s)
      codes.set(s, c)
    }
    return c
  }
  const masks = Int32Array.from(t.shapes, keys => keys.reduce((m, k) => m | (BIT.get(k) || 0), 0))
  const has = (r, bit) => (masks[t.shape[r]] & bit) !== 0
  // a read row's keys are its reader fields, then its measures
  const lists = layout ? layout.lists : t.shapes.map(keys => (keys.includes('g') ? keys : [...keys, 'g']))
  const listOf = layout ? layout.code : t.shape
  const sets = lists.map(keys => new Set(keys))
  const inLayout = (r, k) => sets[listOf[r]].has(k)
  // The category as written since the read, and the first one the rebuild keeps (-1: none).
  const kat = t.kat ? Int32Array.from(t.kat) : new Int32Array(t.n)
  const kat0 = new Int32Array(t.n).fill(-1)
  if (first)
    for (let r = 0; r < t.n; r++) if (first.codes[r] >= 0) kat0[r] = codeOf(first.words[first.codes[r]])
  const measureOf = measure || (r => storedGeoAt(geo, r))
  // One row's measures and quantity list, for callers that ask twice in a row.
  let gRow = -1
  let gVal = null
  let qRow = -1
  let qVal = null

  function quantities(r) {
    if (r === qRow) return qVal
    const q = []
    for (let j = r ? t.qEnd[r - 1] : 0, e = t.qEnd[r]; j < e; j++)
      q.push({ n: words[t.qN[j]], k: words[t.qK[j]], v: t.qV[j], set: words[t.qSet[j]] })
    qRow = r
    qVal = q
    return q
  }

  function measures(r) {
    if (r !== gRow) {
      gVal = measureOf(r)
      gRow = r
    }
    return gVal
  }

  // Whether the row has fields of its own after its layout (for…in: the row's own
  // fields in their order; the getters on the prototype are not enumerable).
  const hasAdded = (el, r) => {
    for (const k in el) if (!inLayout(r, k)) return true
    return false
  }

  let rowOf
  class ElementRow {
    #r
    constructor(r) {
      this.#r = r
    }
    static {
      rowOf = el => el.#r
    }
    get g() {
      return inLayout(this.#r, 'g') ? measures(this.#r) : undefined
    }
    set g(v) {
      define(this, 'g', v)
    }
    get kat() {
      return has(this.#r, KAT) ? words[kat[this.#r]] : undefined
    }
    set kat(v) {
      if (typeof v === 'string' && has(this.#r, KAT)) kat[this.#r] = codeOf(v)
      else define(this, 'kat', v)
    }
    get kat0() {
      const c = kat0[this.#r]
      return c < 0 ? undefined : words[c]
    }
    set kat0(v) {
      // in the column where the layout has it, or while it is the first field added, as
      // the rebuild after a read adds it
      const r = this.#r
      if (typeof v === 'string' && (kat0[r] >= 0 || inLayout(r, 'kat0') || !hasAdded(this, r)))
        kat0[r] = codeOf(v)
      else {
        kat0[r] = -1
        define(this, 'kat0', v)
      }
    }
    // The plain object this row stands for.
    toJSON() {
      const r = this.#r
      const out = {}
      for (const k of lists[listOf[r]]) out[k] = this[k]
      if (kat0[r] >= 0 && !inLayout(r, 'kat0')) out.kat0 = words[kat0[r]]
      for (const k in this) if (!inLayout(r, k)) out[k] = this[k]
      return out
    }
  }
  const KAT = BIT.get('kat')

  for (const k of Object.keys(FIELDS)) {
    if (k === 'kat') continue
    const read = fieldReader(t, k, quantities)
    const bit = BIT.get(k)
    Object.defineProperty(ElementRow.prototype, k, {
      get() {
        const r = rowOf(this)
        return has(r, bit) ? read(r) : undefined
      },
      set(v) {
        define(this, k, v)
      },
      configurable: true,
    })
  }

  const rows = new Array(t.n)
  for (let r = 0; r < t.n; r++) {
    const el = new ElementRow(r)
    // what the columns do not hold (another type, an unknown field) is the row's own
    const extra = t.extra.get(r)
    if (extra) for (const k of Object.keys(extra)) define(el, k, extra[k])
    rows[r] = el
  }
  return rows
}
