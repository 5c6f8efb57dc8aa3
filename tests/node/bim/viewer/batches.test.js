// A batch keeps one index array in its drawn order: whatever the looks did to it,
// every triangle is still there, picking finds it, and the added order comes back.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { addItems, batchArrays, createStore, orderBatch, pickRay } from '../../../../ui/bim/viewer/batches.js'
import * as L from '../../../../ui/bim/viewer/look.js'

function box(id, [x0, y0, z0], [x1, y1, z1]) {
  const pos = new Float32Array([x0,y0,z0, x1,y0,z0, x1,y1,z0, x0,y1,z0, x0,y0,z1, x1,y0,z1, x1,y1,z1, x0,y1,z1]) // prettier-ignore
  const idx = new Uint32Array([0,1,2, 0,2,3, 4,6,5, 4,7,6, 0,4,5, 0,5,1, 3,2,6, 3,6,7, 0,3,7, 0,7,4, 1,5,6, 1,6,2]) // prettier-ignore
  return { id, pieces: [{ pos, nor: new Float32Array(24), idx, c: [0.5, 0.5, 0.5, 1] }] }
}
const triangles = (a, start, count) => {
  const out = []
  for (let k = start; k < start + count; k += 3) out.push([a[k], a[k + 1], a[k + 2]].join(','))
  return out
}

test('reorders, hiding and showing again keep every triangle; picking reads the drawn order', () => {
  const store = createStore()
  const items = [1, 2, 3, 4, 5].map(i => box(i, [i * 2, 0, 0], [i * 2 + 1, 1, 1]))
  const [b] = addItems(store, items)
  assert.ok(b.draw instanceof Uint16Array, '40 vertices fit 16 bits')
  const added = [...b.idx]
  const all = triangles(added, 0, added.length).sort()
  const rounds = [
    { 1: L.HIDDEN, 2: L.HIGH, 3: L.HIDDEN, 4: L.FADED, 5: L.OWN },
    { 1: L.SELECT, 2: L.HIDDEN, 3: L.OWN, 4: L.HIDDEN, 5: L.HIDDEN },
    { 1: L.OWN, 2: L.OWN, 3: L.OWN, 4: L.OWN, 5: L.OWN },
  ]
  for (const looks of rounds) {
    orderBatch(b, id => looks[id])
    assert.deepEqual(triangles(b.draw, 0, b.draw.length).sort(), all)
    const drawn = b.groups.reduce((s, g) => s + g.count, 0)
    const shown = Object.values(looks).filter(l => l !== L.HIDDEN).length
    assert.equal(drawn, shown * 36)
    assert.deepEqual([...b.idx], added)
    // a ray down onto box 4 finds it wherever its triangles now are
    assert.equal(
      pickRay(store, [8.5, 0.5, 10], [0, 0, -1], () => true),
      4,
    )
  }
})

test('positions handed over to the GPU: picking reads back only the tested elements, with the same answers', () => {
  const items = () => [1, 2, 3, 4, 5].map(i => box(i, [i * 2, 0, 0], [i * 2 + 1, 1, i]))
  const rays = [
    [
      [8.5, 0.5, 10],
      [0, 0, -1],
    ],
    [
      [2.5, 0.5, 10],
      [0, 0, -1],
    ],
    [
      [0, 0.5, 0.5],
      [1, 0, 0],
    ],
    [
      [7, 5, 0.5],
      [0, -1, 0],
    ],
    [
      [50, 50, 50],
      [0, 1, 0],
    ],
  ]
  const own = createStore()
  addItems(own, items())
  const gone = createStore()
  const [b] = addItems(gone, items())
  const gpu = b.pos
  const asked = []
  b.pos = null
  b.readPos = (first, count) => (asked.push([first, count]), gpu.slice(first * 3, (first + count) * 3))
  orderBatch(b, id => (id === 3 ? L.HIGH : L.OWN))
  orderBatch(own.batches[0], id => (id === 3 ? L.HIGH : L.OWN))
  for (const [o, d] of rays)
    assert.equal(
      pickRay(gone, o, d, () => true),
      pickRay(own, o, d, () => true),
    )
  assert.deepEqual(
    rays.map(([o, d]) => pickRay(gone, o, d, () => true)),
    [4, 1, 1, 3, null],
  )
  // one element's eight vertices at a time
  assert.ok(asked.length > 0 && asked.every(([, n]) => n === 8), JSON.stringify(asked))
})

test("a batch that lists its pieces' arrays gives back the arrays a copying batch holds", () => {
  const items = () => {
    const list = [1, 2, 3].map(i => box(i, [i * 2, 0, 0], [i * 2 + 1, 1, i]))
    list.forEach(it => it.pieces[0].nor.fill(it.id / 4))
    // a piece whose normals do not fit its positions draws with zeros
    list[1].pieces[0].nor = new Float32Array(3)
    return list
  }
  const [own] = addItems(createStore(), items())
  const [listed] = addItems(createStore(), items(), { copy: false })
  assert.equal(listed.pos, null)
  assert.deepEqual(
    listed.sources.map(s => [s.at, s.nor === null]),
    [
      [0, false],
      [8, true],
      [16, false],
    ],
  )
  const made = batchArrays(listed)
  assert.deepEqual([...made.pos], [...own.pos])
  assert.deepEqual([...made.nor], [...own.nor])
  assert.deepEqual([...listed.draw], [...own.draw])
  assert.equal(listed.vertices, 24)
})

test('a batch past 65,536 vertices indexes in 32 bits', () => {
  const n = 8200
  const [b] = addItems(
    createStore(),
    Array.from({ length: n }, (_, i) => box(i + 1, [i * 2, 0, 0], [i * 2 + 1, 1, 1])),
  )
  assert.ok(b.draw instanceof Uint32Array)
  assert.equal(b.draw[b.draw.length - 1], n * 8 - 8 + 2)
})

test('elements are found by id in any order of arrival, the same id joining its element', () => {
  const store = createStore()
  const ids = [3, 5, 9, 4, 'x', 5, -1, 2 ** 40]
  for (const id of ids) addItems(store, [box(id, [0, 0, 0], [1, 1, 1])])
  const once = [...new Set(ids)]
  assert.deepEqual([...store.elements.keys()], once)
  assert.equal(store.elements.size, once.length)
  for (const id of once) assert.equal(store.elements.get(id).id, id)
  assert.equal(store.elements.get(5).ranges.length, 2)
  assert.equal(store.elements.get(6), undefined)
  assert.equal(store.elements.has('5'), false)
})
