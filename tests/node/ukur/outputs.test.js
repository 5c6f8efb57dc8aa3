// What the earthwork workspace hands on: bill items, its confirmation, the
// printed back-up and the workbook.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import ExcelJS from 'exceljs'
import { sample, survey } from '../../../ui/shared/earthwork.js'
import { confirmMarkup, sendPlan, sentText } from '../../../ui/ukur/ukur-send.js'
import { backupHtml } from '../../../ui/ukur/ukur-print.js'
import { fillBook } from '../../../ui/ukur/ukur-book.js'
import { mergeDoc, readFactor } from '../../../ui/ukur/ukur-state.js'
import { fillDefaults } from '../../../ui/ukur/ukur-defaults.js'

// Three flat stations 20 m apart: cut 10, 5 and 0 m²; fill 0, 0 and 5 m².
const FLAT = [
  '0;-5;101;100',
  '0;5;101;100',
  '20;-5;100.5;100',
  '20;5;100.5;100',
  '40;-5;99.5;100',
  '40;5;99.5;100',
].join('\n')

test('bill items: stable keys, descriptions, the source text and the zero rule', () => {
  const s = survey(FLAT)
  const U = { gal: '3.1.(1)', tim: '3.2.(1d)', bag: '' }
  const plan = sendPlan(s, U, [])
  assert.deepEqual(plan.items, [
    {
      ifk: 'ukur::gal',
      a: '3.1.(1)',
      v: 150 + 50,
      u: 'Galian STA 0+000 – 0+040 (data ukur)',
      bag: 'Pekerjaan Tanah',
      vs: 'Data ukur penampang STA 0+000 – 0+040 (3 potongan), metode luas rata-rata',
    },
    {
      ifk: 'ukur::tim',
      a: '3.2.(1d)',
      v: 50,
      u: 'Timbunan STA 0+000 – 0+040 (data ukur)',
      bag: 'Pekerjaan Tanah',
      vs: 'Data ukur penampang STA 0+000 – 0+040 (3 potongan), metode luas rata-rata',
    },
  ])
  // No cut: nothing for a row never sent, an update to 0 for one that was.
  const fillOnly = survey(FLAT.replace(/;10[01](\.5)?;100$/gm, ';99;100'))
  assert.equal(fillOnly.vol.cut, 0)
  assert.deepEqual(
    sendPlan(fillOnly, U, []).items.map(i => i.ifk),
    ['ukur::tim'],
  )
  const again = sendPlan(fillOnly, U, ['ukur::gal', 'ukur::tim'])
  assert.deepEqual(
    again.items.map(i => [i.ifk, i.v > 0]),
    [
      ['ukur::gal', false],
      ['ukur::tim', true],
    ],
  )
  assert.equal(again.items[0].v, 0)
  assert.equal(
    sentText({ added: 0, updated: 2, skipped: 0 }, again.zeroed),
    'RAB: 0 baris ditambahkan, 2 diperbarui, volume galian kini 0.',
  )
  assert.equal(
    sentText({ added: 1, updated: 0, skipped: 1 }, []),
    'RAB: 1 baris ditambahkan, 0 diperbarui, 1 dilewati.',
  )
})

test('the confirmation shows the section and codes as text', () => {
  const markup = confirmMarkup(survey(FLAT), { gal: '<b>x', tim: '3.2.(1d)', bag: 'Tanah "<img src=x>"' })
  assert.ok(!markup.includes('<img'))
  assert.ok(!markup.includes('<b>x'))
  assert.match(markup, /Kirim ke RAB bagian <b>Tanah &quot;&lt;img src=x&gt;&quot;<\/b>/)
  assert.match(markup, /• 3\.2\.\(1d\) timbunan <b>50 m³<\/b>/)
})

test('factor reading and the stored document over its defaults', () => {
  for (const [text, v] of [
    ['1,2', 1.2],
    ['1.25', 1.25],
    [' 1 ', 1],
    ['7', null],
    ['5', null],
    ['0', null],
    ['-1', null],
    ['', null],
    ['satu', null],
    ['1e9', null],
    ['−2', null],
    ['-2', null],
  ])
    assert.equal(readFactor(text), v, text)
  assert.deepEqual(mergeDoc(null), { txt: '', f: 1, gal: '', tim: '', bag: '' })
  assert.deepEqual(mergeDoc({ txt: 'a', f: 7, gal: 5, extra: 1 }), {
    txt: 'a',
    f: 1,
    gal: '',
    tim: '',
    bag: '',
    extra: 1,
  })
})

