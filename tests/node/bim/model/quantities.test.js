import { describe, it } from 'node:test'
import assert from 'node:assert/strict'

import { DB } from '../../../../ui/legacy/ahsp-db.js'
import { concreteCode, FC } from '../../../../ui/bim/model/concrete.js'
import { defaultLines } from '../../../../ui/bim/model/default-lines.js'
import { KAT_ORDER } from '../../../../ui/bim/model/divisions.js'
import { DEFAULT_KIND, dimOfUnit, KIND_DIM, KINDS } from '../../../../ui/bim/model/kinds.js'
import { MIX } from '../../../../ui/bim/model/mix.js'
import { groupValue, qValue, section, thickOf, wallArea } from '../../../../ui/bim/model/quantities.js'
import { RECIPES } from '../../../../ui/bim/model/recipes.js'
import { diaOf, sizeRecipe } from '../../../../ui/bim/model/size-recipe.js'
import { rebarCode } from '../../../../ui/bim/model/rebar.js'

const near = (a, b, tol = 1e-6) => assert.ok(Math.abs(a - b) <= tol, `${a} ≉ ${b}`)
const Q = (n, k, v) => ({ n, k, v, set: 'Qto' })
const el = o => ({ id: 1, cls: 'IfcBuildingElementProxy', name: '', type: '', mat: '', kat: '', q: [], ...o })
const geo = (dx, dy, dz, o = {}) => ({
  dx,
  dy,
  dz,
  min: [0, 0, 0],
  max: [dx, dy, dz],
  V: dx * dy * dz,
  At: dx * dz,
  Ab: dx * dz,
  As: 2 * (dx + dz) * dy,
  ...o,
})

describe('quantity kinds', () => {
  it('kinds table, dimensions and defaults agree', () => {
    assert.equal(Object.keys(KINDS).length, 19)
    assert.deepEqual(Object.keys(KINDS), Object.keys(KIND_DIM))
    for (const k of Object.values(DEFAULT_KIND)) assert.ok(KINDS[k])
  })

  const UNITS = [
    ['m3', 'V'], ['M³', 'V'], ['kubik', 'V'], ['m2', 'A'], ['m²', 'A'], ['meter persegi', 'A'],
    ['m', 'L'], ["m'", 'L'], ['m’', 'L'], ["M'", 'L'], ['m1', 'L'], ['M lari', 'L'],
    ['kg', 'W'], ['Ton', 'T'], ['Liter', 'Lt'], ['ltr', 'Lt'], ['l', 'Lt'],
    ['Ls', 'C'], ['buah', 'C'], ['titik', 'C'], ['', 'C'],
  ] // prettier-ignore
  for (const [u, d] of UNITS) it(`unit "${u}" → ${d}`, () => assert.equal(dimOfUnit(u), d))
})

