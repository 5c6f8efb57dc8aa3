// The viewer's geometry and appearance rules without a GPU: batches per
// colour, the order of appearances, picking, fitting and the part filter.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import {
  addItems,
  boxOf,
  createStore,
  fitView,
  orderBatch,
  pickRay,
} from '../../../../ui/bim/viewer/batches.js'
import * as L from '../../../../ui/bim/viewer/look.js'

// An axis-aligned box as one piece: 8 corners, 12 triangles.
function box(id, [x0, y0, z0], [x1, y1, z1], c = [0.5, 0.5, 0.5, 1]) {
  const pos = new Float32Array([x0,y0,z0, x1,y0,z0, x1,y1,z0, x0,y1,z0, x0,y0,z1, x1,y0,z1, x1,y1,z1, x0,y1,z1]) // prettier-ignore
  const idx = new Uint32Array([0,1,2, 0,2,3, 4,6,5, 4,7,6, 0,4,5, 0,5,1, 3,2,6, 3,6,7, 0,3,7, 0,7,4, 1,5,6, 1,6,2]) // prettier-ignore
  return { id, pieces: [{ pos, nor: new Float32Array(24), idx, c }] }
}

const view = over => ({ hidden: null, high: new Set(), selected: null, isolate: false, paint: null, ...over })

describe('appearance', () => {
  test('precedence: selection, highlight, revision colour, faded, own', () => {
    const v = view({ high: new Set([1, 2]), selected: 1, isolate: true, paint: { 2: 'chg', 3: 'new' } })
    assert.deepEqual(
      [1, 2, 3, 4].map(id => L.appearance(id, v)),
      [L.SELECT, L.HIGH, L.NEW, L.FADED],
    )
    const cases = [
      // isolation asked for, but nothing highlighted: nothing fades
      [view({ isolate: true }), 4, L.OWN],
      [view({ high: new Set([1]) }), 4, L.OWN],
      [view({ high: new Set([1]), isolate: true }), 4, L.FADED],
      // colouring on, no group highlighted: unchanged fade, new ones green
      [view({ paint: { 3: 'new' } }), 4, L.FADED],
      [view({ paint: { 3: 'new' } }), 3, L.NEW],
      [view({ hidden: new Set([1]), selected: 1 }), 1, L.HIDDEN],
    ]
    for (const [v, id, want] of cases)
      assert.equal(L.appearance(id, v), want, JSON.stringify([...v.high]) + id)
    assert.equal(L.pickable(L.FADED), false)
    assert.equal(L.pickable(L.HIDDEN), false)
    assert.equal(L.pickable(L.CHG), true)
  })

  test('shared-material key and the part filter', () => {
    assert.equal(L.materialKey([0.123, 0.5, 1, 0.994]), '12,50,100,99')
    assert.equal(L.materialKey([0.1234, 0.5, 1, 0.99]), L.materialKey([0.12, 0.5, 1, 0.99]))
    const partOf = id => ({ 1: 'A1', 2: 'A2' })[id]
    assert.deepEqual([...L.hiddenFor([1, 2, 3], partOf, 'A1')], [2, 3])
    assert.equal(L.hiddenFor([1, 2, 3], partOf, null), null)
  })
})

describe('batches', () => {
  test('pieces merge per colour; an element keeps every range, also when added again', () => {
    const store = createStore()
    const red = [1, 0, 0, 1]
    const made = addItems(store, [
      box(1, [0, 0, 0], [1, 1, 1], red),
      box(2, [2, 0, 0], [3, 1, 1]),
      box(3, [4, 0, 0], [5, 1, 1], red),
    ])
    assert.equal(made.length, 2)
    const redBatch = made.find(b => b.key === '100,0,0,100')
    assert.equal(redBatch.idx.length, 72)
    // second box's indices point past the first box's 8 vertices
    assert.equal(redBatch.idx[36], 8)
    addItems(store, [box(1, [0, 2, 0], [1, 3, 1], red)])
    assert.equal(store.elements.get(1).ranges.length, 2)
    assert.deepEqual(store.elements.get(1).box, [0, 0, 0, 1, 3, 1])
  })

  test('reordering groups each appearance once and leaves out the hidden', () => {
    const store = createStore()
    const [b] = addItems(
      store,
      [1, 2, 3, 4].map(i => box(i, [i * 2, 0, 0], [i * 2 + 1, 1, 1])),
    )
    const looks = { 1: L.FADED, 2: L.HIGH, 3: L.HIDDEN, 4: L.FADED }
    assert.equal(
      orderBatch(b, id => looks[id]),
      true,
    )
    assert.deepEqual(b.groups, [
      { start: 0, count: 36, look: L.HIGH },
      { start: 36, count: 72, look: L.FADED },
    ])
    // the highlighted element's triangles come first, with its own vertices
    assert.deepEqual([...b.draw.subarray(0, 36)], [...b.idx.subarray(36, 72)])
    assert.equal(
      orderBatch(b, id => looks[id]),
      false,
      'unchanged looks change nothing',
    )
  })
})

describe('picking and fitting', () => {
  const store = createStore()
  addItems(store, [
    box(1, [-1, -1, 4], [1, 1, 5]),
    box(2, [-1, -1, 0], [1, 1, 1]),
    box(3, [5, 5, 5], [6, 6, 6]),
  ])
  const o = [0, 0, 10]
  const d = [0, 0, -1]

  test('the nearest hittable element is picked, also through a faded one', () => {
    assert.equal(
      pickRay(store, o, d, () => true),
      1,
    )
    assert.equal(
      pickRay(store, o, d, id => id !== 1),
      2,
    )
    assert.equal(
      pickRay(store, o, d, id => id === 3),
      null,
    )
    // from inside the first box its far face counts: both faces are drawn
    assert.equal(
      pickRay(store, [0, 0, 4.5], d, () => true),
      1,
    )
    // a ray along a box edge's plane that passes beside it
    assert.equal(
      pickRay(store, [3, 0, 10], d, () => true),
      null,
    )
  })

  test('fit frames the box from (1, 0.75, 1); a small element gets r = 0.5', () => {
    const small = createStore()
    addItems(small, [box(9, [0, 0, 0], [0.1, 0.1, 0.1])])
    const f = fitView(boxOf(small, [9]))
    const dir = 1 / Math.hypot(1, 0.75, 1)
    const expect = [0.05 + 0.8 * dir, 0.05 + 0.6 * dir, 0.05 + 0.8 * dir]
    f.position.forEach((p, k) => assert.ok(Math.abs(p - expect[k]) < 1e-6, `${p} ${expect[k]}`))
    assert.deepEqual(
      f.target.map(t => +t.toFixed(6)),
      [0.05, 0.05, 0.05],
    )
    assert.equal(f.near, 0.01)
    assert.equal(f.far, 25)
    const big = fitView([0, 0, 0, 100, 20, 10])
    assert.equal(big.near, 0.2)
    assert.equal(big.far, 5000)
  })

  test('the box of no ids is that of every shown element; unknown ids give none', () => {
    assert.deepEqual(
      boxOf(store, [], id => id !== 3),
      [-1, -1, 0, 1, 1, 5],
    )
    assert.deepEqual(
      boxOf(store, null, () => true),
      [-1, -1, 0, 6, 6, 6],
    )
    assert.equal(
      boxOf(store, [77], () => true),
      null,
    )
  })
})
