// The IFC reader's module worker in Chromium, loaded from the bundle's own
// origin with the engine's WebAssembly beside it.
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { after, before, describe, test } from 'node:test'

import { openFrame, withHostAndBrowser } from './lib/harness.js'

const SAMPLES = '/work/shared/samples/ifc/'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

// Runs one read in a fresh worker; answers a summary of what reached the page.
function readInWorker(page, file) {
  const b64 = readFileSync(SAMPLES + file).toString('base64')
  return page.evaluate(async b64 => {
    const bytes = Uint8Array.from(atob(b64), c => c.charCodeAt(0))
    const worker = new Worker('/bim/reader/bim-worker.js', { type: 'module' })
    const out = { kinds: [], progress: [], batches: 0, items: 0, pieces: 0, typed: true, triangles: 0 }
    const done = new Promise((resolve, reject) => {
      worker.onerror = e => reject(new Error('worker: ' + (e.message || 'load failed')))
      worker.onmessage = ({ data: m }) => {
        out.kinds.push(m.t)
        if (m.t === 'progress') out.progress.push(m.p)
        if (m.t === 'mesh') {
          out.batches++
          for (const it of m.items) {
            out.items++
            for (const p of it.pieces) {
              out.pieces++
              out.triangles += p.idx.length / 3
              out.typed &&=
                p.pos instanceof Float32Array && p.nor instanceof Float32Array && p.idx instanceof Uint32Array
            }
          }
        }
        if (m.t === 'meta') {
          const d = m.data
          out.schema = d.schema
          out.elements = d.elements.length
          out.courses = d.elements.filter(e => e.cls === 'IfcCourse').length
          out.courseQ = d.elements.filter(e => e.cls === 'IfcCourse' && e.q.length > 0).length
          out.axis = d.align ? d.align.pts.length : 0
          out.geo = Object.values(m.geo).map(g => g.V)
          resolve()
        }
        if (m.t === 'error') {
          out.error = m.msg
          resolve()
        }
      }
    })
    worker.postMessage({ cmd: 'open', bytes: bytes.buffer }, [bytes.buffer])
    out.sentAway = bytes.byteLength === 0
    await done
    worker.terminate()
    return out
  }, b64)
}

describe('IFC reader worker', () => {
  let page
  before(async () => {
    page = await openFrame(browser, host)
  })
  after(() => page.context().close())

  test('the engine is served as WebAssembly', async () => {
    const r = await page.evaluate(async () => {
      const res = await fetch('/vendor/web-ifc/web-ifc.wasm')
      return {
        status: res.status,
        type: res.headers.get('content-type'),
        size: (await res.arrayBuffer()).byteLength,
      }
    })
    assert.equal(r.status, 200)
    assert.equal(r.type, 'application/wasm')
    assert.ok(r.size > 1e6)
  })

  test('MCON-2: its courses, without quantities the file does not state, and the road axis', async () => {
    const r = await readInWorker(page, 'MCON-2.ifc')
    assert.equal(r.error, undefined)
    assert.equal(r.sentAway, true)
    assert.equal(r.schema, 'IFC4X3_RC3')
    assert.equal(r.courses, 51)
    // only property-set sizes, no element quantities: none are made of them
    assert.equal(r.courseQ, 0)
    assert.ok(r.axis > 10)
    assert.deepEqual(r.progress.slice(0, 7), [0.01, 0.03, 0.05, 0.1, 0.2, 0.3, 0.32])
    assert.equal(r.kinds.at(-1), 'meta')
    assert.deepEqual(page.errors, [])
  })

  test('meshes stream to the page before the result', async () => {
    for (const [file, items] of [
      ['DrainageSystem-1-1.ifc', 13],
      ['UT-Earthworks-01.ifc', 1],
    ]) {
      const r = await readInWorker(page, file)
      assert.equal(r.error, undefined, file)
      assert.equal(r.items, items, file)
      assert.ok(r.batches >= 1 && r.typed && r.triangles > 0, file)
      assert.ok(r.kinds.lastIndexOf('mesh') < r.kinds.indexOf('meta'), file)
      assert.equal(r.geo.length, items)
      assert.ok(
        r.geo.every(v => v > 0),
        file,
      )
    }
  })

  test('a file that is no IFC gives the reader error', async () => {
    const r = await page.evaluate(async () => {
      const worker = new Worker('/bim/reader/bim-worker.js', { type: 'module' })
      const msgs = []
      await new Promise(resolve => {
        worker.onmessage = ({ data }) => {
          msgs.push(data)
          if (data.t === 'error' || data.t === 'meta') resolve()
        }
        const bytes = new TextEncoder().encode('bukan IFC')
        worker.postMessage({ cmd: 'other', bytes: bytes.buffer })
        worker.postMessage({ cmd: 'open' })
        worker.postMessage({ cmd: 'open', bytes: bytes.buffer })
      })
      worker.terminate()
      return msgs.map(m => m.t + (m.msg ? ':' + m.msg : ''))
    })
    assert.deepEqual(r.slice(-1), ['error:File tidak bisa dibaca sebagai IFC.'])
    assert.equal(r.filter(t => t.startsWith('error')).length, 1)
  })
})
