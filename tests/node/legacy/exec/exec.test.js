import { describe, it } from 'node:test'
import assert from 'node:assert/strict'

import {
  revCmp,
  revTot,
  remark,
  ccoData,
  nextName,
  makeRev,
  overLimit,
  MAXREV,
} from '../../../../ui/legacy/exec/rev.js'
import { tkdDef, tkdnCalc } from '../../../../ui/legacy/exec/tkdn.js'
import { hsPen, ohP, penCalc, penWarn, dibulatkan } from '../../../../ui/legacy/exec/offer.js'
import {
  monKrit,
  monStat,
  monPct,
  monLast,
  monValue,
  planPct,
  weekEnds,
  realSeries,
  monRows,
} from '../../../../ui/legacy/exec/mon.js'
import { weekOfDate, isoAdd, isoDays, fromIso, toIso } from '../../../../ui/legacy/exec/dates.js'
import { lhRange, periodAfterSave, matBal } from '../../../../ui/legacy/exec/log.js'
import { mergeLog, cleanReport } from '../../../../ui/legacy/exec/merge.js'
import { numID } from '../../../../ui/shared/format.js'

// [row id, code, description, unit, volume, unit price, section]
const row = (id, a, u, v, hs, g = 'Umum') => [id, a, u, 'm3', v, hs, g]
const rev = (d, ppn = 11) => ({ id: 'v1', n: 'Rev.0', t: 0, note: '', oh: 10, ppn, d })

describe('revision pairing', () => {
  const cases = [
    {
      name: 'same rows by id, description edited',
      A: [row('r1', 'X', 'Galian', 10, 100)],
      B: [row('r1', 'X', 'Galian tanah', 12, 100)],
      want: [['r1', 'r1', 'volume']],
    },
    {
      name: 're-added row (new id) pairs by code and description',
      A: [row('r1', 'X', 'Galian', 10, 100)],
      B: [row('r9', 'X', 'Galian', 10, 100)],
      want: [['r1', 'r9', '']],
    },
    {
      name: 'a copy added above the original does not take its place',
      A: [row('r1', 'X', 'Galian', 10, 100)],
      B: [row('r2', 'X', 'Galian', 5, 100), row('r1', 'X', 'Galian', 10, 100)],
      want: [
        [null, 'r2', 'baru'],
        ['r1', 'r1', ''],
      ],
    },
    {
      name: 'deleted rows come after all newer rows',
      A: [row('r1', 'X', 'Galian', 10, 100), row('r2', 'Y', 'Timbunan', 3, 50)],
      B: [row('r3', 'Z', 'Aspal', 1, 900)],
      want: [
        [null, 'r3', 'baru'],
        ['r1', null, 'dihapus'],
        ['r2', null, 'dihapus'],
      ],
    },
    {
      name: 'price differing by 0,005 only is no change',
      A: [row('r1', 'X', 'Galian', 10, 100)],
      B: [row('r1', 'X', 'Galian', 10, 100.005)],
      want: [['r1', 'r1', '']],
    },
    {
      name: 'volume and price both changed',
      A: [row('r1', 'X', 'Galian', 10, 100)],
      B: [row('r1', 'X', 'Galian', 11, 120)],
      want: [['r1', 'r1', 'volume & harga']],
    },
  ]
  for (const t of cases)
    it(t.name, () => {
      const got = revCmp(rev(t.A), rev(t.B)).map(p => [p.A?.id ?? null, p.B?.id ?? null, remark(p)])
      assert.deepEqual(got, t.want)
    })

  it('numbers continue after the highest name, and the 13th is refused', () => {
    assert.equal(nextName([]), 'Rev.0')
    assert.equal(nextName([{ n: 'Rev.0' }, { n: 'Rev.2' }]), 'Rev.3')
    assert.equal(nextName([{ n: 'Kontrak' }]), 'Rev.0')
    const c = { rows: [] }
    const full = Array.from({ length: MAXREV }, (_, i) => ({ n: 'Rev.' + i }))
    assert.equal(makeRev(full, c, {}, 'x'), null)
    assert.equal(makeRev(full.slice(1), c, { ppn: 12 }, ' catatan ').note, 'catatan')
  })

  it('totals use the revision’s own VAT rate', () => {
    assert.deepEqual(revTot(rev([row('r1', 'X', 'a', 2, 50)], 10)), { sub: 100, ppn: 10, total: 110 })
  })
})

