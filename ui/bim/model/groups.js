// BOQ groups: elements of one part, one category and one type.
import { NO_PART, katRank, sectionOf } from './divisions.js'

// Family:Type becomes Type (one leading prefix without a colon).
export function cleanType(s) {
  return String(s ?? '')
    .replace(/^[^:]{1,80}:(?=.)/, '')
    .trim()
}

export const DERIVED_PART = 'Seluruh model'

export function groupKey(el, part) {
  return [part || NO_PART, el.kat, cleanType(el.type)].join(' | ')
}

const coll = new Intl.Collator('id', { numeric: true })
const divNum = k => Number(String(k).replace(/^div/, ''))

export function buildGroups(elements, storeys) {
  const byId = new Map((storeys || []).map(s => [s.id, s]))
  const groups = new Map()
  for (const el of elements) {
    if (el.skip) continue
    const st = el.sx ? null : byId.get(el.storey)
    const part = el.sx ? DERIVED_PART : st ? st.name : NO_PART
    const key = groupKey(el, part)
    let g = groups.get(key)
    if (!g) {
      g = {
        key,
        storey: part,
        elev: el.sx ? -1e12 : st ? st.elev : -1e9,
        kat: el.kat,
        type: cleanType(el.type),
        mat: '',
        mats: [],
        ids: [],
        derived: !!el.sx,
      }
      if (el.fc) g.fc = el.fc
      if (el.ahsp) g.ahsp = el.ahsp
      groups.set(key, g)
    }
    g.ids.push(el.id)
    if (el.mat && !g.mats.includes(el.mat)) g.mats.push(el.mat)
  }
  const out = [...groups.values()]
  for (const g of out) g.mat = g.mats.join(' / ').slice(0, 120)
  // each category's division and rank once, not at every comparison
  const div = new Map()
  const rank = new Map()
  for (const { kat } of out) {
    if (div.has(kat)) continue
    div.set(kat, divNum(sectionOf(kat)))
    rank.set(kat, katRank(kat))
  }
  return out.sort(
    (a, b) =>
      b.derived - a.derived ||
      div.get(a.kat) - div.get(b.kat) ||
      rank.get(a.kat) - rank.get(b.kat) ||
      a.elev - b.elev ||
      coll.compare(a.storey, b.storey) ||
      coll.compare(a.type, b.type),
  )
}
