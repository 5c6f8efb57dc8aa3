// The stored elements record read back into columns: its JSON text is parsed
// a slice of elements at a time and each slice goes into an element table, a
// table of its measures and the row objects over them (element-rows.js), so
// reopening a project never holds a million element objects at once. The rows
// read and store exactly as the objects JSON.parse would have given.
import { define, elementRows } from './element-rows.js'
import { elementTable } from './element-table.js'
import { GEO_FLAGS } from './geo-table.js'

const SLICE = 4096
const isObj = v => !!v && typeof v === 'object' && !Array.isArray(v)
const isWs = c => c === 32 || c === 10 || c === 13 || c === 9

// The items of a JSON array text, a slice at a time: → {count, each(visit)},
// count an upper bound of the items and each(visit) calling visit(items) for
// every slice in order and answering false when a slice is no JSON; or null
// when the text is not one JSON array. In both failing cases the caller reads
// the text whole, which then fails as well.
export function arraySlices(text, slice = SLICE) {
  const n = text.length
  let p = 0
  while (p < n && isWs(text.charCodeAt(p))) p++
  if (text.charCodeAt(p) !== 91) return null
  const cuts = [p + 1]
  let depth = 0
  let items = 0
  let end = -1
  for (; p < n; p++) {
    const c = text.charCodeAt(p)
    if (c === 34) {
      // to the closing quote: one not preceded by an odd run of backslashes
      let q = p
      for (;;) {
        q = text.indexOf('"', q + 1)
        if (q < 0) return null
        let b = q - 1
        while (text.charCodeAt(b) === 92) b--
        if ((q - 1 - b) % 2 === 0) break
      }
      p = q
    } else if (c === 123 || c === 91) depth++
    else if (c === 125 || c === 93) {
      if (--depth === 0) {
        end = p
        break
      }
    } else if (c === 44 && depth === 1 && ++items % slice === 0) cuts.push(p + 1)
  }
  if (end < 0) return null
  for (let q = end + 1; q < n; q++) if (!isWs(text.charCodeAt(q))) return null
  cuts.push(end + 1)
  const each = visit => {
    for (let k = 0; k + 1 < cuts.length; k++) {
      const part = text.slice(cuts[k], cuts[k + 1] - 1)
      // an empty last part after a comma: "[1,]" is no JSON
      if (k + 2 === cuts.length && items > 0 && !part.trim()) return false
      let list
      try {
        list = JSON.parse('[' + part + ']')
      } catch {
        return false
      }
      visit(list)
    }
    return true
  }
  return { count: items + 1, each }
}

// The stored measures of an element (compactGeo's form) in columns; any other
// value is kept as it is.
const NUMS = ['V', 'As', 'At', 'Ab', 'dx', 'dy', 'dz']
const { HAS, LP, OPEN, OPEN_TRUE } = GEO_FLAGS
const NULL = 16
const point = a => Array.isArray(a) && a.length === 3 && a.every(v => typeof v === 'number')

function measureTable(rows) {
  let cap = Math.max(1, rows)
  const t = {
    flags: new Uint8Array(cap),
    box: new Float64Array(cap * 6),
    Lp: new Float64Array(cap),
    odd: new Map(),
  }
  for (const k of NUMS) t[k] = new Float64Array(cap)
  const ensure = row => {
    if (row < cap) return
    const next = Math.max(row + 1, cap * 2)
    for (const k of [...NUMS, 'Lp', 'flags', 'box']) {
      const b = new t[k].constructor(k === 'box' ? next * 6 : next)
      b.set(t[k])
      t[k] = b
    }
    cap = next
  }
  // a measure record as compactGeo writes it: V … dz, Lp and open where there, min, max
  const plain = g => {
    const keys = Object.keys(g)
    let i = NUMS.length
    for (let k = 0; k < i; k++) if (keys[k] !== NUMS[k] || typeof g[NUMS[k]] !== 'number') return false
    if (keys[i] === 'Lp') {
      if (typeof g.Lp !== 'number') return false
      i++
    }
    if (keys[i] === 'open') {
      if (typeof g.open !== 'boolean') return false
      i++
    }
    return keys[i] === 'min' && keys[i + 1] === 'max' && keys.length === i + 2 && point(g.min) && point(g.max)
  }
  t.set = (row, g) => {
    ensure(row)
    if (g === null) t.flags[row] = NULL
    else if (!isObj(g) || !plain(g)) t.odd.set(row, g)
    else {
      let f = HAS
      for (const k of NUMS) t[k][row] = g[k]
      if (g.Lp !== undefined) ((f |= LP), (t.Lp[row] = g.Lp))
      if (g.open !== undefined) f |= g.open ? OPEN | OPEN_TRUE : OPEN
      t.box.set(g.min, row * 6)
      t.box.set(g.max, row * 6 + 3)
      t.flags[row] = f
    }
  }
  t.at = row => {
    if (t.odd.has(row)) return t.odd.get(row)
    const f = t.flags[row]
    if (f & NULL) return null
    if (!(f & HAS)) return undefined
    const out = {}
    for (const k of NUMS) out[k] = t[k][row]
    if (f & LP) out.Lp = t.Lp[row]
    if (f & OPEN) out.open = (f & OPEN_TRUE) !== 0
    const b = row * 6
    out.min = [t.box[b], t.box[b + 1], t.box[b + 2]]
    out.max = [t.box[b + 3], t.box[b + 4], t.box[b + 5]]
    return out
  }
  return t
}

