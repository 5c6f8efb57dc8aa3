import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, DB, replaceState, setDB, seed, hooks } from '../../../../ui/legacy/core/state.js'
import { calc } from '../../../../ui/legacy/core/calc.js'
import { initDB, lockSnap, lockSet, lockDiff } from '../../../../ui/legacy/core/db-merge.js'
import { DB_OLD, DB_NEW } from '../../fixtures/legacy-db.js'

const copy = o => JSON.parse(JSON.stringify(o))

test('the first merge of the seed drops its samples', () => {
  setDB(DB_NEW)
  replaceState(seed())
  let saves = 0
  hooks.save = () => saves++
  const res = initDB()
  hooks.save = () => {}
  assert.equal(res.notice, '')
  assert.equal(saves, 0, 'the caller saves')
  assert.equal(S.dbv, 'JT-2026.2')
  assert.deepEqual(S.set, { oh: 10, ppn: 11, proyek: 'Proyek contoh' })
  assert.deepEqual(S.rab, [])
  assert.deepEqual(
    S.bag.map(b => b.n),
    ['Pekerjaan Persiapan'],
  )
  assert.equal(S.hsd.length, DB.h.length)
  assert.ok(S.hsd.every((r, i) => r.k === DB.h[i][0] && r.h === 0))
  assert.deepEqual(
    S.ahsp.map(a => a.k),
    DB.a.map(x => x[0]),
  )
  assert.equal(S.pid, 'p0')
  const mob = S.ahsp.find(a => a.k === '1.2')
  assert.deepEqual(mob, {
    k: '1.2',
    n: 'Mobilisasi',
    s: 'ls',
    d: 'Divisi 1 Umum · 1.2 Mobilisasi',
    g: 'Informatif · lump sum / harga paket',
    nt: DB.a[0][4],
    w: 2,
    sr: 4,
    c: [{ k: 'LS.1.2', q: 1 }],
  })
  assert.equal(S.ahsp.find(a => a.k === '9.1.(2)').g, 'Normatif (pekerjaan harian)')
})

// A project last merged with the older database.
function oldProject() {
  setDB(DB_OLD)
  replaceState(seed())
  initDB()
  const price = { L01: 20000, L03: 30000, E10: 600000, E35: 400000 }
  for (const r of S.hsd) r.h = price[r.k] || 0
  S.hsd.find(r => r.k === 'L01').a = 1
  S.hsd.find(r => r.k === 'M02').n = 'Batu kali belah (edit)'
  S.hsd.push({ k: 'Kost-3', n: 'Cat marka', s: 'kg', h: 45000, t: 'B' })
  S.ahsp.push({
    k: 'AM.001',
    n: 'Marka manual',
    s: 'm2',
    d: '',
    u: 1,
    c: [
      { k: 'Kost-3', q: 1.2 },
      { k: 'L01', q: 0.1 },
    ],
  })
  S.rab = [
    { id: 'r1', a: '3.1.(1)', v: 100, b: S.bag[0].id },
    { id: 'r2', a: '3.1.(9)', v: 50, b: S.bag[0].id },
    { id: 'r3', a: 'AM.001', v: 20, b: S.bag[0].id },
  ]
  return S
}

test('a newer database migrates prices and releases rows of dropped codes', () => {
  oldProject()
  const manual = copy(S.ahsp.find(a => a.u))
  const kost = copy(S.hsd.find(r => r.k === 'Kost-3'))
  setDB(DB_NEW)
  const res = initDB()
  assert.equal(
    res.notice,
    'Database AHSP Jalantara diperbarui (JT-2026.2): harga lama tetap dipakai. ' +
      '1 item RAB dengan kode analisa lama dilepas.',
  )
  assert.equal(S.dbv, 'JT-2026.2')
  assert.deepEqual(
    S.rab.map(r => r.id),
    ['r1', 'r3'],
  )
  assert.deepEqual(
    S.ahsp.find(a => a.u),
    manual,
  )
  assert.deepEqual(S.hsd.at(-1), kost)
  const L01 = S.hsd.find(r => r.k === 'L01')
  assert.deepEqual(L01, { k: 'L01', n: 'Pekerja', s: 'jam', h: 20000, a: 1 })
  assert.equal(S.hsd.find(r => r.k === 'M02').n, 'Batu Kali') // names refresh with the version

  // loading again under the same version changes nothing
  const before = copy(S)
  assert.equal(initDB().notice, '')
  assert.deepEqual(copy(S), before)
})

test('the notice counts components of the remaining bill without a price', () => {
  oldProject()
  S.hsd.find(r => r.k === 'E35').h = 0
  S.hsd.find(r => r.k === 'Kost-3').h = 0
  setDB(DB_NEW)
  assert.equal(
    initDB().notice,
    'Database AHSP Jalantara diperbarui (JT-2026.2): harga lama tetap dipakai. ' +
      '2 komponen yang dipakai RAB belum berharga – buka Harga dasar → Terapkan harga otomatis. ' +
      '1 item RAB dengan kode analisa lama dilepas.',
  )
})

test('a migration that removes rows first hands over the old state', () => {
  oldProject()
  const old = copy(S)
  setDB(DB_NEW)
  const calls = []
  initDB({
    beforeReplace(snap, reason) {
      calls.push({ snap, reason, live: S.rab.length })
    },
  })
  assert.equal(calls.length, 1)
  assert.deepEqual(calls[0].snap, old)
  assert.equal(calls[0].reason, 'dbv')
  assert.equal(calls[0].live, 3) // nothing removed yet when the hook runs
  assert.notEqual(calls[0].snap.rab, S.rab)

  // no removal, no hook
  oldProject()
  S.rab = S.rab.filter(r => r.a !== '3.1.(9)')
  setDB(DB_NEW)
  let called = false
  initDB({
    beforeReplace() {
      called = true
    },
  })
  assert.equal(called, false)
})

