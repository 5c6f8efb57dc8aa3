// The field calculators and the road-condition assessment in Chromium: the
// haul from the live earthwork survey, quarry fields, IRI segments pasted and
// lots priced from the bill, and both workbooks read back by openpyxl.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { join } from 'node:path'
import { describe, test } from 'node:test'

import { openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady, tks } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

async function project() {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  return page
}

const go = (page, view) => page.evaluate(v => window.__shell.exec({ go: v }), view)

async function typeInto(page, selector, text) {
  await page.fill(selector, text)
  await page.press(selector, 'Enter')
}

// Every cell of a workbook as openpyxl reads it: [sheet, [[value, type name]]].
const readBook = file =>
  JSON.parse(
    // Debian's python carries openpyxl; a python of its own on PATH may not.
    execFileSync(
      '/usr/bin/python3',
      [
        '-c',
        'import json,sys,openpyxl\n' +
          'wb=openpyxl.load_workbook(sys.argv[1])\n' +
          'print(json.dumps([[ws.title,[[[c.value,type(c.value).__name__] for c in r] for r in ws.iter_rows()]] for ws in wb]))',
        file,
      ],
      { encoding: 'utf8' },
    ),
  )

describe('field calculators', () => {
  test('the haul follows the earthwork survey; quarry fields read a decimal comma; names stay text', async () => {
    const page = await project()
    await go(page, 'kal')
    await page.locator('#kalHost button', { hasText: 'Buka Penampang & STA' }).click()
    await page.waitForFunction(() => window.__shell.state.view === 'ukur')
    await page.click('#ukurHost [data-act="sample"]')
    await go(page, 'kal')
    await page.waitForSelector('#kalHost .kn-kps')
    const overhaul = () => page.locator('#kalHost .kn-kp', { hasText: 'overhaul' }).locator('b').innerText()
    const before = await overhaul()
    await typeInto(page, '#kalHost [data-p="fh"]', '50')
    await page.waitForFunction(() => window.__shell.kal._state.D.fh === 50)
    assert.notEqual(await overhaul(), before)
    assert.match(
      await page.innerText('#kalHost .kn-kp:has-text("overhaul") span'),
      /di atas jarak bebas 50 m/,
    )

    await page.click('#kalHost [data-view="qry"]')
    await typeInto(page, '#kalHost [data-p="qry.L.0.off"]', '2,125')
    await page.waitForFunction(() => window.__shell.kal._state.D.qry.L[0].off === 2.125)
    await typeInto(page, '#kalHost [data-p="qry.L.0.s"]', '0+500')
    await page.locator('#kalHost td b', { hasText: '2,38 km' }).waitFor()
    await typeInto(page, '#kalHost [data-p="qry.L.0.n"]', 'Quarry <img src=x>')
    await page.locator('#kalHost svg text', { hasText: 'Quarry <img src=x> (2,1 km)' }).waitFor()
    assert.equal(await page.locator('#kalHost img').count(), 0)
    // An unreadable number is not stored.
    await typeInto(page, '#kalHost [data-p="qry.L.0.off"]', 'jauh')
    assert.equal(await page.evaluate(() => window.__shell.kal._state.D.qry.L[0].off), 2.125)

    // The time–location chart: one line per scheduled row, each with its own stations.
    await tks(page, T =>
      T.addRab([
        { ifk: 'a::1', a: '3.1.(1)', v: 5000, u: 'Galian', bag: 'Tanah' },
        { ifk: 'a::2', a: '3.2.(1d)', v: 3000, u: 'Timbunan', bag: 'Tanah' },
      ]),
    )
    await page.click('#kalHost [data-view="tl"]')
    await page.waitForSelector('#kalHost [data-tl]')
    assert.equal(await page.locator('#kalHost svg line[stroke-width="3"]').count(), 2)
    const id = await tks(page, T => T.docData().rows[1].id)
    await typeInto(page, `#kalHost [data-tl="${id}"][data-end="a"]`, '0+200')
    await page.waitForFunction(i => window.__shell.kal._state.D.tl.r[i]?.a === 200, id)
    await typeInto(page, `#kalHost [data-tl="${id}"][data-end="b"]`, 'ujung')
    assert.equal(await page.evaluate(i => window.__shell.kal._state.D.tl.r[i].b, id), undefined)
    assert.deepEqual(page.errors, [])
  })
})

