// Mesh batches handed to the viewer in slices, one per task.
import assert from 'node:assert/strict'
import { describe, it } from 'node:test'

import { SLICE_BYTES, meshFeed, sliceItems } from '../../../../ui/bim/viewer/mesh-feed.js'

// An item whose one piece weighs `kb` kilobytes by the feed's measure.
const item = (id, kb) => ({
  id,
  pieces: [{ pos: new Float32Array((kb * 1000) / 8), nor: new Float32Array(0), idx: new Uint32Array(0) }],
})
// kilobytes of an item larger than a slice, and of one far smaller
const BIG = (1.8 * SLICE_BYTES) / 1000
const SMALL = (0.2 * SLICE_BYTES) / 1000

describe('mesh feed', () => {
  it('slices a batch by size, never splitting an item, keeping the order', () => {
    const items = [item(1, 400), item(2, 400), item(3, 400), item(4, 2500), item(5, 100)]
    const slices = sliceItems(items, 1000000)
    assert.deepEqual(
      slices.map(s => s.map(i => i.id)),
      [[1, 2], [3], [4], [5]],
    )
  })

  it('draws one slice per turn, and drops the rest once the read is no longer live', async () => {
    const drawn = []
    const turns = []
    let live = true
    const feed = meshFeed(s => drawn.push(s.map(i => i.id)), {
      live: () => live,
      later: fn => turns.push(fn),
    })
    feed.push([item(1, BIG), item(2, BIG), item(3, BIG)])
    const idle = feed.drained()
    assert.deepEqual(drawn, [])
    turns.shift()()
    assert.deepEqual(drawn, [[1]])
    turns.shift()()
    assert.deepEqual(drawn, [[1], [2]])
    live = false
    turns.shift()()
    await idle
    assert.deepEqual(drawn, [[1], [2]])
    assert.equal(turns.length, 0)
  })

  it('after finish, what is queued goes in at once', () => {
    const drawn = []
    const turns = []
    const feed = meshFeed(s => drawn.push(s.map(i => i.id)), { later: fn => turns.push(fn) })
    feed.push([item(1, BIG), item(2, BIG), item(3, BIG)])
    turns.shift()()
    feed.finish()
    turns.shift()()
    assert.deepEqual(drawn, [[1], [2], [3]])
    assert.equal(turns.length, 0)
  })

  it("tells each push's arrays free once its last slice is drawn, or dropped, or at once when empty", () => {
    const log = []
    const turns = []
    let live = true
    const feed = meshFeed(s => log.push('draw ' + s.map(i => i.id)), {
      live: () => live,
      later: fn => turns.push(fn),
    })
    feed.push([item(1, BIG), item(2, BIG)], () => log.push('spent a'))
    feed.push([item(3, SMALL)], () => log.push('spent b'))
    feed.push([], () => log.push('spent c'))
    feed.push([item(4, BIG), item(5, BIG)], () => log.push('spent d'))
    turns.shift()()
    turns.shift()()
    turns.shift()()
    live = false
    turns.shift()()
    assert.deepEqual(log, ['spent c', 'draw 1', 'draw 2', 'spent a', 'draw 3', 'spent b', 'spent d'])
  })
})
