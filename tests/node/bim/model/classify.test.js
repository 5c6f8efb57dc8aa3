import { describe, it } from 'node:test'
import assert from 'node:assert/strict'

import { categoryOf } from '../../../../ui/bim/model/classify.js'
import { applyOverrides, categoryChoices, ovKey } from '../../../../ui/bim/model/overrides.js'
import { refine } from '../../../../ui/bim/model/refine.js'
import { applyProps, parseFc } from '../../../../ui/bim/reader/grade.js'
import { cutTypeName } from '../../../../ui/bim/reader/types.js'

const el = (cls, name = '', o = {}) => ({ id: 1, cls, name, type: '', mat: '', pdt: '', q: [], ...o })
// categoryOf then refine, as a read and a rebuild do
const classify = e => {
  e.kat = categoryOf(e)
  refine([e], [])
  return e.kat
}
const box = (min, max, o = {}) => ({
  min,
  max,
  dx: max[0] - min[0],
  dy: max[1] - min[1],
  dz: max[2] - min[2],
  V: (max[0] - min[0]) * (max[1] - min[1]) * (max[2] - min[2]),
  At: (max[0] - min[0]) * (max[2] - min[2]),
  Ab: (max[0] - min[0]) * (max[2] - min[2]),
  ...o,
})

describe('work categories', () => {
  const CASES = [
    [el('IfcCourse', 'AC-WC Lantai Jembatan t=5 cm'), 'Laston AC-WC'],
    [el('IfcCourse', '', { type: 'PAVING', mat: 'Asphalt 22/120' }), 'Laston AC-WC'],
    // IFC spells a base course as one word; gravel is its material, not an unsealed surface
    [el('IfcCourse', '', { type: 'BASECOURSE', mat: 'Gravel 0/56' }), 'Lapis fondasi agregat kelas A'],
    [el('IfcCourse', '', { type: 'SUBBASECOURSE', mat: 'Gravel 2/20' }), 'Lapis fondasi agregat kelas B'],
    [el('IfcCourse', '', { type: 'PAVING', mat: 'Gravel 0/16' }), 'Lapis agregat tanpa penutup aspal'],
    [el('IfcCourse', 'Lapis X', { pdt: 'RIGID' }), 'Perkerasan beton semen'],
    [el('IfcCourse', 'Lapis X'), 'Lapis perkerasan (belum dikenali)'],
    [el('IfcWall', 'Abutment A1 Dinding Utama', { pdt: 'RETAININGWALL' }), 'Kepala jembatan (abutment)'],
    [el('IfcWall', 'DPT', { pdt: 'RETAININGWALL', mat: 'Pasangan batu kali' }), 'Pasangan batu'],
    [el('IfcBuildingElementProxy', 'Saluran U Pracetak DS 2'), 'Saluran U pracetak'],
    [el('IfcBuildingElementProxy', 'Patok Kilometer KM 0'), 'Patok kilometer'],
    [el('IfcBuildingElementProxy', 'Siar Muai Asphaltic Plug 30 cm'), 'Sambungan siar muai'],
    [el('IfcBuildingElementProxy', 'Deck Drain Tipe 1'), 'Deck drain'],
    [el('IfcBuildingElementProxy', 'Bahu LPA Kelas S'), 'Lapis fondasi agregat kelas S (bahu)'],
    [el('IfcBuildingElementProxy', 'Pile Cap P1'), 'Pile cap / balok fondasi'],
    [el('IfcBuildingElementProxy', 'Tiang Pancang Spun Pile'), 'Tiang pancang beton pratekan'],
    [el('IfcPile', '', { pdt: 'DRIVEN' }), 'Tiang pancang beton pratekan'],
    [el('IfcPile'), 'Tiang bor beton'],
    [el('IfcPile', 'Tiang', { mat: 'Baja' }), 'Tiang pancang baja'],
    [el('IfcBeam', 'PCI Girder 25 m'), 'Gelagar beton pratekan'],
    [el('IfcBeam', 'Girder', { mat: 'Steel S355' }), 'Gelagar baja'],
    [el('IfcBearing', 'Landasan', { pdt: 'POT' }), 'Landasan pot'],
    [el('IfcBearing'), 'Landasan elastomer'],
    [el('IfcPipeSegment', 'Gorong-gorong Box 2x2'), 'Gorong-gorong kotak'],
    [el('IfcPipeSegment', 'Culvert', { mat: 'Corrugated steel' }), 'Gorong-gorong pipa baja bergelombang'],
    [el('IfcEarthworksCut', '', { pdt: 'PAVEMENTMILLING' }), 'Galian perkerasan beraspal'],
    [el('IfcEarthworksFill', '', { pdt: 'SUBGRADE' }), 'Timbunan pilihan'],
    [el('IfcEarthworksFill'), 'Timbunan biasa'],
    [el('IfcKerb'), 'Kereb'],
    [el('IfcSurfaceFeature', '', { pdt: 'RUMBLESTRIP' }), 'Pita penggaduh'],
    [el('IfcGeographicElement', 'Pohon Trembesi'), 'Lansekap'],
    [el('IfcDoor'), 'Pintu'],
    [el('IfcWindow'), 'Jendela'],
    [el('IfcStair'), 'Tangga'],
    [el('IfcCovering', 'Plester'), 'Penutup (covering)'],
    [el('IfcFlowTerminal'), 'FlowTerminal'],
    // A render-style or material word in the type of a member never makes it earthwork.
    [
      el('IfcBeam', 'Basic Beam', { type: 'Radial Gradient Fill', mat: 'Radial Gradient Fill' }),
      'Beton struktur lain',
    ],
    [el('IfcColumn', 'Kolom K1', { type: 'Cut Pattern' }), 'Kolom / dinding pilar'],
    [el('IfcBuildingElementProxy', 'Timbunan Fill'), 'Timbunan biasa'],
    [el('IfcSlab', 'Pelat', { pdt: 'FLOOR' }), 'Lantai jembatan'],
    [el('IfcSlab', 'Lantai kerja'), 'Lantai kerja'],
    [el('IfcMember', 'Rangka Baja Jembatan'), 'Struktur baja'],
    [el('IfcRailing', 'W-Beam'), 'Pagar pengaman (guardrail)'],
    [el('IfcBuildingElementProxy', 'Saluran samping', { mat: 'Beton K-250' }), 'Saluran beton'],
    [el('IfcBuildingElementProxy', 'Trotoar Jembatan'), 'Trotoar jembatan / kereb beton'],
    [el('IfcBuildingElementProxy', 'Objek tanpa nama'), 'Elemen lain'],
  ]
  for (const [e, want] of CASES) {
    it(`${e.cls} "${e.name}" ${e.pdt} → ${want}`, () => assert.equal(classify(e), want))
  }

  it('slabs: on a building storey a floor, on a bridge or named as a deck a bridge deck', () => {
    const storeys = [
      { id: 7, kind: 'storey', name: 'Lantai 1' },
      { id: 8, kind: 'part', name: 'Bentang 1' },
    ]
    const on = (storey, name, pdt = 'FLOOR') => {
      const e = el('IfcSlab', name, { storey, pdt })
      e.kat = categoryOf(e)
      refine([e], storeys)
      return e.kat
    }
    assert.equal(on(7, 'Pelat lantai 2'), 'Beton struktur lain')
    assert.equal(on(7, 'Atap', 'ROOF'), 'Beton struktur lain')
    assert.equal(on(7, 'Bridge Deck'), 'Lantai jembatan')
    assert.equal(on(8, 'Pelat'), 'Lantai jembatan')
    assert.equal(on(null, 'Pelat'), 'Lantai jembatan')
    assert.equal(on(7, 'Pelat injak'), 'Pelat injak')
  })

  it('a model stored with an English class label reads in Indonesian', () => {
    const door = { ...el('IfcDoor', 'D1'), kat: 'Door', kat0: 'Door' }
    refine([door], [])
    assert.deepEqual([door.kat, door.kat0], ['Pintu', 'Pintu'])
  })

  it('existing ground: only without a volume is it terrain', () => {
    const solid = el('IfcBuildingElementProxy', 'Existing Ground', { g: box([0, 0, 0], [1, 1, 1]) })
    assert.equal(classify(solid), 'Elemen lain')
    assert.equal(
      classify(el('IfcBuildingElementProxy', 'Existing Ground')),
      'Permukaan tanah (tidak dihitung)',
    )
  })

  it('refine starts from the reader category every time; empty containers are skipped', () => {
    const e = el('IfcBuildingElementProxy', 'Kereb')
    e.kat = categoryOf(e)
    refine([e], [])
    assert.deepEqual([e.kat, e.kat0], ['Kereb', 'Elemen lain'])
    e.name = 'Objek'
    refine([e], [])
    assert.equal(e.kat, 'Elemen lain')
    const asm = el('IfcElementAssembly', 'Rakitan')
    asm.kat = categoryOf(asm)
    refine([asm], [])
    assert.equal(asm.skip, true)
  })

  it('courses learn what they lie on', () => {
    const course = (id, kat, y0, y1, o = {}) => ({
      ...el('IfcCourse', kat),
      id,
      kat,
      g: box([0, y0, 0], [20, y1, 7]),
      ...o,
    })
    const wc = course(1, 'Laston AC-WC', 0.1, 0.14)
    const bc = course(2, 'Laston AC-BC', 0.04, 0.1)
    const lpa = course(3, 'Lapis fondasi agregat kelas A', -0.2, 0.04)
    const deckWc = course(4, 'Laston AC-WC', 5.0, 5.05)
    const deck = course(5, 'Lantai jembatan', 4.75, 5.0, { cls: 'IfcSlab' })
    const high = course(6, 'Laston AC-WC', 10, 10.05)
    const els = [wc, bc, lpa, deckWc, deck, high]
    refine(els, [])
    assert.equal(wc.under, 'tack')
    assert.equal(bc.under, 'prime')
    assert.equal(lpa.lowest, true)
    assert.equal(deckWc.under, 'tack')
    assert.equal(deckWc.onDeck, true)
    assert.equal(deckWc.lowest, false)
    assert.equal(high.lowest, true)
    assert.equal(high.under, 'prime')
  })

  it('gravel under an asphalt course is a covered base; gravel on top stays unsealed', () => {
    const course = (id, name, y0, y1, x0 = 0) => {
      const e = { ...el('IfcCourse', name, { mat: 'Gravel' }), id, g: box([x0, y0, 0], [x0 + 20, y1, 7]) }
      e.kat = categoryOf(e)
      return e
    }
    const wc = course(1, 'AC-WC', 0.2, 0.25)
    const under = course(2, 'Lapis kerikil', 0, 0.2)
    const open = course(3, 'Lapis kerikil', 0, 0.2, 100)
    const els = [wc, under, open]
    refine(els, [])
    assert.equal(under.kat0, 'Lapis agregat tanpa penutup aspal')
    assert.deepEqual(
      els.map(e => e.kat),
      ['Laston AC-WC', 'Lapis fondasi agregat kelas A', 'Lapis agregat tanpa penutup aspal'],
    )
    assert.equal(wc.under, 'prime')
    // the next rebuild starts again from the reader's category and ends the same
    refine(els, [])
    assert.equal(under.kat, 'Lapis fondasi agregat kelas A')
  })

  it('courses find what they lie on among many, far apart or on one wide deck', () => {
    const course = (id, kat, lo, hi, o = {}) => ({ ...el('IfcCourse', kat), id, kat, g: box(lo, hi), ...o })
    // a road of 2 m pieces along x, two courses each, and a deck far along
    // wide enough to cover very many of their cells
    const els = []
    for (let k = 0; k < 300; k++) {
      els.push(course(2 * k, 'Laston AC-WC', [2 * k, 0.1, 0], [2 * k + 2, 0.14, 2]))
      els.push(course(2 * k + 1, 'Laston AC-BC', [2 * k, 0.04, 0], [2 * k + 2, 0.1, 2]))
    }
    const deck = course(900, 'Lantai jembatan', [-5000, 4.75, -5000], [5000, 5.0, 5000], { cls: 'IfcSlab' })
    const onDeck = course(901, 'Laston AC-WC', [3000, 5.0, 10], [3002, 5.05, 12])
    refine([...els, deck, onDeck], [])
    assert.ok(
      els.every((e, k) => (k % 2 ? e.under === 'prime' && e.lowest : e.under === 'tack' && !e.lowest)),
    )
    assert.deepEqual([onDeck.under, onDeck.onDeck, onDeck.lowest], ['tack', true, false])
  })

  it('overrides apply per class and cleaned type; the choices list', () => {
    const a = { ...el('IfcBeam', 'B1', { type: 'Family:Balok 30x50' }), kat: 'Beton struktur lain' }
    const b = { ...el('IfcBeam', 'B2', { type: 'Balok 30x50' }), kat: 'Beton struktur lain' }
    const d = { ...el('(turunan model)', 'x'), sx: true, kat: 'Galian struktur (turunan)' }
    assert.equal(ovKey(a), 'IfcBeam|Balok 30x50')
    applyOverrides([a, b, d], { 'IfcBeam|Balok 30x50': 'Diafragma', '(turunan model)|x': 'Diabaikan' })
    assert.deepEqual([a.kat, b.kat, d.kat], ['Diafragma', 'Diafragma', 'Galian struktur (turunan)'])
    const c = categoryChoices()
    assert.equal(c.length, 87)
    assert.equal(c.at(-1), 'Elemen lain')
    assert.ok(!c.some(k => k.endsWith('(turunan)')))
  })
})