describe('road condition and payment factors', () => {
  test('pasted IRI segments and their workbook with numbers typed as numbers', async () => {
    const page = await project()
    await go(page, 'nil')
    await page.fill('#nilHost .nl-paste', '0+000;1+000;3,2\n1+000;1+500;5\nSTA;STA;IRI\n1+500;2+500;13;7')
    await page.click('#nilHost [data-act="paste"]')
    await page.locator('#toasts .toast', { hasText: '3 segmen dibaca.' }).waitFor()
    await page.locator('#nilHost .kn-kp', { hasText: '60,0%' }).waitFor()
    await page.click('#nilHost details > summary')
    await page.fill('#nilHost .nl-paste', 'tidak ada')
    await page.click('#nilHost [data-act="paste"]')
    await page.locator('#toasts .toast.err', { hasText: 'Tidak ada baris yang terbaca' }).waitFor()
    assert.equal(await page.evaluate(() => window.__shell.nil._state.D.jl.length), 3)

    const target = join(host.dir, 'iri.xlsx')
    await host.queueDialog(target)
    await page.click('#nilHost [data-act="xlsx"]')
    await page.locator('#toasts .toast', { hasText: 'Excel iri.xlsx disimpan.' }).waitFor()
    assert.equal((await host.state()).dialogs.at(-1).defaultPath, 'Kondisi jalan (IRI).xlsx')
    const book = readBook(target)
    assert.deepEqual(
      book.map(s => s[0]),
      ['Ringkasan', 'Tabel 1'],
    )
    const rows = book[1][1]
    assert.deepEqual(rows[0].map(c => c[0]).slice(0, 4), ['STA awal', 'STA akhir', 'Lebar (m)', 'IRI'])
    // Station text stays text, the IRI and tonnage are numbers.
    assert.deepEqual(rows[2][0], ['1+000', 'str'])
    assert.deepEqual(rows[2][3], [5, 'int'])
    assert.equal(rows[2][7][1], 'float')
    assert.ok(Math.abs(rows[2][7][0] - 313.2) < 0.05, String(rows[2][7][0]))
  })

  test('a long stored road list draws a block at a time; its workbook holds every row', async () => {
    const page = await project()
    const jl = Array.from({ length: 1000 }, (_, i) => ({ a: i * 100, b: i * 100 + 100, iri: 2 + (i % 12) }))
    const lot = Array.from({ length: 100 }, (_, i) => ({
      nm: 'Lot ' + (i + 1),
      jenis: 'acwc',
      tr: 40,
      ta: 40,
    }))
    await page.evaluate(
      value => window.__shell.nil.load([{ ns: 'nil', key: 'd', value }]),
      JSON.stringify({ jl, lot }),
    )
    await go(page, 'nil')
    const rows = () => page.locator('#nilHost tbody tr:has([data-del])').count()
    const note = page.locator('#nilHost tbody .kn-note')
    assert.equal(await rows(), 100)
    assert.equal(await note.innerText(), '100 dari 1.000 baris ditampilkan · tampilkan 100 lagi')
    // The cards count the whole list.
    assert.match(
      await page.innerText('#nilHost .kn-kp:has-text("Panjang disurvei")'),
      /100,000 km\s+1\.000 segmen/,
    )
    await note.locator('button').click()
    await page.waitForFunction(() => document.querySelectorAll('#nilHost tbody tr [data-del]').length === 200)
    // A segment added to a list drawn in blocks is stored; the note counts it.
    await page.click('#nilHost [data-act="addseg"]')
    await page.locator('#nilHost tbody .kn-note', { hasText: '200 dari 1.001 baris' }).waitFor()
    assert.deepEqual(await page.evaluate(() => window.__shell.nil._state.D.jl.at(-1)), {
      a: 100000,
      b: 100100,
      iri: 0,
    })

    const target = join(host.dir, 'iri-panjang.xlsx')
    await host.queueDialog(target)
    await page.click('#nilHost [data-act="xlsx"]')
    await page.locator('#toasts .toast', { hasText: 'Excel iri-panjang.xlsx disimpan.' }).waitFor()
    const table = readBook(target)[1][1]
    assert.equal(table.length, 1 + 1001)
    assert.deepEqual(table.at(-1)[0], ['100+000', 'str'])

    // A table drawn whole stays whole when a row is added.
    await page.click('#nilHost [data-view="mutu"]')
    assert.equal(await rows(), 100)
    assert.equal(await note.count(), 0)
    await page.click('#nilHost [data-act="addlot"]')
    await page.waitForFunction(() => document.querySelectorAll('#nilHost tbody tr [data-del]').length === 101)
    assert.deepEqual(page.errors, [])
  })

  test('a lot priced from the bill, the worked factor, a cleared density and the workbook', async () => {
    const page = await project()
    await tks(page, T => T.addRab([{ ifk: 'uji::1', a: '3.1.(1)', v: 1000, u: 'Galian <b>uji</b>' }]))
    await go(page, 'nil')
    await page.click('#nilHost [data-view="mutu"]')
    await page.click('#nilHost [data-act="addlot"]')
    await page.click('#nilHost [data-rab="0"]')
    const chooser = page.locator('#nilHost select.nl-rab')
    assert.equal(await chooser.locator('option', { hasText: 'Galian <b>uji</b>' }).count(), 1)
    const rowId = await tks(page, T => T.rabRows()[0].id)
    await chooser.selectOption(rowId)
    await page.waitForFunction(() => window.__shell.nil._state.D.lot[0].v === 1000)
    const hs = await tks(page, T => T.docData().rows[0].hs)
    assert.equal(await page.evaluate(() => window.__shell.nil._state.D.lot[0].h), hs)
    await typeInto(page, '#nilHost [data-p="lot.0.h"]', '100.000')
    await typeInto(page, '#nilHost [data-p="lot.0.ta"]', '35')
    await typeInto(page, '#nilHost [data-p="lot.0.kp"]', '97')
    await page.locator('#nilHost td.warn', { hasText: '0,675' }).waitFor()
    assert.match(await page.innerText('#nilHost .kn-kp:has-text("Pengurangan") b'), /^Rp 32\.500\.000$/)

    const target = join(host.dir, 'mutu.xlsx')
    await host.queueDialog(target)
    await page.click('#nilHost [data-act="xlsx"]')
    await page.locator('#toasts .toast', { hasText: 'Excel mutu.xlsx disimpan.' }).waitFor()
    assert.equal((await host.state()).dialogs.at(-1).defaultPath, 'Kontrol mutu & pembayaran.xlsx')
    const lot = readBook(target)[1][1][1]
    assert.deepEqual(lot[8], [0.675, 'float'])
    assert.deepEqual(lot[9], [67500000, 'int'])
    const summary = readBook(target)[0][1]
    assert.equal(summary[0][0][0], 'Kontrol mutu & pembayaran')

    // Emptied, the density is not entered: factor 1, not a repair.
    await typeInto(page, '#nilHost [data-p="lot.0.kp"]', '')
    await page.waitForFunction(() => window.__shell.nil._state.D.lot[0].kp === '')
    assert.equal(await page.inputValue('#nilHost [data-p="lot.0.kp"]'), '')
    await page.locator('#nilHost td.n', { hasText: '0,75 × 1,00' }).waitFor()

    // The layer chooser is one for all lots; concrete asks for the flexural shortfall.
    await page.click('#nilHost [data-jenis="0"]')
    await page.selectOption('#nilHost select.nl-lapis', 'beton')
    await page.waitForFunction(() => window.__shell.nil._state.D.lot[0].jenis === 'beton')
    assert.equal(await page.getAttribute('#nilHost [data-p="lot.0.kp"]', 'placeholder'), '% kuat lentur')
    assert.equal(await page.locator('#nilHost [data-p="lot.0.kl"]').count(), 1)
    assert.deepEqual(page.errors, [])
  })
})
