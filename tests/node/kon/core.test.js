import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import {
  addDays,
  budget,
  dmy,
  cashflow,
  emptyK,
  expenses,
  isoDate,
  normK,
  numIn,
  payroll,
  resources,
  stock,
  summary,
  terminPlan,
  upahHarian,
  uid,
  weekStart,
} from '../../../ui/kon/kon-core.js'
import {
  NEGATIVE,
  addEquipment,
  addExpense,
  addOrder,
  addUse,
  addWorker,
  cancelPay,
  editField,
  fillPlan,
  payWeek,
  removeEntry,
  setDay,
  setFuel,
  setOpening,
  setOvertime,
} from '../../../ui/kon/kon-edit.js'
import { fixed, nf, pc, rp } from '../../../ui/kon/kon-format.js'

const comp = (t, n, s, q, h, k = 'X') => ({ k, n, t, q, s, h })
const row = (id, v, j, comps, mon = [], per = {}) => ({
  id,
  no: id,
  u: 'Pekerjaan ' + id,
  g: 'Umum',
  s: 'm3',
  v,
  j,
  up: per.up ?? 0,
  bh: per.bh ?? 0,
  al: per.al ?? 0,
  comp: comps,
  mon,
})
const doc = (rows, more = {}) => ({
  rows,
  sub: more.sub ?? rows.reduce((s, r) => s + r.j, 0),
  ppnV: 0,
  total: more.total ?? rows.reduce((s, r) => s + r.j, 0),
  ppn: 0,
  ter: more.ter ?? { um: 20, ret: 5, tl: '25, 50, 75, 100' },
})

describe('reading typed numbers and dates', () => {
  test('numIn', () => {
    const cases = [
      ['Rp 1.250.000', 1250000],
      ['1.234,5', 1234.5],
      ['2,5', 2.5],
      ['1.5', 1.5],
      ['abc', 0],
      ['', 0],
      ['  rp  750 ', 750],
      ['12.50', 12.5],
      ['1 000', 1000],
      ['0x10', 0],
      ['1e3', 0],
      ['-1.000', -1000],
    ]
    for (const [t, v] of cases) assert.equal(numIn(t), v, t)
  })

  test('calendar dates in two time zones', () => {
    // Run also under TZ=Europe/Berlin: the week across the March change stays seven days.
    assert.equal(weekStart('2026-03-29'), '2026-03-23') // a Sunday
    assert.equal(weekStart('2026-03-23'), '2026-03-23') // a Monday
    assert.equal(addDays('2026-03-23', 7), '2026-03-30')
    assert.equal(addDays('2026-10-26', -1), '2026-10-25')
    assert.equal(addDays('2024-02-28', 1), '2024-02-29')
    for (const bad of ['2026-02-30', '15/12/2026', '2026-1-5', 'x', '']) assert.equal(isoDate(bad), null, bad)
    assert.equal(isoDate(' 2026-12-15 '), '2026-12-15')
  })

  test('ids are unique and carry their prefix', () => {
    const ids = new Set(Array.from({ length: 2000 }, () => uid('e')))
    assert.equal(ids.size, 2000)
    assert.ok([...ids].every(id => id.startsWith('e')))
  })

  test('normK keeps what it can of a broken document', () => {
    const L = normK({ set: { saldo: 5 }, exp: 'x', abs: [], po: [{ id: 'p1' }, 3], extra: 1 })
    assert.deepEqual(L.set, { saldo: 5, bbm: 0 })
    assert.deepEqual(L.exp, [])
    assert.deepEqual(L.abs, {})
    assert.deepEqual(L.po, [{ id: 'p1' }])
    assert.deepEqual(normK(null), emptyK())
  })

  test('formatters', () => {
    assert.equal(rp(-1234), '\u2013Rp 1.234')
    assert.equal(rp(1234567.5), 'Rp 1.234.568')
    // Halves of a loss round toward zero, a hair below a half rounds down, and a
    // text amount is read as a number.
    assert.deepEqual(
      [rp(-1234.5), rp(-0.5), rp(2.4999999999999996), rp('1234'), rp(null)],
      ['\u2013Rp 1.234', 'Rp 0', 'Rp 2', 'Rp 1.234', 'Rp 0'],
    )
    assert.equal(nf(1.005, 2), '1,01')
    assert.equal(nf(1234.5, 0), '1.235')
    assert.equal(pc(12.345), '12,3%')
    assert.deepEqual([fixed(0), fixed(1), fixed(0.955), fixed(-0.001)], ['0,00', '1,00', '0,96', '0,00'])
    assert.deepEqual(['2026-03-28', '', 'belum', '2026-3-28'].map(dmy), [
      '28/03/2026',
      '',
      'belum',
      '2026-3-28',
    ])
  })
})

