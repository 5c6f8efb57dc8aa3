import { describe, it } from 'node:test'
import assert from 'node:assert/strict'

import { derivedElements } from '../../../../ui/bim/model/derived.js'
import { rabPlan, sectionOf, sectionOfBag } from '../../../../ui/bim/model/divisions.js'
import { buildGroups, cleanType, groupKey } from '../../../../ui/bim/model/groups.js'
import { modelSummary } from '../../../../ui/bim/transfer/summary.js'
import { validate, NOTHING_COUNTABLE } from '../../../../ui/bim/model/validate.js'

const near = (a, b, tol = 1e-6) => assert.ok(Math.abs(a - b) <= tol, `${a} ≉ ${b}`)
const geo = ([x0, y0, z0], [x1, y1, z1], o = {}) => {
  const dx = x1 - x0
  const dy = y1 - y0
  const dz = z1 - z0
  return { min: [x0, y0, z0], max: [x1, y1, z1], dx, dy, dz, V: dx * dy * dz, At: dx * dz, Ab: dx * dz, As: 2 * (dx + dz) * dy, open: false, ...o } // prettier-ignore
}
let nid = 0
const el = (kat, o = {}) => ({ id: ++nid, gid: 'G' + nid, cls: 'IfcBuildingElementProxy', name: '', type: '', mat: '', storey: null, q: [], kat, ...o }) // prettier-ignore
const parts = [
  { id: 100, name: 'Segmen 1', elev: 0, kind: 'part', ty: '' },
  { id: 101, name: 'Segmen 2', elev: 0.001, kind: 'part', ty: '' },
]

describe('groups and divisions', () => {
  it('keys from names: parts, categories and cleaned types', () => {
    assert.equal(cleanType('Basic Wall:Dinding Sayap'), 'Dinding Sayap')
    assert.equal(cleanType('Dinding Sayap:'), 'Dinding Sayap:')
    assert.equal(cleanType('A:B:C'), 'B:C')
    const a = el('Kereb', { type: 'K1', storey: 100, mat: 'Beton' })
    const b = el('Kereb', { type: 'K1', storey: 101 })
    const c = el('Kereb', { type: 'K1', storey: 100, mat: 'Beton K-250' })
    const d = el('Galian struktur (turunan)', { sx: true, id: -1 })
    const e = el('Kereb', { type: 'K1', skip: true, storey: 100 })
    const f = el('Kereb', { type: 'K1' })
    const groups = buildGroups([a, b, c, d, e, f], parts)
    assert.deepEqual(
      groups.map(g => g.key),
      [
        'Seluruh model | Galian struktur (turunan) | ',
        '(tanpa bagian) | Kereb | K1',
        'Segmen 1 | Kereb | K1',
        'Segmen 2 | Kereb | K1',
      ],
    )
    const g1 = groups[2]
    assert.deepEqual(g1.ids, [a.id, c.id])
    assert.equal(g1.mat, 'Beton / Beton K-250')
    // a re-import with new ids keeps the keys
    assert.equal(groupKey({ ...a, id: 9999 }, 'Segmen 1'), g1.key)
  })

  it('groups sort by division, work order, part', () => {
    const groups = buildGroups(
      [
        el('Kereb', { storey: 100 }),
        el('Laston AC-WC', { storey: 101 }),
        el('Laston AC-WC', { storey: 100 }),
        el('Saluran beton', { storey: 101 }),
        el('Lapis fondasi agregat kelas A', { storey: 100 }),
      ],
      parts,
    )
    assert.deepEqual(
      groups.map(g => g.kat + '@' + g.storey),
      [
        'Saluran beton@Segmen 2',
        'Lapis fondasi agregat kelas A@Segmen 1',
        'Laston AC-WC@Segmen 1',
        'Laston AC-WC@Segmen 2',
        'Kereb@Segmen 1',
      ],
    )
  })

  it('sections of categories and of estimate section names', () => {
    const CASES = [
      ['Trotoar', 'div9'],
      ['Trotoar jembatan / kereb beton', 'div7'],
      ['Pipa drainase bawah permukaan', 'div2'],
      ['Pipa drainase jembatan', 'div7'],
      ['Laston AC-BC', 'div6'],
      ['Lapis fondasi beton kurus', 'div5'],
      ['Timbunan kembali (turunan)', 'div3'],
      ['Perabot jalan', 'div9'],
      ['Elemen lain', 'div7'],
    ]
    for (const [k, d] of CASES) assert.equal(sectionOf(k), d, k)
    assert.equal(sectionOfBag('DIVISI 7 – Struktur Bawah'), 'div7')
    assert.equal(sectionOfBag('Divisi 11'), null)
    assert.equal(sectionOfBag('Umum'), null)
  })

  it('placement uses an existing section of the division and the part order', () => {
    const groups = buildGroups(
      [el('Pile cap / balok fondasi', { storey: 101 }), el('Kereb', { storey: 100 })],
      parts,
    )
    const plan = rabPlan(groups, parts, [
      'Divisi 1 – Umum',
      'Divisi 7 – Struktur Bawah',
      'Divisi 7 – Struktur Atas',
    ])
    assert.equal(plan.multi, true)
    const pc = groups.find(g => g.kat.startsWith('Pile cap'))
    const p = plan.place(pc)
    assert.deepEqual([p.bag, p.rank, p.sec], ['Divisi 7 – Struktur Bawah', 70, 'div7'])
    // parts are indexed in group order: the pile cap's part comes first
    assert.equal(p.ro, 70 * 1e6 + 47 * 1000 + 0)
    assert.equal(plan.place(groups.find(g => g.kat === 'Kereb')).ro, 90 * 1e6 + 76 * 1000 + 1)
    assert.equal(plan.ranks['Divisi 7 – Struktur Bawah'], 70)
    assert.equal(plan.place(pc, 'div3').bag, 'Divisi 3 – Pekerjaan Tanah dan Geosintetik')
    assert.equal(plan.place(pc, 'nope').sec, 'div7')
  })
})

