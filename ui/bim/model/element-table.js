// The elements of a read model in columns: typed arrays for numbers and flags,
// repeated texts interned once, unique texts (GlobalId, name) joined into a few
// long strings. A million elements cost a few typed arrays instead of a million
// objects, and the arrays cross from the reader's worker without a copy.
// `elementAt` gives back each element exactly as it was added, keys in order.

// Rows per joined string of a text column: few enough that the single texts
// die young, before the collector would move them to the old generation.
const CHUNK = 64

// Where each known field lives; anything else, or a value of another type,
// goes to the row's extras.
export const FIELDS = {
  id: 'int',
  gid: 'text',
  cls: 'word',
  name: 'text',
  type: 'word',
  pdt: 'word',
  storey: 'storey',
  mat: 'word',
  q: 'q',
  ext: 'flag',
  lb: 'flag',
  ahsp: 'word',
  fc: 'num',
  kat: 'word',
  skip: 'flag',
  parts: 'int',
}
export const FLAG = { ext: 1, lb: 2, skip: 4 }
const WORDS = ['cls', 'type', 'pdt', 'mat', 'ahsp', 'kat']
const isInt = v => Number.isInteger(v) && v >= -2147483648 && v <= 2147483647

const fits = (kind, v) =>
  kind === 'text' || kind === 'word'
    ? typeof v === 'string'
    : kind === 'int'
      ? isInt(v)
      : kind === 'num'
        ? typeof v === 'number'
        : kind === 'flag'
          ? typeof v === 'boolean'
          : kind === 'storey'
            ? v === null || (isInt(v) && v !== -1)
            : kind === 'q'
              ? Array.isArray(v) && v.every(plainQuantity)
              : false

const Q_KEYS = 'n,k,v,set'
const plainQuantity = q =>
  !!q &&
  Object.keys(q).join(',') === Q_KEYS &&
  typeof q.n === 'string' &&
  typeof q.k === 'string' &&
  typeof q.v === 'number' &&
  typeof q.set === 'string'

function grown(a, need) {
  if (need <= a.length) return a
  const b = new a.constructor(Math.max(need, a.length * 2))
  b.set(a)
  return b
}

