import assert from 'node:assert/strict'
import { createRequire } from 'node:module'
import { describe, test } from 'node:test'

import { addSheet, exportWorkbook, fileBase, moduleDoc } from '../../ui/module-kit.js'

const ExcelJS = createRequire(import.meta.url)('exceljs')

describe('file-name base', () => {
  test('unsafe characters, blanks, missing project and length', () => {
    const cases = [
      ['Keuangan proyek', 'Jalan: Tahap 1/2', 'Keuangan proyek - Jalan Tahap 1 2'],
      ['Keuangan proyek', '', 'Keuangan proyek - Proyek'],
      ['Keuangan proyek', '   ', 'Keuangan proyek - Proyek'],
      ['Lap', 'a\\b*c?"d<e>f|g', 'Lap - a b c d e f g'],
      ['Lap', 'Ruas  \t Baru', 'Lap - Ruas Baru'],
    ]
    for (const [title, project, want] of cases) assert.equal(fileBase(title, project), want, project)
    const long = fileBase('Laporan keuangan proyek', 'x'.repeat(200))
    assert.equal(long.length, 90)
    // A cut that ends on a blank leaves no blank behind.
    assert.equal(fileBase('A', 'b'.repeat(85) + ' cc'), 'A - ' + 'b'.repeat(85))
  })
})

describe('module document', () => {
  const services = () => {
    const log = { queued: [], toasts: [], changes: 0 }
    return {
      log,
      queue: (ns, key, value) => log.queued.push([ns, key, value]),
      toast: (text, kind) => log.toasts.push([text, kind]),
      onChange: () => log.changes++,
    }
  }

  test('a readable document loads; saving writes the whole document under "d"', () => {
    const s = services()
    const store = moduleDoc('kon', s, 'keuangan proyek')
    const doc = store.load([
      { ns: 'kon', key: 'x', value: '1' },
      { ns: 'kon', key: 'd', value: '{"v":1,"exp":[]}' },
    ])
    assert.deepEqual(doc, { v: 1, exp: [] })
    assert.equal(s.log.toasts.length, 0)
    store.save({ v: 1, exp: [{ id: 'e1' }] })
    assert.deepEqual(s.log.queued, [['kon', 'd', '{"v":1,"exp":[{"id":"e1"}]}']])
    assert.equal(s.log.changes, 1)
    assert.equal(store.load([]), null)
  })

  test('an unreadable document is kept under a side key before the first write and warned once', () => {
    for (const bad of ['{"v":1,"exp":[', '[1,2]', '42', 'null', '']) {
      const s = services()
      const store = moduleDoc('kon', s, 'keuangan proyek', () => 1700000000000)
      assert.equal(store.load([{ ns: 'kon', key: 'd', value: bad }]), null, bad)
      assert.equal(s.log.toasts.length, 1)
      assert.equal(s.log.toasts[0][1], 'err')
      assert.match(s.log.toasts[0][0], /tidak terbaca.*d\.rusak-1700000000000/)
      assert.equal(s.log.queued.length, 0, 'loading writes nothing')
      store.save({ v: 1 })
      store.save({ v: 1, n: 2 })
      assert.deepEqual(s.log.queued, [
        ['kon', 'd.rusak-1700000000000', bad],
        ['kon', 'd', '{"v":1}'],
        ['kon', 'd', '{"v":1,"n":2}'],
      ])
      assert.equal(s.log.toasts.length, 1)
    }
  })

  test('another project drops the pending side key', () => {
    const s = services()
    const store = moduleDoc('kon', s, 'keuangan proyek')
    store.load([{ ns: 'kon', key: 'd', value: 'rusak' }])
    assert.ok(store.pending)
    store.clear()
    store.save({ v: 1 })
    assert.deepEqual(
      s.log.queued.map(q => q[1]),
      ['d'],
    )
  })
})

describe('workbook set-up', () => {
  test('columns, widths, formats, bold frozen header', async () => {
    const wb = new ExcelJS.Workbook()
    const ws = addSheet(wb, 'Kas', [
      ['Tanggal', 12],
      ['Masuk', 18, '#,##0'],
    ])
    ws.addRow(['2026-01-05', 1500])
    const back = new ExcelJS.Workbook()
    await back.xlsx.load(await wb.xlsx.writeBuffer())
    const sheet = back.getWorksheet('Kas')
    assert.deepEqual(
      sheet.columns.map(c => c.width),
      [12, 18],
    )
    assert.equal(sheet.getCell('B2').numFmt, '#,##0')
    assert.equal(sheet.getCell('A1').value, 'Tanggal')
    assert.equal(sheet.getCell('A1').font?.bold, true)
    assert.equal(sheet.views[0].state, 'frozen')
    assert.equal(sheet.views[0].ySplit, 1)
  })

  test('export: missing library, cancelled dialog, saved file', async () => {
    const calls = []
    const base = {
      alertBox: (t, x) => calls.push(['alert', t, x]),
      toast: (t, k) => calls.push(['toast', t, k]),
    }
    await exportWorkbook({ ...base, excel: () => Promise.reject(new Error('x')) }, 'a.xlsx', () => {})
    assert.deepEqual(calls.pop(), [
      'alert',
      'Ekspor Excel tidak tersedia',
      'Pustaka Excel belum dimuat. Buka modul RAB sekali lalu coba lagi.',
    ])
    const fill = wb => addSheet(wb, 'S', [['A', 5]])
    assert.equal(
      await exportWorkbook(
        { ...base, excel: async () => ExcelJS, saveDownload: async () => null },
        'a.xlsx',
        fill,
      ),
      null,
    )
    assert.equal(calls.length, 0)
    let bytes = null
    const saveDownload = async (name, data) => ((bytes = data), 'Keuangan.xlsx')
    assert.equal(
      await exportWorkbook({ ...base, excel: async () => ExcelJS, saveDownload }, 'a.xlsx', fill),
      'Keuangan.xlsx',
    )
    assert.deepEqual(calls.pop(), ['toast', 'Excel Keuangan.xlsx disimpan.', undefined])
    assert.equal(bytes[0], 0x50) // a ZIP
  })
})
