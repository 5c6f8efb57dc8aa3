// The BIM module's state record, its rows in the project file (namespace
// "bim") and the rebuild that turns the stored elements into groups.
import { derivedElements } from './derived.js'
import { rabPlan } from './divisions.js'
import { elementIndex } from './element-index.js'
import { buildGroups } from './groups.js'
import { applyOverrides } from './overrides.js'
import { refine } from './refine.js'
import { storedQuantities, storedRows } from './stored-rows.js'
import { validate } from './validate.js'

export const NS = 'bim'
export const BLOB_KEY = 'ifc'
// The records written after an import, in the order they are queued.
export const MODEL_KEYS = ['model', 'storeys', 'elements', 'diff', 'sel']

// Everything of the open project's model; `tab` and `isolate` survive a clear.
export function emptyState(keep = {}) {
  return {
    model: null,
    storeys: [],
    elements: [],
    derived: [],
    plan: null,
    byId: new Map(),
    groups: [],
    maps: {},
    rebar: {},
    ov: {},
    sel: {},
    val: [],
    info: {},
    rab: new Map(),
    tab: keep.tab ?? 'boq',
    open: new Set(),
    active: null,
    pickEl: null,
    storey: null,
    isolate: keep.isolate ?? true,
    viewer: keep.viewer ?? null,
    meshLoaded: false,
    busy: false,
    worker: null,
    visible: keep.visible ?? false,
    root: keep.root ?? null,
    diff: null,
    paint: false,
    rebarCache: new Map(),
    // Per rebuild: each group's quantity per kind and its default lines.
    qCache: new Map(),
    lineCache: new Map(),
  }
}

const parse = text => {
  if (typeof text !== 'string') return undefined
  try {
    return JSON.parse(text)
  } catch {
    return undefined
  }
}
const isObj = v => !!v && typeof v === 'object' && !Array.isArray(v)

// {key: value} of the namespace's rows; a row that does not parse is absent.
// The stored elements are read into columns (stored-rows.js) where their text allows.
export function readRows(rows) {
  const out = {}
  for (const r of rows || []) {
    const v = r && r.key === 'elements' ? elementsOf(r.value) : parse(r && r.value)
    if (v !== undefined) out[r.key] = v
  }
  return out
}

function elementsOf(text) {
  try {
    const rows = storedRows(text)
    if (rows) return rows
  } catch {
    // read whole below, as any other row
  }
  const list = parse(text)
  // read whole, the record loses the same quantities as in the columns
  if (Array.isArray(list)) for (const el of list) if (isObj(el) && el.q) el.q = storedQuantities(el.q)
  return list
}

// The state of a project from its rows (rebuilt when a model is there).
export function stateFromRows(rows, keep = {}) {
  const st = emptyState(keep)
  const rec = readRows(rows)
  if (isObj(rec.ov)) st.ov = rec.ov
  if (isObj(rec.diff)) st.diff = rec.diff
  if (isObj(rec.model) && Array.isArray(rec.elements)) {
    st.model = rec.model
    st.storeys = Array.isArray(rec.storeys) ? rec.storeys : []
    st.elements = rec.elements.filter(isObj)
    rebuild(st)
  }
  if (isObj(rec.maps)) st.maps = rec.maps
  if (isObj(rec.rebar)) st.rebar = rec.rebar
  if (isObj(rec.sel)) st.sel = rec.sel
  return st
}

// Groups, validation and placement from the elements, in a fixed order.
export function rebuild(st) {
  st.rebarCache = new Map()
  st.qCache = new Map()
  st.lineCache = new Map()
  refine(st.elements, st.storeys)
  applyOverrides(st.elements, st.ov)
  st.derived = derivedElements(st.elements)
  st.byId = elementIndex(st.elements)
  for (const el of st.derived) st.byId.set(el.id, el)
  st.groups = buildGroups([...st.elements, ...st.derived], st.storeys)
  st.val = validate(st.elements, st.storeys)
  st.plan = rabPlan(st.groups, st.storeys)
  return st
}

export const groupByKey = (st, key) => st.groups.find(g => g.key === key) || null

// The JSON text of one record of the state.
export function recordText(st, key) {
  switch (key) {
    case 'model':
      return st.model ? JSON.stringify(st.model) : null
    case 'storeys':
      return st.model ? JSON.stringify(st.storeys) : null
    case 'elements':
      return st.model ? JSON.stringify(st.elements) : null
    case 'diff':
      return st.diff ? JSON.stringify(st.diff) : null
    default:
      return JSON.stringify(st[key] ?? {})
  }
}
