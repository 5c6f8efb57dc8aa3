// The RAB and BQ workbooks as data and as written files: the formula chain, the guards on
// text and cached figures, and the frame every sheet gets.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import EJ from 'exceljs'

import { S, replaceState, buildHM } from '../../../../ui/legacy/core/state.js'
import { calc, unit, bulat } from '../../../../ui/legacy/core/calc.js'
import { terbilang } from '../../../../ui/shared/format.js'
import { setLatest } from '../../../../ui/legacy/report/latest.js'
import { estimateState } from '../../fixtures/xlsx-estimate.js'
import { smkkApply, smkkSync } from '../../../../ui/legacy/cost/smkk.js'
import { bookCtx, bookMeta } from '../../../../ui/legacy/xlsx/context.js'
import { rabSheets, ORDER } from '../../../../ui/legacy/xlsx/book.js'
import { bqSheet, BQ_NOTE } from '../../../../ui/legacy/xlsx/sheets/bq.js'
import { xlBook, writeSheet, writeBuffer, footer, place } from '../../../../ui/legacy/xlsx/frame.js'
import { FIRST, colName, ref } from '../../../../ui/legacy/xlsx/sheet.js'

function load(set) {
  replaceState(estimateState(set))
  buildHM()
}

const books = set => {
  load(set)
  return new Map(rabSheets(bookCtx({ draft: false })).map(m => [m.name, m]))
}

// The row of a sheet model whose cells contain this text, with its row number.
function rowWith(m, text, from = 0) {
  for (let k = from; k < m.rows.length; k++)
    if (m.rows[k].c.some(v => (v && typeof v === 'object' ? v.v : v) === text))
      return { ...m.rows[k], n: FIRST + k }
  throw new Error(m.name + ': no row with ' + text)
}
const f = cell => cell && cell.f
const cached = cell => (cell && typeof cell === 'object' ? cell.v : cell)

function* formulaCells(models) {
  for (const m of models)
    for (const row of m.rows)
      for (const cell of row.c) if (cell && typeof cell === 'object' && 'f' in cell) yield [m.name, cell]
}

test('sheet order, helpers and the frame texts', () => {
  const m = books()
  assert.deepEqual(
    [...m.keys()],
    ORDER.filter(n => n !== 'SMKK'),
  )
  assert.deepEqual([0, 25, 26, 701].map(colName), ['A', 'Z', 'AA', 'ZZ'])
  assert.equal(ref('Harga dasar', 'D', 7), "'Harga dasar'!$D$7")
  assert.equal(ref('RAB', 'G', 9), 'RAB!$G$9')
  assert.equal(ref('Jadwal & Kurva S', 'A', 1), "'Jadwal & Kurva S'!$A$1")
  assert.equal(place({ lok: 'Kab. A', client: '', ta: '2026' }), 'Lokasi: Kab. A   ·   Tahun anggaran: 2026')
  assert.equal(footer('Jalan & Jembatan', false), '&L&8Jalan && Jembatan&R&8Halaman &P dari &N')
  assert.equal(footer('2026 Ruas', true), '&L&8 2026 Ruas – DRAF BELUM TERVALIDASI&R&8Halaman &P dari &N')
})

