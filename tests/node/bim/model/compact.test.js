// The reader's compact form: elements, measures and meshes in columns and
// shared arrays, as the worker hands them to the page, give back exactly what
// the plain form holds.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { elementAt, elementTable } from '../../../../ui/bim/model/element-table.js'
import { geoAt, geoTable } from '../../../../ui/bim/model/geo-table.js'
import { meshPack, unpackMeshes } from '../../../../ui/bim/reader/mesh-pack.js'
import { idMap } from '../../../../ui/bim/reader/id-map.js'
import { readInWorker } from '../../../../ui/bim/reader/worker-read.js'
import { W, ifcApi, read } from '../../lib/bim-ifc.js'
import { sample } from '../../lib/bim-module.js'
import { readModel } from '../../../../ui/bim/reader/read.js'

const base = (id, more = {}) => ({
  id,
  gid: 'G' + id,
  cls: 'IfcKerb',
  name: 'Kereb ' + id,
  type: '',
  pdt: '',
  storey: 7,
  mat: 'Beton',
  q: [],
  ext: false,
  lb: false,
  ahsp: '',
  fc: 0,
  kat: 'Kereb',
  ...more,
})

describe('element table', () => {
  test('each element comes back as it went in, keys in their order', () => {
    const els = [
      base(1),
      base(2, { storey: null, fc: 24.9, ext: true, lb: true, ahsp: '6.3.(4a1)' }),
      // door sizes sit between the known fields, assembly marks after them
      { ...base(3), ow: 0.9, oh: 2.1, kat: 'Pintu', skip: true, parts: 4 },
      base(4, {
        q: [
          { n: 'Length', k: 'L', v: 20, set: 'Qto_Course' },
          { n: 'Width', k: 'L', v: 7, set: '' },
        ],
      }),
      // values of another type than their column, a quantity with a key more, no name at all
      base(5, { fc: '25', storey: -1, ext: 'ya', gid: 12, q: [{ n: 'V', k: 'V', v: 1, set: '', x: 1 }] }),
      (({ name, ...rest }) => rest)(base(6)),
      base(7, { name: 'Ä — 名前 \uFFFD…', type: 'Tipe A', id: 2 ** 40 }),
    ]
    const t = elementTable(els.length)
    for (const el of els) t.add(el)
    const { table } = t.done()
    const back = els.map((_, r) => elementAt(structuredClone(table), r))
    assert.deepEqual(back, els)
    assert.deepEqual(
      back.map(e => Object.keys(e).join(',')),
      els.map(e => Object.keys(e).join(',')),
    )
  })

  test('more than 65,536 distinct words, texts past one run of rows, and a mark added after the row', () => {
    const n = 70000
    const t = elementTable(n)
    const el = i => base(i + 1, { name: i % 3 ? 'K' + i : '', type: 'Tipe ' + i, fc: i === 69999 ? 30 : 0 })
    for (let i = 0; i < n; i++) t.add(el(i))
    t.mark(8500, 'skip', true)
    t.mark(8500, 'parts', 2)
    const { table } = t.done()
    for (const r of [0, 4095, 4096, 8191, 8192, 65534, 65535, 69999])
      assert.deepEqual(elementAt(table, r), el(r))
    assert.deepEqual(elementAt(table, 8500), { ...el(8500), skip: true, parts: 2 })
  })
})

test('measures come back as measured, an absent one as null', () => {
  const m = {
    V: 1.5,
    As: 2,
    At: 0.5,
    Ab: 0.5,
    dx: 0.2,
    dy: 3,
    dz: 1.1,
    min: [0.1, 0, -1],
    max: [0.3, 3, 0.1],
  }
  const g = geoTable(4)
  g.set(0, m)
  g.set(1, { ...m, Lp: 12.5, open: false })
  g.set(3, { ...m, open: true, mv: { Beton: 1, Aspal: 0.5 } })
  const { geo } = g.done()
  const back = [0, 1, 2, 3].map(r => geoAt(geo, r))
  const exact = x => ({ ...x, dx: x.max[0] - x.min[0], dy: x.max[1] - x.min[1], dz: x.max[2] - x.min[2] })
  assert.deepEqual(back, [
    exact(m),
    exact({ ...m, Lp: 12.5, open: false }),
    null,
    exact({ ...m, open: true, mv: { Beton: 1, Aspal: 0.5 } }),
  ])
})

