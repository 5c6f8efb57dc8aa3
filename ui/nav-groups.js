// The navigator's tree: the estimator's tab groups with the frame views put
// in where they belong, and the icon and label of every entry. No DOM.

export const TAB_ICONS = {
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
  hrg: 'tag',
  cov: 'book',
  lap: 'file-text',
  pan: 'help',
  vid: 'play',
  bim: 'cube',
  docs: 'files',
  kon: 'briefcase',
  kal: 'calculator',
  nil: 'activity',
  ukur: 'ruler',
}

export const tabIcon = id => TAB_ICONS[id] || 'file-text'

export const VIEW_LABELS = {
  bim: 'Model 3D & BOQ',
  docs: 'Pusat Dokumen',
  kon: 'Keuangan proyek',
  kal: 'Kalkulator lapangan',
  nil: 'Estimasi & penilaian',
  hrg: 'Harga & sumber',
  ukur: 'Penampang & STA',
}

const ALL_VIEWS = Object.keys(VIEW_LABELS)

// Puts id right after `after` in the group holding it, else appends a new
// last group.
function afterTab(out, after, id, fallback) {
  const g = out.find(([, ids]) => ids.includes(after))
  if (g) g[1].splice(g[1].indexOf(after) + 1, 0, id)
  else out.push([fallback, [id]])
}

// groups: the estimator's [name, [tab ids]] pairs; views: the frame views
// that exist. Answers a new list in the same form.
export function navGroups(groups, views = ALL_VIEWS) {
  const has = v => views.includes(v)
  const out = (Array.isArray(groups) ? groups : []).map(([name, ids]) => [String(name), [...(ids || [])]])
  if (has('bim')) out.splice(Math.min(1, out.length), 0, ['BIM', ['bim']])
  if (has('docs')) {
    const g = out.find(([name]) => name.startsWith('Dokumen'))
    if (g) g[1].unshift('docs')
    else out.push(['Dokumen', ['docs']])
  }
  if (has('kon')) afterTab(out, 'ter', 'kon', 'Keuangan')
  if (has('kal')) afterTab(out, 'hsd', 'kal', 'Kalkulator lapangan')
  if (has('nil')) afterTab(out, 'hsd', 'nil', 'Estimasi & penilaian')
  if (has('hrg')) afterTab(out, 'hsd', 'hrg', 'Harga & sumber')
  if (has('ukur')) afterTab(out, 'vol', 'ukur', 'Penampang & STA')
  return out
}

// Label of a navigator entry: a frame view's own, else the estimator's tab
// label, else the id itself. tabs: the estimator's [id, label] pairs.
export function entryLabel(id, tabs) {
  if (VIEW_LABELS[id]) return VIEW_LABELS[id]
  const hit = (tabs || []).find(([tid]) => tid === id)
  return hit && hit[1] ? String(hit[1]) : String(id)
}