test('the formula chain from basic prices to the recap', () => {
  const m = books({ rhs: 100 })
  const c = calc()
  const hd = m.get('Harga dasar'),
    ahsp = m.get('AHSP'),
    hsp = m.get('HSP'),
    rab = m.get('RAB'),
    rek = m.get('Rekap'),
    vol = m.get('Volume')

  // Harga dasar: types in order, then code; the unknown code is listed at 0.
  assert.deepEqual(
    hd.rows.map(r => r.c[0]),
    ['UPAH TENAGA KERJA', 'L.01', 'L.02', 'BAHAN', 'Kost-1', 'M.01', 'M.02', 'X.9', 'PERALATAN', 'E.10'],
  )
  assert.equal(rowWith(hd, 'X.9').c[1], '(tidak ada di harga dasar)')
  const priceRow = rowWith(hd, 'M.02').n

  // AHSP: component amount, type sums, D, E, F and the rounded unit price.
  const mortar = rowWith(ahsp, '2.2.(1) Pasangan batu dengan mortar (per m3)')
  const semen = rowWith(ahsp, 'M.02', mortar.n - FIRST)
  assert.deepEqual(f(semen.c[5]), "'Harga dasar'!$D$" + priceRow)
  assert.equal(f(semen.c[6]), 'E' + semen.n + '*F' + semen.n)
  const sumB = rowWith(ahsp, 'Jumlah harga bahan', mortar.n - FIRST)
  assert.match(f(sumB.c[6]), /^SUM\(G\d+:G\d+\)$/)
  const D = rowWith(ahsp, 'D. Jumlah A + B + C', mortar.n - FIRST)
  assert.match(f(D.c[6]), /^G\d+\+G\d+\+G\d+$/)
  const E = rowWith(ahsp, 'E. Biaya umum dan keuntungan (BU&K) × D', mortar.n - FIRST)
  assert.equal(f(E.c[6]), 'G' + D.n + '*Parameter!$B$6/100')
  const F = rowWith(ahsp, 'F. Harga satuan pekerjaan (D + E)', mortar.n - FIRST)
  assert.equal(f(F.c[6]), 'G' + D.n + '+G' + E.n)
  const U = rowWith(ahsp, 'Harga satuan dipakai di RAB (dibulatkan sesuai Parameter)', mortar.n - FIRST)
  assert.equal(
    f(U.c[6]),
    'IF(Parameter!$B$8>0,ROUND(ROUND(G' +
      D.n +
      '*(100+Parameter!$B$6)/100,6)/Parameter!$B$8,0)*Parameter!$B$8,G' +
      F.n +
      ')',
  )
  assert.equal(cached(U.c[6]), unit(S.ahsp[0]))
  assert.equal(cached(U.c[6]), 620200)

  // Manual analysis marked; an analysis without components sums "0".
  rowWith(ahsp, 'M-1 Marka manual (per m2) [Manual]')
  const empty = rowWith(ahsp, 'K-0 Tanpa komponen (per ls)')
  assert.equal(f(ahsp.rows[empty.n - FIRST + 2].c[6]), '0')

  // HSP links into AHSP; "Jumlah" adds the three.
  const h = rowWith(hsp, '2.2.(1)')
  assert.equal(f(h.c[9]), 'AHSP!$G$' + U.n)
  assert.equal(f(h.c[8]), 'AHSP!$G$' + E.n)
  assert.equal(f(h.c[7]), 'E' + h.n + '+F' + h.n + '+G' + h.n)

  // RAB: volume from Volume, unit price from HSP J, unknown code "-" and 0.
  const r = rowWith(rab, 'Pasangan batu dengan mortar')
  const v = rowWith(vol, 'Volume langsung – gambar DED')
  assert.equal(f(r.c[4]), 'Volume!$I$' + v.n)
  assert.equal(f(r.c[5]), 'HSP!$J$' + h.n)
  assert.equal(f(r.c[6]), 'E' + r.n + '*F' + r.n)
  const unknown = rowWith(rab, '@catatan')
  assert.equal(unknown.c[2], '-')
  assert.equal(unknown.c[5], 0)
  const subs = ['Subjumlah Umum', 'Subjumlah Drainase'].map(t => rowWith(rab, t))
  assert.match(f(subs[1].c[6]), /^SUM\(G\d+:G\d+\)$/)
  assert.equal(cached(subs[1].c[6]), c.gs[1].sum)
  const jumlah = rowWith(rab, 'Jumlah')
  assert.equal(f(jumlah.c[6]), subs.map(s => 'G' + s.n).join('+'))
  assert.equal(f(rowWith(rab, 'PPN').c[6]), 'G' + jumlah.n + '*Parameter!$B$7/100')
  const total = rowWith(rab, 'Total')
  assert.equal(f(total.c[6]), 'G' + jumlah.n + '+G' + (jumlah.n + 1))
  assert.equal(f(rowWith(rab, 'Dibulatkan').c[6]), 'ROUND(ROUND(G' + total.n + ',6),-3)')
  assert.equal(cached(total.c[6]), c.total)

  // Rekap links every section to its RAB sub-total; "Kosong" has no rows and no numeral.
  assert.deepEqual(
    rek.rows.slice(0, 2).map(x => [x.c[0], x.c[1], f(x.c[2])]),
    [
      ['I', 'Umum', 'RAB!$G$' + subs[0].n],
      ['II', 'Drainase', 'RAB!$G$' + subs[1].n],
    ],
  )
  assert.equal(f(rowWith(rek, 'Jumlah').c[2]), 'SUM(C6:C7)')
  assert.equal(cached(rowWith(rek, 'Dibulatkan').c[2]), Math.round(c.total / 1000) * 1000)
  rowWith(rek, 'Terbilang: ' + terbilang(bulat(c.total)))
})

