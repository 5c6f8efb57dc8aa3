import { test } from 'node:test'
import assert from 'node:assert/strict'
import { matGroup, groupMat, GROUPS } from '../../../../ui/legacy/buy/groups.js'

const [ASPAL, AGR, SEMEN, BAJA, MARKA, PIPA, GEO, KAYU, BBM, TANAM, LAIN] = GROUPS

test('material groups by name, most specific group first', () => {
  const cases = [
    ['Aspal Keras Pen 60/70', ASPAL],
    ['Aspal emulsi CSS-1', ASPAL],
    ['Kerosin / minyak tanah', ASPAL],
    ['Sealant aspal untuk retak', ASPAL],
    ['Rumput gebalan', TANAM],
    ['Pupuk kandang', TANAM],
    ['Cat marka jalan termoplastik', MARKA],
    ['Glass bead', MARKA],
    ['Lampu PJU LED 60 W', MARKA],
    ['Pipa PVC D 4"', PIPA],
    ['Pipa besi galvanis', PIPA],
    ['Geotekstil non woven', GEO],
    ['Epoxy resin', GEO],
    ['Solar industri', BBM],
    ['Oli mesin', BBM],
    ['Kayu kelas II', KAYU],
    ['Multiplek 12 mm', KAYU],
    ['Besi beton polos', BAJA],
    ['Baja tulangan BjTS 420', BAJA],
    ['Baut dan mur M16', BAJA],
    ['Ring per M16', BAJA],
    ['Semen Portland', SEMEN],
    ['PC tipe I', SEMEN],
    ['Beton ready mix fc 25 MPa', SEMEN],
    ['Plastisizer', SEMEN],
    ['Bata merah', SEMEN],
    ['Pasir pasang', AGR],
    ['Batu pecah 2/3', AGR],
    ['Agregat kasar', AGR],
    ['Tanah timbunan pilihan', AGR],
    ['Air kerja', LAIN],
    ['', LAIN],
  ]
  for (const [name, group] of cases) assert.equal(matGroup(name), group, name)
})

test('short steel, marking and lamp words match whole words only', () => {
  const cases = [
    ['Lapis Fondasi Agregat Kelas A', AGR],
    ['Curing Compound', SEMEN],
    ['Las listrik', BAJA],
    ['Kawat las listrik', BAJA],
    ['Elektroda las', BAJA],
    ['Cat marka', MARKA],
    ['Cat tembok', MARKA],
    ['Lampu sorot LED', MARKA],
    ['Mur', BAJA],
    // as substrings these would be caught: "catatan" (cat), "murni" (mur), "spring"/"string" (ring)
    ['Catatan bahan', LAIN],
    ['Air murni', LAIN],
    ['Spring', LAIN],
    ['Bahan peledak', LAIN],
  ]
  for (const [name, group] of cases) assert.equal(matGroup(name), group, name)
})

test('groupMat groups by basic-price name (else code), non-empty groups in display order', () => {
  const row = n => ({ n })
  const items = [
    ['A', row('Pasir urug'), 1],
    ['B', row('Aspal keras'), 2],
    ['Semen PC', null, 3],
    ['C', row('Batu kali'), 4],
    ['D', row('Sesuatu'), 5],
  ]
  assert.deepEqual(groupMat(items), [
    [ASPAL, [items[1]]],
    [AGR, [items[0], items[3]]],
    [SEMEN, [items[2]]],
    [LAIN, [items[4]]],
  ])
  assert.deepEqual(groupMat([]), [])
})
