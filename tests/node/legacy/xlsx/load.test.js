// The vendored writer and reader load by one script element on first use; a failed load
// rejects and is tried afresh next time, a loaded one is reused.
import { test } from 'node:test'
import assert from 'node:assert/strict'

import { loadXLSX } from '../../../../ui/legacy/xlsx/load.js'

function fakeDoc(onAppend) {
  const added = []
  return {
    added,
    createElement: () => ({ remove() {} }),
    head: {
      appendChild(el) {
        added.push(el.src)
        queueMicrotask(() => onAppend(el))
      },
    },
  }
}

test('a failed load rejects, the next one loads, later ones reuse it', async () => {
  delete globalThis.XLSX
  const broken = fakeDoc(el => el.onerror())
  globalThis.document = broken
  await assert.rejects(loadXLSX(), /vendor\/xlsx\.full\.min\.js/)

  const reader = { read() {} }
  const ok = fakeDoc(el => {
    globalThis.XLSX = reader
    el.onload()
  })
  globalThis.document = ok
  const [a, b] = await Promise.all([loadXLSX(), loadXLSX()])
  assert.equal(a, reader)
  assert.equal(b, reader)
  assert.equal(await loadXLSX(), reader)
  assert.deepEqual(ok.added, ['vendor/xlsx.full.min.js'], 'one script element for all callers')
  delete globalThis.XLSX
  delete globalThis.document
})