test('volume lines: one formula over the row, a deduction, a direct line volume, the rounded total', () => {
  const vol = books().get('Volume')
  const lines = ['STA 0+000', '-', 'gorong-gorong', '@kosong'].map(t => rowWith(vol, t))
  const n = lines[0].n
  assert.equal(
    f(lines[0].c[8]),
    `IF(H${n}="Ya",-1,1)*IF(G${n}<>"",G${n},IF(COUNT(C${n}:F${n})=0,0,PRODUCT(C${n}:F${n})))`,
  )
  assert.deepEqual(
    lines.map(l => [l.c.slice(2, 8), cached(l.c[8])]),
    [
      [[2, 10, 0.5, null, null, ''], 10],
      [[null, null, null, null, 88.25, ''], 88.25],
      [[null, 5, null, null, null, 'Ya'], -5],
      [[null, null, null, null, null, ''], 0],
    ],
  )
  const tot = rowWith(vol, 'Total volume')
  assert.equal(f(tot.c[8]), `ROUND(SUM(I${n}:I${lines[3].n}),4)`)
  assert.equal(cached(tot.c[8]), 93.25)
})

test('schedule weights divide by the RAB sum, week costs follow it, and 0 when nothing is priced', () => {
  let m = books()
  const jumlah = rowWith(m.get('RAB'), 'Jumlah').n
  const sch = m.get('Jadwal & Kurva S')
  const head = rowWith(sch, 'Bobot (%)')
  const w1 = sch.rows[head.n - FIRST + 1]
  const r = head.n + 1
  assert.equal(f(w1.c[2]), `IF(RAB!$G$${jumlah}=0,0,B${r}/RAB!$G$${jumlah}*100)`)
  assert.equal(f(w1.c[3]), 'C' + r)
  assert.ok(cached(w1.c[2]) > 0)
  // A week's cost is its share of the RAB sum: under another overhead its weight stays.
  const share = Number(f(w1.c[1]).split('*')[0])
  assert.equal(f(w1.c[1]), share + '*RAB!$G$' + jumlah)
  assert.ok(Math.abs(share * calc().sub - cached(w1.c[1])) < 1e-6)

  // Every basic price 0: the sum is 0, every weight cached 0, and no cell anywhere caches
  // NaN or Infinity.
  replaceState({ ...estimateState(), hsd: estimateState().hsd.map(h => ({ ...h, h: 0 })) })
  buildHM()
  const models = rabSheets(bookCtx({ draft: false }))
  const zero = models.find(s => s.name === 'Jadwal & Kurva S')
  const weeks = zero.rows.slice(rowWith(zero, 'Bobot (%)').n - FIRST + 1)
  assert.ok(weeks.length >= 2)
  for (const w of weeks) assert.equal(cached(w.c[2]), 0)
  for (const [name, cell] of formulaCells(models))
    assert.ok(typeof cell.v === 'string' || Number.isFinite(cell.v), name + ' ' + cell.f)
})