describe('change order', () => {
  const K = { ...rev([row('r1', 'X', 'Galian', 100, 10e6), row('r2', 'Y', 'Beton', 10, 1e6)]), id: 'k' }
  it('new items priced at the current price, deleted items deducted whole', () => {
    const cur = rev([row('r1', 'X', 'Galian', 100, 11e6), row('r3', 'Z', 'Baru', 2, 5e6)])
    const D = ccoData([K], 'k', cur)
    assert.equal(D.kon, 1e9 + 10e6)
    assert.equal(D.tb, 10e6)
    assert.equal(D.kr, 10e6)
    const nw = D.L.find(p => p.nw)
    assert.equal(nw.hs, 5e6)
    assert.equal(ccoData([K], 'other', cur), null)
  })
  it('the duplicate above keeps the original at its contract volume', () => {
    const cur = rev([
      row('r9', 'X', 'Galian', 1, 10e6),
      row('r1', 'X', 'Galian', 100, 10e6),
      row('r2', 'Y', 'Beton', 10, 1e6),
    ])
    const D = ccoData([K], 'k', cur)
    assert.equal(D.tb, 10e6)
    assert.equal(D.kr, 0)
  })
  it('exactly 10 % added is within the limit, a hair more is not', () => {
    assert.equal(overLimit({ kon: 1e9, tb: 100e6 }), false)
    assert.equal(overLimit({ kon: 1e9, tb: 100000002 }), true)
  })
})

describe('offer', () => {
  it('overhead and price adjustment', () => {
    assert.equal(ohP({ oh: 15 }), 15)
    assert.equal(ohP({ oh: 15, ohp: '' }), 15)
    assert.equal(ohP({ oh: 15, ohp: '0' }), 0)
    assert.equal(hsPen(100000, { pf: -3, ohp: 10 }), 106700)
  })
  const totals = (total, hps) => ({ total, hps, r: total / hps })
  const cases = [
    [1250400, 1250000, 'warn', 'melebihi HPS'],
    [1250000.4, 1250000, 'ok', 'wajar'],
    [79.99, 100, 'warn', 'di bawah 80%'],
    [80, 100, 'ok', '80,00%'],
  ]
  for (const [t, h, kind, text] of cases)
    it('assessment of ' + t + ' against ' + h, () => {
      const [k, msg] = penWarn(totals(t, h))
      assert.equal(k, kind)
      assert.ok(msg.includes(text), msg)
    })
  it('rounds down to thousands; HPS falls back to the estimate total', () => {
    assert.equal(dibulatkan(1234567890), 1234567000)
    const a = {}
    const c = { gs: [{ rows: [{ a, r: { v: 2 } }] }], total: 500 }
    const T = penCalc(c, { ppn: 10, ohp: 0 }, () => 100)
    assert.equal(T.sub, 200)
    assert.equal(T.total, 220)
    assert.equal(T.hps, 500)
  })
})

// A bill as the estimator computes it: unit prices unrounded (no rounding step), large volumes.
function bigBill() {
  const rows = [
    [56123.456789, 7000],
    [1119876.54321, 600],
    [744.44444, 48000],
    [81398.5, 1],
  ].map(([hs, v], i) => ({
    r: { id: 'r' + i, v },
    a: { k: 'A' + i, s: 'm3' },
    hs,
    j: hs * v,
    u: 'x',
    g: 'Umum',
  }))
  const sub = rows.reduce((s, x) => s + x.j, 0)
  return { rows, gs: [{ rows }], sub, ppn: sub * 0.11, total: sub * 1.11 }
}

describe('one total for one estimate', () => {
  const c = bigBill()
  const near = (a, b) => assert.ok(Math.abs(a - b) < 1e-3, a + ' ≠ ' + b)
  it('a revision frozen from the bill totals what the bill totals', () => {
    near(revTot(makeRev([], c, { ppn: 11 }, 'awal')).total, c.total)
  })
  it('an untouched offer is the estimate: equal to the HPS and not flagged', () => {
    const base = () => 0.5 // offer prices must not come from the base when nothing was changed
    for (const set of [{ ppn: 11 }, { ppn: 11, oh: 10, ohp: '10', pf: '0' }, { ppn: 11, ohp: '', pf: '' }]) {
      const T = penCalc(c, set, base)
      near(T.total, c.total)
      assert.equal(T.hps, c.total)
      assert.equal(penWarn(T)[0], 'ok', JSON.stringify(set))
    }
  })
  it('the user’s own offer settings price from the base, in whole rupiah', () => {
    const T = penCalc(c, { ppn: 11, ohp: '12' }, () => 1000.4)
    assert.equal(T.gs[0].rows[0].hs, 1120)
    assert.equal(penCalc(c, { ppn: 11, pf: '-3' }, () => 1000).gs[0].rows[0].hs, 1067)
  })
})

