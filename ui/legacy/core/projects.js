// Replacing the open project's content with a blank project. The built-in
// templates arrive with their own data; until then "blank" is the only kind.

import { S } from './state.js'
import { parts, clearContent, applyCloud } from '../persist/parts.js'
import { verSave } from '../persist/versions.js'

// Settings a new project inherits from the open one.
const KEEP = ['pembuat', 'pj', 'jab', 'oh', 'ppn', 'loc', 'ikk', 'cvt', 'cvl', 'jd', 'ori', 'pnm', 'pdir']

const copy = o => JSON.parse(JSON.stringify(o))

export const newPid = (now = Date.now()) => 'p' + now.toString(36)

// The parts of a new project derived from `pt`: prices, manual analyses, the
// recent list and the logo stay; the bill and everything made of it go.
export function blankParts(pt) {
  const from = (pt.main && pt.main.set) || {}
  const set = { proyek: 'Proyek baru' }
  for (const k of KEEP) if (from[k] !== undefined) set[k] = copy(from[k])
  return {
    ...pt,
    main: { ...pt.main, set },
    rab: { r: [], b: [], mon: {}, buy: (pt.rab && pt.rab.buy) || {}, sewa: (pt.rab && pt.rab.sewa) || {} },
    rev: { L: [] },
    log: { L: [] },
    aud: { L: [] },
    foto: { u: '' },
  }
}

// p: { render(), go(tab), toast(text), save() }.
export function makeProjects(p) {
  return {
    templates: () => [],
    async newProj(kind) {
      if (kind !== 'blank') throw new Error('Template proyek belum tersedia di versi ini.')
      const before = parts()
      // A project with content keeps it as a version before it is replaced.
      if ((S.rab || []).length) await verSave('reset', 'Sebelum proyek baru', before)
      const next = blankParts(copy(before))
      clearContent()
      await applyCloud(next)
      S.pid = newPid()
      p.save()
      p.go('set')
      p.toast('Proyek baru dibuat.')
    },
  }
}
