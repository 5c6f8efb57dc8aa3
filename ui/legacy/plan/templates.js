// The built-in project templates and the parts of a new project made from one.

import { TPL } from '../tpl-data.js'
import { JD } from './settings.js'
import { newRowId } from '../core/state.js'

export { TPL }

// [[key, title]] in table order, as the frame's kind cards ask for them.
export const templates = () => Object.entries(TPL).map(([k, t]) => [k, t.n])

export const isTemplate = key => Object.prototype.hasOwnProperty.call(TPL, key)

// `pt`: blank parts (see blankParts); `known(code)`: whether an analysis of that code
// exists. The sections take ids from their position and the time, the items become rows.
export function tplParts(pt, key, { now = Date.now(), known = () => true } = {}) {
  const t = TPL[key]
  const stamp = now.toString(36)
  const b = [],
    r = []
  const used = new Set()
  t.bag.forEach(([name, items], i) => {
    const id = 'b' + i + stamp
    b.push({ id, n: name })
    for (const [a, v, u] of items) if (known(a)) r.push({ id: newRowId(used), a, v, b: id, u })
  })
  const set = { ...pt.main.set, proyek: t.n, oh: 10 }
  set.jd = { ...JD(), v2: 1, mode: t.kt > 0 ? 'kontrak' : 'ideal', kt: t.kt, mx: 0, ls: t.ls }
  delete set.mob
  return { ...pt, main: { ...pt.main, set }, rab: { ...pt.rab, r, b } }
}