describe('local content', () => {
  it('default by whole word', () => {
    const cases = [
      ['Batu Pecah 2/3', 100],
      ['Besi Beton', null],
      ['Air', 100],
      ['Kerikil, Pasir', 100],
      ['Cat airless', null],
      ['Semen Portland', null],
    ]
    for (const [name, want] of cases) assert.equal(tkdDef('B', name), want, name)
    assert.equal(tkdDef('A', 'Pekerja'), 100)
    assert.equal(tkdDef('C', 'Excavator'), null)
  })
  const items = {
    L: { n: 'Pekerja', h: 1 },
    M: { n: 'Pasir', h: 1 },
    S: { n: 'Semen', h: 1 },
    E: { n: 'Excavator', h: 1 },
  }
  const typ = k => ({ L: 'A', M: 'B', S: 'B', E: 'C' })[k]
  it('overhead counted as domestic service', () => {
    // direct cost 100, domestic direct 60, overhead 15 %: (60 + 15) ÷ 115
    const T = tkdnCalc({ L: 40, M: 20, S: 40 }, k => items[k], typ, { oh: 15, tkdo: 1 })
    assert.equal(T.tot, 115)
    assert.equal(T.dn, 75)
    assert.equal(T.v.toFixed(2), '65.22')
    assert.equal(T.miss, 1)
    assert.deepEqual(
      T.L.map(l => l.k),
      ['L', 'S', 'M'],
    )
  })
  it('goods and services with nothing in them show 0, never NaN', () => {
    const T = tkdnCalc({ M: 10 }, k => items[k], typ, { oh: 10 })
    assert.equal(T.jas, 0)
    assert.equal(T.brg, 100)
    const E = tkdnCalc({}, k => items[k], typ, {})
    assert.deepEqual([E.v, E.brg, E.jas], [0, 0, 0])
  })
  it('the user’s value wins, an empty one falls back', () => {
    const T = tkdnCalc({ S: 10, M: 10 }, k => items[k], typ, { tkd: { S: 40, M: '' } })
    assert.deepEqual(
      T.L.map(l => [l.k, l.p]),
      [
        ['S', 40],
        ['M', 100],
      ],
    )
  })
})

describe('monitoring', () => {
  it('critical-contract thresholds and status texts', () => {
    const cases = [
      [-10.5, 65, true, 'KONTRAK KRITIS: terlambat 10,50% (batas 10% pada rencana 0–70%)'],
      [-10.5, 75, true, 'batas 5% pada rencana 70–100%'],
      [-10, 65, false, 'Terlambat dari rencana'],
      [-4, 75, false, 'Terlambat dari rencana'],
      [-5.01, 70, true, 'KONTRAK KRITIS'],
      [0.004, 50, false, 'Sesuai rencana'],
      [2, 50, false, 'Lebih cepat dari rencana'],
    ]
    for (const [dev, plan, krit, text] of cases) {
      assert.equal(monKrit(dev, plan), krit, dev + ' @ ' + plan)
      assert.ok(monStat(dev, plan).includes(text), monStat(dev, plan))
    }
  })
  it('a row’s realisation carries from its latest recorded week', () => {
    const mon = { 2: { r: 30 }, 5: { r: 70 }, 4: {} }
    assert.deepEqual(
      [1, 2, 3, 4, 5, 6].map(w => monPct(mon, 'r', w)),
      [0, 30, 30, 30, 70, 70],
    )
    assert.equal(monLast(mon), 5)
    assert.deepEqual(realSeries(mon, new Map([['r', 50]])), [0, 15, 15, 15, 35])
    assert.deepEqual(monRows(mon, ['r', 'x'], 6), [[0, 30, 30, 30, 70, 70], new Array(6).fill(0)])
    // A row id the record inherits is no entry.
    assert.deepEqual(monRows({ 1: {} }, ['constructor'], 1), [[0]])
  })
  it('typed values: volume converted, clamped, empty removes', () => {
    assert.equal(monValue('30', true, 120, numID), 25)
    assert.equal(monValue('150', true, 120, numID), 100)
    assert.equal(monValue('12,5', false, 0, numID), 12.5)
    assert.equal(monValue('5', true, 0, numID), 0)
    assert.equal(monValue(' ', false, 10, numID), null)
  })
  it('plan per week from the work days', () => {
    const P = { T: 12, W: 2, wof: d => Math.ceil(d / 6) }
    const ends = weekEnds(P)
    const item = { s: 4, e: 9, D: 6 }
    assert.deepEqual(
      [0, 1, 2, 3].map(w => planPct(item, w, P, ends)),
      [0, 50, 100, 100],
    )
    assert.equal(planPct({ s: 0, D: 0 }, 2, P, ends), 0)
  })
})

