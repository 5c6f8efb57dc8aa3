// Shape of a stored working state, checked before the page runs on it. A file is outside
// input: a part of the wrong type would stop the page somewhere far from the load, so such a
// state counts as unreadable and goes the way of text that does not parse.

const isRecord = v => v !== null && typeof v === 'object' && !Array.isArray(v)
const S = 'string',
  N = 'number'

// Scalar fields of the records the page reads: a text or a number (a spreadsheet may have
// given either), never a list, a record or a flag in their place.
const T = [S, N]
const ROWS = {
  hsd: { k: T, n: T, s: T, h: T },
  ahsp: { k: T, n: T, s: T, d: T },
  rab: { id: T, a: T, v: T, b: T, u: T },
  bag: { id: T, n: T },
}
const COMP = { k: T, q: T }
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
  if (st.set && st.set.proyek != null && !T.includes(typeof st.set.proyek)) return 'set.proyek'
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

const PART_RECORDS = ['main', 'hsd', 'ahsp', 'rab', 'rev', 'log', 'aud', 'foto', 'logo', 'lf']

// The same check over `ProjectParts` (a project kept in the file beside the open one, a
// version, an imported project file): → the name of the first part of the wrong shape, or ''.
export function partsProblem(pt) {
  if (!isRecord(pt)) return 'data proyek'
  for (const k of PART_RECORDS) if (pt[k] != null && !isRecord(pt[k])) return k
  const { hsd = {}, main = {}, rab = {} } = pt
  if (hsd.p != null && !isRecord(hsd.p)) return 'hsd'
  if (hsd.au != null && !Array.isArray(hsd.au)) return 'hsd'
  return stateProblem({
    hsd: hsd.c ?? [],
    set: main.set,
    recent: main.recent,
    acu: main.acu,
    ahsp: pt.ahsp?.a,
    rab: rab.r,
    bag: rab.b,
    mon: rab.mon,
    buy: rab.buy,
    sewa: rab.sewa,
    revs: pt.rev?.L,
    log: pt.log?.L,
    aud: pt.aud,
  })
}

export const damagedParts = part =>
  'Data proyek rusak: bagian “' + part + '” tidak terbaca. Proyek itu tidak dibuka; isi yang terbuka tetap.'
