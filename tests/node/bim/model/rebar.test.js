import { describe, it } from 'node:test'
import assert from 'node:assert/strict'

import { isRebarCode, rebarCalc, rebarDefault, rebarType, wBar } from '../../../../ui/bim/model/rebar.js'
import { fmtSta, staOf, staRange } from '../../../../ui/bim/model/stations.js'

const near = (a, b, tol = 1e-6) => assert.ok(Math.abs(a - b) <= tol, `${a} ≉ ${b}`)
const geo = (dx, dy, dz, o = {}) => ({ dx, dy, dz, min: [0, 0, 0], max: [dx, dy, dz], V: dx * dy * dz, At: dx * dz, Ab: dx * dz, ...o }) // prettier-ignore

describe('detailed rebar', () => {
  it('a diaphragm 2.2 × 0.2 × 1.0 m with the default bars', () => {
    const d = { id: 1, cls: 'IfcBeam', q: [], g: geo(2.2, 1.0, 0.2) }
    const r = rebarCalc([d], 'Diafragma', {})
    assert.deepEqual(r.bars, { n: 12, D: 22, ds: 13, s: 150, c: 50 })
    const main = r.cut.find(c => c.pos === 'Tulangan pokok')
    const stir = r.cut.find(c => c.pos === 'Sengkang')
    assert.deepEqual([main.n, main.len, main.d], [12, 3.96, 22])
    assert.deepEqual([stir.n, stir.len, stir.d], [15, 2.16, 13])
    near(r.stir.len, 15 * 2.156)
    near(r.main.kg, 12 * 3.96 * wBar(22))
    near(r.stir.kg, 15 * 2.156 * wBar(13))
    near(r.vol, 0.44)
  })

  it('heavy default for a 1.2 × 1.0 m section; mesh defaults by category', () => {
    assert.equal(rebarDefault('Balok kepala pilar', [{ cls: 'IfcBeam', q: [], g: geo(10, 1.0, 1.2) }]).n, 24)
    assert.deepEqual(rebarDefault('Lantai jembatan'), { D: 16, s: 150, ly: 2, c: 40 })
    assert.deepEqual(rebarDefault('Kepala jembatan (abutment)'), { D: 25, s: 150, ly: 2, c: 75 })
    assert.deepEqual(rebarDefault('Saluran beton'), { D: 16, s: 200, ly: 2, c: 50 })
    assert.deepEqual(rebarDefault('Pelat injak'), { D: 13, s: 200, ly: 2, c: 40 })
    assert.equal(rebarType('Kereb'), null)
    assert.ok(isRebarCode('7.3.(3b)') && !isRebarCode('7.1.(5a4)'))
  })

  it('a deck slab 25.6 × 9 m: 60 and 171 bars per layer; a member without geometry is missing', () => {
    const deck = { id: 1, cls: 'IfcSlab', q: [], g: geo(25.6, 0.25, 9) }
    const r = rebarCalc([deck, { id: 2, cls: 'IfcSlab', q: [] }], 'Lantai jembatan', {})
    const d1 = r.cut.find(c => c.pos === 'Anyaman arah 1')
    const d2 = r.cut.find(c => c.pos === 'Anyaman arah 2')
    assert.deepEqual([d1.n, d1.len], [120, 25.84])
    assert.deepEqual([d2.n, d2.len], [342, 9.24])
    near(r.mesh.len, 2 * (60 * 25.84 + 171 * 9.24), 1e-6)
    assert.equal(r.missing, 1)
    // the user's values overlay the defaults; junk is ignored
    assert.deepEqual(rebarCalc([deck], 'Lantai jembatan', { D: 19, s: 'x' }).bars, {
      D: 19,
      s: 150,
      ly: 2,
      c: 40,
    })
  })

  it('cut list merges equal bars and sorts by position, diameter, length', () => {
    const b = { cls: 'IfcBeam', q: [], g: geo(4, 0.5, 0.3) }
    const r = rebarCalc(
      [
        { id: 1, ...b },
        { id: 2, ...b },
        { id: 3, ...b, g: geo(6, 0.5, 0.3) },
      ],
      'Beton struktur lain',
      {},
    )
    assert.deepEqual(
      r.cut.map(c => [c.pos, c.len, c.n]),
      [
        ['Sengkang', 1.36, 27 + 27 + 41],
        ['Tulangan pokok', 7.76, 12],
        ['Tulangan pokok', 5.76, 24],
      ],
    )
  })
})

describe('stations', () => {
  const axis = { sta0: 1000, pts: [[0, 0], [100, 0], [100, 100]] } // prettier-ignore
  it('station and offset of a plan point', () => {
    assert.deepEqual(staOf([50, 5], axis.pts, 1000), { sta: 1050, off: 5 })
    assert.deepEqual(staOf([110, 50], axis.pts, 1000), { sta: 1150, off: 10 })
    assert.equal(staOf([0, 0], [[0, 0]], 0), null)
    // a missing or unreadable start station counts as 0, never NaN
    for (const s0 of [undefined, null, NaN, 'abc']) assert.equal(staOf([50, 5], axis.pts, s0).sta, 50)
  })

  it('station range of an element', () => {
    const e = { g: { min: [10, 0, -2], max: [30, 1, 2] } }
    assert.deepEqual(staRange(e, axis), { s0: 1010, s1: 1030, mid: 1020 })
    assert.equal(staRange({ g: { min: [20, 0, 70], max: [30, 1, 80] } }, axis), null)
    assert.equal(staRange({}, axis), null)
    assert.equal(staRange(e, { sta0: 0 }), null)
    const r = staRange(e, { pts: axis.pts })
    assert.ok(Number.isFinite(r.s0) && Number.isFinite(r.mid))
    // before the start station the range is raised to it
    assert.equal(staRange({ g: { min: [-10, 0, -1], max: [10, 1, 1] } }, axis).s0, 1000)
  })

  it('station text', () => {
    const CASES = [[1234.5, '1+234,5'], [84.8, '0+084,8'], [0, '0+000,0'], [999.96, '1+000,0'], [1000, '1+000,0'], [null, '–'], [undefined, '–'], [NaN, '–'], [Infinity, '–']] // prettier-ignore
    for (const [m, t] of CASES) assert.equal(fmtSta(m), t, String(m))
  })
})
