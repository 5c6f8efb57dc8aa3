import { test } from 'node:test'
import assert from 'node:assert/strict'
import {
  S,
  replaceState,
  setDB,
  buildHM,
  hooks,
  nextKost,
  addKost,
  migKost,
  kostUse,
  normRab,
  isKost,
} from '../../../../ui/legacy/core/state.js'
import {
  base,
  unit,
  incomplete,
  calc,
  typ,
  bulat,
  needCost,
  hsSrc,
  setSa,
} from '../../../../ui/legacy/core/calc.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'

setDB(DB_NEW)

function estimate({ set = {}, hsd = [], ahsp = [], rab = [], bag = [{ id: 'b1', n: 'Umum' }] } = {}) {
  replaceState({ set: { oh: 10, ppn: 11, ...set }, hsd, ahsp, rab, bag, buy: {}, sewa: {} })
  buildHM()
}

const priced = (h, oh = 10, rhs = 0) =>
  estimate({
    set: { oh, rhs },
    hsd: [{ k: 'X', n: 'Bahan X', s: 'kg', h }],
    ahsp: [{ k: 'A1', n: 'Analisa', s: 'm3', c: [{ k: 'X', q: 1 }] }],
    rab: [{ id: 'r1', a: 'A1', v: 2, b: 'b1' }],
  })

test('unit price: overhead on the whole base, rounded only to the project step', () => {
  priced(12345, 10, 100)
  assert.equal(unit(S.ahsp[0]), 13600)
  assert.equal(calc().rows[0].j, 27200)

  priced(12345, 10, 0)
  assert.equal(unit(S.ahsp[0]), 13579.5)
  const c = calc()
  assert.equal(c.rows[0].j, 27159)
  assert.equal(c.sub, 27159)
  assert.equal(c.ppn, 2987.49)
  assert.equal(c.total, 27159 + 2987.49)

  priced(3000, 15, 100)
  assert.equal(unit(S.ahsp[0]), 3500)
})

test('base counts missing rows as 0 and marks the analysis incomplete', () => {
  estimate({
    hsd: [
      { k: 'L01', n: 'Pekerja', s: 'jam', h: 20000 },
      { k: 'M02', n: 'Batu', s: 'm3', h: 0 },
    ],
    ahsp: [
      {
        k: 'A',
        c: [
          { k: 'L01', q: 0.5 },
          { k: 'NOPE', q: 3 },
        ],
      },
      {
        k: 'B',
        c: [
          { k: 'L01', q: 0.5 },
          { k: 'M02', q: 1 },
        ],
      },
      { k: 'C', c: [{ k: 'L01', q: 0.5 }] },
    ],
  })
  assert.equal(base(S.ahsp[0]), 10000)
  assert.deepEqual(S.ahsp.map(incomplete), [true, true, false])
})

test('rows number by the rank of their section; unknown sections count as the first', () => {
  estimate({
    bag: [
      { id: 'b1', n: 'Umum' },
      { id: 'b2', n: 'Drainase' },
      { id: 'b3', n: 'Tanah' },
    ],
    hsd: [{ k: 'X', h: 100 }],
    ahsp: [{ k: 'A', n: 'Galian', s: 'm3', c: [{ k: 'X', q: 1 }] }],
    rab: [
      { id: 'r1', a: 'A', v: 1, b: 'b1' },
      { id: 'r2', a: 'A', v: 2, b: 'b1', u: 'Galian saluran' },
      { id: 'r3', a: 'A', v: 3, b: 'gone' },
      { id: 'r4', a: 'A', v: 4, b: 'b3' },
      { id: 'r5', a: 'ZZZ', v: 5, b: 'b3' },
    ],
  })
  const c = calc()
  assert.deepEqual(
    c.rows.map(r => r.no),
    ['I.1', 'I.2', 'I.3', 'II.1', 'II.2'],
  )
  assert.deepEqual(
    c.rows.map(r => r.u),
    ['Galian', 'Galian saluran', 'Galian', 'Galian', ''],
  )
  assert.deepEqual(
    c.gs.map(g => [g.id, g.no, g.rows.length]),
    [
      ['b1', 'I', 3],
      ['b3', 'II', 2],
    ],
  )
  assert.deepEqual(c.rk, { 0: 0, 2: 1 })
  // an unknown code prices 0 but still numbers and counts in its section
  const r5 = c.rows[4]
  assert.equal(r5.hs, 0)
  assert.equal(r5.j, 0)
  assert.equal('a' in r5, false)
  assert.equal(c.gs[1].sum, 4 * 110)
  assert.equal(c.sub, 10 * 110)
  assert.equal(c.used.length, 1)
})

