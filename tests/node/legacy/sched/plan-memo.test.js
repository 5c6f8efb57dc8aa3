// The schedule memo keeps its plan for as long as the state's change count and the database
// version stay the same; the counts come from `save()`, whole replacements and `touched()`.
import { test, mock } from 'node:test'
import assert from 'node:assert/strict'
import { S, DB, replaceState, setDB, buildHM, changes, touched } from '../../../../ui/legacy/core/state.js'
import { calc } from '../../../../ui/legacy/core/calc.js'
import { save } from '../../../../ui/legacy/persist/autosave.js'
import { planOf } from '../../../../ui/legacy/sched/plan-memo.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'
import { HSD, GALIAN, BATU } from '../../fixtures/small-bill.js'

setDB(DB_NEW)

function bill() {
  replaceState({
    set: { oh: 10, ppn: 11 },
    hsd: HSD.map(r => ({ ...r })),
    ahsp: [GALIAN, BATU],
    bag: [{ id: 'b1', n: 'Pekerjaan Tanah' }],
    rab: [
      { id: 'r1', a: '3.1.(1)', v: 120, b: 'b1' },
      { id: 'r2', a: '2.2.(1)', v: 12.5, b: 'b1' },
    ],
  })
  buildHM()
}

// The weekly amounts of a plan add up to the bill it was planned for.
const spread = P => P.wk.reduce((s, x) => s + x, 0)
const fits = (P, c) => Math.abs(spread(P) - c.sub) < 1e-6 * c.sub

test('the plan is kept until the state is counted as changed, then planned for the state as it is', () => {
  bill()
  const c = calc()
  const P = planOf(c)
  assert.equal(planOf(calc()), P, 'a redraw asks again: the same plan')

  // A write that nothing counts keeps the old bill and plan: why every change is saved or touched.
  S.rab[0].v = 2400
  assert.equal(calc(), c)
  assert.equal(planOf(calc()), P)

  touched()
  const fresh = planOf(calc())
  assert.notEqual(fresh, P)
  assert.ok(fits(fresh, calc()))
  assert.equal(fits(P, calc()), false)
  assert.equal(planOf(calc()), fresh)
})

test('what counts a change: the save, a replacement of the state or of one part, a touch, another database', () => {
  mock.timers.enable({ apis: ['setTimeout'] })
  try {
    bill()
    let P = planOf(calc())
    const steps = [
      ['save', () => save()],
      ['replacement', () => replaceState({ ...S, rab: S.rab.map(r => ({ ...r })) })],
      ['touch', () => touched()],
    ]
    for (const [what, step] of steps) {
      const n = changes()
      S.rab[1].v += 10
      step()
      assert.ok(changes() > n, what)
      const Q = planOf(calc())
      assert.notEqual(Q, P, what)
      assert.ok(fits(Q, calc()), what)
      P = Q
    }
    // A part of the state assigned anew counts without a save.
    for (const part of ['rab', 'bag', 'set', 'ahsp', 'hsd']) {
      S[part] = Array.isArray(S[part]) ? S[part].map(x => ({ ...x })) : { ...S[part] }
      buildHM()
      const Q = planOf(calc())
      assert.notEqual(Q, P, part)
      P = Q
    }
    const db = DB
    setDB({ ...DB_NEW, v: DB_NEW.v + '-b' })
    assert.notEqual(planOf(calc()), P, 'another database version')
    setDB(db)
  } finally {
    mock.timers.reset()
  }
})
