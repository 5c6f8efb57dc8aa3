// Field reports taken from another single-project file. The file is outside input: every
// field is coerced to its type, photos must be image data URLs, and reports already present
// (same id) are never overwritten.

import { CUACA } from './log.js'
import { fromIso } from './dates.js'

const str = (v, max = 20000) =>
  (typeof v === 'string' ? v : typeof v === 'number' && Number.isFinite(v) ? String(v) : '').slice(0, max)
const count = v => {
  const n = Math.round(Number(v))
  return Number.isFinite(n) && n > 0 ? n : 0
}
const amount = v => {
  if (v === '' || v == null) return ''
  const n = Number(v)
  return Number.isFinite(n) ? n : ''
}
const ID = /^[0-9a-z]{1,40}$/i
export const isPhoto = u => typeof u === 'string' && u.startsWith('data:image/')

// One report as this edition stores it; null when it has no usable id or date.
export function cleanReport(r) {
  if (!r || typeof r !== 'object') return null
  const id = str(r.id, 40)
  if (!ID.test(id) || !fromIso(r.d)) return null
  const tk = {}
  if (r.tk && typeof r.tk === 'object')
    for (const [k, v] of Object.entries(r.tk)) {
      const n = count(v)
      const name = str(k, 80).trim()
      if (n && name && name !== '__proto__') tk[name] = n
    }
  return {
    id,
    d: r.d,
    cu: CUACA.includes(r.cu) ? r.cu : CUACA[0],
    jh: str(r.jh, 20),
    tk,
    kj: str(r.kj),
    mt: str(r.mt),
    al: str(r.al),
    kd: str(r.kd),
    f: (Array.isArray(r.f) ? r.f : [])
      .filter(f => f && ID.test(str(f.id, 40)))
      .map(f => ({ id: str(f.id, 40), c: str(f.c, 500) })),
    m: (Array.isArray(r.m) ? r.m : [])
      .filter(m => m && str(m.k, 60))
      .map(m => ({ k: str(m.k, 60), i: amount(m.i), u: amount(m.u) })),
  }
}

// text → {error} | {added [reports], photos [[id, url]], name}
export function mergeLog(text, log, fileName) {
  let f
  try {
    f = JSON.parse(text)
  } catch {
    f = null
  }
  if (!f || typeof f !== 'object' || f.app !== 'rab-jt')
    return { error: 'File ini bukan file proyek Taksora Jalantara.' }
  const have = new Set((log || []).map(r => r.id))
  const added = []
  for (const raw of Array.isArray(f.log?.L) ? f.log.L : []) {
    const r = cleanReport(raw)
    if (!r || have.has(r.id)) continue
    have.add(r.id)
    added.push(r)
  }
  const lf = f.lf && typeof f.lf === 'object' ? f.lf : {}
  const photos = []
  for (const r of added)
    for (const p of r.f) if (Object.hasOwn(lf, p.id) && isPhoto(lf[p.id])) photos.push([p.id, lf[p.id]])
  const name = str(f.main?.set?.proyek, 200).trim() || str(fileName, 200)
  return { added, photos, name }
}

export const mergeNote = (n, name) =>
  n ? n + ' laporan harian dari “' + name + '” digabungkan.' : 'Tidak ada laporan baru di file itu.'
