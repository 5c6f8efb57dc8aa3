// Edits of the BIM state from the BOQ table and the mapping editor. Each
// takes the state, changes it and answers the record keys to store (empty
// when nothing changed); the caller stores, redraws and tells the frame.
import { DEFAULT_KIND, KIND_DIM, dimOfUnit } from './kinds.js'
import { elementsOf, linesOf, newLineId, readFactor, readRebarInput, switchRebarLines } from './mapping.js'
import { rebuild } from './model-state.js'
import { ovKey } from './overrides.js'
import { rebarDefault, rebarType } from './rebar.js'

const setLines = (st, g, lines) => {
  st.maps = { ...st.maps, [g.key]: lines }
  return ['maps']
}

export function setTick(st, keys, on) {
  const sel = { ...st.sel }
  for (const k of keys) sel[k] = !!on
  st.sel = sel
  return ['sel']
}

export function setKind(st, g, index, kind) {
  const lines = linesOf(st, g)
  if (!lines[index] || lines[index].q === kind) return []
  return setLines(
    st,
    g,
    lines.map((l, i) => (i === index ? { ...l, q: kind } : l)),
  )
}

// Answers null for a refused factor (the field is marked), else the keys.
export function setFactor(st, g, index, text) {
  const f = readFactor(text)
  if (f === null) return null
  const lines = linesOf(st, g)
  if (!lines[index]) return []
  if (lines[index].f === f) return []
  return setLines(
    st,
    g,
    lines.map((l, i) => (i === index ? { ...l, f } : l)),
  )
}

export function deleteLine(st, g, index) {
  const lines = linesOf(st, g)
  if (!lines[index]) return []
  return setLines(
    st,
    g,
    lines.filter((_, i) => i !== index),
  )
}

export function resetRecipe(st, g) {
  if (!Object.hasOwn(st.maps, g.key)) return []
  const maps = { ...st.maps }
  delete maps[g.key]
  st.maps = maps
  return ['maps']
}

// A chosen pay item for an existing line (index) or a new one (index null).
export function choosePayItem(st, g, index, info, now = Date.now()) {
  const dim = dimOfUnit(info.s)
  const lines = linesOf(st, g)
  if (index == null) {
    return setLines(st, g, [
      ...lines,
      { id: newLineId(now), a: info.k, q: DEFAULT_KIND[dim], f: 1, note: '' },
    ])
  }
  const l = lines[index]
  if (!l) return []
  const q = KIND_DIM[l.q] === dim ? l.q : DEFAULT_KIND[dim]
  return setLines(
    st,
    g,
    lines.map((x, i) => (i === index ? { ...x, a: info.k, q } : x)),
  )
}

// The dimension a pay item's unit must have for the line's kind.
export const lineDim = line => (line ? KIND_DIM[line.q] || null : null)

// Overrides the category of every element of the group (null: back to the
// automatic one), rebuilds and makes the group now holding them active.
export function setCategory(st, g, kat) {
  const els = elementsOf(st, g).filter(e => !e.sx)
  if (!els.length) return []
  const ov = { ...st.ov }
  for (const el of els) {
    if (kat == null) delete ov[ovKey(el)]
    else ov[ovKey(el)] = kat
  }
  st.ov = ov
  const ids = new Set(els.map(e => e.id))
  rebuild(st)
  const now = st.groups.find(x => x.ids.some(id => ids.has(id)))
  st.active = now ? now.key : null
  if (now) st.open.add(now.key)
  return ['ov']
}

export const hasOverride = (st, g) => elementsOf(st, g).some(e => !e.sx && Object.hasOwn(st.ov, ovKey(e)))

// "ratio" or "detail" for a group's rebar.
export function setRebarMode(st, g, mode) {
  if (!rebarType(g.kat)) return []
  const has = Object.hasOwn(st.rebar, g.key)
  if ((mode === 'detail') === has) return []
  const rebar = { ...st.rebar }
  if (mode === 'detail') rebar[g.key] = rebarDefault(g.kat, elementsOf(st, g))
  else delete rebar[g.key]
  st.rebar = rebar
  st.maps = { ...st.maps, [g.key]: switchRebarLines(st, g) }
  return ['rebar', 'maps']
}

// One rebar input; null when refused (marked, ignored).
export function setRebarInput(st, g, field, text) {
  if (!Object.hasOwn(st.rebar, g.key)) return []
  const v = readRebarInput(text, field === 'ds')
  if (v === null) return null
  if (st.rebar[g.key][field] === v) return []
  st.rebar = { ...st.rebar, [g.key]: { ...st.rebar[g.key], [field]: v } }
  st.maps = { ...st.maps, [g.key]: switchRebarLines(st, g) }
  return ['rebar', 'maps']
}