describe('derived works', () => {
  it('pile cap excavation and backfill: 65.78 and 18.98 m³', () => {
    const cap = el('Pile cap / balok fondasi', { g: geo([0, 0, 0], [10, 1.2, 3.6]) })
    const d = derivedElements([cap])
    const dig = d.find(e => e.kat === 'Galian struktur (turunan)')
    const back = d.find(e => e.kat === 'Timbunan kembali (turunan)')
    near(dig.q[0].v, 65.78)
    near(back.q[0].v, 18.98)
    assert.deepEqual(
      [dig.id, dig.sx, dig.cls, dig.q[0].n, dig.q[0].set],
      [-2, true, '(turunan model)', 'Volume', 'turunan'],
    )
    // site clearing: its plan plus a 1 m strip
    near(d.find(e => e.kat === 'Pembersihan lahan (turunan)').q[0].v, 36 + 2 * 13.6)
  })

  it('subgrade preparation under the lowest road courses only', () => {
    const lpa = el('Lapis fondasi agregat kelas A', { lowest: true, g: geo([0, 0, 0], [20, 0.2, 7]) })
    assert.equal(derivedElements([lpa]).find(e => e.kat === 'Penyiapan badan jalan (turunan)').q[0].v, 140)
    const onDeck = el('Laston AC-WC', { onDeck: true, lowest: false, g: geo([0, 5, 0], [20, 5.05, 7]) })
    const deck = el('Lantai jembatan', { g: geo([0, 4.75, 0], [20, 5, 7]) })
    assert.equal(
      derivedElements([onDeck, deck]).some(e => e.kat === 'Penyiapan badan jalan (turunan)'),
      false,
    )
    const drawn = el('Penyiapan badan jalan', { g: geo([0, -1, 0], [20, -0.9, 7]) })
    assert.equal(
      derivedElements([lpa, drawn]).some(e => e.kat === 'Penyiapan badan jalan (turunan)'),
      false,
    )
    assert.deepEqual(derivedElements([]), [])
  })
})

