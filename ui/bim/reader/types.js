// Type objects: which type each object is defined by.
import { code, line, listIds, ref, refs, text } from './values.js'

export function readTypes(api, W, mid) {
  const out = new Map()
  for (const rid of listIds(api, W, mid, code(W, 'IFCRELDEFINESBYTYPE'))) {
    const r = line(api, mid, rid)
    if (!r) continue
    const tid = ref(r.RelatingType)
    const t = line(api, mid, tid)
    const name = t ? text(t.Name) : ''
    for (const o of refs(r.RelatedObjects)) out.set(o, { id: tid, name })
  }
  return out
}

// Authoring tools append an element number to the type name ("Wall:Type:128676").
export function cutTypeName(s) {
  return String(s ?? '')
    .replace(/:\d{3,}\s*$/, '')
    .trim()
}
