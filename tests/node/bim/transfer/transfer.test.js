// From BOQ groups to bill rows: which keys are the model's, sub-titles and
// descriptions, the rows a send makes redundant and the cost check.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { costSanity, estimateLines, redundantRows, subTitle } from '../../../../ui/bim/transfer/transfer.js'
import { isModelKey } from '../../../../ui/shared/model-key.js'
import { sendGroups } from '../../../../ui/bim/transfer/send.js'
import { emptyState } from '../../../../ui/bim/model/model-state.js'
import { modelSummary } from '../../../../ui/bim/transfer/summary.js'

const money = v => 'Rp ' + Math.round(v).toLocaleString('id-ID')

// One state with an asphalt group on a road part and a pile group on a bridge part.
function state({ prices = true } = {}) {
  const st = emptyState()
  st.model = { file: 'uji.ifc', align: { len: 100 } }
  const course = {
    id: 1,
    kat: 'Laston AC-WC',
    under: 'tack',
    storey: 10,
    q: [],
    g: { V: 28, At: 700, Ab: 700, min: [0, 0, 0], max: [100, 0.04, 7], dx: 100, dy: 0.04, dz: 7 },
  }
  const pile = { id: 2, kat: 'Tiang bor beton', storey: 11, q: [{ n: 'Length', k: 'L', v: 12, set: 'Qto' }] }
  st.elements = [course, pile]
  st.byId = new Map(st.elements.map(e => [e.id, e]))
  st.storeys = [
    { id: 10, name: 'Ruas · Segmen 1' },
    { id: 11, name: 'Jembatan · Kepala Jembatan A1' },
  ]
  const road = {
    key: 'Ruas · Segmen 1 | Laston AC-WC | AC-WC t=4 cm',
    storey: 'Ruas · Segmen 1',
    kat: 'Laston AC-WC',
    type: 'AC-WC t=4 cm',
    ids: [1],
  }
  const piles = {
    key: 'Jembatan · Kepala Jembatan A1 | Tiang bor beton | Tiang Bor Beton D800 1234567',
    storey: 'Jembatan · Kepala Jembatan A1',
    kat: 'Tiang bor beton',
    type: 'Tiang Bor Beton D800 1234567',
    ids: [2],
  }
  st.groups = [road, piles]
  st.maps = {
    [road.key]: [
      { id: 'd0', a: '6.3.(4a1)', q: 'vol_t', f: 2.315 },
      { id: 'd1', a: '6.1.(2a)', q: 'bot_tack', f: 0.15 },
      { id: 'd2', a: '9.9.(9)', q: 'vol', f: 1 },
    ],
    [piles.key]: [{ id: 'd0', a: '7.6.(18a)', q: 'len', f: 1 }],
  }
  const hs = prices ? 1 : 0
  st.info = {
    '6.3.(4a1)': { n: 'Laston lapis aus (AC-WC)', s: 'ton', hs: 1500000 * hs },
    '6.1.(2a)': { n: 'Lapis perekat', s: 'liter', hs: 20000 * hs },
    '7.6.(18a)': { n: 'Pembuatan 1 m Tiang bor beton Ø800', s: "m'", hs: 3000000 * hs },
  }
  return { st, road, piles }
}

describe('keys and texts', () => {
  test('only keys of the module form are model rows', () => {
    for (const [k, want] of [
      ['A | B | C::d0', true],
      ['A | B | ::u1', true],
      ['ukur::gal', false],
      ['ukur::tim', false],
      ['kal::Galian', false],
      ['A | B | C::', false],
      ['', false],
    ])
      assert.equal(isModelKey(k), want, k)
  })

  test('sub-title: long numbers out, category first when the type lacks it, part when several', () => {
    const { st, road, piles } = state()
    const plan = { multi: true }
    assert.equal(subTitle(piles, plan), 'Tiang Bor Beton D800 · Kepala Jembatan A1')
    assert.equal(subTitle(road, plan), 'Laston AC-WC AC-WC t=4 cm · Segmen 1')
    assert.equal(subTitle({ ...road, type: '' }, { multi: false }), 'Laston AC-WC')
    assert.equal(subTitle({ ...road, derived: true }, plan), '')
    assert.ok(st)
  })

  test('lines: unknown codes and zero values are left out; keys, order, texts and sources', () => {
    const { st, road, piles } = state()
    const lines = estimateLines(st, [road, piles], [])
    const items = lines.map(l => l.item)
    assert.deepEqual(
      items.map(i => i.ifk),
      [road.key + '::d0', road.key + '::d1', piles.key + '::d0'],
    )
    const [mix, tack, pile] = items
    assert.equal(mix.v, 64.82) // 28 m³ × 2.315 t/m³
    assert.equal(tack.u, 'Lapis perekat (0,15 l/m²)')
    assert.equal(tack.v, 105)
    assert.equal(pile.u, 'Tiang bor beton Ø800')
    assert.equal(pile.v, 12)
    assert.match(pile.bag, /^Divisi 7/)
    assert.match(mix.bag, /^Divisi 6/)
    assert.equal(
      pile.vs,
      'Model IFC uji.ifc: 1 elemen Tiang bor beton Tiang Bor Beton D800 1234567, Jembatan · Kepala Jembatan A1 · Panjang (base quantities)',
    )
    assert.match(tack.vs, / × 0,15 /)
    assert.match(mix.vs, / × 2,315 \(geometri\)$/)
    assert.ok(pile.ro.length === 3 && pile.ro[1] === 1 && pile.ro[2] === 0)
  })
})