describe('needs, budget and stock from the bill', () => {
  test('an empty bill', () => {
    const D = doc([])
    const S = summary(emptyK(), D)
    assert.deepEqual(resources(D), [])
    assert.equal(budget(D).cost, 0)
    assert.equal(S.prog, 0)
    assert.equal(S.pendapatan, 0)
    assert.equal(S.cpi, null)
  })

  test('one need per name and unit; first component fixes code, later fills price', () => {
    const D = doc([
      row('r1', 10, 100, [comp('B', 'Pasir Pasang', 'm3', 0.5, 0, 'M.01')], [40]),
      row('r2', 4, 100, [
        comp('B', 'pasir  pasang', 'M3', 1, 200000, 'M.99'),
        comp('A', 'Pekerja', 'OH', 2, 100000),
      ]),
    ])
    const needs = resources(D)
    const pasir = needs.find(n => n.t === 'B')
    assert.equal(needs.length, 2)
    assert.equal(pasir.k, 'M.01')
    assert.equal(pasir.h, 200000)
    assert.equal(pasir.q, 9)
    assert.equal(pasir.qNow, 2)
  })

  test('labour per hour counts a 7-hour day', () => {
    assert.equal(upahHarian({ h: 25000, s: 'Jam' }), 175000)
    const L = emptyK()
    addWorker(L, { n: 'Tukang', h: 25000, s: 'jam' })
    assert.deepEqual([L.tk[0].peran, L.tk[0].upah, L.tk[0].lem, L.tk[0].n], ['Tukang', 175000, 37500, ''])
    addWorker(L, null)
    assert.deepEqual([L.tk[1].peran, L.tk[1].upah, L.tk[1].lem], ['', 0, 0])
  })

  test('stock flags materials the bill no longer needs', () => {
    const D = doc([row('r1', 10, 100, [comp('B', 'Semen', 'zak', 2, 60000)])])
    const L = emptyK()
    const [semen] = stock(L, D)
    assert.equal(addOrder(L, { qty: '12', diterima: true }, semen).changed, true)
    assert.equal(L.po[0].harga, 60000)
    addOrder(L, { qty: '5', harga: '55.000', diterima: false }, semen)
    L.pakai.push({ id: 'u1', mat: 'B:besi|kg', n: 'Besi', s: 'kg', qty: 3 })
    const lines = stock(L, D)
    assert.deepEqual(
      lines.map(l => [l.n, l.pesan, l.terima, l.pakai, l.stok, l.kurang, l.luar]),
      [
        ['Semen', 17, 12, 0, 12, 3, false],
        ['Besi', 0, 0, 3, -3, 0, true],
      ],
    )
    assert.equal(addOrder(L, { qty: '' }, semen).err, 'Pilih material dan isi jumlah.')
    assert.equal(addOrder(L, { qty: '3' }, null).err, 'Pilih material dan isi jumlah.')
  })
})