describe('calendar dates across daylight saving', () => {
  // Europe/Berlin moves the clock on 29 March and 25 October 2026.
  it('days and weeks counted on the calendar', () => {
    assert.equal(isoDays('2026-03-28', '2026-03-30'), 2)
    assert.equal(isoAdd('2026-03-29', 1), '2026-03-30')
    assert.equal(isoAdd('2026-10-25', -1), '2026-10-24')
    assert.equal(isoAdd('2026-03-30', -6), '2026-03-24')
    const start = fromIso('2026-03-23')
    assert.equal(weekOfDate(start, fromIso('2026-03-29')), 1)
    assert.equal(weekOfDate(start, fromIso('2026-03-30')), 2)
    assert.equal(weekOfDate(start, fromIso('2026-10-26')), 32)
    assert.equal(weekOfDate(start, fromIso('2026-03-01')), 1)
    assert.equal(toIso(fromIso('2026-02-30')), '')
  })
  it('report period: seven days ending on the newest report; a later report moves it', () => {
    const log = [{ d: '2026-03-30' }, { d: '2026-03-25' }]
    assert.deepEqual(lhRange({}, log), ['2026-03-24', '2026-03-30'])
    assert.deepEqual(lhRange({ lha: '2026-04-05', lhb: '2026-04-01' }, log), ['2026-04-01', '2026-04-05'])
    const set = { lha: '2026-03-01', lhb: '2026-03-07' }
    assert.equal(periodAfterSave(set, log, '2026-03-10'), true)
    assert.deepEqual(lhRange(set, log), ['2026-03-04', '2026-03-10'])
    assert.equal(periodAfterSave(set, log, '2026-03-05'), false)
  })
})

describe('material balance', () => {
  it('period and cumulative amounts, stock, empty amounts as 0', () => {
    const log = [
      { d: '2026-01-01', m: [{ k: 'S', i: 50, u: '' }] },
      {
        d: '2026-01-05',
        m: [
          { k: 'S', i: '', u: 20 },
          { k: 'Q', i: 0, u: 0 },
        ],
      },
      { d: '2026-02-01', m: [{ k: 'S', i: 99, u: 99 }] },
    ]
    const rows = matBal(log, '2026-01-05', '2026-01-31', k => ({ S: { n: 'Semen', s: 'zak' } })[k], {
      S: 100,
    })
    assert.deepEqual(rows, [
      { k: 'S', ci: 50, cu: 20, pi: 0, pu: 20, n: 'Semen', s: 'zak', need: 100, st: 30 },
    ])
  })
})

describe('merging field reports from a project file', () => {
  const file = (L, lf, extra = {}) =>
    JSON.stringify({ app: 'rab-jt', main: { set: { proyek: 'Jalan A' } }, log: { L }, lf, ...extra })
  it('refuses what is not a project file', () => {
    for (const t of ['nope', '{"app":"other"}', 'null'])
      assert.equal(mergeLog(t, [], 'x.json').error, 'File ini bukan file proyek Taksora Jalantara.')
  })
  it('coerces fields, keeps only image data, skips present ids', () => {
    const L = [
      {
        id: 'g1',
        d: '2026-03-01',
        cu: '<b>Badai</b>',
        tk: { Pekerja: '3.6', Mandor: -2, Tukang: 'x' },
        kj: { toString: 1 },
        f: [{ id: 'f1', c: 'ok' }, { id: 'f2' }, { id: 'f3"><img', c: 'x' }],
        m: [{ k: 'S', i: '5', u: 'abc' }],
      },
      { id: 'g2', d: '2026-03-02' },
      { id: 'g3', d: 'kemarin' },
    ]
    const lf = { f1: 'data:image/jpeg;base64,AAA', f2: 'javascript:alert(1)' }
    const res = mergeLog(file(L, lf), [{ id: 'g2' }], 'x.json')
    assert.equal(res.name, 'Jalan A')
    assert.equal(res.added.length, 1)
    const r = res.added[0]
    assert.equal(r.cu, 'Cerah')
    assert.deepEqual(r.tk, { Pekerja: 4 })
    assert.equal(typeof r.kj, 'string')
    assert.deepEqual(
      r.f.map(f => f.id),
      ['f1', 'f2'],
    )
    assert.deepEqual(r.m, [{ k: 'S', i: 5, u: '' }])
    assert.deepEqual(res.photos, [['f1', 'data:image/jpeg;base64,AAA']])
    assert.equal(mergeLog(file(L, lf), [{ id: 'g1' }, { id: 'g2' }], 'x.json').added.length, 0)
  })
  it('a report without a usable id or date is dropped', () => {
    assert.equal(cleanReport({ id: '', d: '2026-01-01' }), null)
    assert.equal(cleanReport({ id: 'g1', d: '2026-13-01' }), null)
    assert.equal(cleanReport('g1'), null)
  })
})
