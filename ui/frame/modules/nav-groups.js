// The navigator's tree: the estimator's tab groups with the frame views put
// in where their descriptors say, and the icon and label of every entry. No
// DOM.

import { MODULES } from './modules.js'

const ESTIMATOR_ICONS = {
  set: 'settings',
  rek: 'sigma',
  rab: 'table',
  ahsp: 'flask',
  hsp: 'calculator',
  hsd: 'tag',
  vol: 'ruler',
  mat: 'package',
  val: 'shield',
  aman: 'history',
  tk: 'users',
  alat: 'truck',
  jad: 'chart',
  mon: 'activity',
  lh: 'camera',
  ter: 'wallet',
  bq: 'clipboard',
  rev: 'repeat',
  tkdn: 'flag',
  cov: 'book',
  lap: 'file-text',
  pan: 'help',
  vid: 'play',
}

export const TAB_ICONS = { ...ESTIMATOR_ICONS, ...Object.fromEntries(MODULES.map(d => [d.name, d.icon])) }

export const tabIcon = id => TAB_ICONS[id] || 'file-text'

export const VIEW_LABELS = Object.fromEntries(MODULES.map(d => [d.name, d.label]))

const ALL_VIEWS = MODULES.map(d => d.name)

// Puts id right after `after` in the group holding it, else appends a new
// last group.
function afterTab(out, after, id, fallback) {
  const g = out.find(([, ids]) => ids.includes(after))
  if (g) g[1].splice(g[1].indexOf(after) + 1, 0, id)
  else out.push([fallback, [id]])
}

function place(out, { name, nav }) {
  if (nav.group) out.splice(Math.min(nav.at, out.length), 0, [nav.group, [name]])
  else if (nav.lead) {
    const g = out.find(([group]) => group.startsWith(nav.lead))
    if (g) g[1].unshift(name)
    else out.push([nav.lead, [name]])
  } else afterTab(out, nav.after, name, nav.fallback)
}

// groups: the estimator's [name, [tab ids]] pairs; views: the frame views
// that exist. Answers a new list in the same form; the views go in in the
// modules' order, so the hsd group reads hsd, hrg, nil, kal.
export function navGroups(groups, views = ALL_VIEWS) {
  const out = (Array.isArray(groups) ? groups : []).map(([name, ids]) => [String(name), [...(ids || [])]])
  for (const d of MODULES) if (views.includes(d.name)) place(out, d)
  return out
}

// Label of a navigator entry: a frame view's own, else the estimator's tab
// label, else the id itself. tabs: the estimator's [id, label] pairs.
export function entryLabel(id, tabs) {
  if (VIEW_LABELS[id]) return VIEW_LABELS[id]
  const hit = (tabs || []).find(([tid]) => tid === id)
  return hit && hit[1] ? String(hit[1]) : String(id)
}
