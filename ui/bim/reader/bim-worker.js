// Module worker: reads one IFC file with the engine and posts progress, mesh
// batches and the parsed model back to the page.
import * as W from '../../vendor/web-ifc/web-ifc-api.js'
import { NOT_IFC, readModel, withFileBack } from './read.js'
import { ifcBytes } from './unzip.js'

async function init() {
  const api = new W.IfcAPI()
  // Single-threaded, so the page needs no shared memory.
  api.SetWasmPath(new URL('../../vendor/web-ifc/', import.meta.url).href, true)
  await api.Init(undefined, true)
  // The engine logs every curve it cannot compute; the read reports its own failures.
  api.SetLogLevel(W.LogLevel.LOG_LEVEL_OFF)
  return api
}

// The engine starts with the worker, so that it is ready by the time the file
// comes; a failure to start is told when the file does.
const engine = init()
engine.catch(() => {})

self.onmessage = async ev => {
  const m = ev.data
  if (!m || m.cmd !== 'open' || !m.bytes) return
  const post = (msg, transfer) => self.postMessage(msg, transfer || [])
  post({ t: 'progress', p: 0.01, msg: 'Menyiapkan pembaca IFC…' })
  let api, bytes
  try {
    api = await engine
    bytes = await ifcBytes(new Uint8Array(m.bytes))
  } catch (e) {
    post({ t: 'error', msg: (e && e.message) || NOT_IFC })
    return
  }
  // The application asks for the compact form; the plain one stays for other callers.
  readModel(api, W, bytes, m.back ? withFileBack(post, m.bytes) : post, { compact: m.compact === true })
}