test('a mesh pack gives the pieces back per element, across grown arrays and a second batch', () => {
  const pack = meshPack()
  const made = []
  for (let id = 1; id <= 3; id++) {
    for (let k = 0; k < id; k++) {
      const floats = 3 * 30000 * id
      const v = pack.reserve(id, floats, 6, [id / 10, 0.5, 0.25, 1])
      v.pos.fill(id + k)
      v.nor.fill(-k)
      v.idx.set([0, 1, 2, 2, 1, 0])
      made.push({ id, floats, fill: id + k })
    }
    if (id === 2) {
      const { pack: p, transfer } = pack.take()
      assert.equal(transfer.length, 5)
      const items = unpackMeshes(p)
      assert.deepEqual(
        items.map(i => [i.id, i.pieces.length]),
        [
          [1, 1],
          [2, 2],
        ],
      )
      assert.ok(items[1].pieces.every(x => x.pos.length === 180000 && x.idx.length === 6))
      assert.deepEqual(
        items[1].pieces.map(x => x.pos[0]),
        [2, 3],
      )
      assert.deepEqual(items[1].pieces[1].c, [0.2, 0.5, 0.25, 1])
    }
  }
  const items = unpackMeshes(pack.take().pack)
  assert.deepEqual(
    items.map(i => [i.id, i.pieces.map(p => p.pos.at(-1))]),
    [[3, [3, 4, 5]]],
  )
  assert.ok(items[0].pieces.every(p => p.pos instanceof Float32Array && p.idx instanceof Uint32Array))
})

test('an id map holds ids within the file, and a dangling one past them', () => {
  const m = idMap(10)
  m.set(3, 0).set(10, 7).set(11, 5).set(1e12, 2)
  assert.deepEqual(
    [m.get(3), m.get(10), m.get(11), m.get(1e12), m.get(4), m.get(-1)],
    [0, 7, 5, 2, undefined, undefined],
  )
  assert.deepEqual([m.has(3), m.has(4), m.has(11)], [true, false, true])
})

describe('the compact read equals the plain one', () => {
  // the page's own path: a worker that answers in the compact form, as the application asks
  const compactWorker = () => {
    const w = {
      terminate() {},
      postMessage(msg) {
        if (msg?.cmd !== 'open') return
        setImmediate(async () => {
          const api = await ifcApi()
          const out = []
          readModel(
            api,
            W,
            new Uint8Array(msg.bytes),
            (m, transfer) => out.push(structuredClone(m, { transfer })),
            {
              compact: msg.compact,
            },
          )
          for (const m of out) w.onmessage({ data: m })
        })
      },
    }
    return w
  }
  for (const file of ['MCON-2.ifc', 'DrainageSystem-1-1.ifc', 'LinearPlacement-3.ifc']) {
    test(file, async () => {
      const plain = await read(sample(file))
      const meshes = []
      const data = await readInWorker(sample(file), {
        makeWorker: compactWorker,
        onMeshes: i => meshes.push(...i),
      }).done
      const plainData = await readInWorker(sample(file), {
        makeWorker: () => {
          const w = compactWorker()
          const post = w.postMessage
          w.postMessage = msg => post({ ...msg, compact: false })
          return w
        },
      }).done
      assert.equal(JSON.stringify(data), JSON.stringify(plainData))
      assert.equal(data.elements.length, plain.data.elements.length)
      const flat = items =>
        items.map(i => [i.id, i.pieces.map(p => [[...p.pos], [...p.nor], [...p.idx], p.c])])
      assert.deepEqual(flat(meshes), flat(plain.meshes))
    })
  }
})