describe('what a send covers', () => {
  test('the ticked groups; with a part chosen only its own, and no derived works', () => {
    const { st, road, piles } = state()
    const derived = {
      key: 'Seluruh model | Penyiapan badan jalan (turunan) | ',
      storey: 'Seluruh model',
      kat: 'Penyiapan badan jalan (turunan)',
      type: '',
      ids: [-1],
      derived: true,
    }
    st.groups.push(derived)
    st.byId.set(-1, { id: -1, sx: true, kat: derived.kat, q: [{ n: 'Area', k: 'A', v: 5 }] })
    const m = { isTicked: g => g !== road || st.sel[g.key] !== false }
    assert.deepEqual(sendGroups(m, st), [road, piles, derived])
    st.sel[road.key] = false
    assert.deepEqual(sendGroups(m, st), [piles, derived])
    st.storey = 11
    assert.deepEqual(sendGroups(m, st), [piles])
  })
})

describe('redundant rows', () => {
  test('obsolete model rows, same code typed in, other work in the same divisions', () => {
    const { st, road, piles } = state()
    const lines = estimateLines(st, [road], [])
    const rows = [
      { id: 1, ifk: road.key + '::d1', a: '6.1.(2a)', bag: 'Divisi 6' }, // still sent
      { id: 2, ifk: road.key + '::old', a: '6.1.(1)', bag: 'Divisi 6' }, // a deleted line of a sent group
      { id: 3, ifk: 'Hilang | Laston AC-WC | x::d0', a: '6.3.(4a1)', bag: 'Divisi 6' }, // group gone
      { id: 4, ifk: piles.key + '::d9', a: '7.6.(18a)', bag: 'Divisi 7' }, // group kept, not sent
      { id: 5, ifk: 'ukur::gal', a: '3.1.(1)', bag: 'Divisi 3' },
      { id: 6, ifk: '', a: '6.3.(4a1)', bag: 'Divisi 6 Perkerasan Aspal' },
      { id: 7, ifk: '', a: '6.3.(5a1)', bag: 'Divisi 6 Perkerasan Aspal' },
      { id: 8, ifk: '', a: '7.1.(5a1)', bag: 'Divisi 7 Struktur' },
    ]
    const r = redundantRows(st, lines, [road], rows)
    assert.deepEqual(
      [r.obsolete, r.same, r.other].map(l => l.map(x => x.id)),
      [[2, 3], [6], [7]],
    )
  })
})

describe('cost check', () => {
  test('judged against ranges scaled by the cost index; the costliest groups with shares', () => {
    const { st, road, piles } = state()
    const lines = estimateLines(st, [road, piles], [])
    const { paras, out } = costSanity(st, lines, { ikk: 120, money })
    const text = paras.map(p => p.map(x => x.text).join('')).join('\n')
    assert.match(text, /Panjang trase ±100,0 m → Rp [\d.]+\/km \(seluruh kiriman\)\./)
    // road: (64.82 × 1,500,000 + 105 × 20,000) ÷ 700 m²
    assert.match(text, /Jalan: permukaan perkerasan ±700 m² → Rp 141.900\/m²/)
    assert.match(text, /⚠ Di bawah kisaran indikatif Rp 420.000–Rp 3.000.000\/m²/)
    assert.match(text, /tidak terbaca|Grup termahal/)
    assert.match(
      text,
      /Grup termahal: Laston AC-WC AC-WC t=4 cm · Segmen 1 — Rp 99.330.000 \(73%\); Tiang Bor Beton D800 · Kepala Jembatan A1 — Rp 36.000.000 \(27%\)/,
    )
    assert.equal(out, true)
  })

  test('without courses and deck the panel asks for a manual check', () => {
    const { st, piles } = state()
    st.elements = st.elements.filter(e => e.id === 2)
    const text = costSanity(st, estimateLines(st, [piles], []), { money })
      .paras.map(p => p.map(x => x.text).join(''))
      .join('\n')
    assert.match(
      text,
      /Luas permukaan jalan \/ lantai jembatan tidak terbaca dari model; periksa kewajaran nilai secara manual\./,
    )
    assert.doesNotMatch(text, /kisaran/)
  })

  test('an unpriced bill gets no judgement and no shares', () => {
    const { st, road, piles } = state({ prices: false })
    const { paras, out, total } = costSanity(st, estimateLines(st, [road, piles], []), { money })
    const text = paras.map(p => p.map(x => x.text).join('')).join('\n')
    assert.equal(total, 0)
    assert.equal(out, false)
    assert.match(text, /masih kosong/)
    assert.doesNotMatch(text, /NaN|kisaran|Grup termahal|%/)
  })
})

test('the road surface is that of every course with nothing above it, also among thousands', () => {
  // courses stacked two high on a field of tiles, some shifted so they overlap two below
  const els = []
  let seed = 7
  const rnd = () => (seed = (seed * 48271) % 2147483647) / 2147483647
  for (let k = 0; k < 1500; k++) {
    const x = Math.floor(rnd() * 60) * 2 + (rnd() < 0.2 ? 1 : 0)
    const z = Math.floor(rnd() * 20) * 3
    const y = rnd() < 0.5 ? 0 : 0.05
    const w = rnd() < 0.02 ? 40 : 2
    els.push({ kat: 'Laston AC-WC', g: { At: w * 3, min: [x, y, z], max: [x + w, y + 0.04, z + 3] } })
  }
  const mid = g => (g.min[1] + g.max[1]) / 2
  const over = (a, b, d) => Math.min(a.max[d], b.max[d]) > Math.max(a.min[d], b.min[d])
  let want = 0
  for (const e of els)
    if (!els.some(o => o !== e && mid(o.g) > mid(e.g) + 0.005 && over(e.g, o.g, 0) && over(e.g, o.g, 2)))
      want += e.g.At
  assert.ok(Math.abs(modelSummary(els, null).road - want) < 1e-6)
})