describe('money', () => {
  test('terminPlan with the default terms on Rp 1e9', () => {
    const plan = terminPlan(doc([], { total: 1e9 }))
    assert.deepEqual(
      plan.map(p => p.jml),
      [200e6, 187.5e6, 187.5e6, 187.5e6, 187.5e6, 50e6],
    )
    assert.equal(plan[0].u, '20% nilai kontrak')
    assert.equal(plan[1].u, 'Termin 1 (progres 25%)')
    assert.equal(plan[5].u, 'Pengembalian retensi 5% (setelah masa pemeliharaan)')
    assert.equal(
      plan.reduce((s, p) => s + p.jml, 0),
      1e9,
    )
  })

  test('threshold texts', () => {
    const at = tl => terminPlan(doc([], { total: 1e9, ter: { um: 0, ret: 0, tl } })).map(p => p.ambang)
    assert.deepEqual(at('50; 25, 100 0 120'), [25, 50, 100])
    assert.deepEqual(at('25, 50'), [25, 50])
    assert.deepEqual(at('50,50'), [50, 50])
    assert.deepEqual(at(''), [])
  })

  test('planned receipts are added once', () => {
    const L = emptyK()
    const D = doc([], { total: 1e9 })
    assert.match(fillPlan(L, D).note, /^6 rencana penerimaan ditambahkan\./)
    assert.equal(L.inc.length, 6)
    assert.ok(L.inc.every(i => i.rencana && i.tg === ''))
    assert.deepEqual(fillPlan(L, D), { changed: false, err: '', note: 'Rencana termin sudah ada.' })
    const none = fillPlan(emptyK(), doc([], { ter: { um: 0, ret: 0, tl: '' } }))
    assert.equal(none.err, 'Pengaturan termin kosong. Isi di modul Termin & arus kas.')
  })

  test('cash-flow order, running and lowest balance', () => {
    const L = emptyK()
    L.set.saldo = 1000
    L.inc.push(
      { id: 'i1', tg: '2026-01-05', jenis: 'Termin', u: 'T1', jml: 300, rencana: false },
      { id: 'i2', tg: '2026-01-05', jenis: '', u: '', jml: 500, rencana: false },
      { id: 'i3', tg: '2026-01-01', jenis: 'Termin', u: 'rencana', jml: 9e9, rencana: true },
    )
    L.exp.push({ id: 'e1', tg: '2026-01-05', kat: 'Lain-lain', u: 'x', jml: 200 })
    L.exp.push({ id: 'e2', tg: '2026-01-04', kat: 'Lain-lain', u: 'y', jml: 50 })
    const C = cashflow(L)
    assert.deepEqual(
      C.rows.map(r => [r.u, r.saldo]),
      [
        ['y', 950],
        ['Penerimaan', 1450],
        ['Termin – T1', 1750],
        ['x', 1550],
      ],
    )
    assert.equal(C.min, 950)
    assert.equal(C.rows[1].kat, 'Lain-lain')
    L.set.saldo = 0
    L.exp[1].jml = 0
    assert.equal(cashflow(L).min, 0) // the opening balance when every balance is higher
  })

  test('derived expenses: orders, paid weeks, equipment with fuel', () => {
    const L = emptyK()
    L.po.push({
      id: 'p1',
      tg: '2026-01-02',
      mat: 'k',
      n: 'Semen',
      s: 'zak',
      qty: 1.23456,
      harga: 1250,
      sup: 'TB Maju',
      terima: '2026-01-03',
    })
    L.po.push({
      id: 'p2',
      tg: '2026-01-02',
      mat: 'k',
      n: 'Semen',
      s: 'zak',
      qty: 5,
      harga: 1000,
      sup: '',
      terima: '',
    })
    L.alat.push({
      id: 'a1',
      tg: '2026-01-03',
      n: 'Excavator',
      s: 'jam',
      pakai: 8,
      biaya: 4e6,
      bbm: 40,
      row: 'r1',
    })
    L.abs['2026-01-05'] = { d: {}, lj: {}, paid: '2026-01-10' } // paid, but nothing to pay
    let E = expenses(L)
    assert.deepEqual(
      E.map(e => [e.src, e.u, e.jml]),
      [
        ['po', 'Semen 1,235 zak – TB Maju', 1543.2],
        ['alat', 'Excavator 8 jam, BBM 40 L', 4e6],
      ],
    )
    setFuel(L, '10.000')
    E = expenses(L)
    assert.equal(E[1].jml, 4.4e6)
  })

  test('summary figures and CPI', () => {
    const D = doc(
      [
        row('r1', 10, 2000, [], [50], { up: 50, bh: 100, al: 0 }),
        row('r2', 1, 1000, [], [], { up: 0, bh: 0, al: 500 }),
      ],
      { sub: 3000 },
    )
    const L = emptyK()
    addExpense(L, { jml: '400', kat: 'Material', row: 'r1', tg: '2026-01-02' })
    const S = summary(L, D)
    assert.equal(S.B.cost, 2000)
    assert.equal(S.prog, (2000 * 50) / 3000)
    assert.equal(S.rencanaTerpasang, 750)
    assert.equal(S.sisa, 1250)
    assert.equal(S.eac, 1650)
    assert.equal(S.cpi, 750 / 400)
    assert.equal(S.labaRencana, 1000)
    assert.equal(S.labaProyeksi, 1350)
    assert.deepEqual(S.perRow, { r1: 400 })
    assert.equal(S.katBudget.Material, 1000)
  })
})

