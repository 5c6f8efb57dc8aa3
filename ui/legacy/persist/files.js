// Files that carry projects out of and into the page: the all-projects backup and the
// single-project file, with the refusal of other editions' files.

import { S } from '../core/state.js'
import { parts, partsOfFile } from './parts.js'
import { verSave, rand36 } from './versions.js'
import { K } from './autosave.js'
import { env } from './env.js'

const parse = text => {
  try {
    return JSON.parse(text)
  } catch {
    return null
  }
}
// Parts are live objects of the state; photo reads wait, so copy first.
const partsNow = () => JSON.parse(JSON.stringify(parts()))

// The project list and projects kept beside the open one.
export function plGet() {
  try {
    return JSON.parse(env.ls.getItem(K.plist)) || []
  } catch {
    return []
  }
}
export function plSet(list) {
  try {
    env.ls.setItem(K.plist, JSON.stringify(list))
  } catch {
    /* the list is rebuilt by the next save */
  }
}
export const readProj = id => parse(env.ls.getItem(K.proj + id))

// {photo id: data URL} of the field reports of some parts; null when there is none.
export async function photosOf(pt) {
  const ids = (pt.log?.L || []).flatMap(r => (r.f || []).map(f => f.id)).filter(Boolean)
  const lf = {}
  for (const id of new Set(ids)) {
    const url = await env.photos.get(id).catch(() => null)
    if (url) lf[id] = url
  }
  return Object.keys(lf).length ? lf : null
}

const withPhotos = async pt => {
  const lf = await photosOf(pt)
  return lf ? { ...pt, lf } : pt
}

// When the last backup was made and whether the reminder should show.
export function bkInfo(now = Date.now()) {
  const t = Number(env.ls.getItem(K.bk)) || null
  const days = t ? Math.floor((now - t) / 86400000) : null
  return { t, days, warn: !t || days > 7 }
}

// Only a backup that was really saved moves the reminder.
export async function backupAll() {
  // The open project's entry is written 800 ms after an edit; the backup takes it fresh.
  const now = env.metaNow()
  const list = plGet().map(m => (m.id === S.pid ? now : m))
  if (!list.some(m => m.id === S.pid)) list.unshift(now)
  const proyek = []
  for (const meta of list) {
    const data = meta.id === S.pid ? partsNow() : readProj(meta.id)
    if (data) proyek.push({ meta, data: await withPhotos(data) })
  }
  const file = { app: 'rab-jt-backup', ver: 1, dibuat: new Date().toISOString(), proyek }
  const name = 'Cadangan Taksora ' + new Date().toISOString().slice(0, 10) + '.json'
  const saved = await env.download(name, JSON.stringify(file))
  if (saved) {
    try {
      env.ls.setItem(K.bk, String(Date.now()))
    } catch {
      /* the reminder stays */
    }
  }
  return saved
}

// "Pulihkan dari file cadangan". A backup gives {backup} for the choice dialog.
export async function restoreFile(text) {
  const f = parse(text)
  if (f && f.app === 'rab-jt') {
    await verSave('impor', 'Otomatis sebelum membuka file proyek').catch(() => {})
    if ((await env.switchProj(env.newPid(), partsOfFile(f))) === false) return null
    env.toast('File proyek dibuka sebagai proyek baru.')
    return { opened: true }
  }
  if (!f || f.app !== 'rab-jt-backup') {
    env.toast('File ini bukan file cadangan Taksora Jalantara.')
    return null
  }
  if (!Array.isArray(f.proyek) || !f.proyek.length) {
    env.toast('File cadangan tidak berisi proyek.')
    return null
  }
  return { backup: f }
}

// The chosen projects of a backup join the project list as new projects; the open one stays.
export async function restoreChosen(backup, chosen) {
  const list = plGet()
  for (const i of chosen) {
    const { meta = {}, data = {} } = backup.proyek[i] || {}
    const id = env.newPid() + rand36(3)
    const { lf, ...pt } = data
    for (const [fid, url] of Object.entries(lf || {})) await env.photos.put(fid, url)
    try {
      env.ls.setItem(K.proj + id, JSON.stringify(pt))
    } catch {
      env.toast('Penyimpanan browser penuh, sebagian proyek tidak dipulihkan.')
      break
    }
    list.push({ ...meta, id, n: (meta.n || '(tanpa nama)') + ' (dipulihkan)', up: Date.now() })
  }
  plSet(list)
  env.toast(
    chosen.length +
      ' proyek dipulihkan dan masuk daftar proyek. Proyek yang sedang dibuka (' +
      (S.set.proyek || '(tanpa nama)') +
      ') tidak berubah.',
  )
  return { tab: 'set' }
}

const stamp = t => new Date(t).toISOString().slice(0, 16).replace(/[T:]/g, '-')

// "Simpan file proyek ini saja", or a version's "Unduh" when a record is given.
export async function saveProjectFile(rec) {
  const pt = await withPhotos(rec ? rec.data : partsNow())
  const file = { app: 'rab-jt', ver: 1, disimpan: new Date(rec ? rec.t : Date.now()).toISOString(), ...pt }
  const name = env.fname('Proyek RAB') + (rec ? ' versi ' + stamp(rec.t) : '') + '.json'
  return env.download(name, JSON.stringify(file))
}

const EDITION = {
  'rab-ahsp':
    'File ini file proyek Taksora Gedungara. Database AHSP-nya berbeda, jadi tidak bisa dibuka di Taksora Jalantara.',
  'rab-trt':
    'File ini file proyek Taksora Tirtara. Database AHSP-nya berbeda, jadi tidak bisa dibuka di Taksora Jalantara.',
}

// Importing a single-project file replaces the open project's content after confirmation.
// Resolves true when imported; a refusal is shown and resolves false.
export async function importProject(text, fileName = '') {
  const f = parse(text)
  const app = f && f.app
  if (app !== 'rab-jt') {
    env.toast(Object.hasOwn(EDITION, app) ? EDITION[app] : 'File ini bukan file proyek Taksora Jalantara.')
    return false
  }
  if (!(await env.dkReplace('impor'))) return false
  if ((await env.switchProj(env.newPid(), partsOfFile(f))) === false) return false
  env.toast('Proyek “' + (f.main?.set?.proyek || fileName) + '” diimpor dan dibuka.')
  return true
}