describe('grades and type names from the model', () => {
  const FC = [
    ['K-300', 24.9],
    ['K.250', 20.8],
    ['C25/30', 25],
    ["fc' 25", 25],
    ["f'c = 30 MPa", 30],
    ['Beton 35 MPa', 35],
    ['fc 27,5', 27.5],
    ['Beton mutu tinggi', 0],
    ['', 0],
  ]
  for (const [t, want] of FC) it(`parseFc "${t}" → ${want}`, () => assert.equal(parseFc(t), want))

  it('properties, material and type fill the element fields', () => {
    const base = o => ({ mat: '', type: '', ext: false, lb: false, ahsp: '', fc: 0, ...o })
    const a = applyProps(base(), [
      ['IsExternal', '.T.'],
      ['LoadBearing', 'T'],
      ['Mata Pembayaran', ' 7.1.(5a4) '],
      ['Mutu', '30'],
    ])
    assert.deepEqual([a.ext, a.lb, a.ahsp, a.fc], [true, true, '7.1.(5a4)', 30])
    assert.equal(applyProps(base(), [['Mutu', '300']]).fc, 0)
    assert.equal(applyProps(base(), [['Item Code', 'Beton']]).ahsp, '')
    assert.equal(applyProps(base(), [['Strength', 'K-350']]).fc, 29.1)
    assert.equal(applyProps(base(), [['Strength', 'tinggi 40']]).fc, 0)
    assert.equal(applyProps(base({ mat: 'Beton C30/37' }), []).fc, 30)
    // steel keeps no grade, even with an fc text in its type name
    assert.equal(applyProps(base({ mat: 'Baja', type: 'Profil fc 30' }), []).fc, 0)
    assert.equal(applyProps(base({ mat: 'Beton', type: 'Baja komposit fc 30' }), []).fc, 30)
  })

  const CUTS = [
    ['Basic Wall:Generic 200mm:128676', 'Basic Wall:Generic 200mm'],
    ['Balok:12', 'Balok:12'],
    ['  Tiang Bor D800 ', 'Tiang Bor D800'],
  ]
  for (const [t, want] of CUTS) it(`type name "${t}"`, () => assert.equal(cutTypeName(t), want))
})
