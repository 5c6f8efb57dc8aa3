// `ProjectParts`: one project in the form it travels in between the state, versions,
// undo, backups and files. Built-in analyses, `dbv` and `pid` never travel.

import { S, DB, DBK, dbItem, buildHM, normRab, migKost } from '../core/state.js'
import { normBag } from '../core/sections.js'
import { rebuildAhsp, movedNotice } from '../core/db-merge.js'
import { num, roundStep } from '../../shared/format.js'
import { env } from './env.js'

export const PART_KEYS = ['main', 'hsd', 'ahsp', 'rab', 'rev', 'log', 'aud', 'foto', 'logo', 'lf']

// Live objects of the state: serialise or copy at once.
export function parts(st = S) {
  const p = {},
    c = [],
    au = []
  for (const r of st.hsd || []) {
    const db = DBK.has(r.k) && dbItem(r.k)
    if (db && r.n === db[1] && r.s === db[2]) {
      if (num(r.h) !== 0) p[r.k] = r.h
    } else c.push(r)
    if (r.a) au.push(r.k)
  }
  const aud = st.aud && Array.isArray(st.aud.L) ? { L: st.aud.L, s: st.aud.s ?? null } : { L: [] }
  return {
    main: { set: st.set, recent: st.recent || [], acu: st.acu || {} },
    hsd: { p, c, au },
    ahsp: {
      a: (st.ahsp || [])
        .filter(a => a.u)
        .map(a => ({ k: a.k, n: a.n, s: a.s, d: a.d || '', u: 1, c: a.c, ...(a.nt ? { nt: a.nt } : {}) })),
    },
    rab: { r: st.rab || [], b: st.bag || [], mon: st.mon || {}, buy: st.buy || {}, sewa: st.sewa || {} },
    rev: { L: st.revs || [] },
    log: { L: st.log || [] },
    aud,
    foto: { u: (st.img && st.img.foto) || '' },
    logo: { u: (st.img && st.img.logo) || '' },
  }
}

// What a caller empties before loading parts that replace the open project's content.
export function clearContent() {
  S.rab = []
  S.bag = []
  S.mon = {}
  S.img = { foto: '', logo: '' }
  S.revs = []
  S.log = []
  S.aud = { L: [], s: null }
}

// Loads parts into the state; areas the parts lack keep their value.
// Resolves when the photos of `lf` are written.
export function applyCloud(pt) {
  if (pt.main) {
    S.set = { oh: 10, ppn: 11, proyek: '', ...(pt.main.set || {}) }
    S.recent = pt.main.recent || []
    S.acu = pt.main.acu || {}
  }
  if (pt.foto || pt.logo) S.img = S.img || { foto: '', logo: '' }
  if (pt.foto) S.img.foto = pt.foto.u || ''
  if (pt.logo) S.img.logo = pt.logo.u || ''
  if (pt.hsd) {
    const whole = new Map()
    for (const r of pt.hsd.c || []) if (!whole.has(r.k)) whole.set(r.k, r)
    const price = pt.hsd.p || {},
      au = new Set(pt.hsd.au || [])
    S.hsd = [
      ...DB.h.map(([k, n, s]) => (whole.has(k) ? { ...whole.get(k) } : { k, n, s, h: price[k] || 0 })),
      ...(pt.hsd.c || []).filter(r => !DBK.has(r.k)).map(r => ({ ...r })),
    ]
    for (const r of S.hsd) {
      if (au.has(r.k)) r.a = 1
      else delete r.a
    }
  }
  if (pt.ahsp) S.ahsp = [...(S.ahsp || []).filter(a => !a.u), ...(pt.ahsp.a || [])]
  // The built-in analyses follow the loaded settings' lock, not the previous project's.
  if (pt.main || pt.ahsp) {
    const moved = rebuildAhsp()
    if (moved.length) env.toast(movedNotice(moved))
  }
  if (pt.rab) {
    S.rab = pt.rab.r || []
    S.bag = pt.rab.b || []
    S.mon = pt.rab.mon || {}
    S.buy = pt.rab.buy || {}
    S.sewa = pt.rab.sewa || {}
  }
  if (pt.rev) S.revs = pt.rev.L || []
  if (pt.log) S.log = pt.log.L || []
  if (pt.aud && Array.isArray(pt.aud.L)) S.aud = { L: pt.aud.L, s: pt.aud.s ?? null }
  // A project file is outside input: only image data under a plain id reaches the photo store.
  const writes = Object.entries(pt.lf || {})
    .filter(
      ([id, url]) =>
        /^[A-Za-z0-9_-]{1,64}$/.test(id) && typeof url === 'string' && url.startsWith('data:image/'),
    )
    .map(([id, url]) => env.photos.put(id, url))
  migKost()
  normRab()
  normBag()
  buildHM()
  return Promise.all(writes).then(() => {})
}

// The parts held at the top level of a single-project file.
export function partsOfFile(f) {
  const p = {}
  for (const k of PART_KEYS) if (f[k] !== undefined) p[k] = f[k]
  return p
}

// FNV-1a, 32 bits, over UTF-16 code units, in base 36.
export function hashStr(text) {
  let h = 2166136261
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i)
    h = Math.imul(h, 16777619) >>> 0
  }
  return h.toString(36)
}

// Total including VAT of stored parts, without opening the project; figured as `calc` does.
export function metaOf(pt) {
  try {
    const price = new Map(DB.h.map(h => [h[0], 0]))
    for (const [k, h] of Object.entries(pt.hsd?.p || {})) price.set(k, num(h))
    for (const r of pt.hsd?.c || []) price.set(r.k, num(r.h))
    const an = new Map()
    for (const a of S.ahsp || []) if (!a.u && !an.has(a.k)) an.set(a.k, a)
    for (const a of pt.ahsp?.a || []) an.set(a.k, a)
    const set = pt.main?.set || {}
    const pick = (k, d) => (set[k] == null ? d : num(set[k]))
    const oh = pick('oh', 10),
      ppn = pick('ppn', 11),
      rhs = pick('rhs', 0)
    let sub = 0
    for (const r of pt.rab?.r || []) {
      const a = an.get(r.a)
      if (!a) continue
      let base = 0
      for (const c of a.c || []) base += num(c.q) * (price.get(c.k) || 0)
      let hs = (base * (100 + oh)) / 100
      if (rhs > 0) hs = roundStep(hs, rhs)
      sub += hs * num(r.v)
    }
    return { tot: sub + (sub * ppn) / 100 }
  } catch {
    return { tot: 0 }
  }
}
