// The bill is computed once per change of what it reads and shared, frozen, by every reader
// until the next: each kind of change reaches the next reader, and no reader can alter what
// the others see.
import { test, mock } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, setDB, buildHM, changes, touched } from '../../../../ui/legacy/core/state.js'
import { calc, calcVolume } from '../../../../ui/legacy/core/calc.js'
import { save } from '../../../../ui/legacy/persist/autosave.js'
import { setItemField } from '../../../../ui/legacy/price/items.js'
import { installCost } from '../../../../ui/legacy/cost/install.js'
import { smkkApply } from '../../../../ui/legacy/cost/smkk.js'
import { planOf } from '../../../../ui/legacy/sched/plan-memo.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'
import { HSD, GALIAN, BATU } from '../../fixtures/small-bill.js'

setDB(DB_NEW)
installCost()

function bill() {
  replaceState({
    set: { oh: 10, ppn: 11 },
    hsd: HSD.map(r => ({ ...r })),
    ahsp: [GALIAN, BATU, { k: 'X.1', n: 'Marka', s: 'm2', u: 1, c: [{ k: 'Kost-1', q: 2 }] }].map(a => ({
      ...a,
      c: a.c.map(c => ({ ...c })),
    })),
    bag: [
      { id: 'b1', n: 'Pekerjaan Tanah' },
      { id: 'b2', n: 'Marka' },
    ],
    rab: [
      { id: 'r1', a: '3.1.(1)', v: 120, b: 'b1' },
      { id: 'r2', a: '2.2.(1)', v: 12.5, b: 'b1' },
      { id: 'r3', a: 'X.1', v: 40, b: 'b2' },
    ],
  })
  buildHM()
}

// The figures figured a second way, straight from the state: Σ volume × unit price, the unit
// price the base with overhead, rounded to the step when one is set.
function expected() {
  const set = S.set
  const price = k => +(S.hsd.find(h => h.k === k)?.h || 0)
  const step = +(set.rhs || 0)
  let sub = 0
  for (const r of S.rab) {
    const a = S.ahsp.find(x => x.k === r.a)
    if (!a) continue
    const raw = (a.c.reduce((s, c) => s + c.q * price(c.k), 0) * (100 + +set.oh)) / 100
    sub += +r.v * (step > 0 ? Math.round(raw / step) * step : raw)
  }
  return { sub, total: (sub * (100 + +set.ppn)) / 100 }
}

const close = (x, y, what) =>
  assert.ok(Math.abs(x - y) <= 1e-6 * Math.max(1, Math.abs(y)), what + ': ' + x + ' ≠ ' + y)

function follows(c, what) {
  const want = expected()
  close(c.sub, want.sub, what + ' (sub)')
  close(c.total, want.total, what + ' (total)')
}

test('between two changes every reader gets the one bill; a redraw counts no change', () => {
  bill()
  const c = calc()
  follows(c, 'first')
  const n = changes()
  buildHM() // what every draw does
  buildHM()
  assert.equal(changes(), n)
  assert.equal(calc(), c)
})

// [what, change]: each is how the page makes that change, with nothing after it but the next
// reader's call.
const CHANGES = [
  ['a volume edit and its save', () => ((S.rab[0].v = 200), save())],
  [
    'a whole replacement (load, undo, version restore)',
    () => replaceState({ ...S, rab: [{ id: 'r9', a: '2.2.(1)', v: 3, b: 'b2' }] }),
  ],
  ['a price typed on the basic-price tab', () => setItemField(1, 'h', '30.000')],
  ['a price written in place, then the draw', () => ((S.hsd[3].h = 300000), buildHM())],
  [
    'a missing basic item added',
    () => (S.hsd.push({ k: 'Kost-1', n: 'Cat', s: 'kg', h: 45000, t: 'B' }), buildHM()),
  ],
  ['an analysis component changed and saved', () => ((S.ahsp[1].c[1].q = 1.3), save())],
  ['a row moved to another section and saved', () => ((S.rab[0].b = 'b2'), save())],
  ['the overhead set before its save', () => (S.set.oh = 15)],
  ['the VAT set before its save', () => (S.set.ppn = 12)],
  ['the rounding step set before its save', () => (S.set.rhs = 1000)],
  ['the bill assigned anew', () => (S.rab = S.rab.map(r => ({ ...r, v: r.v * 2 })))],
  ['the basic prices assigned anew', () => ((S.hsd = S.hsd.map(h => ({ ...h, h: h.h + 1 }))), buildHM())],
  ['the analyses assigned anew', () => (S.ahsp = S.ahsp.filter(a => a.k !== 'X.1'))],
  ['the settings assigned anew', () => (S.set = { ...S.set, ppn: 0 })],
  ['a touch', () => ((S.rab[1].v = 99), touched())],
]

