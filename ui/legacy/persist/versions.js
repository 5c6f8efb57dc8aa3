// Version history: records of `ProjectParts` in IndexedDB "taksora-jt-ver", store "v".

import { S } from '../core/state.js'
import { fmtDT } from '../../shared/format.js'
import { parts, hashStr, metaOf } from './parts.js'
import { env } from './env.js'

// Label in the history and how many records of the kind are kept per project.
export const KINDS = {
  auto: { label: 'Otomatis', keep: 25 },
  manual: { label: 'Disimpan manual', keep: 30 },
  pre: { label: 'Sebelum pemulihan', keep: 10 },
  reset: { label: 'Sebelum dikosongkan', keep: 5 },
  impor: { label: 'Sebelum impor', keep: 10 },
  bim: { label: 'bim', keep: 20 },
  hapus: { label: 'Proyek dihapus', keep: 50 }, // over all projects
  migrasi: { label: 'Sebelum pembaruan database', keep: 10 },
  rusak: { label: 'Data kerja rusak', keep: 5 }, // unreadable text kept at start-up: {raw}
}
export const kindLabel = kind => KINDS[kind]?.label ?? kind
const keepOf = kind => KINDS[kind]?.keep ?? 20
const TRASH_MS = 30 * 86400000
const AUTO_GAP_MS = 600000

export const rand36 = n =>
  Array.from({ length: n }, () => Math.floor(Math.random() * 36).toString(36)).join('')
const copy = o => JSON.parse(JSON.stringify(o))

let dbP = null,
  dbOf = null
function openDB() {
  if (dbOf !== env.idb) {
    dbP = null
    dbOf = env.idb
  }
  if (!dbP) {
    dbP = new Promise((resolve, reject) => {
      const rq = env.idb.open('taksora-jt-ver', 1)
      rq.onupgradeneeded = () => rq.result.createObjectStore('v', { keyPath: 'id' }).createIndex('pid', 'pid')
      rq.onsuccess = () => resolve(rq.result)
      rq.onerror = () => reject(rq.error)
    })
    dbP.catch(() => {
      dbP = null
    })
  }
  return dbP
}

// One request on store "v": get, getAll, put or delete; resolves when its transaction is done.
export async function vDo(method, arg) {
  const db = await openDB()
  return new Promise((resolve, reject) => {
    const tx = db.transaction('v', method === 'get' || method === 'getAll' ? 'readonly' : 'readwrite')
    const rq = tx.objectStore('v')[method](arg)
    tx.oncomplete = () => resolve(rq.result)
    tx.onerror = () => reject(tx.error || rq.error)
    tx.onabort = () => reject(tx.error || new Error('transaksi dibatalkan'))
  })
}

// The last version made in this page per project: what the automatic rule compares with.
const refs = new Map()

export async function verSave(kind, label = '', pt, pid, name) {
  const text = JSON.stringify(pt || parts())
  const h = hashStr(text)
  if (kind === 'auto' && refs.get(S.pid)?.h === h) return null
  const data = JSON.parse(text)
  const rec = {
    id: 'v' + Date.now().toString(36) + rand36(4),
    pid: pid || S.pid,
    t: Date.now(),
    kind,
    label: label || '',
    n: name || data.main?.set?.proyek || '(tanpa nama)',
    tot: metaOf(data).tot,
    ni: (data.rab?.r || []).length,
    size: text.length,
    h,
    data,
  }
  await vDo('put', rec)
  if (rec.pid === S.pid && kind !== 'hapus') refs.set(rec.pid, { t: rec.t, h })
  await prune(kind, rec.pid)
  return rec
}

// What pruning reads of each record: a whole list of every version of a large bill took
// tens of megabytes at each save. One record at a time, of this project unless `pid` is null.
async function vHeads(pid) {
  const db = await openDB()
  return new Promise((resolve, reject) => {
    const tx = db.transaction('v', 'readonly')
    const store = tx.objectStore('v')
    const rq = pid == null ? store.openCursor() : store.index('pid').openCursor(pid)
    const out = []
    rq.onsuccess = () => {
      const cur = rq.result
      if (!cur) return
      const { id, pid, kind, t } = cur.value
      out.push({ id, pid, kind, t })
      cur.continue()
    }
    tx.oncomplete = () => resolve(out)
    tx.onerror = () => reject(tx.error || rq.error)
    tx.onabort = () => reject(tx.error || new Error('transaksi dibatalkan'))
  })
}

async function prune(kind, pid) {
  const same = (await vHeads(kind === 'hapus' ? null : pid))
    .filter(r => r.kind === kind && (kind === 'hapus' || r.pid === pid))
    .sort((a, b) => b.t - a.t)
  const drop = same.slice(keepOf(kind))
  if (kind === 'hapus') drop.push(...same.slice(0, keepOf(kind)).filter(r => Date.now() - r.t > TRASH_MS))
  for (const r of drop) await vDo('delete', r.id)
}

let verT = null

// Restarted by every save: a version 4 s after the last, at most one per 10 minutes.
export function verQ() {
  clearTimeout(verT)
  verT = setTimeout(() => {
    const ref = refs.get(S.pid)
    if (!ref || Date.now() - ref.t >= AUTO_GAP_MS) verSave('auto').catch(() => {})
  }, 4000)
}

// Every restore keeps the content it replaces as a version first.
export async function verRestore(rec, asNew) {
  const when = fmtDT(rec.t)
  const data = copy(rec.data)
  if (!asNew) {
    await verSave('pre', 'Otomatis sebelum memulihkan versi ' + when).catch(() => {})
    await env.switchProj(S.pid, data)
    env.toast(
      'Proyek dikembalikan ke versi ' +
        when +
        '. Kondisi sebelumnya disimpan sebagai versi “Sebelum pemulihan”.',
    )
    return
  }
  await verSave('pre', 'Otomatis sebelum memulihkan versi ' + when + ' sebagai proyek baru').catch(() => {})
  data.main = { ...data.main, set: { ...data.main?.set, proyek: (rec.n || 'Proyek') + ' (dipulihkan)' } }
  await env.switchProj(env.newPid(), data)
  env.toast('Versi dipulihkan sebagai proyek baru. Proyek lain tidak berubah.')
}

// "Pulihkan" in the trash: restored as a new project, then the record goes.
export async function trashRestore(rec) {
  await verRestore(rec, true)
  await vDo('delete', rec.id)
}

// Every record, newest first; the history shows the non-trash ones of this file.
export async function verList() {
  try {
    return (await vDo('getAll')).sort((a, b) => b.t - a.t)
  } catch {
    return []
  }
}
