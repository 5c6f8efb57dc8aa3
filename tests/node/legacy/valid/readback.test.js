// Read-back of the printed report and the independent recomputation: the printed numbers
// are read out of the markup and held against a bill recomputed from the raw data.

import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S } from '../../../../ui/legacy/core/state.js'
import { calc } from '../../../../ui/legacy/core/calc.js'
import { rp } from '../../../../ui/shared/format.js'
import { ckTexts, readNum, repCheck } from '../../../../ui/legacy/valid/readback.js'
import { indep } from '../../../../ui/legacy/valid/indep.js'
import { readBack, validate } from '../../../../ui/legacy/valid/validate.js'
import '../../../../ui/legacy/assemble.js'
import { estimate, ana, row, messages } from '../../fixtures/valid-estimate.js'

test('the reader keeps the text of keyed elements only, entities decoded', () => {
  const html =
    '<table><tr data-ck="g1"><td>I</td><td class="n">Rp&nbsp;1.250.000</td></tr>' +
    "<tr><td data-ck='sub'><b>Rp</b> <span>2.000</span></td></tr>" +
    '<td data-ck="x">data-ck="y"</td><div data-ck="kc"><div>99,99</div></div>' +
    '<td data-ck="g1">Rp 9</td><br data-ck="empty"/><td data-ck=tot>&#49;2</td></table>'
  const T = ckTexts(html)
  assert.deepEqual(Object.fromEntries(T), {
    g1: 'IRp 1.250.000',
    sub: 'Rp 2.000',
    x: 'data-ck="y"',
    kc: '99,99',
    empty: '',
    tot: '12',
  })
  const cases = [
    ['Rp 1.234.567', 1234567],
    ['1.250', 1250],
    ['99,98', 99.98],
    ['100.00', 100],
    ['100.5', 100.5],
    ['Rp -1.000', -1000],
    ['Rp 0', 0],
    ['', 0],
  ]
  for (const [text, x] of cases) assert.equal(readNum(text), x, text)
})

function bill() {
  estimate({
    set: { rhs: 100 },
    bag: [
      { id: 'b1', n: 'Umum' },
      { id: 'b2', n: 'Tanah' },
    ],
    ahsp: [ana('3.1.(1)', 'Galian Biasa', 'm3'), ana('SMKK', 'Biaya SMKK', 'ls', [['L01', 1]])],
    rab: [row('3.1.(1)', 12.5), row('SMKK', 1), row('3.1.(1)', 40, { b: 'b2', u: 'Galian saluran' })],
  })
  const c = calc()
  return { c, D: indep() }
}

// Markup as a renderer would print it, with one figure planted.
function printed(c, D, plant = {}) {
  const cell = (key, x) => '<td data-ck="' + key + '">' + rp(key in plant ? plant[key] : x) + '</td>'
  return (
    c.gs.map(g => cell('g' + g.id, g.sum) + cell('s' + g.id, g.sum)).join('') +
    cell('sub', c.sub) +
    cell('ppn', c.ppn) +
    cell('tot', c.total) +
    cell('rsub', c.sub) +
    cell('rtot', c.total) +
    c.rows.map(r => cell('j' + r.r.id, r.j)).join('')
  )
}

test('a printed total off by Rp 2 fails, by Rp 1 passes', () => {
  const { c, D } = bill()
  const total = Math.round(D.total)
  const tot = plant => repCheck(printed(c, D, { tot: plant }), D, c).find(k => k.t === 'Rekapitulasi – total')
  assert.equal(tot(total + 1).ok, true)
  assert.equal(tot(total - 1).ok, true)
  const off = tot(total + 2)
  assert.deepEqual([off.ok, off.x, off.n, off.go], [false, total + 2, 0, 'rek'])
  const none = repCheck('', D, c).find(k => k.t === 'Rekapitulasi – total')
  assert.deepEqual([none.ok, none.x], [false, null])
})

test('a wrong printed row amount is caught in the list check', () => {
  const { c, D } = bill()
  const id = c.rows[2].r.id
  const checks = repCheck(printed(c, D, { ['j' + id]: c.rows[2].j + 1000 }), D, c)
  const list = checks.find(k => k.t.startsWith('RAB – jumlah harga tiap item'))
  assert.equal(list.t, 'RAB – jumlah harga tiap item (3)')
  assert.deepEqual([list.ok, list.x, list.v, list.n], [false, 2, 3, 1])
  assert.deepEqual(
    list.bad.map(b => [b.no, b.n]),
    [['II.1', 'Galian saluran']],
  )
  assert.ok(checks.filter(k => k !== list).every(k => k.ok))
  assert.ok(!checks.some(k => k.t.startsWith('Kurva S')), 'no S-curve check without its key')
})

test('the S-curve end passes below a hundredth of a point', () => {
  const { c, D } = bill()
  const kc = x => repCheck(printed(c, D) + '<td data-ck="kc">' + x + '</td>', D, c).at(-1)
  assert.equal(kc('100,00').ok, true)
  assert.equal(kc('99,995').ok, true)
  assert.equal(kc('99,98').ok, false)
  assert.equal(kc('99,98').t, 'Kurva S – bobot kumulatif akhir (%)')
})

