// The bill's row and section edits, the bill CSV, the consistency pairs and the recap figures.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, setDB, buildHM, touched } from '../../../../ui/legacy/core/state.js'
import { calc } from '../../../../ui/legacy/core/calc.js'
import { parseCSV } from '../../../../ui/legacy/core/csv.js'
import * as E from '../../../../ui/legacy/core/bill-edit.js'
import { rabCsv, csvName, DRAFT_LINE } from '../../../../ui/legacy/core/bill-csv.js'
import { linkData, holds } from '../../../../ui/legacy/core/link-data.js'
import { composition, unpriced } from '../../../../ui/legacy/core/recap.js'
import { secRekap, rcatHTML, longDate, noteLines } from '../../../../ui/legacy/report/rekap.js'
import { planOf, planSoon, planPending } from '../../../../ui/legacy/sched/plan-memo.js'
import { billHtml, blockHtml } from '../../../../ui/legacy/tabs/bill-view.js'
import { rp } from '../../../../ui/shared/format.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'
import { HSD, GALIAN, BATU } from '../../fixtures/small-bill.js'

setDB(DB_NEW)

function bill({ set = {}, rab, bag } = {}) {
  replaceState({
    set: { oh: 10, ppn: 11, ...set },
    hsd: HSD.map(r => ({ ...r })),
    ahsp: [GALIAN, BATU],
    bag: bag || [
      { id: 'b1', n: 'Pekerjaan Persiapan' },
      { id: 'b2', n: 'Drainase' },
      { id: 'b3', n: 'Kosong' },
    ],
    rab: rab || [
      { id: 'r1', a: '3.1.(1)', v: 120, b: 'b1' },
      { id: 'r2', a: '2.2.(1)', v: 12.5, b: 'b1', u: 'Pasangan "kiri", hilir' },
      { id: 'r3', a: '3.1.(1)', v: 7, b: 'b2' },
      { id: 'r4', a: '2.2.(1)', v: 3.25, b: 'b2' },
    ],
    buy: {},
    sewa: {},
  })
  buildHM()
}
const ids = () => S.rab.map(r => r.id)

test('row edits: volume, duration, description, section and order', () => {
  bill()
  const cases = [
    // [field text, stored volume]
    ['1.250', 1250],
    ['12,5', 12.5],
    ['1.250,75', 1250.75],
  ]
  for (const [text, v] of cases) {
    E.setVol(0, text)
    assert.equal(S.rab[0].v, v, text)
  }
  S.rab[1].vm = 'r'
  assert.equal(E.setVol(1, '99'), false, 'a row summed from lines keeps its volume')
  assert.equal(S.rab[1].v, 12.5)

  for (const [text, d] of [
    ['2,6', 3],
    ['4', 4],
    ['0', undefined],
    ['-3', undefined],
    ['abc', undefined],
    ['', undefined],
  ]) {
    S.rab[0].n = 2
    E.setDur(0, text)
    assert.equal(S.rab[0].d, d, text)
    assert.equal('n' in S.rab[0], d === undefined, 'a manual duration removes the crew count: ' + text)
  }

  E.setDesc(0, 'Galian  \n\n  tanah\r\nbiasa', 'Galian Biasa')
  assert.equal(S.rab[0].u, 'Galian tanah biasa')
  E.setDesc(0, '  ', 'Galian Biasa')
  assert.equal('u' in S.rab[0], false)
  E.setDesc(0, 'Galian Biasa', 'Galian Biasa')
  assert.equal('u' in S.rab[0], false, 'the analysis name is no own description')

  // Moving to another section makes the row the last of that section.
  assert.equal(E.setSec(0, 'b2'), true)
  assert.deepEqual(ids(), ['r2', 'r3', 'r4', 'r1'])
  assert.equal(E.setSec(0, 'nope'), false)

  // Up and down swap within the section only; the ends do nothing.
  assert.equal(E.moveRow(0, -1), false, 'first row of the first section')
  assert.equal(E.moveRow(1, -1), false, 'first row of section two does not cross into section one')
  assert.equal(E.moveRow(3, 1), false, 'last row')
  assert.equal(E.moveRow(3, -1), true)
  assert.deepEqual(ids(), ['r2', 'r3', 'r1', 'r4'])
  assert.equal(E.delRow(1), true)
  assert.deepEqual(ids(), ['r2', 'r1', 'r4'])
})

