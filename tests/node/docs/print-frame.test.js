import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { printFrame } from '../../../ui/docs/print.js'
import { PRINT_KEEP_MS } from '../../../ui/shared/module-kit.js'

// Just enough of a document for the print frame: elements that hear events and can be
// removed, and a window that carries the desktop window's paper channel (or not).
function fakeDoc(desktop) {
  const made = []
  const doc = {
    defaultView: desktop ? { webkit: { messageHandlers: { tjPrint: { postMessage() {} } } } } : {},
    body: { appendChild: el => (el.attached = true) },
    createElement() {
      const on = {}
      const el = {
        style: {},
        attached: false,
        contentWindow: { focus() {}, print: () => (el.printed = true) },
        setAttribute() {},
        addEventListener: (type, fn, opts) => (on[type] ||= []).push({ fn, once: opts?.once }),
        fire(type, detail) {
          for (const h of (on[type] || []).splice(0)) {
            h.fn({ detail })
            if (!h.once) (on[type] ||= []).push(h)
          }
        },
        remove: () => (el.attached = false),
      }
      made.push(el)
      return el
    },
  }
  return doc
}

describe('a document print frame', () => {
  test('in the desktop window it stays while its pages are laid out, however long', t => {
    t.mock.timers.enable({ apis: ['setTimeout'] })
    const errors = []
    const frame = printFrame(
      fakeDoc(true),
      () => '<p>x</p>',
      e => errors.push(e),
    )
    frame.fire('load')
    t.mock.timers.tick(PRINT_KEEP_MS * 3)
    assert.equal(frame.attached, true, 'removed while laying out')
    frame.fire('tj-printed', 9)
    t.mock.timers.tick(PRINT_KEEP_MS + 1)
    assert.equal(frame.attached, false)
    assert.deepEqual(errors, [])
  })

  test('a layout that fails is told once and the frame goes', t => {
    t.mock.timers.enable({ apis: ['setTimeout'] })
    const errors = []
    const frame = printFrame(
      fakeDoc(true),
      () => '<p>x</p>',
      e => errors.push(e),
    )
    frame.fire('load')
    frame.fire('tj-print-error', 'penyusunan halaman gagal')
    frame.fire('tj-print-error', 'penyusunan halaman gagal')
    t.mock.timers.tick(PRINT_KEEP_MS + 1)
    assert.deepEqual(errors, ['penyusunan halaman gagal'])
    assert.equal(frame.attached, false)
  })

  test('elsewhere the engine prints at load and the frame goes after the kit’s time', t => {
    t.mock.timers.enable({ apis: ['setTimeout'] })
    const frame = printFrame(
      fakeDoc(false),
      () => '<p>x</p>',
      () => {},
    )
    frame.fire('load')
    assert.equal(frame.printed, true)
    t.mock.timers.tick(PRINT_KEEP_MS + 1)
    assert.equal(frame.attached, false)
  })
})
