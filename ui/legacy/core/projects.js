// The open project's content and its entry in the project list: a new blank project,
// switching the state to other project parts, the question before content is replaced.
// Built-in templates arrive with their own data; until then "blank" is the only kind.

import { S } from './state.js'
import { parts, clearContent, applyCloud, metaOf } from '../persist/parts.js'
import { verSave } from '../persist/versions.js'
import { plGet, plSet, readProj } from '../persist/files.js'
import { K } from '../persist/autosave.js'
import { env } from '../persist/env.js'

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

// The open project's list entry.
export function metaNow(now = Date.now()) {
  const set = S.set || {}
  return {
    id: S.pid,
    n: set.proyek || '(tanpa nama)',
    lok: set.lok || '',
    ta: set.ta || '',
    tot: metaOf(parts()).tot,
    ni: (S.rab || []).length,
    up: now,
  }
}

export function updMeta() {
  const meta = metaNow()
  const list = plGet()
  const i = list.findIndex(m => m.id === meta.id)
  if (i >= 0) list[i] = meta
  else list.unshift(meta)
  plSet(list)
}

export const REPLACE_Q =
  'Isi proyek di file ini akan diganti. Versi saat ini disimpan dulu di tab Cadangan & versi. Lanjutkan?'

// What the page made with `makeProjects`, for the views that press its buttons.
export const projects = {}

// p: { render(), go(tab), toast(text), save(), ask(message, opts) → promise, desk() → in the frame }.
export function makeProjects(p) {
  // Only a bill with rows in the desktop frame is asked about; the version is its safety net.
  async function dkReplace(kind) {
    if (!p.desk() || !(S.rab || []).length) return true
    if (!(await p.ask(REPLACE_Q, { ok: 'Ganti isi' }))) return false
    await verSave(kind, 'Otomatis sebelum isi proyek diganti').catch(() => null)
    return true
  }

  // Loads `given` (or the parts kept under `id`) as the open project under `id`.
  // Resolves false when there is nothing to load; the state is then unchanged.
  async function switchProj(id, given) {
    const pt = given || readProj(id)
    if (!pt) {
      p.toast('Data proyek tidak ditemukan.')
      return false
    }
    try {
      env.audit()
    } catch {
      /* the trail catches up later */
    }
    if (p.desk()) plSet([])
    else {
      updMeta()
      try {
        env.ls.setItem(K.proj + S.pid, JSON.stringify(parts()))
      } catch {
        p.toast('Penyimpanan browser penuh. Hapus proyek yang tidak dipakai.')
      }
    }
    S.pid = id
    clearContent()
    await applyCloud(pt)
    try {
      env.ls.removeItem(K.proj + id)
    } catch {
      /* a leftover copy is harmless */
    }
    p.save()
    updMeta()
    p.render()
    return true
  }

  return Object.assign(projects, {
    go: p.go,
    dkReplace,
    switchProj,
    templates: () => [],
    async newProj(kind) {
      if (kind !== 'blank') throw new Error('Template proyek belum tersedia di versi ini.')
      if (!(await dkReplace('reset'))) return false
      const next = blankParts(copy(parts()))
      p.go('set')
      if (!(await switchProj(newPid(), next))) return false
      p.toast('Proyek baru dibuat.')
      return true
    },
  })
}