test('needs accumulate per basic item and split by type', () => {
  estimate({
    hsd: [
      { k: 'L01', h: 20000 },
      { k: 'M12', h: 1500 },
      { k: 'E10', h: 500000 },
      { k: 'Kost-1', n: 'Upah khusus', s: 'OH', h: 100000, t: 'A' },
      { k: 'L.09', h: 1000 },
    ],
    ahsp: [
      {
        k: 'A',
        c: [
          { k: 'L01', q: 0.5 },
          { k: 'M12', q: 10 },
        ],
      },
      {
        k: 'B',
        c: [
          { k: 'L01', q: 1 },
          { k: 'E10', q: 0.01 },
          { k: 'Kost-1', q: 0.1 },
          { k: 'L.09', q: 2 },
        ],
      },
    ],
    rab: [
      { id: 'r1', a: 'A', v: 10, b: 'b1' },
      { id: 'r2', a: 'B', v: 4, b: 'b1' },
      { id: 'r3', a: 'A', v: 2, b: 'b1' },
    ],
  })
  const c = calc()
  assert.equal(c.need.L01, 0.5 * 12 + 4)
  assert.equal(c.need.M12, 120)
  assert.deepEqual(
    c.used.map(a => a.k),
    ['A', 'B'],
  )
  const cost = needCost(c)
  assert.equal(cost.A, 10 * 20000 + 0.4 * 100000 + 8 * 1000)
  assert.equal(cost.B, 120 * 1500)
  assert.equal(cost.C, 0.04 * 500000)
})

test('resource type of a code', () => {
  estimate({ hsd: [{ k: 'Kost-2', t: 'C' }, { k: 'Kost-3' }] })
  const cases = [
    ['L01', 'A'],
    ['E10', 'C'],
    ['M12', 'B'],
    ['LS.1.2', 'C'],
    ['L.01', 'A'],
    ['E.5', 'C'],
    ['To.1', 'C'],
    ['Ta.2', 'C'],
    ['G.3', 'C'],
    ['T.4', 'C'],
    ['Kost-2', 'C'],
    ['Kost-3', 'B'],
    ['X12', 'B'],
    ['Lx', 'B'],
  ]
  for (const [k, t] of cases) assert.equal(typ(k), t, k)
})

test('rounded total to the nearest thousand', () => {
  assert.deepEqual([1499.99, 1500, 2499, 1234567.5].map(bulat), [1000, 2000, 2000, 1235000])
})

test('price source text by precedence', () => {
  estimate({
    set: { src: { A: 'Survei pasar' }, sa: { B: 'SSH Kota X 2026' }, loc: 'Kab. Contoh', esk: -5 },
    hsd: [
      { k: 'A', h: 5 },
      { k: 'B', h: 5 },
      { k: 'C', h: 5, a: 1 },
      { k: 'D', h: 5 },
      { k: 'E', h: 0 },
    ],
  })
  hooks.isAutoP = r => r.a === 1
  hooks.locIkk = () => 112.5
  try {
    assert.deepEqual(S.hsd.map(hsSrc), [
      'Survei pasar',
      'SSH Kota X 2026',
      'Harga acuan × (1 − 5%) × IKK BPS 2025 Kab. Contoh (112,5) ÷ 100',
      'Estimasi',
      '',
    ])
    S.set.esk = 0
    S.set.loc = '_lain'
    assert.equal(hsSrc(S.hsd[2]), 'Harga acuan × IKK BPS 2025 lokasi proyek (112,5) ÷ 100')
  } finally {
    hooks.isAutoP = hooks.locIkk = null
  }
  setSa('B', '')
  assert.deepEqual(S.set.sa, {})
})

test('custom items: next free number, old codes rewritten', () => {
  let saves = 0
  hooks.save = () => saves++
  estimate({
    hsd: [{ k: 'Kost-1' }, { k: 'Kost/user-3', h: 7 }],
    ahsp: [
      {
        k: 'AM.001',
        u: 1,
        c: [
          { k: 'Kost-2', q: 1 },
          { k: 'Kost/user-3', q: 2 },
        ],
      },
    ],
  })
  S.buy['Kost/user-3'] = { o: '_c', u: 'drum', z: 200 }
  S.set.src = { 'Kost/user-3': 'Toko' }
  assert.equal(migKost(), 1)
  assert.equal(S.hsd[1].k, 'Kost-3')
  assert.equal(S.ahsp[0].c[1].k, 'Kost-3')
  assert.deepEqual(Object.keys(S.buy), ['Kost-3'])
  assert.deepEqual(S.set.src, { 'Kost-3': 'Toko' })
  assert.equal(nextKost(), 'Kost-4') // Kost-2 is taken by a component without a row
  assert.deepEqual(kostUse('Kost-3'), ['AM.001'])

  const k = addKost('X', '  Cat marka  ', ' kg ', 0)
  assert.equal(k, 'Kost-4')
  assert.deepEqual(S.hsd.at(-1), { k: 'Kost-4', n: 'Cat marka', s: 'kg', h: 0, t: 'B' })
  assert.equal(saves, 0, 'the caller saves')
  assert.equal(isKost('Kost-4') && !isKost('Kost/user-4'), true)
  hooks.save = () => {}
})

test('row normalisation', () => {
  replaceState({ set: {}, rab: [{ a: 'X' }, { id: 'r1', a: 'X', bv: [{ v: '2' }] }, { a: 'X', bv: [] }] })
  normRab()
  assert.equal(S.pid, 'p0')
  assert.match(S.rab[0].id, /^r[0-9a-z]{7}$/)
  assert.notEqual(S.rab[0].id, S.rab[2].id)
  assert.deepEqual(
    S.rab.map(r => r.vm),
    [undefined, 'r', undefined],
  )
})