describe('element quantities', () => {
  it('volume: base quantity first, then mesh, then course dimensions', () => {
    assert.deepEqual(qValue(el({ q: [Q('NetVolume', 'V', 2)], g: geo(1, 1, 2.5) }), 'vol'), {
      v: 2,
      src: 'qto',
    })
    assert.deepEqual(qValue(el({ g: geo(1, 1, 2.5) }), 'vol'), { v: 2.5, src: 'geo' })
    const course = el({ q: [Q('Length', 'L', 100), Q('Width', 'L', 3.5), Q('Thickness', 'L', 0.04)] })
    const v = qValue(course, 'vol')
    near(v.v, 14)
    assert.equal(v.src, 'qto')
    near(qValue(course, 'area').v, 350)
    assert.equal(qValue(el({}), 'vol'), null)
  })

  it('a wall takes one face: 10 m × 0.3 m × 3 m gives 30 m², not 30.9', () => {
    const wall = el({ cls: 'IfcWall', g: geo(10, 3, 0.3, { As: 61.8 }) })
    near(qValue(wall, 'area').v, 30)
    near(wallArea(geo(10, 3, 0.3, { V: 0, As: 61.8 })), 30.9)
  })

  it('length: a base quantity decides even at 0; vertical members take the height', () => {
    assert.equal(qValue(el({ q: [Q('Length', 'L', 0)], g: geo(12, 1, 1) }), 'len'), null)
    assert.deepEqual(qValue(el({ g: geo(12, 1, 1) }), 'len'), { v: 12, src: 'geo' })
    assert.deepEqual(qValue(el({ g: geo(12, 1, 1, { Lp: 12.5 }) }), 'len'), { v: 12.5, src: 'geo' })
    assert.deepEqual(qValue(el({ cls: 'IfcPile', g: geo(0.8, 20, 0.8) }), 'len'), { v: 20, src: 'geo' })
    assert.deepEqual(qValue(el({ cls: 'IfcReinforcingBar', bl: 6 }), 'len'), { v: 6, src: 'attr' })
  })

  it('prime and tack coats only on the layer they lie on', () => {
    const g = geo(10, 0.05, 3)
    const tack = el({ kat: 'Laston AC-WC', under: 'tack', g })
    assert.ok(qValue(tack, 'bot_tack'))
    assert.equal(qValue(tack, 'bot_prime'), null)
    const unknown = el({ kat: 'Laston AC-WC' })
    unknown.q = [Q('NetArea', 'A', 30)]
    assert.deepEqual(qValue(unknown, 'bot_prime'), { v: 30, src: 'qto' })
    const els = new Map()
    for (let i = 1; i <= 10; i++)
      els.set(i, el({ id: i, kat: 'Laston AC-WC', under: i <= 3 ? 'prime' : 'tack', g }))
    const grp = { ids: [...els.keys()] }
    assert.deepEqual(groupValue(grp, els, 'bot_prime'), { v: 90, missing: 0, src: ['geo'] })
    assert.equal(groupValue(grp, els, 'side').missing, 0)
    assert.equal(groupValue({ ids: [1, 99] }, els, 'vol').missing, 1)
  })

  it('excavation clamps the height; weights by base quantity, bar or steel volume', () => {
    near(qValue(el({ g: geo(2, 5, 1) }), 'dig').v, 6)
    near(qValue(el({ g: geo(2, 0.1, 1) }), 'dig').v, 0.6)
    assert.deepEqual(qValue(el({ q: [Q('NetWeight', 'W', 0)] }), 'wt'), { v: 0, src: 'qto' })
    near(
      qValue(el({ cls: 'IfcReinforcingBar', nd: 0.016, bl: 12 }), 'wt').v,
      7850 * Math.PI * 0.004 ** 2 * 12 * 4,
    )
    near(qValue(el({ mat: 'Baja WF', g: geo(1, 1, 0.01) }), 'wt_t').v, 0.0785)
    assert.equal(qValue(el({ mat: 'Beton', g: geo(1, 1, 1) }), 'wt'), null)
  })

  it('section of members, thickness of layers', () => {
    const col = section(el({ cls: 'IfcColumn', g: geo(0.8, 10, 0.8, { V: 5.03 }) }))
    near(col.b, 0.709, 1e-3)
    near(col.h, 0.709, 1e-3)
    near(col.L, 10)
    const beam = section(el({ q: [Q('Length', 'L', 9)], g: geo(10, 1, 2, { V: 9 }) }))
    assert.deepEqual(beam, { L: 9, b: 1, h: 1 })
    assert.equal(section(el({ g: geo(1, 0, 1) })), null)
    near(thickOf(el({ g: geo(10, 0.05, 3) })), 0.05)
    near(thickOf(el({ q: [Q('Thickness', 'L', 0.04)], g: geo(10, 0.05, 3) })), 0.04)
    assert.equal(thickOf(el({})), 0)
  })
})