test('a bill row as drawn: volumes grouped and read back, the whole description, the section by numeral and name', () => {
  bill({
    bag: [
      { id: 'b1', n: 'Pekerjaan Persiapan' },
      { id: 'b2', n: 'Divisi 7 – Struktur Bawah Jembatan' },
    ],
    rab: [
      { id: 'r1', a: '3.1.(1)', v: 86605.33, b: 'b1' },
      {
        id: 'r2',
        a: '2.2.(1)',
        v: 1250,
        b: 'b2',
        u: 'Pasangan batu <kali> "hulu" dengan mortar 1 : 4, tebal 30 cm',
      },
      { id: 'r3', a: '2.2.(1)', v: 12.5, b: 'b2', vm: 'r' },
    ],
  })
  const { html } = billHtml(calc(), null)
  const rows = [...html.matchAll(/<tr class="rr" data-r="(\d)">([^]*?)<\/tr>/g)].map(m => m[2])
  const vol = row => /data-f="v" value="([^"]*)"/.exec(row)[1]
  assert.deepEqual(rows.map(vol), ['86.605,33', '1.250', '12,5'])
  // What the field shows is what the bill reads back.
  for (const [i, row] of rows.entries()) {
    const before = S.rab[i].v
    if (S.rab[i].vm !== 'r') assert.ok(E.setVol(i, vol(row)))
    assert.equal(S.rab[i].v, before)
  }
  // The description carries its whole text as its tooltip, escaped.
  assert.match(
    rows[1],
    /<textarea[^>]*title="Pasangan batu &lt;kali&gt; &quot;hulu&quot; dengan mortar 1 : 4, tebal 30 cm"/,
  )
  assert.match(rows[0], /<textarea[^>]*title="Galian Biasa"/)
  // The section: numeral and name on the face, the whole name as tooltip, the selector kept.
  assert.match(
    rows[1],
    /<label class="ksel" title="II · Divisi 7 – Struktur Bawah Jembatan"><span class="kface" aria-hidden="true"><b>II<\/b><span class="kname"> Divisi 7 – Struktur Bawah Jembatan<\/span><\/span><select data-i="1" data-f="b"/,
  )
})

test('rows below the first block wait as indices and are built with the figures of the moment they are drawn', () => {
  bill({ rab: Array.from({ length: 60 }, (_, i) => ({ id: 'r' + i, a: '3.1.(1)', v: 1 + i, b: 'b1' })) })
  const { html, later } = billHtml(calc(), null)
  assert.equal(later.length, 1)
  // Nothing of the figures it was drawn with waits: a newer schedule must not keep them alive.
  assert.ok(later[0].every(x => typeof x === 'string' || Number.isInteger(x)))
  assert.ok(later[0].includes(59))
  assert.doesNotMatch(html, /data-r="59"/)
  assert.ok(E.setVol(59, '1.000'))
  touched()
  const c = calc()
  const block = blockHtml(later[0], c, null)
  const r59 = /<tr class="rr" data-r="59">([^]*?)<\/tr>/.exec(block)[1]
  assert.match(r59, /data-f="v" value="1\.000"/)
  assert.ok(r59.includes(rp(c.rows.find(x => x.i === 59).j)))
})

test('new rows land at the end of their section', () => {
  bill()
  const i = E.addRow('b1', '3.1.(1)')
  assert.equal(i, 2)
  assert.deepEqual(S.rab[i].a, '3.1.(1)')
  assert.equal(S.rab[i].v, 1)
  assert.match(S.rab[i].id, /^r[0-9a-z]{7}$/)
  assert.equal(E.addRow('b3', '2.2.(1)', 0), 5)
  assert.equal(S.rab[5].v, 0)
})

test('section edits: add, rename, move, delete, and one section always stays', () => {
  bill()
  assert.equal(E.freeBags().includes('Pekerjaan Persiapan'), false)
  assert.equal(E.freeBags().includes('Divisi 2 – Drainase'), true)
  assert.equal(E.addSection('   '), null)
  const id = E.addSection('  Divisi 6 – Perkerasan Aspal ')
  assert.match(id, /^b[0-9a-z]+$/)
  assert.equal(S.bag.at(-1).n, 'Divisi 6 – Perkerasan Aspal')

  assert.equal(E.renameSection(1, '  '), false, 'an empty name is refused')
  assert.equal(S.bag[1].n, 'Drainase')
  assert.equal(E.renameSection(1, ' Saluran '), true)
  assert.equal(S.bag[1].n, 'Saluran')

  assert.equal(E.moveSection(0, -1), false)
  assert.equal(E.moveSection(0, 1), true)
  assert.deepEqual(
    S.bag.map(b => b.id),
    ['b2', 'b1', 'b3', id],
  )
  assert.deepEqual(ids(), ['r3', 'r4', 'r1', 'r2'], 'rows follow their sections')

  assert.equal(E.sectionRows(0), 2)
  E.delSection(0)
  assert.deepEqual(ids(), ['r1', 'r2'])
})

