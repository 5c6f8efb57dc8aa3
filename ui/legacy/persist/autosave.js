// The change hook and the autosave of the working state into local storage.

import { S, seed, replaceState, hooks, touched } from '../core/state.js'
import { lockSnap } from '../core/db-merge.js'
import { parts } from './parts.js'
import { verQ, verSave } from './versions.js'
import { env } from './env.js'
import { stateProblem } from './shape.js'

export const K = { state: 'rab-jt-v1', plist: 'rab-jt-plist', proj: 'rab-jt-p-', bk: 'rab-jt-bk' }

// Save status: st "ok" | "busy" | "err", t time of the last good save, err the failure text.
export const SV = { st: 'ok', t: 0, err: '' }

export function svSet(st, err = '') {
  SV.st = st
  SV.err = err
  if (st === 'ok') SV.t = Date.now()
  env.onStatus(SV)
}

const hhmm = t => new Date(t).toLocaleTimeString('id-ID', { hour: '2-digit', minute: '2-digit' })

// Texts of the status display: `text` for "svs", `short` for "svs2".
export function svView() {
  const cls = 'svs ' + SV.st
  const title =
    SV.st === 'err'
      ? 'Data terakhir belum tersimpan. Simpan file proyek sekarang (Ctrl+S).'
      : 'Perubahan tersimpan otomatis ke file proyek.'
  if (SV.st === 'busy') return { cls, title, text: '● Menyimpan…', short: '● Menyimpan…' }
  if (SV.st === 'err')
    return { cls, title, text: '⚠ Gagal menyimpan' + (SV.err ? ': ' + SV.err : ''), short: '⚠ Gagal simpan' }
  return { cls, title, text: '✓ Tersimpan' + (SV.t ? ' ' + hhmm(SV.t) : ''), short: '✓ Tersimpan' }
}

export let CORR = false

// An unreadable stored state is never written over until start-up has secured its text;
// until then the page runs on the seed and keeps its writes to itself.
let held = null
export const heldText = () => held
export function releaseHeld() {
  held = null
}

// The working state from local storage, or the seed when there is none readable. Text that
// parses but holds a part of the wrong shape is as unreadable as text that does not parse.
export function loadState() {
  let st = null
  let text = null
  held = null
  CORR = false
  try {
    text = env.ls.getItem(K.state)
    if (text != null) st = JSON.parse(text)
    if (st != null && stateProblem(st)) throw new Error('bentuk data kerja')
  } catch {
    CORR = true
    st = null
    if (text != null) held = text
  }
  replaceState(st || seed())
  return { corrupt: CORR }
}

let saveT = null,
  auditT = null,
  metaT = null,
  failedOnce = false

export function saveNow() {
  clearTimeout(saveT)
  saveT = null
  if (held != null) return false
  try {
    const text = JSON.stringify({ ...S, ahsp: (S.ahsp || []).filter(a => a.u) })
    env.ls.setItem(K.state, text)
    const back = env.ls.getItem(K.state)
    if (back == null || back.length !== text.length) throw new Error('verifikasi gagal')
    svSet('ok')
    return true
  } catch (e) {
    const quota = e && (e.name === 'QuotaExceededError' || /quota/i.test(e.message || ''))
    svSet('err', quota ? 'penyimpanan browser penuh' : 'browser menolak penyimpanan')
    if (!failedOnce) {
      failedOnce = true
      env.toast(
        quota
          ? 'Penyimpanan browser penuh. Simpan file cadangan sekarang, lalu hapus proyek atau foto yang tidak dipakai.'
          : 'Data gagal disimpan di browser. Simpan file cadangan sekarang.',
      )
    }
    return false
  }
}

export function saveSoon() {
  svSet('busy')
  clearTimeout(saveT)
  saveT = setTimeout(saveNow, 500)
}

// The one audit timer: an audit point 2 s after the last change (the trail's `audQ`).
export function audQ() {
  clearTimeout(auditT)
  auditT = setTimeout(() => {
    auditT = null
    env.audit()
  }, 2000)
}

export function audCancel() {
  clearTimeout(auditT)
  auditT = null
}

export const audT = () => auditT

// The one change hook after any change of the state. Only the page's actions call it, once
// each after their change: a view's or dialog's handler, a member of the programming interface,
// the start-up. What they call below them changes the state and answers whether it did.
export function save() {
  touched()
  lockSnap()
  saveSoon()
  audQ()
  if (held == null) verQ()
  clearTimeout(metaT)
  metaT = setTimeout(() => {
    try {
      env.updMeta()
    } catch {
      /* the list entry is rebuilt later */
    }
  }, 800)
}

hooks.save = save

export const pending = () => saveT !== null

// "Simpan versi sekarang".
export async function verManual(label) {
  saveNow()
  const rec = await verSave('manual', label)
  env.toast('Versi disimpan.')
  return rec
}

// Passed to the database merge: the state a migration replaces is kept as a version first.
export function beforeReplace(snapshot) {
  return verSave(
    'migrasi',
    'Otomatis sebelum pembaruan database AHSP',
    parts(snapshot),
    snapshot.pid || 'p0',
    snapshot.set && snapshot.set.proyek,
  ).catch(() => null)
}

// Page hide and unload write a pending save; another page writing the state is reported.
export function installFlush(win, doc, onForeign) {
  const flush = () => {
    if (pending()) saveNow()
  }
  win.addEventListener('pagehide', flush)
  doc.addEventListener('visibilitychange', () => {
    if (doc.visibilityState === 'hidden') flush()
  })
  win.addEventListener('beforeunload', ev => {
    flush()
    if (SV.st === 'err') {
      ev.preventDefault()
      ev.returnValue = ''
    }
  })
  win.addEventListener('storage', ev => {
    if (ev.key === K.state && onForeign) onForeign()
  })
  return flush
}