test('each kind of change reaches the next reader, with the figures of the state as it is', () => {
  mock.timers.enable({ apis: ['setTimeout'] })
  try {
    for (const [what, change] of CHANGES) {
      bill()
      const c = calc()
      change()
      const next = calc()
      assert.notEqual(next, c, what)
      follows(next, what)
      assert.equal(calc(), next, what + ': kept again until the next change')
    }
    // The control: a write that nothing counts is not seen. This is why every edit saves.
    bill()
    const c = calc()
    S.rab[0].v = 999
    assert.equal(calc(), c)
    assert.notEqual(c.sub, expected().sub)
  } finally {
    mock.timers.reset()
  }
})

test('the safety-cost price the price-map rebuild brings up to date is counted', () => {
  bill()
  S.set.smkk = { on: true, bk: true, rows: [[0, 'Penyusunan RKK', 'ls', 1, 750000]] }
  smkkApply()
  const c = calc()
  follows(c, 'applied')
  // The breakdown changed; its item's price follows at the next rebuild, as a draw runs it.
  S.set.smkk.rows[0][4] = 900000
  buildHM()
  assert.equal(S.hsd.find(h => h.k === 'SMKK').h, 900000)
  const next = calc()
  assert.notEqual(next, c)
  follows(next, 'synced')
})

test('the shared bill is frozen, and planning it writes nothing into it', () => {
  bill()
  const c = calc()
  for (const x of [c, c.rows, c.rows[0], c.gs, c.gs[0], c.gs[0].rows, c.used, c.need, c.rk])
    assert.ok(Object.isFrozen(x))
  assert.throws(() => c.rows.sort((a, b) => b.j - a.j), TypeError)
  assert.throws(() => {
    c.rows[0].j = 0
  }, TypeError)
  assert.throws(() => {
    c.need.L01 = 0
  }, TypeError)
  // The state's own records stay the state's: an edit through a row is an edit of the bill.
  assert.equal(c.rows[0].r, S.rab[0])
  assert.ok(!Object.isFrozen(c.rows[0].r) && !Object.isFrozen(c.rows[0].a))

  const P = planOf(c)
  assert.ok(P && P.it.length === 3)
  assert.ok(
    c.rows.every(row =>
      Object.keys(row).every(k => ['r', 'i', 'hs', 'j', 'bi', 'g', 'k', 'no', 'u', 'a'].includes(k)),
    ),
  )
  assert.equal(calc(), c)
  follows(calc(), 'after planning')
})

// The bill after a typed volume, taken over from the last one, against the full computation
// of the same state: every figure, the order of the needs, the frozen records.
test('a typed volume gives the bill the full computation gives', () => {
  const full = () => {
    touched()
    return JSON.parse(JSON.stringify(calc()))
  }
  const cases = [
    ['one volume', 1, c => (S.rab[1].v = 0.3)],
    ['a row of another section', 2, c => (S.rab[2].v = 7.25)],
    ['a volume made 0', 0, c => (S.rab[0].v = 0)],
    ['a row without an analysis', 3, c => (S.rab[3].v = 5)],
    ['a price changed too (another save)', 0, c => ((S.hsd[0].h = 99999), save())],
    ['rows added', 0, c => S.rab.push({ id: 'r9', a: 'X.1', v: 1, b: 'b2' })],
  ]
  for (const [what, i, edit] of cases) {
    bill()
    S.rab.push({ id: 'r4', a: 'NONE', v: 3, b: 'b2' })
    touched()
    const before = calc()
    edit(before)
    save()
    const got = calcVolume(i)
    assert.ok(Object.isFrozen(got) && Object.isFrozen(got.rows[i]) && Object.isFrozen(got.gs[0].rows), what)
    assert.notEqual(got, before, what)
    const text = JSON.stringify(got)
    assert.equal(text, JSON.stringify(full()), what)
    assert.equal(calc(), calc(), what)
  }
})

// Typed volumes one after another, none of the bills between them read row by row: each is
// taken over from the last as the last was left.
test('typed volumes in a row give the bill the full computation gives', () => {
  bill()
  calc()
  for (const [i, v] of [
    [0, 7],
    [2, 0.5],
    [0, 9.75],
  ]) {
    S.rab[i].v = v
    save()
    calcVolume(i)
  }
  const got = JSON.stringify(calc())
  touched()
  assert.equal(got, JSON.stringify(calc()))
})
