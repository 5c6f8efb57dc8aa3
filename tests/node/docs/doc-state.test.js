// What the document centre reads back from the project file: damaged or hostile
// entries never reach the view.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { NS, emptyExtras, readStored } from '../../../ui/docs/doc-state.js'

const entry = (key, value) => ({
  ns: NS,
  key,
  value: typeof value === 'string' ? value : JSON.stringify(value),
})

test('stored values, edits and extras come back; what is broken starts empty', () => {
  const good = readStored([
    entry('f', { ba_lap: { nomor: 'BA/1' }, _: { pkNama: 'Budi' }, bad: 'x', list: [1] }),
    entry('ed', {
      ba_lap: { html: '<p onclick="x()">Teks<script>alert(1)</script></p>', sig: 7, t: '12' },
      rks: { html: 5 },
      mc0: null,
    }),
    entry('x', { mc: [1], esk: { o_upah: 100 }, reg: [{ no: 'A' }, null, 'x'], extra: 1 }),
    { ns: 'kon', key: 'f', value: '{"rks":{"nomor":"other"}}' },
  ])
  assert.deepEqual(good.f, { ba_lap: { nomor: 'BA/1' }, _: { pkNama: 'Budi' } })
  assert.deepEqual(good.ed, { ba_lap: { html: '<p>Teks</p>', sig: '7', t: 12 } })
  assert.deepEqual(good.x, { ...emptyExtras(), esk: { o_upah: 100 }, reg: [{ no: 'A' }], extra: 1 })
  for (const broken of [[], null, [entry('f', '{'), entry('ed', '[1]'), entry('x', 'null')]])
    assert.deepEqual(readStored(broken), { f: {}, ed: {}, x: emptyExtras() })
})