test('BQ: empty yellow price cells, every amount a formula cached 0, VAT as a constant', () => {
  load({ ppn: 11.5 })
  const bq = bqSheet(bookCtx({ draft: false, withPlan: false }))
  const row = rowWith(bq, 'Pasangan batu dengan mortar')
  assert.deepEqual(row.c.slice(2, 5), ['m3', 12.5, { v: null, z: 'rp', fill: 1 }])
  assert.deepEqual(row.c[5], { f: 'D' + row.n + '*E' + row.n, v: 0 })
  const jumlah = rowWith(bq, 'Jumlah')
  assert.equal(f(rowWith(bq, 'PPN 11,5%').c[5]), 'F' + jumlah.n + '*11.5/100')
  for (const [, cell] of formulaCells([bq])) assert.equal(cell.v, 0)
  assert.equal(bq.rows.at(-1).c[0], BQ_NOTE)
})

test('SMKK sheet only while the safety cost is applied, after the basic prices', () => {
  const rows = [
    [0, 'Penyusunan RKK', 'ls', 1, 750000],
    [2, 'Helm keselamatan', 'buah', 12, 75000],
    [2, 'Rompi', 'buah', 0, 85000],
  ]
  const m = books({ smkk: { on: 1, rows } })
  const names = [...m.keys()]
  assert.equal(names[names.indexOf('Harga dasar') + 1], 'SMKK')
  const sh = m.get('SMKK')
  assert.deepEqual(
    sh.rows.map(r => r.c.slice(0, 2)),
    [
      ['I', 'Penyiapan Rencana Keselamatan Konstruksi (RKK)'],
      ['1', 'Penyusunan RKK'],
      ['III', 'Alat pelindung kerja (APK) dan alat pelindung diri (APD)'],
      ['1', 'Helm keselamatan'],
      ['', 'Total biaya penerapan SMKK'],
    ],
  )
  assert.deepEqual(sh.rows[3].c[5], { f: 'D9*E9', v: 900000 })
  assert.deepEqual(sh.rows[4].c[5], { f: 'SUM(F7:F9)', v: 1650000 })
  assert.ok(!books({ smkk: { on: 0, rows } }).has('SMKK'))
})

test('the basic price of the safety cost links to the SMKK total through the overhead', () => {
  const rows = [
    [0, 'Penyusunan RKK', 'ls', 1, 750000],
    [2, 'Helm keselamatan', 'buah', 12, 75000],
  ]
  for (const bk of [false, true]) {
    load({ oh: 12.5, smkk: { on: 1, bk, rows } })
    smkkApply()
    smkkSync()
    const m = new Map(rabSheets(bookCtx({ draft: false })).map(x => [x.name, x]))
    const total = rowWith(m.get('SMKK'), 'Total biaya penerapan SMKK').n
    const price = rowWith(m.get('Harga dasar'), 'SMKK')
    const F = 'SMKK!$F$' + total
    assert.equal(f(price.c[3]), bk ? F : 'ROUND(' + F + '/(1+Parameter!$B$6/100),2)')
    assert.equal(cached(price.c[3]), S.hsd.find(h => h.k === 'SMKK').h)
    assert.equal(cached(price.c[3]), bk ? 1650000 : Math.round((1650000 / 1.125) * 100) / 100)
  }
})

async function written(models, meta) {
  const book = xlBook(EJ, meta)
  for (const m of models) writeSheet(book, m)
  const wb = new EJ.Workbook()
  await wb.xlsx.load(await writeBuffer(book))
  return wb
}