test('deleting the only section leaves one empty "Pekerjaan Persiapan"', () => {
  bill({ bag: [{ id: 'b1', n: 'Umum' }], rab: [{ id: 'r1', a: '3.1.(1)', v: 1, b: 'b1' }] })
  E.delSection(0)
  assert.equal(S.rab.length, 0)
  assert.equal(S.bag.length, 1)
  assert.equal(S.bag[0].n, 'Pekerjaan Persiapan')
})

test('bill CSV: quoted text, guarded formulas, whole-rupiah totals, and it reads back', () => {
  bill({
    rab: [
      { id: 'r1', a: '3.1.(1)', v: 120.5, b: 'b1', u: '=HYPERLINK("http://x")' },
      { id: 'r2', a: '2.2.(1)', v: 12.5, b: 'b1', u: 'Pasangan "kiri", hilir' },
      { id: 'r5', a: 'ZZ.9', v: 3, b: 'b1' },
      { id: 'r3', a: '3.1.(1)', v: 7, b: 'b2', u: '@SUM(A1)' },
    ],
  })
  const c = calc()
  const text = rabCsv(c, { ppn: 11 })
  assert.equal(csvName(false), 'RAB.csv')
  assert.equal(text.includes('\r'), false, 'lines end in a line feed')
  const rows = parseCSV(text, ',')
  assert.deepEqual(rows[0], ['No', 'Kode AHSP', 'Uraian', 'Satuan', 'Volume', 'Harga satuan', 'Jumlah'])
  assert.deepEqual(rows[1], ['I', '', 'PEKERJAAN PERSIAPAN'])
  const byCode = c.rows.filter(r => r.a)
  assert.deepEqual(rows[2], [
    '1',
    '3.1.(1)',
    '\'=HYPERLINK("http://x")',
    'm3',
    '120.5',
    String(Math.round(byCode[0].hs)),
    String(Math.round(byCode[0].j)),
  ])
  assert.deepEqual(rows[3].slice(0, 4), ['2', '2.2.(1)', 'Pasangan "kiri", hilir', 'm3, padat'])
  assert.equal(rows[4][0], 'II', 'the row with an unknown analysis is left out')
  assert.equal(rows[5][2], "'@SUM(A1)")
  for (const r of rows.slice(1, 6)) assert.equal(r.length === 3 || r.length === 7, true)

  // Every text field quoted, numbers bare.
  const lines = text.split('\n')
  assert.match(lines[2], /^1,"3\.1\.\(1\)","'=HYPERLINK\(""http:\/\/x""\)","m3",120\.5,\d+,\d+$/)

  const amounts = rows
    .slice(1, 6)
    .filter(r => r.length === 7)
    .map(r => +r[6])
  const sum = amounts.reduce((s, x) => s + x, 0)
  const tail = rows.slice(-3)
  assert.deepEqual(tail[0], ['', '', '', '', '', 'Jumlah', String(sum)])
  assert.deepEqual(tail[1].slice(5), ['PPN 11%', String(Math.round((sum * 11) / 100))])
  assert.deepEqual(tail[2].slice(5), ['Total', String(Math.round((sum * 111) / 100))])
  for (const r of tail) assert.match(r[6], /^\d+$/, 'whole rupiah')

  const draft = parseCSV(rabCsv(c, { ppn: 11, draft: true }), ',')
  assert.deepEqual(draft[0], [DRAFT_LINE])
  assert.equal(csvName(true), 'DRAF RAB.csv')
})

test('CSV totals of a rate that makes floating fractions stay whole rupiah', () => {
  bill({
    set: { ppn: 11 },
    rab: [{ id: 'r1', a: '2.2.(1)', v: 3.9, b: 'b1' }],
  })
  const rows = parseCSV(rabCsv(calc(), { ppn: 11 }), ',')
  for (const r of rows.slice(-3)) assert.match(r[6], /^\d+$/)
})

