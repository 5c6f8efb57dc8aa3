// Shape of a stored working state, checked before the page runs on it. A file is outside
// input: a part of the wrong type would stop the page somewhere far from the load, so such a
// state counts as unreadable and goes the way of text that does not parse.

const isRecord = v => v !== null && typeof v === 'object' && !Array.isArray(v)
const S = 'string',
  N = 'number'

// Scalar fields of the records the page reads, with the types it can work with.
const ROWS = {
  hsd: { k: [S], n: [S], s: [S], h: [N, S] },
  ahsp: { k: [S], n: [S], s: [S], d: [S] },
  rab: { id: [S], a: [S], v: [N, S], b: [S, N], u: [S] },
  bag: { id: [S, N], n: [S] },
}
const COMP = { k: [S], q: [N, S] }
const OBJECTS = ['acu', 'img', 'mon', 'buy', 'sewa', 'aud']
const LISTS = ['recent', 'revs', 'log']

function fieldsOk(rec, fields) {
  if (!isRecord(rec)) return false
  for (const [k, types] of Object.entries(fields)) {
    const v = rec[k]
    if (v != null && !types.includes(typeof v)) return false
  }
  return true
}

// → the name of the first part of the wrong shape, or '' when the state can be used.
export function stateProblem(st) {
  if (!isRecord(st)) return 'data kerja'
  if (!Array.isArray(st.hsd)) return 'hsd'
  if (st.set != null && !isRecord(st.set)) return 'set'
  if (st.set && st.set.proyek != null && typeof st.set.proyek !== S) return 'set.proyek'
  for (const [part, fields] of Object.entries(ROWS)) {
    const list = st[part]
    if (list == null) continue
    if (!Array.isArray(list)) return part
    for (const rec of list) if (!fieldsOk(rec, fields)) return part
  }
  for (const a of st.ahsp || [])
    if (a.c != null && (!Array.isArray(a.c) || !a.c.every(c => fieldsOk(c, COMP)))) return 'ahsp'
  for (const k of OBJECTS) if (st[k] != null && !isRecord(st[k])) return k
  for (const k of LISTS) if (st[k] != null && !Array.isArray(st[k])) return k
  if (st.aud && st.aud.L != null && !Array.isArray(st.aud.L)) return 'aud'
  if (st.pid != null && typeof st.pid !== S) return 'pid'
  return ''
}