test('written book: text stays text, formulas carry their results, frame and page setup', async () => {
  load({ cvt: 'biru', ppr: 'F4' })
  setLatest({ k: 2 })
  const x = bookCtx()
  assert.equal(x.draft, true)
  const wb = await written([...rabSheets(x), bqSheet(x)], bookMeta(true))
  setLatest(null)
  assert.deepEqual(
    wb.worksheets.map(w => w.name),
    [...ORDER.filter(n => n !== 'SMKK'), 'BQ'],
  )

  const rab = wb.getWorksheet('RAB')
  const texts = []
  rab.eachRow(row =>
    row.eachCell(cell => {
      if (typeof cell.value === 'string' && /^[=+\-@]/.test(cell.value)) texts.push(cell)
    }),
  )
  assert.deepEqual(texts.map(c => c.value).sort(), [
    '+galian saluran',
    '-',
    '-marka',
    '=HYPERLINK("http://x")',
    '@catatan',
  ])
  for (const cell of texts) {
    assert.equal(cell.type, EJ.ValueType.String)
    assert.equal(cell.formula, undefined)
    assert.equal(cell.numFmt, '@')
  }

  for (const ws of wb.worksheets)
    ws.eachRow(row =>
      row.eachCell(cell => {
        if (cell.type !== EJ.ValueType.Formula) return
        const r = cell.result
        assert.ok(
          typeof r === 'string' || Number.isFinite(r),
          ws.name + '!' + cell.address + ' ' + cell.formula,
        )
      }),
    )

  const H = 'FF1F3A5F'
  const t1 = rab.getCell('A1')
  assert.equal(t1.value, 'DRAF – BELUM TERVALIDASI · RENCANA ANGGARAN BIAYA (RAB)')
  assert.equal(t1.font.color.argb, 'FFB42318')
  assert.equal(rab.getCell('A2').value, 'Pekerjaan: Jalan Lingkar & Jembatan')
  assert.equal(rab.getCell('A3').value, 'Lokasi: Kab. Contoh   ·   Tahun anggaran: 2026')
  assert.equal(rab.getCell('F5').value, 'Harga satuan (Rp)')
  assert.equal(rab.getCell('F5').fill.fgColor.argb, H)
  assert.equal(rab.properties.tabColor.argb, H)
  assert.equal(rab.views[0].state, 'frozen')
  assert.equal(rab.views[0].ySplit, 5)
  assert.equal(rab.views[0].showGridLines, false)
  const ps = rab.pageSetup
  assert.equal(ps.paperSize, 14)
  assert.equal(ps.orientation, 'portrait')
  assert.equal(ps.fitToWidth, 1)
  assert.equal(ps.fitToHeight, 0)
  assert.equal(ps.printTitlesRow, '5:5')
  assert.deepEqual(ps.margins, { left: 0.45, right: 0.45, top: 0.55, bottom: 0.6, header: 0.25, footer: 0.3 })
  assert.equal(
    rab.headerFooter.oddFooter,
    '&L&8Jalan Lingkar && Jembatan – DRAF BELUM TERVALIDASI&R&8Halaman &P dari &N',
  )
  assert.equal(wb.getWorksheet('Volume').pageSetup.orientation, 'landscape')
  // An empty factor cell of a volume line takes a typed number as a number.
  const vol = wb.getWorksheet('Volume')
  let line
  vol.eachRow((row, n) => {
    if (row.getCell(2).value === 'gorong-gorong') line = n
  })
  assert.equal(vol.getCell('C' + line).value, null)
  assert.equal(vol.getCell('C' + line).numFmt, '#,##0.00##;[Red]-#,##0.00##')
  assert.equal(vol.getCell('H' + line).value, 'Ya')
  assert.equal(vol.getCell('H' + line).numFmt, '@')
  const amount = rab.getCell('G10')
  assert.equal(amount.numFmt, '#,##0;[Red]-#,##0')
  assert.equal(amount.border.left.color.argb, 'FF8C97A5')

  const bq = wb.getWorksheet('BQ')
  let price
  bq.eachRow(row => {
    if (row.getCell(2).value === 'Pasangan batu dengan mortar') price = row.getCell(5)
  })
  assert.equal(price.value, null)
  assert.equal(price.fill.fgColor.argb, 'FFFFF9E0')
  assert.equal(price.protection.locked, false)
  assert.equal(price.numFmt, '#,##0;[Red]-#,##0')

  const info = wb.getWorksheet('Info')
  assert.equal(info.getCell('B9').value, 'DRAF – belum tervalidasi (2 kesalahan kritis)')
})