test('the printed back-up: escaped texts, every usable section boxed, areas chained along the segments', () => {
  const s = survey(sample())
  const html = backupHtml(s, 1.2, 'Jalan <Tahap 1>', 'Back-up volume per STA - Jalan Tahap 1')
  assert.match(
    html,
    /<p class="sub">Jalan &lt;Tahap 1&gt; · STA 0\+000 – 0\+300 · metode luas rata-rata<\/p>/,
  )
  assert.equal(html.match(/<div class="xs">/g).length, 13)
  assert.equal(html.match(/<div class="xs-row">/g).length, 7)
  assert.match(html, /Faktor konversi timbunan<\/td><td class="n">1,200/)
  const cutCells = [
    ...html.matchAll(/<tr><td>[^<]+<\/td><td class="n">[^<]+<\/td><td class="n">([^<]+)<\/td>/g),
  ].map(m => m[1].split(' – '))
  assert.equal(cutCells.length, 12)
  for (let i = 1; i < cutCells.length; i++) assert.equal(cutCells[i][0], cutCells[i - 1][1])
  assert.match(backupHtml(s, 1, '', 't'), /<p class="sub"> · STA /)
})

test('the workbook: formulas over the end areas with cached results, a total row and every readable point', async () => {
  const s = survey(FLAT + '\nrusak;x;1;1')
  const wb = new ExcelJS.Workbook()
  fillBook(wb, s)
  const ws = wb.getWorksheet('Volume per STA')
  assert.deepEqual(ws.getRow(1).values.slice(1), [
    'STA awal',
    'STA akhir',
    'Panjang (m)',
    'Luas galian awal (m2)',
    'Luas galian akhir (m2)',
    'Luas timbunan awal (m2)',
    'Luas timbunan akhir (m2)',
    'Galian (m3)',
    'Timbunan (m3)',
  ])
  assert.deepEqual(ws.getRow(2).values.slice(1, 8), ['0+000', '0+020', 20, 10, 5, 0, 0])
  assert.deepEqual(ws.getCell('H3').value, { formula: '(D3+E3)/2*C3', result: 50 })
  assert.deepEqual(ws.getCell('I3').value, { formula: '(F3+G3)/2*C3', result: 50 })
  assert.equal(ws.getCell('A4').value, 'Jumlah')
  assert.deepEqual(ws.getCell('C4').value, { formula: 'SUM(C2:C3)', result: 40 })
  assert.deepEqual(ws.getCell('H4').value, { formula: 'SUM(H2:H3)', result: 200 })
  assert.equal(ws.getCell('H4').font.bold, true)
  assert.equal(ws.getCell('D2').numFmt, '#,##0.00')
  assert.notEqual(ws.getCell('D1').numFmt, '#,##0.00')
  assert.equal(ws.rowCount, 4)
  const pts = wb.getWorksheet('Data ukur')
  assert.equal(pts.rowCount, 7)
  assert.deepEqual(pts.getRow(4).values.slice(1), ['0+020', -5, 100.5, 100])

  // A station left out for its values is left out of the points too: no
  // cell carries a number no sheet can hold.
  const odd = new ExcelJS.Workbook()
  fillBook(odd, survey(FLAT + '\n1e308;-5;1;1\n1e308;5;1;1\n60;-5;-1e308;1\n60;5;1;1'))
  const kept = odd.getWorksheet('Data ukur')
  assert.equal(kept.rowCount, 7)
  kept.eachRow(row => row.values.forEach(v => typeof v === 'number' && assert.ok(Math.abs(v) < 1e9, v)))
})

test('defaults from the estimate: known codes first, then a search in m³ that is no hauling, and the earthwork section', () => {
  const db = {
    '3.1.(1)': null,
    'A.3.01.1c.1': { k: 'A.3.01.1c.1' },
    '3.2.(1d)': null,
  }
  const found = {
    'timbunan biasa': [
      { k: 'T.1', n: 'Mengangkut timbunan biasa', s: 'm3' },
      { k: 'T.2', n: 'Timbunan biasa', s: 'm2' },
      { k: 'T.3', n: 'Timbunan biasa dari sumber galian', s: 'M³' },
    ],
  }
  const t = { ahspInfo: codes => codes.map(c => db[c] ?? null), ahspFind: q => found[q] || [] }
  const U = { gal: '', tim: '', bag: '' }
  assert.equal(fillDefaults(U, t, { gs: [{ n: 'Umum' }, { n: 'Pekerjaan Tanah dan Geosintetik' }] }), true)
  assert.deepEqual(U, { gal: 'A.3.01.1c.1', tim: 'T.3', bag: 'Pekerjaan Tanah dan Geosintetik' })
  // What the user chose stays; without an earthwork section the default name.
  const mine = { gal: 'X', tim: 'Y', bag: '' }
  fillDefaults(mine, t, { gs: [{ n: 'Umum' }] })
  assert.deepEqual(mine, { gal: 'X', tim: 'Y', bag: 'Pekerjaan Tanah' })
  assert.equal(fillDefaults(mine, t, { gs: [] }), false)
})