// Records stored by earlier readers can carry a property set's nominal
// dimensions (Pset_CourseCommon's NominalLength, …) as base quantities named
// Length, Width and Thickness under the set's name. They are no base
// quantities and give no volume: they are left out as the record is read.
const DIMS = new Set(['Length', 'Width', 'Thickness'])
const fromPset = q => !!q && q.k === 'L' && DIMS.has(q.n) && /^Pset_/i.test(String(q.set))
export const storedQuantities = q => (Array.isArray(q) && q.some(fromPset) ? q.filter(x => !fromPset(x)) : q)

// Keys from the first of these on stay the row's own, in their order: the
// rebuild deletes and adds them again, which moves them to the end.
const MOVING = new Set(['under', 'lowest'])

// The stored record's text → its elements as rows (objects only, as the
// state keeps them), or undefined when the text is no JSON array of them and
// the caller must read it whole.
export function storedRows(text) {
  const slices = typeof text === 'string' ? arraySlices(text) : null
  if (!slices) return undefined
  const cap = slices.count
  const table = elementTable(cap)
  const measures = measureTable(cap)
  const lists = []
  const listCode = new Map()
  const code = new Int32Array(cap)
  const kat0Words = []
  const kat0Word = new Map()
  const kat0 = new Int32Array(cap).fill(-1)
  // fields of the layout whose value stays the row's own, and the moving fields after it
  const own = new Map()
  const after = new Map()
  let r = 0
  const read = slices.each(list => {
    for (const el of list) {
      if (!isObj(el)) continue
      const keys = Object.keys(el)
      let cut = keys.findIndex(k => MOVING.has(k))
      if (cut < 0) cut = keys.length
      const head = keys.slice(0, cut)
      const id = head.join(',')
      let c = listCode.get(id)
      if (c === undefined) listCode.set(id, (c = lists.push(head) - 1))
      code[r] = c
      const fields = {}
      for (const k of head) {
        const v = el[k]
        if (k === 'g') measures.set(r, v)
        else if (k === 'kat0' && typeof v === 'string') {
          let w = kat0Word.get(v)
          if (w === undefined) kat0Word.set(v, (w = kat0Words.push(v) - 1))
          kat0[r] = w
        } else if (k === 'kat0') (own.get(r) || own.set(r, {}).get(r))[k] = v
        else fields[k] = k === 'q' ? storedQuantities(v) : v
      }
      table.add(fields)
      if (cut < keys.length)
        after.set(
          r,
          keys.slice(cut).map(k => [k, el[k]]),
        )
      r++
    }
  })
  if (!read) return undefined
  const rows = elementRows(table.done().table, null, {
    measure: row => measures.at(row),
    layout: { lists, code },
    kat0: { words: kat0Words, codes: kat0 },
  })
  for (const [row, fields] of own) for (const k of Object.keys(fields)) define(rows[row], k, fields[k])
  for (const [row, fields] of after) for (const [k, v] of fields) define(rows[row], k, v)
  return rows
}