test('consistency pairs hold for a scheduled bill and name what fails', () => {
  bill()
  let c = calc(),
    P = planOf(c)
  let pairs = linkData(c, P)
  assert.equal(pairs.length, 7)
  assert.deepEqual(
    pairs.map(holds),
    [true, true, true, true, true, true, true],
    pairs.map(p => p[0] + ': ' + p[1] + ' / ' + p[2]).join('\n'),
  )
  assert.equal(pairs[2][0].includes('selisih'), false)

  // A rounding step of Rp 1.000 is absorbed by pair 3, which says so.
  bill({ set: { rhs: 1000 } })
  c = calc()
  pairs = linkData(c, planOf(c))
  assert.equal(holds(pairs[2]), true)
  assert.equal(
    pairs[2][0],
    '(Upah + bahan + alat) × (1 + BU&K) = jumlah RAB (selisih karena pembulatan harga satuan)',
  )
  assert.ok(Math.abs(pairs[2][1] - pairs[2][2]) > 1, 'the step does open a gap')

  // Without a schedule the resource pairs fail, the bill pairs hold.
  bill()
  c = calc()
  pairs = linkData(c, null)
  assert.deepEqual(pairs.map(holds), [true, true, true, false, true, false, false])
})

test('recap composition adds up to the bill sum and reports a rounding gap', () => {
  bill()
  let c = calc()
  let comp = composition(c)
  assert.equal(comp.rows.length, 5)
  assert.deepEqual(
    comp.rows.map(r => r[0]),
    [
      'Tenaga kerja (upah)',
      'Bahan / material',
      'Peralatan',
      'Biaya umum dan keuntungan 10%',
      'Jumlah (sebelum PPN)',
    ],
  )
  assert.ok(Math.abs(comp.rows[4][1] - c.sub) < 1e-6)
  assert.equal(comp.rows[4][2], '100%')
  assert.match(comp.rows[0][2], /^\d+(,\d)?%$/)
  assert.equal(comp.gap, 0)

  bill({ set: { rhs: 1000 } })
  c = calc()
  comp = composition(c)
  assert.notEqual(comp.gap, 0)
  assert.ok(Math.abs(comp.rows[4][1] - comp.gap - c.sub) < 1e-6)

  bill({ rab: [] })
  comp = composition(calc())
  assert.deepEqual(
    comp.rows.map(r => r[2]),
    ['-', '-', '-', '-', '-'],
  )
})

test('unpriced components of the bill', () => {
  bill()
  S.hsd.find(r => r.k === 'M02').h = 0
  buildHM()
  assert.deepEqual(unpriced(calc()), ['M02'])
})

test('printed recap: sums, words, notes and signature', () => {
  bill({
    set: { ttdK: 'Merauke', ttdT: '2026-03-05', pj: 'Ani <S>', jab: 'Estimator', rcat: '1. Satu\n\n- Dua' },
  })
  const html = secRekap(calc())
  assert.match(html, /Merauke, 5 Maret 2026/)
  assert.match(html, /<u>Ani &lt;S&gt;<\/u>/)
  assert.match(html, /Terbilang: [A-Z]/)
  assert.match(html, /<li>Satu<\/li><li>Dua<\/li>/)
  assert.equal((html.match(/data-ck="g/g) || []).length, 2, 'the empty section has no line')
  assert.equal(rcatHTML({ rcm: 'tidak', rcat: 'x' }), '')
  assert.equal((rcatHTML({}).match(/class="rcl"/g) || []).length, 3)
  assert.equal(longDate('2026-13-01'), '')
  assert.deepEqual(noteLines('• a\n* b\n2) c\n  '), ['a', 'b', 'c'])
})

test('a run of edits plans once after they pause, for the bill as it is then', async () => {
  bill()
  const planned = P => P.wk.reduce((s, x) => s + x, 0)
  const calls = []
  planSoon(() => calls.push('first'))
  S.rab[0].v = 600
  touched() // what each edit's save counts
  const early = calc().sub
  planSoon((P, c) => calls.push([P, c]))
  S.rab[2].v = 900
  touched()
  await new Promise(resolve => {
    const wait = () => (calls.length ? resolve() : setTimeout(wait, 20))
    wait()
  })
  assert.equal(calls.length, 1)
  const [P, c] = calls[0]
  assert.equal(c.sub, calc().sub)
  assert.notEqual(c.sub, early)
  // The weekly amounts spread the bill planned: the latest one, not that of the edit.
  assert.ok(Math.abs(planned(P) - c.sub) < 1e-6 * c.sub)
  assert.equal(planOf(calc()), P)
  S.rab[2].v = 7
  touched() // what the edit's save counts
  assert.notEqual(planOf(calc()), P)
})

test('a print runs the waiting plan at once, and only once', () => {
  bill()
  const calls = []
  planSoon((P, c) => calls.push([P, c]))
  S.rab[1].v = 40
  touched()
  planPending()
  assert.equal(calls.length, 1)
  assert.equal(calls[0][1].sub, calc().sub)
  assert.equal(calls[0][0], planOf(calc()))
  planPending()
  assert.equal(calls.length, 1)
})
