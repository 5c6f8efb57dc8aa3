// The ledger's figures against an independent recomputation in Python over
// random ledgers: cash-flow order, running and lowest balance, the summary
// and the payment plan.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { fileURLToPath } from 'node:url'
import { test } from 'node:test'

import { KAT, addDays, cashflow, emptyK, summary, terminPlan } from '../../ui/kon/kon-core.js'
import { editField, payWeek, removeEntry, setDay, setOvertime } from '../../ui/kon/kon-edit.js'

const ORACLE = fileURLToPath(new URL('./fixtures/kon_oracle.py', import.meta.url))

// A small seeded generator, so a failing ledger can be made again.
function rng(seed) {
  let s = seed >>> 0
  return () => {
    s = (s + 0x6d2b79f5) >>> 0
    let t = s
    t = Math.imul(t ^ (t >>> 15), t | 1)
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296
  }
}

function randomCase(seed) {
  const r = rng(seed)
  const int = n => Math.floor(r() * n)
  const pick = list => list[int(list.length)]
  // Few dates, so that ties in the order are common.
  const dates = Array.from({ length: 6 }, (_, i) => addDays('2026-03-02', i * 3 + int(3)))
  const rows = Array.from({ length: 1 + int(8) }, (_, i) => ({
    id: 'r' + i,
    no: String(i + 1),
    u: 'Pekerjaan ' + i,
    v: int(5) === 0 ? 0 : r() * 500,
    j: int(6) === 0 ? 0 : Math.round(r() * 5e8),
    up: r() * 50000,
    bh: r() * 200000,
    al: int(3) === 0 ? 0 : r() * 80000,
    comp: [],
    mon: int(3) === 0 ? [] : [int(40), int(100)],
  }))
  const total = Math.round(r() * 3e9)
  const D = {
    rows,
    sub: int(4) === 0 ? 0 : total / 1.11,
    ppnV: 0,
    total,
    ter: {
      um: pick([0, 10, 20, 15.5]),
      ret: pick([0, 5, 2.5]),
      tl: pick(['25, 50, 75, 100', '50; 25, 100 0 120', '30 30 60', '', '100']),
    },
  }
  const L = emptyK()
  L.set.saldo = int(3) === 0 ? 0 : Math.round(r() * 2e8)
  L.set.bbm = pick([0, 6800, 12500.5])
  const amount = () => (int(10) === 0 ? 0 : Math.round(r() * 5e7) + (int(4) === 0 ? 0.5 : 0))
  for (let i = 0; i < int(30); i++)
    L.exp.push({
      id: 'e' + i,
      tg: pick(dates),
      kat: pick(KAT),
      u: 'x',
      row: pick(['', ...rows.map(x => x.id)]),
      nota: '',
      jml: amount(),
    })
  for (let i = 0; i < int(12); i++)
    L.inc.push({
      id: 'i' + i,
      tg: pick(dates),
      jenis: pick(['Termin', 'Uang muka', '']),
      u: '',
      jml: amount(),
      rencana: int(3) === 0,
    })
  for (let i = 0; i < int(10); i++)
    L.po.push({
      id: 'p' + i,
      tg: pick(dates),
      mat: 'm',
      n: 'Semen',
      s: 'zak',
      qty: r() * 100,
      harga: Math.round(r() * 90000),
      sup: '',
      terima: int(3) ? pick(dates) : '',
    })
  for (let i = 0; i < int(10); i++)
    L.alat.push({
      id: 'a' + i,
      tg: pick(dates),
      n: 'Excavator',
      s: 'jam',
      pakai: r() * 10,
      biaya: Math.round(r() * 5e6),
      bbm: int(2) ? r() * 80 : 0,
      row: pick(['', 'r0']),
    })
  for (let i = 0; i < 1 + int(4); i++)
    L.tk.push({
      id: 't' + i,
      n: 'T' + i,
      peran: '',
      upah: Math.round(r() * 200000),
      lem: Math.round(r() * 30000),
    })
  // Weeks of attendance; some paid, and a worker deleted and a wage changed after.
  for (let w = 0; w < 1 + int(4); w++) {
    const ws = addDays('2026-03-02', w * 7)
    for (const t of L.tk) for (let d = 0; d < 7; d++) setDay(L, ws, t.id, d, pick([0, 0.5, 1]))
    setOvertime(L, ws, L.tk[0].id, String(int(6)))
    if (int(2)) payWeek(L, ws, addDays(ws, 5))
  }
  if (L.tk.length > 1) removeEntry(L, 'tk', L.tk[1].id)
  editField(L, 'tk', L.tk[0].id, 'upah', String(Math.round(r() * 400000)))
  return { L, D }
}

const close = (a, b, what) => {
  if (a == null || b == null) return assert.equal(a ?? null, b ?? null, what)
  assert.ok(Math.abs(a - b) <= 1e-6 * Math.max(1, Math.abs(a), Math.abs(b)), `${what}: ${a} ≠ ${b}`)
}

test('random ledgers match the Python recomputation', () => {
  const cases = Array.from({ length: 300 }, (_, i) => randomCase(i + 1))
  // The default terms on Rp 1.000.000.000: 200 M, four of 187,5 M and 50 M.
  cases.push({
    L: emptyK(),
    D: { rows: [], sub: 0, total: 1e9, ter: { um: 20, ret: 5, tl: '25, 50, 75, 100' } },
  })
  const want = JSON.parse(
    execFileSync('python3', [ORACLE], { input: JSON.stringify({ cases }), encoding: 'utf8' }),
  )
  cases.forEach(({ L, D }, n) => {
    const at = `case ${n}`
    const C = cashflow(L)
    const py = want[n]
    assert.equal(C.rows.length, py.cash.rows.length, at + ' rows')
    C.rows.forEach((row, i) => {
      const [tg, masuk, keluar, saldo] = py.cash.rows[i]
      assert.equal(row.tg, tg, `${at} row ${i} date`)
      close(row.masuk, masuk, `${at} row ${i} inflow`)
      close(row.keluar, keluar, `${at} row ${i} outflow`)
      close(row.saldo, saldo, `${at} row ${i} balance`)
    })
    for (const k of ['saldo', 'min', 'masuk', 'keluar']) close(C[k], py.cash[k], `${at} ${k}`)
    const S = summary(L, D)
    for (const [k, v] of Object.entries(py.summary)) {
      if (k === 'byKat' || k === 'perRow') {
        assert.deepEqual(Object.keys(S[k]).sort(), Object.keys(v).sort(), `${at} ${k}`)
        for (const [kk, vv] of Object.entries(v)) close(S[k][kk], vv, `${at} ${k}.${kk}`)
      } else close(S[k], v, `${at} ${k}`)
    }
    assert.deepEqual(
      terminPlan(D).map(p => p.jml),
      py.plan,
      at + ' plan',
    )
  })
  assert.deepEqual(want.at(-1).plan, [200e6, 187.5e6, 187.5e6, 187.5e6, 187.5e6, 50e6])
})
