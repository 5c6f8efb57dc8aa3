import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { vgItem, vgBox, vgExample, vgKey } from '../../../../ui/legacy/takeoff/hints.js'
import { writeHints } from '../../../../tools/data/gen-vhints.js'

test('the committed hints module is what the table gives', () => {
  const dir = mkdtempSync(join(tmpdir(), 'vh-'))
  assert.equal(writeHints(dir), 47)
  assert.equal(
    readFileSync(join(dir, 'hints-data.js'), 'utf8'),
    readFileSync(new URL('../../../../ui/legacy/takeoff/hints-data.js', import.meta.url), 'utf8'),
  )
})

test('choosing the hint: table order, unit tests, own description first, fallbacks', () => {
  const pick = (n, s, d) => {
    const h = vgItem({ n, s }, d)
    return [h.t, h.k]
  }
  for (const [n, s, d, want] of [
    ['Perkerasan Beton Semen', 'm3', '', ['Perkerasan beton semen', 'pmi']],
    ['Gorong-gorong Pipa Baja Bergelombang', 'ton', '', ['Gorong-gorong pipa baja bergelombang', null]],
    ['Gorong-gorong Pipa Beton', "m'", '', ['Gorong-gorong / saluran pracetak', null]],
    ['Baja Tulangan Polos BjTP 280', 'kg', '', ['Baja tulangan', 'bsi']],
    ['Galian Biasa', 'M3', '', ['Galian badan jalan', 'pmi']],
    ['Pekerjaan umum', 'kg', 'Aspal keras pen 60/70', ['Aspal keras (dibayar terpisah)', null]],
    ['Laston Lapis Aus (AC-WC)', 'ton', '', ['Campuran beraspal panas', 'pmi']],
    ['Pengadaan BIM', 'ls', '', ['Pekerjaan lump sum', null]],
    ['Kombinasi', 'ls', '', ['Pekerjaan bersatuan buah/unit/titik', null]],
    ['Sewa alat', 'jam', '', ['Jam operasi', null]],
    ['Sesuatu', 'm3', '', ['Volume (m³)', null]],
  ])
    assert.deepEqual(pick(n, s, d), want, n)
  assert.equal(vgItem(null, 'x'), null)
  assert.deepEqual(['m3', 'ltr', 'meter', 'm', 'jam-orang', 'bh', 'titik'].map(vgKey), [
    'm3',
    'liter',
    'm',
    'm',
    'jam',
    'bh',
    'bh',
  ])
})

test('the hint box and its example line', () => {
  const a = { n: 'Marka Jalan Termoplastik', s: 'm2' }
  const html = vgBox(3, a, '<img>')
  assert.ok(html.includes('Cara mengisi'))
  assert.ok(html.includes('Garis tepi kiri-kanan → 2 × 1000 × 0,12 × 1 = <b>240</b> m2'))
  assert.ok(html.includes('data-vex="3"'))
  const fill = vgBox(0, { n: 'Galian Biasa', s: 'm3' })
  assert.ok(fill.includes('class="dim"') && fill.includes('data-vt="pm"') && !fill.includes('data-vex'))
  const row = {
    vm: 'r',
    bv: [
      { d: '', n: '', p: '', l: '', t: '', v: '' },
      { d: 'ada', v: '5' },
    ],
  }
  assert.equal(vgExample(row, a), true)
  assert.deepEqual(
    row.bv.map(l => [l.d, l.n, l.p, l.l, l.t]),
    [
      ['ada', undefined, undefined, undefined, undefined],
      ['Garis tepi kiri-kanan (contoh, ganti dengan ukuran Anda)', '2', '1000', '0,12', '1'],
    ],
  )
  assert.equal(row.v, 245)
  assert.equal(vgExample({ bv: [] }, { n: 'Sesuatu', s: 'm3' }), false)
})
