// One digest of everything a read hands over: every message in order, every
// value, every typed array's bytes and every transfer list, so two versions of
// the reader can be held to the same output byte for byte.
import { createHash } from 'node:crypto'

import { readModel } from '../../../ui/bim/reader/read.js'
import { W, ifcApi } from './bim-ifc.js'

function feed(h, v) {
  if (v === null || v === undefined) return h.update(String(v) + ';')
  if (typeof v === 'number') return h.update((Object.is(v, -0) ? '-0' : String(v)) + ';')
  if (typeof v !== 'object') return h.update(typeof v + ':' + JSON.stringify(v) + ';')
  if (ArrayBuffer.isView(v)) {
    h.update(v.constructor.name + '[' + v.length + ']')
    return h.update(new Uint8Array(v.buffer, v.byteOffset, v.byteLength))
  }
  if (v instanceof ArrayBuffer) return h.update('buffer:' + v.byteLength + ';')
  if (v instanceof Map) {
    h.update('Map{')
    for (const [k, x] of v) (feed(h, k), feed(h, x))
    return h.update('}')
  }
  if (v instanceof Set) {
    h.update('Set{')
    for (const x of v) feed(h, x)
    return h.update('}')
  }
  if (Array.isArray(v)) {
    h.update('[')
    for (const x of v) feed(h, x)
    return h.update(']')
  }
  h.update('{')
  for (const k of Object.keys(v)) (h.update(k + '='), feed(h, v[k]))
  return h.update('}')
}

// The digest of a list of [message, transfer list] pairs.
export function digestOf(posted) {
  const h = createHash('sha256')
  for (const [m, transfer] of posted) (feed(h, m), feed(h, transfer || []))
  return h.digest('hex').slice(0, 24)
}

// The two forms of the worker's read of a file: compact and plain.
export async function readDigests(bytes) {
  const api = await ifcApi()
  const run = compact => {
    const posted = []
    readModel(api, W, bytes.slice(), (m, t) => posted.push([m, t]), { compact })
    return digestOf(posted)
  }
  return { compact: run(true), plain: run(false) }
}