describe('validation and summary', () => {
  it('findings in order, with their levels and texts', () => {
    const thin = el('Laston AC-WC', { name: 'WC tipis', g: geo([0, 0, 0], [10, 0.032, 3]), under: 'prime' })
    const ok = el('Laston AC-WC', { g: geo([0, 1, 0], [10, 1.038, 3]), under: 'tack' })
    const open = el('Timbunan biasa', { g: geo([0, 0, 0], [5, 1, 5], { open: true }) })
    const none = el('Kereb')
    const asm = el('Elemen lain', { skip: true })
    const thick = el('Lapis fondasi agregat kelas A', { g: geo([50, 0, 0], [60, 0.8, 3]) })
    const unknown = el('Lapis perkerasan (belum dikenali)', { g: geo([70, 0, 0], [80, 0.1, 3]) })
    const vol = el('Beton struktur lain', {
      q: [{ n: 'NetVolume', k: 'V', v: 1, set: 'Q' }],
      g: geo([90, 0, 0], [92, 1, 1]),
    })
    const f = validate([thin, ok, open, none, asm, thick, unknown, vol], [])
    assert.deepEqual(
      f.map(x => [x.id, x.lv]),
      [
        [null, 'info'],
        [thin.id, 'warn'],
        [open.id, 'bad'],
        [none.id, 'bad'],
        [asm.id, 'info'],
        [thick.id, 'warn'],
        [unknown.id, 'warn'],
        [vol.id, 'warn'],
      ],
    )
    assert.equal(f[1].m, 'Tebal Laston AC-WC ±3,2 cm di bawah tebal minimum 4 cm')
    assert.equal(f[5].m, 'Tebal rata-rata lapis 80 cm tidak wajar — kemungkinan elemen bukan satu lapis')
    assert.equal(f[7].m, 'Volume tercatat 1.000 m³ berbeda 50% dari geometri 2.000 m³')
    const bare = validate([el('Kereb', { g: geo([0, 0, 0], [1, 1, 1]) })], [])
    assert.match(bare[0].m, /^Model tidak memiliki base quantities — kuantitas 1 elemen/)
    assert.equal(bare[1].lv, 'info')
    const mix = validate([el('Laston AC-BC', { g: geo([0, 0, 0], [10, 0.06, 3]) })], parts)
    assert.equal(mix.at(-1).kat, 'Lapis beraspal')
  })

  it('a model with nothing to count says so', () => {
    const model = f => f.filter(x => x.id === null && x.m.startsWith(NOTHING_COUNTABLE))
    // Only spatial structure: no element at all.
    assert.deepEqual(
      model(validate([], parts)).map(x => [x.lv, x.kat]),
      [['bad', '(seluruh model)']],
    )
    // Only geometry the engine could not read, and an assembly of such parts.
    const shapeless = [el('Kereb'), el('Elemen lain', { skip: true })]
    const f = validate(shapeless, parts)
    assert.equal(model(f).length, 1)
    assert.match(model(f)[0].m, /2 elemen tanpa geometri/)
    // One element with a geometry is enough.
    assert.equal(
      model(validate([...shapeless, el('Kereb', { g: geo([0, 0, 0], [1, 1, 1]) })], parts)).length,
      0,
    )
    assert.equal(
      model(validate([el('Kereb', { q: [{ n: 'Length', k: 'L', v: 5, set: 'Q' }] })], parts)).length,
      0,
    )
  })

  it('twins: two identical pile caps once; touching girders and a diaphragm never', () => {
    const a = el('Pile cap / balok fondasi', { name: 'PC1', g: geo([0, 0, 0], [4, 1.2, 4]) })
    const b = el('Pile cap / balok fondasi', { name: 'PC1b', g: geo([0, 0, 0], [4, 1.2, 4]) })
    const t = validate([a, b], parts).filter(x => x.m.startsWith('Elemen kembar'))
    assert.equal(t.length, 1)
    assert.equal(t[0].m, 'Elemen kembar: posisi & ukuran sama dengan Pile cap / balok fondasi "PC1b"')
    const g1 = el('Gelagar beton pratekan', { g: geo([0, 0, 0], [25, 1.7, 0.8]) })
    const g2 = el('Gelagar beton pratekan', { g: geo([0, 0, 2], [25, 1.7, 2.8]) })
    const dia = el('Diafragma', { g: geo([10, 0.3, 0.8], [10.2, 1.3, 2]) })
    assert.equal(validate([g1, g2, dia], parts).filter(x => x.m.startsWith('Elemen kembar')).length, 0)
  })

  it('road area of the top courses off the deck, deck area, length', () => {
    const wc = el('Laston AC-WC', { g: geo([0, 0.1, 0], [100, 0.15, 7], { Lp: 100 }) })
    const bc = el('Laston AC-BC', { g: geo([0, 0.04, 0], [100, 0.1, 7], { Lp: 100 }) })
    const deckWc = el('Laston AC-WC', { onDeck: true, g: geo([200, 5, 0], [230, 5.05, 9]) })
    const deck = el('Lantai jembatan', { g: geo([200, 4.75, 0], [230, 5, 9]) })
    const s = modelSummary([wc, bc, deckWc, deck], { align: null })
    assert.deepEqual(s, { road: 700, deck: 270, len: 100 })
    assert.equal(modelSummary([wc], { align: { len: 616.4 } }).len, 616.4)
  })
})
