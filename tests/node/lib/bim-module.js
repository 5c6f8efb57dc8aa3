// The BIM module in node: services that record what the module does, a
// reader "worker" that runs the real reader on the engine's node build, and
// a project store with the host's blob and row semantics.
import { readFileSync } from 'node:fs'

import { createBim } from '../../../ui/bim/bim.js'
import { readModel, withFileBack } from '../../../ui/bim/reader/read.js'
import { ifcBytes } from '../../../ui/bim/reader/unzip.js'
import { W, ifcApi } from './bim-ifc.js'

export const SAMPLES = '/work/shared/samples/ifc/'

// Geometry measures of an axis-aligned box from (x, 0, z) of dx × dy × dz.
export const box = (x, dx, dy, dz, z = 0) => ({
  V: dx * dy * dz,
  As: 2 * (dx + dz) * dy,
  At: dx * dz,
  Ab: dx * dz,
  dx,
  dy,
  dz,
  Lp: Math.max(dx, dz),
  open: false,
  min: [x, 0, z],
  max: [x + dx, dy, z + dz],
})
export const sample = name => new Uint8Array(readFileSync(SAMPLES + name))

// Posts the reader's messages to the page side on later turns, as a worker does.
export function nodeWorker() {
  const w = {
    onmessage: null,
    onerror: null,
    ended: false,
    terminate() {
      w.ended = true
    },
    // what the page gave back: [message, its transfer list] (the worker ignores them)
    given: [],
    postMessage(msg, transfer = []) {
      if (msg?.cmd !== 'open' || !msg.bytes) return void w.given.push([msg, transfer])
      setImmediate(async () => {
        const api = await ifcApi()
        const bytes = await ifcBytes(new Uint8Array(msg.bytes))
        const out = []
        const post = (m, transfer) => out.push(transfer ? structuredClone(m, { transfer }) : m)
        readModel(api, W, bytes, msg.back ? withFileBack(post, msg.bytes) : post, {
          compact: msg.compact === true,
        })
        w.posted = out
        for (const m of out) {
          await new Promise(r => setImmediate(r))
          if (w.ended) return
          w.onmessage?.({ data: m })
        }
      })
    },
  }
  return w
}

// A project as the host keeps it: rows of the namespace and the blob.
export function fakeProject() {
  const rows = new Map()
  const log = []
  let blob = null
  const p = {
    rows,
    log,
    get blob() {
      return blob
    },
    pending: new Map(),
    failPut: null,
    failBlob: null,
    entries: () => [...rows].map(([key, value]) => ({ ns: 'bim', key, value })),
    async flush() {
      log.push('flush')
      if (p.failPut) throw new Error(p.failPut)
      for (const [k, v] of p.pending) {
        if (v == null) rows.delete(k)
        else rows.set(k, v)
      }
      p.pending.clear()
    },
    async putBlob(ns, key, bytes) {
      log.push('blob')
      if (p.failBlob) throw new Error(p.failBlob)
      blob = bytes.slice()
    },
  }
  return p
}

// The module with recording services; `answers` are what modal() replies.
export function bimInNode({ project = fakeProject(), files = {}, answers = [], env = {} } = {}) {
  const seen = { toasts: [], alerts: [], modals: [], changes: 0 }
  const services = {
    host: {
      pickOpenIfc: async () => seen.pick ?? null,
      readFile: async path => {
        if (!Object.hasOwn(files, path)) throw new Error('File tidak ditemukan: ' + path)
        // fresh bytes on every read, as from the host: the module hands them on
        return files[path].slice()
      },
      putBlob: project.putBlob,
      getBlob: async () => project.blob?.slice() ?? null,
    },
    TKS: () => seen.tks ?? null,
    icon: () => '',
    esc: s => String(s ?? ''),
    rp: v => 'Rp ' + Math.round(v),
    msg: e => (e && e.message) || String(e),
    isDark: () => false,
    toast: (text, kind) => seen.toasts.push(kind ? kind + ': ' + text : text),
    modal: async (title, body) => {
      seen.modals.push(title)
      return answers.shift()
    },
    alertBox: async (title, text) => seen.alerts.push(title + ': ' + text),
    queue: (ns, key, value) => {
      project.log.push('queue ' + key)
      project.pending.set(key, value)
    },
    flush: () => project.flush(),
    saveDownload: async () => {},
    onChange: () => seen.changes++,
    video: () => {},
  }
  const bim = createBim(services, {
    makeWorker: nodeWorker,
    loadViewer: async () => {
      throw new Error('no viewer in node')
    },
    fetch: async path => ({
      ok: Object.hasOwn(files, path),
      arrayBuffer: async () => files[path].slice().buffer,
    }),
    defer: fn => fn(),
    ...env,
  })
  return { bim, seen, project, services }
}

// Picks `path` in the next file dialog and imports it.
export async function importFile(t, path) {
  t.seen.pick = path
  await t.bim.importIfc()
}