describe('entry rules', () => {
  test('refusals leave the ledger as it was', () => {
    const L = emptyK()
    const before = JSON.stringify(L)
    assert.equal(addExpense(L, { jml: '0' }).err, 'Isi jumlah pengeluaran.')
    assert.match(addExpense(L, { jml: '5', tg: '12/01/2026' }).err, /Tanggal/)
    assert.equal(addEquipment(L, { pakai: '' }, null).err, 'Isi pemakaian alat (jam atau hari).')
    assert.equal(addEquipment(L, { pakai: '2' }, null).err, 'Isi nama alat lain.')
    assert.equal(JSON.stringify(L), before)
  })

  test('every amount field refuses a negative entry and keeps what was stored', () => {
    const need = { key: 'k', n: 'Semen', s: 'zak', h: 1000 }
    const L = emptyK()
    addExpense(L, { jml: '100', kat: 'Material' })
    L.inc.push({ id: 'i1', tg: '', jenis: 'Termin', u: '', jml: 50, rencana: true })
    L.tk.push({ id: 't1', n: 'Ani', peran: '', upah: 100, lem: 10 })
    const e = L.exp[0].id
    const entries = [
      ['expense', v => addExpense(L, { jml: v, kat: 'Material' })],
      ['expense amount', v => editField(L, 'exp', e, 'jml', v)],
      ['receipt amount', v => editField(L, 'inc', 'i1', 'jml', v)],
      ['daily wage', v => editField(L, 'tk', 't1', 'upah', v)],
      ['overtime pay', v => editField(L, 'tk', 't1', 'lem', v)],
      ['overtime hours', v => setOvertime(L, '2026-03-23', 't1', v)],
      ['order quantity', v => addOrder(L, { qty: v }, need)],
      ['order price', v => addOrder(L, { qty: '2', harga: v }, need)],
      ['material use', v => addUse(L, { qty: v }, need)],
      ['equipment use', v => addEquipment(L, { pakai: v }, need)],
      ['hire cost', v => addEquipment(L, { pakai: '2', biaya: v }, need)],
      ['fuel used', v => addEquipment(L, { pakai: '2', bbm: v }, need)],
      ['fuel price', v => setFuel(L, v)],
      ['opening cash', v => setOpening(L, v)],
    ]
    const before = JSON.stringify(L)
    for (const [what, enter] of entries)
      for (const typed of ['-5.000', '-5', '\u22125.000', '\u20135,5', 'Rp -5.000', '-Rp 5.000', ' - 5'])
        assert.deepEqual(enter(typed), { changed: false, err: NEGATIVE, note: '' }, `${what}: ${typed}`)
    assert.equal(JSON.stringify(L), before)
    // Zero with a sign is no negative amount.
    assert.ok(editField(L, 'exp', e, 'jml', '-0').changed)
    assert.equal(L.exp[0].jml, 0)
  })

  test('equipment cost from the bill price, other equipment default unit', () => {
    const L = emptyK()
    addEquipment(L, { pakai: '2,5', tg: '' }, { n: 'Dump truck', s: 'jam', h: 333333 })
    addEquipment(L, { pakai: '3', nama: 'Genset', sat: '' }, null)
    assert.deepEqual(
      L.alat.map(a => [a.n, a.s, a.biaya]),
      [
        ['Dump truck', 'jam', 833333],
        ['Genset', 'jam', 0],
      ],
    )
  })

  test('editing: dates stay ISO, receipt ticks, amounts through numIn', () => {
    const L = emptyK()
    addExpense(L, { jml: '1.000', tg: '2026-02-01', kat: 'Upah' })
    const id = L.exp[0].id
    assert.match(editField(L, 'exp', id, 'tg', '01-02-2026').err, /Tanggal/)
    assert.equal(L.exp[0].tg, '2026-02-01')
    assert.ok(editField(L, 'exp', id, 'jml', 'Rp 2.500').changed)
    assert.equal(L.exp[0].jml, 2500)
    L.inc.push({ id: 'i1', tg: '', jenis: 'Termin', u: '', jml: 0, rencana: true })
    editField(L, 'inc', 'i1', 'ok', true)
    assert.equal(L.inc[0].rencana, false)
    assert.match(L.inc[0].tg, /^\d{4}-\d{2}-\d{2}$/)
    editField(L, 'inc', 'i1', 'ok', false)
    assert.equal(L.inc[0].rencana, true)
    assert.ok(editField(L, 'inc', 'i1', 'tg', '').changed)
    assert.equal(L.inc[0].tg, '')
    // Descriptions are kept as typed and listed trimmed.
    editField(L, 'exp', id, 'u', '  Sewa scaffolding  ')
    assert.equal(L.exp[0].u, '  Sewa scaffolding  ')
    assert.equal(expenses(L)[0].u, 'Sewa scaffolding')
    assert.ok(removeEntry(L, 'exp', id).changed)
    assert.equal(L.exp.length, 0)
  })
})