describe('pay-item recipes', () => {
  const CODES = new Set(DB.a.map(r => r[0]))
  // every code a recipe, a size rule or a grade can produce
  const SIZE_CODES = [
    '7.6.(18b).400', '7.6.(18b).500', '7.6.(18b).600', '7.6.(18a)', '7.6.(18b).1000',
    '7.6.(13b)', '7.6.(14b)', '7.6.(13a)', '7.6.(14a)', '7.6.(8b).600.12', '7.6.(9b).600',
    '7.7.(1)', '7.7.(2)', '7.7.(3)', '7.7.(4)',
    '2.3.(1)', '2.3.(2)', '2.3.(3a)', '2.3.(4a)', '2.3.(5a)', '2.3.(6a)', '2.3.(7)', '2.3.(8)',
    '2.3.(10)', '2.3.(11)', '2.3.(12)', '2.3.(13)', '2.3.(14a)', '2.3.(15)', '2.3.(16)', '2.3.(17)',
    '2.3.(18)', '2.3.(19)', '2.3.(20)',
    '2.3.(21a)', '2.3.(22a)', '2.3.(23a)', '2.3.(24a)', '2.3.(25a)', '2.3.(26a)', '2.3.(27)', '2.3.(28)',
    '2.3.(30a)', '2.3.(31a)', '2.3.(21b)', '2.3.(22b)', '2.3.(23b)', '2.3.(24b)', '2.3.(25b)', '2.3.(26b)',
    '2.3.(30b)', '2.3.(31b)',
    '7.2.(3a)', '7.2.(4a)', '7.2.(1a)', '7.2.(2a)', '7.2.(3b)', '7.2.(4b)', '7.2.(1b)', '7.2.(2b)',
    '7.2.(9).16,5', '7.2.(10).16,5', '7.2.(7).65.50-60', '7.2.(8).65.50-60',
    '7.2.(5a)', '7.2.(6a)', '7.2.(5b)', '7.2.(6b)', '7.2.(5c).30', '7.2.(6c).30',
    '7.12.(3).450.400.45', '7.12.(3).200.300.40', '7.12.(3).400.250.52', '7.12.(3).400.350.52',
    '7.12.(3).400.400.60', '7.12.(3).450.400.73',
    '7.11.(6b)', '7.11.(5a)', '7.11.(2).50', '7.11.(4)', '7.11.(3)', '3.1.(5)', '3.1.(6)',
    '7.3.(1)', '7.3.(3b)',
  ] // prettier-ignore

  it('90 categories in the work order, 133 lines, every code in the built-in database', () => {
    assert.equal(Object.keys(RECIPES).length, 90)
    assert.deepEqual(Object.keys(RECIPES).sort(), [...KAT_ORDER].sort())
    assert.equal(Object.values(RECIPES).flat().length, 133)
    const all = [...Object.values(RECIPES).flatMap(r => r.map(l => l.a)), ...SIZE_CODES, ...Object.values(FC)]
    const missing = [...new Set(all)].filter(c => !CODES.has(c))
    assert.deepEqual(missing, [])
    for (const l of Object.values(RECIPES).flat()) assert.ok(KINDS[l.q], l.a + ' ' + l.q)
  })

  it('asphalt mixes: four lines with density, bitumen, prime and tack', () => {
    const kg = { 'Laston AC-WC': 135.43, 'Laston AC-BC': 124.2, 'Laston AC-Base': 112.7, 'Lataston HRS-WC': 162.79, 'Lataston HRS-Base': 149.41, SMA: 149.5 } // prettier-ignore
    for (const [k, m] of Object.entries(MIX)) {
      const r = RECIPES[k]
      assert.deepEqual(
        r.map(l => [l.a, l.q, l.f, l.sec]),
        [
          [m.a, 'vol_t', m.bj, undefined],
          ['6.3.(7a)', 'vol_kg', kg[k], undefined],
          ['6.1.(1)', 'bot_prime', 0.8, 'div6'],
          ['6.1.(2a)', 'bot_tack', 0.15, 'div6'],
        ],
      )
    }
    assert.equal(
      RECIPES['Laston AC-WC'][1].note,
      'aspal = ton × kadar aspal 5,85% × 1.000 (= 135,43 kg/m³) — sesuaikan dengan JMF',
    )
    assert.equal(RECIPES['Laston AC-WC'][0].note, 'ton = volume padat × berat isi 2,315 t/m³')
  })

  const grp = (kat, type = '', o = {}) => ({ kat, type, ...o })
  const named = (...names) => names.map((name, i) => ({ id: i + 1, name }))
  const first = (g, els = []) => sizeRecipe(g, els)?.[0]
  it('size-dependent codes', () => {
    assert.equal(first(grp('Tiang bor beton', 'Tiang Bor Beton D800')).a, '7.6.(18a)')
    assert.equal(first(grp('Tiang bor beton', 'Bore Pile D600')).a, '7.6.(18b).600')
    const pile = first(grp('Tiang bor beton'), [{ id: 1, name: 'Tiang', g: { dx: 0.45, dy: 20, dz: 0.45 } }])
    assert.equal(pile.a, '7.6.(18b).400')
    assert.equal(pile.note, 'tiang bor Ø450 mm dari geometri (termasuk beton & tulangan)')
    assert.equal(sizeRecipe(grp('Tiang bor beton'), named('Tiang')), null)
    const pipe = first(grp('Gorong-gorong pipa beton', 'Gorong-gorong Pipa Beton D60 cm'))
    assert.deepEqual(
      [pipe.a, pipe.note],
      ['2.3.(4a)', 'gorong-gorong pipa beton diameter dalam 60 cm (dari nama tipe)'],
    )
    assert.equal(first(grp('Gorong-gorong kotak', 'Box Culvert 1,5 x 1,5')).a, '2.3.(17)')
    assert.equal(first(grp('Saluran U pracetak', 'Saluran U DS-3')).a, '2.3.(23a)')
    assert.equal(first(grp('Saluran U pracetak', 'DS 2A')).a, '2.3.(22b)')
    assert.equal(sizeRecipe(grp('Saluran U pracetak', 'DS 12'), []), null)
    assert.equal(
      first(grp('Landasan elastomer'), [{ id: 1, g: { dx: 0.4, dy: 0.06, dz: 0.4 } }]).a,
      '7.12.(3).400.400.60',
    )
    assert.equal(first(grp('Sambungan siar muai', 'Finger Joint')).a, '7.11.(6b)')
    assert.equal(first(grp('Galian struktur'), [{ id: 1, g: { dx: 1, dy: 3, dz: 1 } }]).a, '3.1.(5)')
    assert.equal(sizeRecipe(grp('Galian struktur'), [{ id: 1, g: { dx: 1, dy: 1.5, dz: 1 } }]), null)
    assert.equal(sizeRecipe(grp('Kereb'), []), null)
    // the rest of a swapped recipe stays
    assert.equal(sizeRecipe(grp('Gorong-gorong kotak', 'Box 1,5 x 1,5'), [])[1].a, '3.1.(4)')
  })

  it('girders by span and shape', () => {
    const pci = sizeRecipe(grp('Gelagar beton pratekan', 'PCI Girder'), [
      { id: 1, name: 'G1', q: [], g: { dx: 25.6, dy: 1.7, dz: 0.8, V: 12 } },
    ])
    assert.deepEqual(pci.map(l => [l.a, l.q]), [['7.2.(5b)', 'cnt'], ['7.2.(6b)', 'cnt']]) // prettier-ignore
    assert.match(pci[0].note, /^penyediaan gelagar I bentang 25 m \(panjang model 25,6 m\)$/)
    assert.equal(sizeRecipe(grp('Gelagar beton pratekan', 'PCU Girder tipe U'), [])[0].a, '7.2.(1a)')
    assert.equal(sizeRecipe(grp('Gelagar beton pratekan', 'Box girder'), [])[0].a, '7.2.(9).16,5')
  })

  it('diameters from names', () => {
    for (const [t, d] of [
      ['Tiang Bor D800', 800],
      ['D60 cm', 600],
      ['dia. 0,8 m', 800],
      ['Pipa 300mm', 300],
      ['Balok', 0],
    ])
      assert.equal(diaOf(t), d, t)
  })

  it('concrete codes follow the grade', () => {
    const CASES = [
      ['7.1.(4a4)', 35, '7.1.(4a4)'],
      ['7.1.(4a4)', 30, '7.1.(5a4)'],
      ['7.1.(4a4)', 32.5, '7.1.(4a7)'],
      ['7.1.(4a1)', 40, '7.1.(3a2)'],
      ['7.1.(10)', 40, '7.1.(10)'],
      ['7.1.(5a4)', 0, '7.1.(5a4)'],
      ['5.1.(1a)', 30, '5.1.(1a)'],
      ['7.1.(6a)', 27.5, '7.1.(5a4)'],
    ]
    for (const [c, fc, want] of CASES) assert.equal(concreteCode(c, fc), want, `${c} at ${fc}`)
  })

  it('default lines: a known model code, else recipes with the grade applied', () => {
    const info = c => (c === '7.1.(5a4)' ? { s: 'M3' } : null)
    assert.deepEqual(defaultLines(grp('Pile cap / balok fondasi', '', { ahsp: '7.1.(5a4)' }), [], info), [
      { id: 'm0', a: '7.1.(5a4)', q: 'vol', f: 1, note: 'kode AHSP dari properti model' },
    ])
    const lines = defaultLines(grp('Pile cap / balok fondasi', '', { ahsp: '9.9.(9)', fc: 30 }), [], info)
    assert.deepEqual(lines.map(l => [l.id, l.a]), [['d0', '7.1.(5a4)'], ['d1', '7.3.(3b)'], ['d2', '7.1.(10)']]) // prettier-ignore
    assert.equal(lines[0].note, "mutu beton dari model f'c 30 MPa")
    assert.deepEqual(defaultLines(grp('Elemen lain'), []), [])
    assert.equal(rebarCode('x', 12), '7.3.(1)')
    assert.equal(rebarCode('x', 13), '7.3.(3b)')
  })
})
