// The page's side of the list worker, with workers that run the worker's job
// in this process: a newer read replaces an older one, and neither a failed
// read nor a reader that dies takes the list the user had.
import { test } from 'node:test'
import assert from 'node:assert/strict'

import { LOST, SUPERSEDED, WORKER_FAILED, createListClient } from '../../../ui/hrg/list-client.js'
import { createListJob } from '../../../ui/hrg/list-job.js'

const later = fn => setImmediate(fn)

// A worker as the page sees one; `crash` makes it die on its next request,
// and a worker made while `made.crash` is set is born so.
function fakeWorker(made) {
  const run = createListJob(() => import('@e965/xlsx'))
  const w = {
    alive: true,
    crash: !!made.crash,
    onmessage: null,
    onerror: null,
    postMessage(m) {
      if (!w.alive) return
      if (w.crash)
        return later(() => w.alive && w.onerror?.({ message: 'out of memory', preventDefault() {} }))
      later(() =>
        run(structuredClone(m), a => later(() => w.alive && w.onmessage?.({ data: structuredClone(a) }))),
      )
    },
    terminate() {
      w.alive = false
    },
  }
  made.push(w)
  return w
}

const bases = [{ k: 'M.01', n: 'Pasir urug', s: 'm3', h: 0 }]
const text = n =>
  'Uraian;Satuan;Harga\n' + Array.from({ length: n }, (_, i) => `Pasir urug ${i};m3;250.000`).join('\n')

test('a newer read replaces an older one still running; the list read stays for matching again', async () => {
  const made = []
  const lists = createListClient(() => fakeWorker(made))
  const older = lists.read({ text: text(3) }, bases)
  const newer = lists.read({ text: text(2) }, bases)
  await assert.rejects(older, e => e.message === SUPERSEDED)
  const a = await newer
  assert.deepEqual([a.t, a.count], ['done', 2])
  assert.equal(made[0].alive, false, 'the replaced reader is ended')

  const again = await lists.remap({ ...a.cols, h: -1 }, bases)
  assert.equal(again.count, 0)
  assert.equal((await lists.remap(a.cols, bases)).count, 2)
})

test('neither a failed read nor a reader that dies takes the list read before', async () => {
  const made = []
  const lists = createListClient(() => fakeWorker(made))
  const a = await lists.read({ text: text(4) }, bases)

  await assert.rejects(lists.read({ bytes: new Uint8Array([1, 2, 3]), book: true }, bases), e =>
    /^File ini bukan buku kerja Excel/.test(e.message),
  )
  assert.equal((await lists.remap(a.cols, bases)).count, 4)

  made.crash = true
  const dying = lists.read({ text: text(1) }, bases)
  made.crash = false
  await assert.rejects(dying, e => e.message === WORKER_FAILED && e.detail === 'out of memory')
  assert.equal((await lists.remap(a.cols, bases)).count, 4, 'the list the user had is still matched')

  // The reader holding the list dies: matching again asks for the list again.
  made[0].crash = true
  await assert.rejects(lists.remap(a.cols, bases), e => e.message === WORKER_FAILED)
  await assert.rejects(lists.remap(a.cols, bases), e => e.message === LOST)

  lists.reset()
  assert.ok(made.every(w => !w.alive))
})
