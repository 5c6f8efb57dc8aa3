// Geometry item id -> surface-style name.
import { clsUpper, code, line, listIds, ref, refs, text } from './values.js'

function styleName(api, mid, id, depth) {
  if (!id || depth > 5) return ''
  const s = line(api, mid, id)
  if (!s) return ''
  const kind = clsUpper(api, s.type)
  if (kind === 'IFCSURFACESTYLE') return text(s.Name)
  if (kind === 'IFCPRESENTATIONSTYLEASSIGNMENT') {
    for (const k of refs(s.Styles)) {
      const n = styleName(api, mid, k, depth + 1)
      if (n) return n
    }
  }
  return ''
}

export function styleMap(api, W, mid) {
  const out = new Map()
  for (const sid of listIds(api, W, mid, code(W, 'IFCSTYLEDITEM'))) {
    try {
      const s = line(api, mid, sid)
      const item = s && ref(s.Item)
      if (!item) continue
      for (const k of refs(s.Styles)) {
        const n = styleName(api, mid, k, 1)
        if (n) {
          out.set(item, n)
          break
        }
      }
    } catch {
      // an unreadable styled item is passed over
    }
  }
  return out
}