describe('paid wages never change', () => {
  const WS = '2026-03-23'
  const setUp = () => {
    const L = emptyK()
    L.tk.push({ id: 't1', n: 'Ani', peran: 'Tukang', upah: 150000, lem: 30000 })
    L.tk.push({ id: 't2', n: 'Budi', peran: 'Pekerja', upah: 100000, lem: 20000 })
    for (let d = 0; d < 6; d++) setDay(L, WS, 't1', d, 1)
    setDay(L, WS, 't2', 0, 0.5)
    setOvertime(L, WS, 't1', '2')
    return L
  }

  test('payment freezes the week; deleting a worker or changing a wage leaves it', () => {
    const L = setUp()
    const before = payroll(L, WS)
    assert.equal(before.total, 6 * 150000 + 2 * 30000 + 50000)
    assert.equal(before.orang, 2)
    assert.equal(before.hari, 6.5)
    assert.equal(payWeek(L, WS, '2026-03-28').note, 'Upah minggu ini dicatat sebagai pengeluaran.')
    const E0 = expenses(L).find(e => e.src === 'upah')
    assert.equal(E0.u, 'Upah minggu 23/03/2026 (2 orang, 6,5 HOK)')
    removeEntry(L, 'tk', 't2')
    editField(L, 'tk', 't1', 'upah', '999.999')
    // The grid of a paid week takes no change either.
    assert.equal(setDay(L, WS, 't1', 6, 1).changed, false)
    assert.equal(setOvertime(L, WS, 't1', '9').changed, false)
    const after = payroll(L, WS)
    assert.deepEqual(
      [after.total, after.hari, after.orang, after.paid],
      [before.total, before.hari, before.orang, '2026-03-28'],
    )
    assert.deepEqual(
      after.rows.map(r => [r.t.n, r.h, r.jml]),
      [
        ['Ani', 6, 960000],
        ['Budi', 0.5, 50000],
      ],
    )
    assert.deepEqual(
      expenses(L).find(e => e.src === 'upah'),
      E0,
    )
    // The freeze survives the stored form.
    assert.equal(payroll(normK(JSON.parse(JSON.stringify(L))), WS).total, before.total)
  })

  test('cancelling the payment drops the freeze and the expense', () => {
    const L = setUp()
    payWeek(L, WS, '')
    editField(L, 'tk', 't1', 'upah', '200.000')
    assert.equal(cancelPay(L, WS).changed, true)
    assert.equal(L.abs[WS].beku, undefined)
    assert.equal(payroll(L, WS).total, 6 * 200000 + 2 * 30000 + 50000)
    assert.equal(
      expenses(L).some(e => e.src === 'upah'),
      false,
    )
  })
})
