// The knowledge base of the technical documents: generated from its table, its counts and
// marks, the lookups and the matching order.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { writeKb, buildKb } from '../../../tools/data/gen-kb.js'
import { REFS, MAT, WORK, GENERIC, TESTS, workOf, materialsOf, testOf } from '../../../ui/docs/kb.js'

test('the generated module is what the table gives', () => {
  const out = mkdtempSync(join(tmpdir(), 'kb-'))
  writeKb(out)
  assert.equal(
    readFileSync(join(out, 'kb-data.js'), 'utf8'),
    readFileSync(new URL('../../../ui/docs/kb-data.js', import.meta.url), 'utf8'),
  )
})

test('counts, marks, list sizes and patterns', () => {
  assert.deepEqual([REFS.length, MAT.length, WORK.length, TESTS.length], [12, 22, 39, 12])
  assert.equal(GENERIC.id, 'umum')
  assert.equal(WORK.filter(w => w.uji.length === 1).length, 14)
  assert.deepEqual(
    WORK.filter(w => w.k3.length === 1).map(w => w.t),
    ['Galian struktur', 'Campuran beraspal panas', 'Fondasi tiang bor', 'Gelagar dan elemen beton pratekan'],
  )
  assert.equal(new Set(WORK.map(w => w.id)).size, 39)
  for (const w of WORK) {
    assert.ok(w.re instanceof RegExp && w.t && w.sek, w.id)
    assert.ok(w.lak.length >= 1 && w.lak.length <= 3, w.id + ' clauses')
    assert.ok(w.met.length >= 3 && w.met.length <= 5, w.id + ' method steps')
    assert.ok(w.alat.length <= 5, w.id + ' equipment')
    for (const s of [...w.lak, ...w.uji, ...w.k3])
      assert.match(s, /^[A-Z(].*[.)]$/, w.id + ': a whole sentence')
  }
  assert.deepEqual(WORK.find(w => w.t === 'Pekerjaan harian').alat, [])
  for (const m of MAT) assert.ok(m.re instanceof RegExp && m.t && m.s.length > 20, m.t)
  for (const t of TESTS) assert.ok(t.re instanceof RegExp && t.per > 0 && t.min > 0 && t.uji && t.u)
  assert.equal(
    REFS[3],
    'SE Dirjen Bina Konstruksi No. 47/SE/DK/2026, Lampiran V: Analisis Harga Satuan Pekerjaan Bidang Jalantara',
  )
})

test('the table refuses wrong counts, foreign fields and patterns that do not compile', () => {
  const rows = [{ kind: 'ref', key: '1', field: 't', src: 'req', text: 'x', _line: 1 }]
  assert.throws(() => buildKb(rows), /1 entries of ref, expected 12/)
  assert.throws(
    () => buildKb([{ kind: 'mat', key: '1', field: 're', src: 'ours', text: '(', _line: 7 }]),
    /Invalid regular expression/,
  )
  assert.throws(
    () => buildKb([{ kind: 'ref', key: '1', field: 'sek', src: 'req', text: 'x', _line: 3 }]),
    /line 3: field sek does not belong to ref/,
  )
  assert.throws(
    () => buildKb([{ kind: 'ref', key: '1', field: 't', src: 'kutipan', text: 'x', _line: 4 }]),
    /src must be req or ours/,
  )
})

test('work types: first match wins, in the given order', () => {
  const cases = [
    ['Galian struktur kepala jembatan Galian Struktur dengan kedalaman 0 – 2 meter', 'Galian struktur'],
    ['Galian badan jalan Galian Biasa', 'Galian'],
    ['Timbunan biasa badan jalan Timbunan Biasa dari Sumber Galian', 'Timbunan'],
    ['Lapis fondasi agregat semen (CTB)', 'Lapis fondasi bersemen dan stabilisasi'],
    ['LFA kelas A Lapis Fondasi Agregat Kelas A', 'Lapis fondasi agregat'],
    ['Laston Lapis Aus (AC-WC)', 'Campuran beraspal panas'],
    ['Tiang Bor Beton Diameter 800 mm', 'Fondasi tiang bor'],
    ['Penyediaan Unit Pracetak Gelagar Tipe I Bentang 25 meter', 'Gelagar dan elemen beton pratekan'],
    ['Baja Tulangan Sirip BjTS 420B', 'Baja tulangan'],
    ['Beton struktur, fc’25 MPa', 'Beton struktur'],
    ['Biaya penerapan SMKK', 'Penerapan SMKK'],
    ['Marka Jalan Termoplastik', 'Marka jalan'],
    ['Aspal Keras Pen 60/70', 'Ketentuan umum pekerjaan'],
    ['', 'Ketentuan umum pekerjaan'],
  ]
  for (const [text, want] of cases) assert.equal(workOf(text).t, want, text)
  assert.equal(workOf(undefined), GENERIC)
})

test('materials: aspal emulsi is liquid asphalt only; entries in table order, once each', () => {
  assert.deepEqual(
    materialsOf(['Aspal Emulsi']).map(m => m.t),
    ['Aspal cair / aspal emulsi'],
  )
  assert.deepEqual(
    materialsOf([
      'Pasir Beton',
      'Aspal Pen 60/70',
      'Semen Portland',
      'SEMEN PORTLAND',
      'Besi Beton Polos',
    ]).map(m => m.t),
    ['Aspal keras', 'Semen', 'Agregat halus beton', 'Baja tulangan'],
  )
  assert.deepEqual(materialsOf([]), [])
  assert.equal(MAT.find(m => m.t === 'Kawat pengikat').s, 'Kawat beton baja lunak ±1 mm, tidak berkarat.')
})

test('test rules by pay-item code', () => {
  const cases = [
    ['3.2.(1a)', 'Kepadatan lapangan (sand cone) per lapis'],
    ['3.3.(1a)', 'Kepadatan & DCP tanah dasar'],
    ['5.4.(1)', 'Kuat tekan bebas (UCS) & kepadatan'],
    ['5.5.(2)', 'Kuat tekan bebas (UCS) & kepadatan'],
    ['6.3.(5a1)', 'Ekstraksi, gradasi & Marshall campuran; core kepadatan & tebal'],
    ['6.3.(7a)', null],
    ['7.6.(18a)', 'Benda uji beton & uji integritas tiang (PIT/CSL)'],
    ['7.6.(8a)', 'Kalendering & PDA'],
    ['7.6.(12)', 'Kalendering & PDA'],
    ['7.6.(10)', null],
    ['7.6.(1)', null],
    ['9.2.(1c)', 'Tebal & retroreflektivitas marka'],
    ['9.2.(5a2)', null],
    ['13.2.(1)', null],
  ]
  for (const [code, want] of cases) assert.equal(testOf(code)?.uji ?? null, want, code)
})
