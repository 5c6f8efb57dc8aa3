// Where a chapter's link leads: the configuration merged with the cached remote list, then
// the chapter's own video, a start second of the full-length video, or a search.

import { SITE, VTCFG } from './config.js'
import { chapterOf } from './chapters.js'
import { vtCached } from './device.js'

const ID = /^[A-Za-z0-9_-]{11}$/
const IN_URL = /(?:[?&]v=|youtu\.be\/|\/(?:shorts|embed|live)\/)([A-Za-z0-9_-]{11})(?![A-Za-z0-9_-])/
const WEB = /^https?:\/\//i
const BARU_MAX = 24

const text = v => (typeof v === 'string' ? v.trim() : '')

// The 11-character video id of a bare id or an address, or ''.
export function videoId(value) {
  const v = text(value)
  if (ID.test(v)) return v
  const m = IN_URL.exec(v)
  return m ? m[1] : ''
}

// A remote list as this page keeps it, or null when it is not an object.
export function feedClean(raw) {
  if (!raw || typeof raw !== 'object' || Array.isArray(raw)) return null
  const out = { kanal: text(raw.kanal), playlist: text(raw.playlist), video: {}, lengkap: null, baru: [] }
  if (raw.video && typeof raw.video === 'object')
    for (const [k, v] of Object.entries(raw.video)) if (text(v)) out.video[k] = text(v)
  const l = raw.lengkap
  if (l && typeof l === 'object' && text(l.yt)) {
    const bab = {}
    if (l.bab && typeof l.bab === 'object')
      for (const [k, s] of Object.entries(l.bab)) if (Number.isFinite(+s)) bab[k] = +s
    out.lengkap = { yt: text(l.yt), bab }
  }
  if (Array.isArray(raw.baru))
    for (const b of raw.baru) {
      if (out.baru.length >= BARU_MAX) break
      if (b && typeof b === 'object' && text(b.yt))
        out.baru.push({ yt: text(b.yt), j: text(b.j), d: text(b.d) })
    }
  return out
}

// Build configuration with the remote list over it.
export function vtMerge(cfg, remote) {
  const r = remote || {}
  const video = { ...cfg.video }
  for (const [k, v] of Object.entries(r.video || {})) if (text(v)) video[k] = v
  const baru = (r.baru || []).slice()
  const listed = new Set(baru.map(b => videoId(b.yt) || b.yt))
  for (const b of cfg.baru || []) if (!listed.has(videoId(b.yt) || b.yt)) baru.push(b)
  return {
    kanal: text(r.kanal) || cfg.kanal,
    playlist: text(r.playlist) || cfg.playlist,
    lengkap: r.lengkap && text(r.lengkap.yt) ? r.lengkap : cfg.lengkap,
    video,
    baru,
  }
}

// The phrase a search for the chapter uses.
export function vtPhrase(id) {
  const c = chapterOf(id)
  const title = c ? c[1] : ''
  return 'Taksora Jalantara Rarevuz ' + (c && c[0] !== '00' ? 'Bab ' + Number(c[0]) + ' ' : '') + title
}

export const watchUrl = (id, short) => SITE + (short ? '/shorts/' : '/watch?v=') + id

// {u address, y video id or '', ok 1 for a real video, 0 for a search}.
export function vtLink(id, m) {
  const own = text(m.video[id])
  const y = videoId(own)
  if (y) return { u: watchUrl(y, /\/shorts\//.test(own)), y, ok: 1 }
  if (WEB.test(own)) return { u: own, y: '', ok: 1 }
  const full = m.lengkap && videoId(m.lengkap.yt)
  const at = m.lengkap && m.lengkap.bab ? m.lengkap.bab[id] : undefined
  if (full && at != null && Number.isFinite(+at))
    return { u: watchUrl(full) + '&t=' + Math.max(0, Math.round(+at)) + 's', y: full, ok: 1 }
  const q = encodeURIComponent(vtPhrase(id))
  if (text(m.kanal)) return { u: text(m.kanal).replace(/\/+$/, '') + '/search?query=' + q, y: '', ok: 0 }
  return { u: SITE + '/results?search_query=' + q, y: '', ok: 0 }
}

// The lists in force on this device: the build configuration under the cached remote list.
export const vtNow = ls => vtMerge(VTCFG, feedClean(vtCached(ls)))
