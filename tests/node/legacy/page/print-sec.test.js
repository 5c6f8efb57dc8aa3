import { test } from 'node:test'
import assert from 'node:assert/strict'
import { printSec } from '../../../../ui/legacy/page/print-sec.js'
import { lapOnly } from '../../../../ui/legacy/report/select.js'
import { vs } from '../../../../ui/legacy/kit/view-state.js'

// A window whose print events come as the desktop window's engine sends them: the end of
// the previous print job may reach the page after the next print has begun its layout.
function printWindow() {
  const listeners = {}
  const fire = type => [...(listeners[type] || [])].forEach(fn => fn())
  const seen = []
  const win = {
    addEventListener: (type, fn) => (listeners[type] ||= new Set()).add(fn),
    removeEventListener: (type, fn) => listeners[type]?.delete(fn),
    print() {
      fire('afterprint') // the previous print's end
      seen.push(['stale end', lapOnly(), vs.tab])
      fire('beforeprint')
      seen.push(['printing', lapOnly(), vs.tab])
      fire('afterprint')
      seen.push(['after', lapOnly(), vs.tab])
    },
  }
  return { win, seen }
}

test('a section prints alone until its own print ends, whatever end of an earlier print comes between', async () => {
  vs.tab = 'rab'
  const { win, seen } = printWindow()
  assert.equal(await printSec('cover', win), true)
  assert.deepEqual(seen, [
    ['stale end', 'cover', 'lap'],
    ['printing', 'cover', 'lap'],
    ['after', null, 'rab'],
  ])
})
