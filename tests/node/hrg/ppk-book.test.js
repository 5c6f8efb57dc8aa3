// The contracting officer's workbook: formula chain and cached figures against
// the estimator, and LibreOffice's own recalculation of the written file, also
// after a base price is changed inside the workbook.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import EJ from 'exceljs'

import { replaceState, buildHM } from '../../../ui/legacy/core/state.js'
import { docData } from '../../../ui/legacy/api/doc-data.js'
import { srcInfo } from '../../../ui/legacy/api/prices.js'
import { estimateState } from '../fixtures/xlsx-estimate.js'
import { ppkSheets, thousandsDown, writePpk } from '../../../ui/hrg/ppk-book.js'
import { recalc, openBook, saveBook, stripResults, readValues, badCells } from '../../e2e/lib/office.js'

function estimate(set) {
  replaceState(estimateState(set))
  buildHM()
  return { dd: docData(), src: srcInfo().rows }
}

const rowOf = (sheet, text) => {
  const k = sheet.rows.findIndex(r => r.c.includes(text))
  assert.ok(k >= 0, sheet.name + ': ' + text)
  return { n: k + 1, c: sheet.rows[k].c }
}
const resultIn = (values, sheet, text, col) => {
  const row = values[sheet].find(([, cells]) => cells.includes(text))
  assert.ok(row, sheet + ': ' + text)
  return row[1][col]
}

test('the sheets link prices, analyses, bill and recap with the estimator’s cached figures', () => {
  const { dd, src } = estimate({ rhs: 100 })
  const [rek, rab, an, hd] = ppkSheets(dd, src)
  assert.deepEqual(
    [rek, rab, an, hd].map(s => s.name),
    ['Rekapitulasi', 'RAB', 'Analisa', 'Harga Dasar'],
  )
  assert.deepEqual(hd.rows[4].c, ['No', 'Kode', 'Uraian', 'Satuan', 'Harga Satuan (Rp)', 'Sumber Harga'])
  // Every analysis block ends in a rounded unit price cached as the estimator's.
  const fRows = an.rows.filter(r => r.c[0] === 'F')
  assert.ok(fRows.length > 0)
  for (const r of fRows) {
    assert.match(r.c[1], /, dibulatkan 100$/)
    assert.match(r.c[6].f, /^ROUND\(\(G\d+\+G\d+\)\/100,0\)\*100$/)
  }
  const total = rowOf(rek, 'C. JUMLAH TOTAL (A + B)').c[2]
  assert.equal(total.r, dd.total)
  const rounded = rowOf(rek, 'DIBULATKAN').c[2]
  assert.deepEqual(rounded.f.replace(/\d+/, 'n'), 'ROUNDDOWN(Cn,-3)')
  assert.equal(rounded.r, thousandsDown(dd.total))
  // An analysis without equipment keeps its equipment total as the formula 0.
  assert.ok(an.rows.some(r => r.c[1] === 'JUMLAH HARGA PERALATAN' && r.c[6].f === '0'))
})

test('rows are placed by their section number, not by a section name shared by two sections', () => {
  const { dd, src } = estimate()
  const twin = { ...dd, gs: dd.gs.map(g => ({ ...g, n: 'Pekerjaan' })) }
  const [, rab] = ppkSheets(twin, src)
  const listed = rab.rows.filter(r => /^[IVX]+\.\d+$/.test(String(r.c[0]))).map(r => r.c[0])
  assert.deepEqual(
    listed,
    dd.rows.map(r => r.no),
  )
})

test('LibreOffice recalculates the workbook to the estimator’s figures, and follows a changed price', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'tj-ppk-'))
  for (const set of [
    { rhs: 0, ppn: 11 },
    { rhs: 1000, ppn: 12, oh: 15 },
  ]) {
    const { dd, src } = estimate(set)
    const file = join(dir, `ppk-${set.rhs}.xlsx`)
    const wb = writePpk(EJ, ppkSheets(dd, src))
    stripResults(wb)
    await saveBook(wb, file)
    const [out] = recalc([file])
    assert.deepEqual(badCells(out), [])
    const v = readValues(out)
    assert.ok(Math.abs(resultIn(v, 'Rekapitulasi', 'C. JUMLAH TOTAL (A + B)', 2) - dd.total) < 0.01, 'total')
    assert.equal(resultIn(v, 'Rekapitulasi', 'DIBULATKAN', 2), thousandsDown(dd.total))

    // A dearer labour price in the workbook flows into the total as in the estimator.
    const edited = await openBook(out)
    const ws = edited.getWorksheet('Harga Dasar')
    let at = 0
    ws.eachRow((row, n) => {
      if (row.getCell(2).value === 'L.01') at = n
    })
    ws.getCell(at, 5).value = 200000
    stripResults(edited)
    const changedFile = join(dir, `ppk-${set.rhs}-edit.xlsx`)
    await saveBook(edited, changedFile)
    const [out2] = recalc([changedFile])
    const state = estimateState(set)
    state.hsd.find(h => h.k === 'L.01').h = 200000
    replaceState(state)
    buildHM()
    const want = docData().total
    assert.ok(
      Math.abs(resultIn(readValues(out2), 'Rekapitulasi', 'C. JUMLAH TOTAL (A + B)', 2) - want) < 0.01,
    )
  }
})

// A one-row bill whose total, VAT-free, is the given amount.
const billOf = total => ({
  set: { proyek: 'Uji pembulatan' },
  oh: 0,
  ppn: 0,
  sub: total,
  ppnV: 0,
  total,
  gs: [{ no: 'I', n: 'Umum', sum: total }],
  rows: [{ no: 'I.1', u: 'Pekerjaan', k: '', n: '', s: 'ls', v: 1, hs: total, j: total, comp: [] }],
})

test('"DIBULATKAN" is the total rounded down to whole thousands, cached as LibreOffice computes it', async () => {
  const cases = [
    [123456789, 123456000],
    [123456999.99, 123456000],
    [123456000, 123456000],
    // a float sum a hair below a whole thousand is that thousand
    [(0.3 / 0.1) * 1000, 3000],
    [999, 0],
  ]
  for (const [total, want] of cases) assert.equal(thousandsDown(total), want, String(total))

  const dir = mkdtempSync(join(tmpdir(), 'tj-ppk-down-'))
  const files = []
  for (const [k, [total]] of cases.entries()) {
    const wb = writePpk(EJ, ppkSheets(billOf(total), []))
    stripResults(wb)
    files.push(join(dir, `down-${k}.xlsx`))
    await saveBook(wb, files[k])
  }
  recalc(files).forEach((out, k) => {
    const [total, want] = cases[k]
    const cached = rowOf(ppkSheets(billOf(total), [])[0], 'DIBULATKAN').c[2].r
    assert.equal(cached, want)
    assert.equal(resultIn(readValues(out), 'Rekapitulasi', 'DIBULATKAN', 2), cached, String(total))
  })
})
