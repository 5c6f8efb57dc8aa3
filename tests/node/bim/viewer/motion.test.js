// What the viewer draws while the camera moves: the tree over the elements and
// the choice of boxes for one view.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { buildTree, chooseMoving, pixelScale, summarize } from '../../../../ui/bim/viewer/motion.js'

// A grid of unit cubes, `across` × `across` on the ground, 3 m apart.
function grid(across) {
  const boxes = new Float32Array(6 * across * across)
  for (let i = 0; i < across * across; i++) {
    const x = (i % across) * 3
    const z = Math.floor(i / across) * 3
    boxes.set([x, 0, z, x + 1, 1, z + 1], 6 * i)
  }
  return boxes
}

const SOLID = 5
const FADED = 4
const URGENT = 0
const kindOf = slot => (slot < 0 ? 3 : slot < FADED ? 2 : slot === FADED ? 1 : 0)

function choose(boxes, slots, eye, { planes = [], budget, height = 470 } = {}) {
  const tree = buildTree(boxes, slots.length)
  const sum = summarize(tree, boxes, slots, Uint8Array.from(slots, kindOf))
  return chooseMoving(tree, sum, boxes, slots, { eye, planes, scale: pixelScale(height, 45) }, { budget })
}

const boxAt = (c, k) => Array.from(c.boxes.subarray(6 * k, 6 * k + 6))
const rowBox = (boxes, r) => Array.from(boxes.subarray(6 * r, 6 * r + 6))
const inside = (b, [x, y, z]) => b[0] <= x && x <= b[3] && b[1] <= y && y <= b[4] && b[2] <= z && z <= b[5]
const centre = (boxes, r) => [0, 1, 2].map(k => (boxes[6 * r + k] + boxes[6 * r + k + 3]) / 2)
const covered = (c, p) => Array.from({ length: c.count }, (_, k) => boxAt(c, k)).some(b => inside(b, p))

describe('moving frame', () => {
  test('the tree holds every row once, in leaves of at most 8', () => {
    const n = 1000
    const tree = buildTree(grid(32).subarray(0, 6 * n), n)
    assert.deepEqual(
      [...tree.order].sort((a, b) => a - b),
      Array.from({ length: n }, (_, r) => r),
    )
    for (let x = 0; x < tree.count; x++) {
      if (tree.left[x] >= 0) {
        assert.equal(tree.start[tree.left[x]], tree.start[x])
        assert.equal(tree.end[tree.left[x] + 1], tree.end[x])
      } else assert.ok(tree.end[x] - tree.start[x] <= 8 && tree.end[x] > tree.start[x])
    }
  })

  test('far away the model merges into few boxes that still cover every element', () => {
    const boxes = grid(100) // 10,000 cubes over 300 m
    const slots = new Int32Array(10000).fill(SOLID)
    const c = choose(boxes, slots, [150, 400, 700])
    assert.ok(c.count < 5000, `${c.count} boxes`)
    for (let r = 0; r < 10000; r += 97) assert.ok(covered(c, centre(boxes, r)), 'element ' + r)
    assert.ok([...c.slots].every(s => s === SOLID))
  })

  test('near the eye elements are their own boxes; what lies outside the view is left out', () => {
    const boxes = grid(100)
    const slots = new Int32Array(10000).fill(SOLID)
    // looking along +z from the corner, everything with x < 0 or behind the eye outside
    const planes = [
      [1, 0, 0, 0],
      [0, 0, 1, 0],
    ]
    const c = choose(boxes, slots, [2, 2, -1], { planes })
    const own = Array.from({ length: c.count }, (_, k) => boxAt(c, k).join())
    for (const r of [0, 1, 100]) assert.ok(own.includes(rowBox(boxes, r).join()), 'own box of ' + r)
    const shifted = grid(100).map((v, k) => (k % 3 === 0 ? v - 400 : v))
    const none = choose(shifted, slots, [2, 2, -1], { planes })
    assert.equal(none.count, 0)
  })

  test('urgent elements come first as their own boxes, however far; hidden ones are nowhere', () => {
    const boxes = grid(100)
    const slots = new Int32Array(10000).fill(SOLID)
    slots[5050] = URGENT
    slots[9999] = -1
    // a hidden element apart from the rest
    boxes.set([1000, 0, 1000, 1001, 1, 1001], 6 * 9999)
    const c = choose(boxes, slots, [150, 400, 700])
    assert.equal(c.singles, 1)
    assert.deepEqual(boxAt(c, 0), rowBox(boxes, 5050))
    assert.equal(c.slots[0], URGENT)
    assert.ok(!covered(c, [1000.5, 0.5, 1000.5]), 'the hidden element is covered')
  })

  test('see-through elements merge apart from solid ones; the budget holds', () => {
    const boxes = grid(100)
    const slots = Int32Array.from({ length: 10000 }, (_, r) => (r % 2 ? FADED : SOLID))
    const c = choose(boxes, slots, [150, 400, 700])
    const faded = [...c.slots].filter(s => s === FADED).length
    assert.ok(faded > 0 && faded < c.count)
    for (const [budget, eye] of [
      [50, [150, 400, 700]],
      [200, [150, 20, -5]],
    ]) {
      const small = choose(boxes, slots, eye, { budget })
      assert.ok(small.count > 0 && small.count <= budget, `${small.count} boxes for ${budget}`)
    }
  })
})