// A table of at most `cap` rows (the caller knows an upper bound beforehand).
export function elementTable(cap) {
  const words = ['']
  const wordCode = new Map([['', 0]])
  const word = s => {
    let c = wordCode.get(s)
    if (c === undefined) {
      c = words.length
      words.push(s)
      wordCode.set(s, c)
      // the codes start in 16 bits and widen once there are more words
      if (c === 65536) for (const w of WORDS) t[w] = Int32Array.from(t[w])
    }
    return c
  }
  const shapes = []
  const shapeCode = new Map()
  const texts = {}
  for (const f of ['gid', 'name']) texts[f] = { end: new Uint32Array(cap), chunks: [], run: [], len: 0 }
  const t = {
    n: 0,
    words,
    shapes,
    shape: new Uint16Array(cap),
    id: new Int32Array(cap),
    storey: new Int32Array(cap),
    // made when a row first holds another value than 0
    fc: null,
    parts: null,
    flags: new Uint8Array(cap),
    qEnd: new Uint32Array(cap),
    qN: new Int32Array(64),
    qK: new Int32Array(64),
    qSet: new Int32Array(64),
    qV: new Float64Array(64),
    qLen: 0,
    texts,
    extra: new Map(),
  }
  for (const w of WORDS) t[w] = new Uint16Array(cap)

  function putText(col, row, s) {
    col.run.push(s)
    col.len += s.length
    col.end[row] = col.len
    if (col.run.length === CHUNK) closeRun(col)
  }
  function closeRun(col) {
    if (!col.run.length) return
    col.chunks.push(col.run.join(''))
    col.run = []
    col.len = 0
  }

  const LAZY = { fc: Float64Array, parts: Int32Array }
  function setNumber(k, row, v) {
    if (!LAZY[k]) t[k][row] = v
    else if (t[k]) t[k][row] = v
    else if (v !== 0 || Object.is(v, -0)) (t[k] = new LAZY[k](cap))[row] = v
  }

  function add(el) {
    const row = t.n
    if (row >= cap) throw new Error('element table full')
    t.n++
    const keys = Object.keys(el)
    const sk = keys.join(',')
    let sc = shapeCode.get(sk)
    if (sc === undefined) {
      sc = shapes.length
      if (sc > 65535) throw new Error('too many element shapes')
      shapes.push(keys)
      shapeCode.set(sk, sc)
    }
    t.shape[row] = sc
    let extra = null
    let flags = 0
    t.storey[row] = -1
    t.qEnd[row] = t.qLen
    const put = { gid: false, name: false }
    for (const k of keys) {
      const v = el[k]
      const kind = FIELDS[k]
      if (!kind || !fits(kind, v)) {
        ;(extra ||= {})[k] = v
        continue
      }
      if (kind === 'text') {
        putText(texts[k], row, v)
        put[k] = true
      } else if (kind === 'word') t[k][row] = word(v)
      else if (kind === 'int' || kind === 'num') setNumber(k, row, v)
      else if (kind === 'flag') flags |= v ? FLAG[k] : 0
      else if (kind === 'storey') t.storey[row] = v === null ? -1 : v
      else if (kind === 'q') {
        const need = t.qLen + v.length
        if (need > t.qV.length) {
          t.qN = grown(t.qN, need)
          t.qK = grown(t.qK, need)
          t.qSet = grown(t.qSet, need)
          t.qV = grown(t.qV, need)
        }
        for (const q of v) {
          t.qN[t.qLen] = word(q.n)
          t.qK[t.qLen] = word(q.k)
          t.qSet[t.qLen] = word(q.set)
          t.qV[t.qLen++] = q.v
        }
        t.qEnd[row] = t.qLen
      }
    }
    // every row takes its place in each text run, empty when the text is elsewhere
    if (!put.gid) putText(texts.gid, row, '')
    if (!put.name) putText(texts.name, row, '')
    t.flags[row] = flags
    if (extra) t.extra.set(row, extra)
    return row
  }

  // Appends a field to a row already added (the reader's last pass marks assemblies).
  function mark(row, key, value) {
    let keys = shapes[t.shape[row]]
    if (!keys.includes(key)) {
      keys = [...keys, key]
      const sk = keys.join(',')
      let sc = shapeCode.get(sk)
      if (sc === undefined) {
        sc = shapes.length
        shapes.push(keys)
        shapeCode.set(sk, sc)
      }
      t.shape[row] = sc
    }
    const kind = FIELDS[key]
    const extra = t.extra.get(row)
    if (extra) delete extra[key]
    if (kind === 'flag' && typeof value === 'boolean')
      t.flags[row] = value ? t.flags[row] | FLAG[key] : t.flags[row] & ~FLAG[key]
    else if (kind === 'int' && isInt(value)) setNumber(key, row, value)
    else {
      if (extra) extra[key] = value
      else t.extra.set(row, { [key]: value })
    }
  }

  // The finished table, plain data for a structured clone; `transfer` lists its buffers.
  function done() {
    for (const f of ['gid', 'name']) {
      closeRun(texts[f])
      delete texts[f].run
      delete texts[f].len
    }
    const out = { ...t }
    const transfer = []
    for (const v of Object.values(out)) if (ArrayBuffer.isView(v)) transfer.push(v.buffer)
    for (const f of ['gid', 'name']) transfer.push(texts[f].end.buffer)
    return { table: out, transfer }
  }

  return { add, mark, done, rows: () => t.n }
}

export function textAt(col, row) {
  const chunk = col.chunks[(row / CHUNK) | 0]
  const start = row % CHUNK === 0 ? 0 : col.end[row - 1]
  return chunk.slice(start, col.end[row])
}

// One element, as it was added.
export function elementAt(t, row) {
  const keys = t.shapes[t.shape[row]]
  const extra = t.extra.get(row)
  const el = {}
  for (const k of keys) {
    if (extra && k in extra) {
      el[k] = extra[k]
      continue
    }
    const kind = FIELDS[k]
    if (kind === 'text') el[k] = textAt(t.texts[k], row)
    else if (kind === 'word') el[k] = t.words[t[k][row]]
    else if (kind === 'int' || kind === 'num') el[k] = t[k] ? t[k][row] : 0
    else if (kind === 'flag') el[k] = (t.flags[row] & FLAG[k]) !== 0
    else if (kind === 'storey') el[k] = t.storey[row] === -1 ? null : t.storey[row]
    else if (kind === 'q') {
      const q = []
      for (let j = row ? t.qEnd[row - 1] : 0, e = t.qEnd[row]; j < e; j++)
        q.push({ n: t.words[t.qN[j]], k: t.words[t.qK[j]], v: t.qV[j], set: t.words[t.qSet[j]] })
      el[k] = q
    }
  }
  return el
}

export const tableIds = t => t.id.subarray(0, t.n)