test('a manual analysis whose code the database takes moves to a free code', () => {
  oldProject()
  S.ahsp.push({
    k: '10.1.(2)',
    n: 'Bahu jalan buatan sendiri',
    s: 'm2',
    d: '',
    u: 1,
    c: [{ k: 'L01', q: 2 }],
  })
  S.rab.push({ id: 'r4', a: '10.1.(2)', v: 10, b: S.bag[0].id })
  S.recent = ['10.1.(2)']
  setDB(DB_NEW)
  const res = initDB()
  assert.deepEqual(res.moved, [{ from: '10.1.(2)', to: 'AM.002' }])
  assert.match(
    res.notice,
    /Analisa manual 10\.1\.\(2\) dipindah ke kode AM\.002 karena kode itu kini dipakai database AHSP\.$/,
  )
  const mine = S.ahsp.find(a => a.k === 'AM.002')
  assert.equal(mine.n, 'Bahu jalan buatan sendiri')
  assert.equal(S.rab.find(r => r.id === 'r4').a, 'AM.002')
  assert.deepEqual(S.recent, ['AM.002'])
  assert.equal(calc().rows.find(r => r.r.id === 'r4').hs, 2 * 20000 * 1.1)
  assert.equal(S.ahsp.find(a => a.k === '10.1.(2)').u, undefined)
})

test('a lock keeps rows and coefficients through a newer database', () => {
  oldProject()
  S.rab.push({ id: 'r5', a: '3.1.(2)', v: 10, b: S.bag[0].id })
  lockSet(true)
  assert.equal(S.set.lock.v, 'JT-2026.1')
  assert.match(S.set.lock.t, /^\d{4}-\d{2}-\d{2}$/)
  assert.deepEqual(Object.keys(S.set.lock.a), ['3.1.(1)', '3.1.(9)', '3.1.(2)']) // not the manual one
  assert.deepEqual(S.set.lock.a['3.1.(9)'].c, [
    { k: 'L01', q: 0.3, n: 'Pekerja' },
    { k: 'E10', q: 0.02, n: 'Excavator 80-140 HP' },
  ])

  setDB(DB_NEW)
  const res = initDB()
  assert.equal(res.removed, 0)
  assert.equal(res.notice, 'Database AHSP Jalantara diperbarui (JT-2026.2): harga lama tetap dipakai.')
  assert.deepEqual(
    S.rab.map(r => r.id),
    ['r1', 'r2', 'r3', 'r5'],
  )
  const gone = S.ahsp.find(a => a.k === '3.1.(9)')
  assert.equal(gone.lk, 1)
  assert.deepEqual(
    gone.c.map(c => c.q),
    [0.3, 0.02],
  )
  const kept = S.ahsp.find(a => a.k === '3.1.(2)')
  assert.equal(kept.lk, 1)
  assert.equal(kept.c[0].q, 0.08) // the locked coefficient, not the new 0.09
  assert.equal(kept.nt, '') // fields the copy does not hold come from the database
  assert.equal(kept.w, 2)

  const diff = lockDiff()
  assert.deepEqual(
    diff.map(d => [d.k, d.gone]),
    [
      ['3.1.(9)', true],
      ['3.1.(2)', false],
    ],
  )
  assert.equal(diff[0].hsNew, null)
  assert.equal(diff[0].hsLock, (0.3 * 20000 + 0.02 * 600000) * 1.1)
  assert.equal(diff[1].hsNew, (0.09 * 20000 + 0.02 * 30000 + 0.05 * 600000) * 1.1)

  // switching the lock off drops the overlay at once
  assert.equal(lockSet(false), false)
  assert.equal(S.ahsp.find(a => a.k === '3.1.(2)').c[0].q, 0.09)
  assert.equal(
    S.ahsp.some(a => a.k === '3.1.(9)'),
    false,
  )
  assert.equal(
    S.ahsp.some(a => a.lk),
    false,
  )
})

test('the lock grows with the bill and never forgets', () => {
  setDB(DB_NEW)
  replaceState(seed())
  initDB()
  lockSet(true)
  assert.deepEqual(S.set.lock.a, {})
  S.rab.push({ id: 'r1', a: '7.3.(1)', v: 100, b: S.bag[0].id })
  lockSnap()
  assert.deepEqual(Object.keys(S.set.lock.a), ['7.3.(1)'])
  S.rab = []
  lockSnap()
  assert.deepEqual(Object.keys(S.set.lock.a), ['7.3.(1)'])
})

test('lockDiff compares coefficients at six significant digits', () => {
  setDB(DB_NEW)
  replaceState(seed())
  initDB()
  const lockOf = q => ({
    n: 'Galian Biasa',
    s: 'm3',
    d: '',
    g: '',
    c: [
      { k: 'L01', q },
      { k: 'L03', q: 0.0143045 },
      { k: 'E10', q: 0.0143045 },
      { k: 'E35', q: 0.0393227 },
    ],
  })
  for (const [q, listed] of [
    [0.0286092, false],
    [0.02860924, false],
    [0.02860917, false],
    [0.0286093, true],
    [0.028609, true],
  ]) {
    S.set.lock = { v: 'JT-2026.1', t: '2026-01-01', a: { '3.1.(1)': lockOf(q) } }
    assert.equal(lockDiff().length, listed ? 1 : 0, String(q))
  }
  // order of the components does not matter
  const L = lockOf(0.0286092)
  L.c.reverse()
  S.set.lock.a['3.1.(1)'] = L
  assert.deepEqual(lockDiff(), [])
  delete S.set.lock
  assert.deepEqual(lockDiff(), [])
})
