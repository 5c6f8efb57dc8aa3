// The finance module as the frame holds it: an entry made on its page is
// stored through the module document and drawn again.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { createKon } from '../../../ui/kon/kon.js'
import { esc } from '../../../ui/shared/text.js'

// An element that records its listeners; the page's controls are stand-ins.
function element() {
  const on = {}
  return {
    on,
    innerHTML: '',
    ownerDocument: null,
    addEventListener: (type, fn) => (on[type] ||= []).push(fn),
    contains: () => true,
    querySelector: () => null,
    querySelectorAll: () => [],
  }
}

function mounted() {
  const log = { queued: [], toasts: [] }
  const bill = { rows: [], sub: 0, ppnV: 0, total: 0, ter: {}, set: {} }
  const kon = createKon({
    esc,
    icon: name => `<svg data-i="${name}"></svg>`,
    msg: e => String(e?.message ?? e),
    toast: (text, kind) => log.toasts.push([text, kind]),
    onChange() {},
    queue: (ns, key, value) => log.queued.push([ns, key, JSON.parse(value)]),
    TKS: () => ({ docData: () => bill }),
  })
  const el = element()
  kon.mount(el)
  kon.load([])
  kon.show()
  const fire = (type, event) => el.on[type].forEach(fn => fn(event))
  return { kon, el, log, fire }
}

test('a click and a field edit each store the ledger once and draw it again', () => {
  const { kon, el, log, fire } = mounted()
  const button = { dataset: { a: 'addInc' }, disabled: false }
  fire('click', { target: { closest: () => button } })
  assert.deepEqual(log.toasts, [])
  assert.equal(log.queued.length, 1)
  const [ns, key, doc] = log.queued[0]
  assert.deepEqual([ns, key, doc.inc.length], ['kon', 'd', 1])
  assert.equal(kon._state.L.inc.length, 1)

  kon._state.view = 'kas'
  const id = kon._state.L.inc[0].id
  fire('change', { target: { dataset: { e: 'inc:u', id }, type: 'text', value: 'Termin 1' } })
  assert.equal(log.queued.length, 2)
  assert.equal(log.queued[1][2].inc[0].u, 'Termin 1')
  assert.match(String(el.innerHTML), /value="Termin 1"/)
})
