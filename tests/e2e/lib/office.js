// LibreOffice as an independent spreadsheet program: recalculates workbooks headless, with
// "recalculate on load" forced in a profile of its own, and hands back the resulting files.
import { execFileSync } from 'node:child_process'
import { mkdtempSync, mkdirSync, writeFileSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, basename } from 'node:path'
import EJ from 'exceljs'
import * as XLSX from '@e965/xlsx'

import { LONG_WAIT_MS } from './waits.js'

const XCU = `<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
`

let profile
function profileDir() {
  if (profile) return profile
  profile = mkdtempSync(join(tmpdir(), 'tj-office-'))
  mkdirSync(join(profile, 'user'), { recursive: true })
  writeFileSync(join(profile, 'user', 'registrymodifications.xcu'), XCU)
  return profile
}

// Converts the files to xlsx through LibreOffice; resolves the recalculated files' paths.
export function recalc(files) {
  const out = mkdtempSync(join(tmpdir(), 'tj-recalc-'))
  execFileSync(
    process.env.SOFFICE || 'soffice',
    [
      '-env:UserInstallation=file://' + profileDir(),
      '--headless',
      '--norestore',
      '--convert-to',
      'xlsx',
      '--outdir',
      out,
      ...files,
    ],
    { stdio: 'pipe', timeout: LONG_WAIT_MS, env: { ...process.env, HOME: profileDir() } },
  )
  return files.map(f => join(out, basename(f)))
}

// Editing goes through ExcelJS, reading through SheetJS: a reader that keeps every stored
// result, 0 included, and shows errors as errors.
export async function openBook(file) {
  const wb = new EJ.Workbook()
  await wb.xlsx.load(readFileSync(file))
  return wb
}

export const saveBook = async (wb, file) => writeFileSync(file, Buffer.from(await wb.xlsx.writeBuffer()))

// Every formula loses its stored result, so only a real recalculation can fill it.
export function stripResults(wb) {
  wb.eachSheet(ws =>
    ws.eachRow(row =>
      row.eachCell(cell => {
        if (cell.type === EJ.ValueType.Formula && cell.formula) cell.value = { formula: cell.formula }
      }),
    ),
  )
}

// {sheet name: [[row number, [values by column]]]} with a formula cell's stored result, or
// {e: error text} for an error, or undefined when it holds no result.
export function readValues(file) {
  const wb = XLSX.read(readFileSync(file))
  const out = {}
  for (const name of wb.SheetNames) {
    const ws = wb.Sheets[name]
    const rows = new Map()
    for (const addr of Object.keys(ws)) {
      if (addr[0] === '!') continue
      const { r, c } = XLSX.utils.decode_cell(addr)
      const cell = ws[addr]
      if (!rows.has(r + 1)) rows.set(r + 1, [])
      rows.get(r + 1)[c] =
        cell.t === 'e' ? { e: cell.w || String(cell.v) } : cell.f && cell.v === undefined ? undefined : cell.v
    }
    out[name] = [...rows.entries()].sort((a, b) => a[0] - b[0])
  }
  return out
}

// Formula cells without a result, cells holding errors, NaN or an infinity.
export function badCells(file) {
  const wb = XLSX.read(readFileSync(file))
  const bad = []
  for (const name of wb.SheetNames)
    for (const [addr, cell] of Object.entries(wb.Sheets[name])) {
      if (addr[0] === '!') continue
      if (cell.t === 'e' || (cell.f && cell.v === undefined) || (cell.t === 'n' && !Number.isFinite(cell.v)))
        bad.push(name + '!' + addr + ' ' + (cell.f || '') + ' → ' + (cell.w ?? cell.v))
    }
  return bad
}
