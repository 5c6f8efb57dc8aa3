// The finance workbook opened by LibreOffice with forced recalculation: every
// "Kas" balance equals its cached value and the application's, and a changed
// inflow moves every later balance.
import assert from 'node:assert/strict'
import { writeFileSync, mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { test } from 'node:test'
import EJ from 'exceljs'

import { emptyK, stock, summary } from '../../ui/kon/kon-core.js'
import { fillWorkbook } from '../../ui/kon/kon-book.js'
import { exportWorkbook } from '../../ui/shared/module-kit.js'
import { randomCase } from '../node/fixtures/kon-ledgers.js'
import { badCells, openBook, readValues, recalc, saveBook, stripResults } from './lib/office.js'

const dir = mkdtempSync(join(tmpdir(), 'tj-kon-book-'))

async function book(L, D, name) {
  let bytes = null
  const services = {
    excel: async () => EJ,
    saveDownload: async (fileName, data) => ((bytes = data), fileName),
    toast: () => {},
    alertBox: () => assert.fail('no library'),
  }
  const data = { D, L, S: summary(L, D), lines: stock(L, D) }
  await exportWorkbook(services, name, wb => fillWorkbook(wb, data, 'Jalan Desa'))
  const file = join(dir, name)
  writeFileSync(file, bytes)
  return { file, S: data.S }
}

const kasBalances = values => values.Kas.filter(([n]) => n >= 2).map(([, cells]) => cells[4])

test('Kas balances recalculated by LibreOffice equal the cached and the application figures', async () => {
  const cases = [3, 7, 11].map(randomCase)
  const made = []
  for (const [i, { L, D }] of cases.entries()) made.push(await book(L, D, `kas-${i}.xlsx`))
  // Stored results removed: only a real recalculation can fill the balances.
  const stripped = []
  for (const { file } of made) {
    const wb = await openBook(file)
    stripResults(wb)
    const out = file.replace('.xlsx', '-bare.xlsx')
    await saveBook(wb, out)
    stripped.push(out)
  }
  const done = recalc(stripped)
  made.forEach(({ file, S }, i) => {
    const cached = readValues(file)
    assert.deepEqual(cached.Kas.length ? Object.keys(cached) : [], [
      'Ringkasan',
      'Per item',
      'Pengeluaran',
      'Kas',
      'Upah',
      'Material',
      'Alat',
    ])
    const app = [Number(cases[i].L.set.saldo) || 0, ...S.C.rows.map(r => r.saldo)]
    const got = kasBalances(readValues(done[i]))
    assert.equal(got.length, app.length)
    got.forEach((v, k) => {
      assert.ok(
        Math.abs(v - app[k]) < 1e-6 * Math.max(1, Math.abs(v)),
        `case ${i} row ${k + 2}: ${v} ≠ ${app[k]}`,
      )
      assert.ok(Math.abs(v - kasBalances(cached)[k]) < 1e-6 * Math.max(1, Math.abs(v)))
    })
    assert.deepEqual(badCells(done[i]), [])
    // Every week of attendance, paid or not; an unpaid one reads "belum".
    const L = cases[i].L
    assert.deepEqual(
      cached.Upah.filter(([n]) => n >= 2).map(([, c]) => [c[0], c[1]]),
      Object.keys(L.abs)
        .sort()
        .map(w => [w, L.abs[w].paid || 'belum']),
    )
  })
})

test('changing one inflow moves every later balance; an empty ledger has only the opening row', async () => {
  const { L, D } = randomCase(5)
  L.inc.push({ id: 'ix', tg: '2026-01-01', jenis: 'Uang muka', u: 'awal', jml: 1000, rencana: false })
  const { file, S } = await book(L, D, 'edit.xlsx')
  const wb = await openBook(file)
  const ws = wb.getWorksheet('Kas')
  assert.equal(ws.getCell('B3').value, 'Uang muka – awal')
  assert.equal(ws.getCell('E3').formula, 'E2+N(C3)-N(D3)')
  ws.getCell('C3').value = 251000
  const edited = join(dir, 'edit-changed.xlsx')
  await saveBook(wb, edited)
  const [after] = recalc([edited])
  const got = kasBalances(readValues(after))
  const app = [Number(L.set.saldo) || 0, ...S.C.rows.map(r => r.saldo)]
  assert.equal(got[0], app[0])
  for (let k = 1; k < app.length; k++)
    assert.ok(Math.abs(got[k] - (app[k] + 250000)) < 1e-6 * Math.max(1, Math.abs(got[k])), `row ${k + 2}`)

  const empty = await book(emptyK(), { rows: [], ter: {} }, 'empty.xlsx')
  const values = readValues(empty.file)
  assert.deepEqual(
    values.Kas.map(([n, cells]) => [n, cells[1]]),
    [
      [1, 'Uraian'],
      [2, 'Saldo awal'],
    ],
  )
  const back = await openBook(empty.file)
  const kas = back.getWorksheet('Kas')
  assert.deepEqual(
    kas.columns.map(c => c.width),
    [12, 50, 18, 18, 18],
  )
  assert.equal(kas.getCell('E2').numFmt, '#,##0')
  assert.equal(kas.views[0].ySplit, 1)
  assert.equal(back.getWorksheet('Material').getCell('C1').value, 'Kebutuhan RAB')
  assert.equal(back.getWorksheet('Material').getColumn(3).numFmt, '#,##0.###')
})