test('level 3 turns failing read-back checks into critical findings', () => {
  const { c, D } = bill()
  const P = validate(false).P
  const wrong = () => printed(c, D, { tot: 5, ['j' + c.rows[0].r.id]: 7 })
  const rep = readBack(c, P, D, wrong)
  assert.equal(rep.filter(k => !k.ok).length, 2)
  const thrown = readBack(c, P, D, () => {
    throw new Error('kertas habis')
  })
  assert.deepEqual(
    thrown.map(k => [k.t, k.ok, k.go]),
    [['Laporan gagal disusun: kertas habis', false, 'lap']],
  )
})

test('the registered report sections read back clean', () => {
  bill()
  const V = validate(true)
  assert.ok(V.rep.length >= 8)
  for (const k of V.rep) assert.ok(k.ok, k.t + ': ' + k.x + ' ≠ ' + k.v)
  assert.ok(!messages(V, 3).some(m => m.startsWith('Hasil laporan')))
})

// A seeded sequence keeps the random bills the same on every run.
function random(seed) {
  let s = seed
  return () => (s = (s * 1103515245 + 12345) % 2147483648) / 2147483648
}

test('the recomputation agrees with the bill to the rupiah on random bills', () => {
  const rnd = random(7)
  const pick = list => list[Math.floor(rnd() * list.length)]
  for (let round = 0; round < 40; round++) {
    const hsd = Array.from({ length: 12 }, (_, i) => ({
      k: 'H' + i,
      n: 'Item ' + i,
      s: 'kg',
      h: rnd() < 0.1 ? pick(['', null, 'abc']) : Math.round(rnd() * 1e8) / 100,
    }))
    const ahsp = Array.from({ length: 8 }, (_, i) =>
      ana(
        'A' + i,
        'Analisa ' + i,
        'm3',
        Array.from({ length: 1 + Math.floor(rnd() * 5) }, () => [
          pick(hsd).k + (rnd() < 0.05 ? 'x' : ''),
          rnd() < 0.05 ? 'x' : Math.round(rnd() * 1e5) / 1e4,
        ]),
      ),
    )
    const bag = [
      { id: 'b1', n: 'Satu' },
      { id: 'b2', n: 'Dua' },
      { id: 'b3', n: 'Tiga' },
    ]
    const rab = Array.from({ length: 30 }, () =>
      row(rnd() < 0.05 ? 'ZZ' : pick(ahsp).k, Math.round(rnd() * 1e6) / 1e3, {
        b: pick(['b1', 'b2', 'b3', 'b9']),
      }),
    )
    estimate({
      set: { oh: pick([0, 10, 12.5, 15]), ppn: pick([0, 11, 12]), rhs: pick([0, 1, 10, 100, 1000]) },
      hsd,
      ahsp,
      rab,
      bag,
    })
    const c = calc(),
      D = indep()
    const say = 'round ' + round
    for (const r of c.rows) assert.ok(Math.abs(D.R[r.r.id] - r.j) < 0.5, say)
    for (const g of c.gs) assert.ok(Math.abs((D.G[g.id] || 0) - g.sum) < 0.5, say)
    assert.ok(Math.abs(D.it - c.sub) < 0.5 && Math.abs(D.gs - c.sub) < 0.5, say)
    assert.ok(Math.abs(D.ppn - c.ppn) < 0.5 && Math.abs(D.total - c.total) < 0.5, say)
    assert.equal(Object.keys(D.R).length, S.rab.length)
  }
})

test('a wrongly printed figure or a failing section becomes a critical level-3 finding', async () => {
  const { SEC } = await import('../../../../ui/legacy/report/registry.js')
  const { c } = bill()
  const own = SEC.rab
  const id = c.rows[2].r.id
  try {
    // The bill section prints one amount a thousand rupiah high.
    SEC.rab = (c2, P) =>
      own(c2, P).replace(/(data-ck="j[^"]*"[^>]*>)([^<]*)/g, (all, head, text) =>
        all.includes('j' + id) ? head + rp(c.rows[2].j + 1000) : all,
      )
    const V = validate(true)
    const f = V.I.find(x => x.cat === 'Laporan')
    assert.equal(
      f.m,
      'Hasil laporan berbeda dengan perhitungan aplikasi: RAB – jumlah harga tiap item (3), 1 tidak cocok (mis. II.1 Galian saluran).',
    )
    assert.deepEqual([f.lv, f.sv, f.go], [3, 'k', 'rab'])

    SEC.rab = () => {
      throw new Error('tabel rusak')
    }
    const W = validate(true)
    assert.deepEqual(
      W.I.filter(x => x.cat === 'Laporan').map(x => [x.m, x.go]),
      [['Laporan gagal disusun: tabel rusak.', 'lap']],
    )
    assert.ok(!validate(false).I.some(x => x.cat === 'Laporan'), 'the summary panel never renders')
  } finally {
    SEC.rab = own
  }
})
