// Typing into a field and clicking a control at once, as a user does: the
// field's change comes with the press on the control, and the view redraws on
// that change. The click must still reach the control and act on the state
// that holds the typed value.
import assert from 'node:assert/strict'
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { after, describe, test } from 'node:test'

import { g, project as ifcProject, slab, step } from '../node/lib/bim-ifc.js'
import { openFrame, withHostAndBrowser } from './lib/harness.js'
import { answerModal, estimatorReady, tks } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})
const tmp = mkdtempSync(join(tmpdir(), 'tj-type-click-'))
after(() => rmSync(tmp, { recursive: true, force: true }))

async function project(page) {
  await page.setViewportSize({ width: 1366, height: 768 })
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
}

const go = (page, view) => page.evaluate(v => window.__shell.exec({ go: v }), view)
const loadDoc = (page, name, doc) =>
  page.evaluate(
    ([n, d]) => window.__shell[n].load([{ ns: n, key: 'd', value: JSON.stringify(d) }]),
    [name, doc],
  )
const state = (page, name) => page.evaluate(n => window.__shell[n]._state, name)
// A real mouse click whose press lasts until the page has run what it queued
// on the press, as a person's press of a tenth of a second does (Playwright's
// own click releases before a redraw put off to the next turn has run).
async function click(page, locator) {
  await locator.scrollIntoViewIfNeeded()
  const box = await locator.boundingBox()
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2)
  await page.mouse.down()
  await page.evaluate(() => new Promise(r => setTimeout(r, 0)))
  await page.mouse.up()
}

const toast = (page, text) => page.locator('#toasts .toast', { hasText: text }).waitFor()

// A bridge with one pier head: a group whose mapping lines carry factors.
function pierModel() {
  const lines = {
    ...ifcProject([7]),
    7: 'IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)',
    8: `IFCBRIDGE(${g()},$,'Jembatan Uji',$,$,#6,$,$,$,$)`,
    9: `IFCRELAGGREGATES(${g()},$,$,$,#1,(#8))`,
    10: `IFCBRIDGEPART(${g()},$,'Pilar P1',$,$,#6,$,$,$,$,.PIER.)`,
    11: `IFCRELAGGREGATES(${g()},$,$,$,#8,(#10))`,
    ...slab(20, { x: 8, y: 1.2, depth: 1.5, name: 'Pier head', cls: 'IFCBEAM', tail: '$,.BEAM.' }),
    50: `IFCRELCONTAINEDINSPATIALSTRUCTURE(${g()},$,$,$,(#20),#10)`,
  }
  const file = join(tmp, 'pilar.ifc')
  writeFileSync(file, step('IFC4X3_ADD2', lines))
  return file
}

// Two base items with no word in common: the first priced in its own unit,
// the second in a unit that needs a conversion typed by hand.
async function priceList(page) {
  const [a, b] = await tks(page, T => {
    const words = n =>
      new Set(
        String(n)
          .toLowerCase()
          .split(/[^a-z]+/)
          .filter(w => w.length > 2),
      )
    const list = T.hsdList().filter(h => h.t === 'B' && h.s && words(h.n).size)
    const a = list[0]
    const wa = words(a.n)
    const b = list.find(h => h !== a && ![...words(h.n)].some(w => wa.has(w)))
    return [a, b]
  })
  const text = [
    'Kode;Uraian;Spesifikasi;Satuan;Harga',
    `SHS-1;${a.n};;${a.s};100.000`,
    `SHS-2;${b.n};;truk;600.000`,
  ]
  return { a, b, text: text.join('\n') }
}

// A week of one worker: Monday worked, no overtime yet.
const WEEK = '2026-03-02'
const worker = { id: 't1', n: 'Ani', peran: 'Pekerja', upah: 150000, lem: 20000 }

// Each case: prepare the view (what `setup` answers goes to `field` and
// `check`), the field and what is typed into it, the control clicked right
// after, and what must hold afterwards.
const CASES = [
  {
    name: 'finance wages: overtime typed, then "Catat pembayaran"',
    async setup(page) {
      await loadDoc(page, 'kon', {
        v: 1,
        tk: [worker],
        abs: { [WEEK]: { d: { t1: [1, 0, 0, 0, 0, 0, 0] }, lj: {} } },
      })
      await page.evaluate(w => (window.__shell.kon._state.week = w), WEEK)
      await page.evaluate(() => window.__shell.exec({ act: 'kon:upah' }))
      await page.locator('#konHost button[data-a="pay"]', { hasText: 'Rp 150.000' }).waitFor()
    },
    field: '#konHost input[data-lj="t1"]',
    value: '3',
    click: '#konHost button[data-a="pay"]',
    async check(page) {
      await page.locator('#konHost .chip.ok', { hasText: 'Dibayar 07/03/2026' }).waitFor()
      const week = (await state(page, 'kon')).L.abs[WEEK]
      assert.equal(week.lj.t1, 3)
      assert.equal(week.paid, '2026-03-07')
      // The payment is the week with the overtime just typed: 150.000 + 3 × 20.000.
      assert.equal(week.beku.total, 210000)
      await page.locator('#konHost tr', { hasText: '02/03/2026' }).filter({ hasText: 'Rp 210.000' }).waitFor()
      await page
        .locator('#toasts .toast', { hasText: 'Upah minggu ini dicatat sebagai pengeluaran.' })
        .waitFor()
    },
  },
  {
    name: 'finance cash: a receipt amount typed, then "diterima" ticked',
    async setup(page) {
      const inc = [{ id: 'i1', tg: '2026-03-02', jenis: 'Termin', u: 'Termin 1', jml: 0, rencana: true }]
      await loadDoc(page, 'kon', { v: 1, inc })
      await page.evaluate(() => window.__shell.exec({ act: 'kon:kas' }))
      await page.locator('#konHost input[data-e="inc:jml"]').waitFor()
    },
    field: '#konHost input[data-e="inc:jml"]',
    value: '5.000.000',
    click: '#konHost input[data-e="inc:ok"]',
    async check(page) {
      await page
        .locator('#konHost .kn-kp', { hasText: 'Saldo sekarang' })
        .filter({ hasText: 'Rp 5.000.000' })
        .waitFor()
      const [i] = (await state(page, 'kon')).L.inc
      assert.equal(i.jml, 5000000)
      assert.equal(i.rencana, false)
      assert.equal(await page.locator('#konHost input[data-e="inc:ok"]').isChecked(), true)
    },
  },
  {
    name: 'prices: a unit conversion typed, then "Terapkan"',
    async setup(page) {
      await page.evaluate(() => window.__shell.exec({ act: 'hrg:imp' }))
      const list = await priceList(page)
      await page.fill('#hrgHost [data-paste]', list.text)
      await page.click('#hrgHost [data-act="paste"]')
      await page.click('#hrgHost [data-act="all"]')
      await page.locator(`#hrgHost [data-conv="${list.b.k}"]`).waitFor()
      await page.locator('#hrgHost [data-act="apply"]', { hasText: 'Terapkan 1 harga' }).waitFor()
      return list
    },
    field: list => `#hrgHost [data-conv="${list.b.k}"]`,
    value: '6',
    click: '#hrgHost [data-act="apply"]',
    async check(page, list) {
      // Both prices, the converted one with what was just typed.
      await page.locator('.modal', { hasText: 'Terapkan 2 harga' }).waitFor()
      await answerModal(page, 'Lanjut')
      await toast(page, '2 harga diterapkan')
      const { a, b } = list
      const now = await tks(page, (T, k) => T.hsdList().filter(h => k.includes(h.k)), [a.k, b.k])
      assert.deepEqual(Object.fromEntries(now.map(h => [h.k, h.h])), { [a.k]: 100000, [b.k]: 100000 })
    },
  },
  {
    name: 'earthwork: the fill factor typed, then "Cari" for the cut analysis',
    async setup(page) {
      await go(page, 'ukur')
      await page.click('#ukurHost [data-act="sample"]')
      await page.locator('#ukurHost [data-set="f"]').waitFor()
      await page.fill('#ukurHost [data-q="gal"]', 'galian')
    },
    field: '#ukurHost [data-set="f"]',
    value: '1,3',
    click: '#ukurHost [data-find="gal"]',
    async check(page) {
      await page.locator('#ukurHost select[data-pick="gal"] option').first().waitFor({ state: 'attached' })
      assert.equal((await state(page, 'ukur')).U.f, 1.3)
      assert.equal(await page.inputValue('#ukurHost [data-q="gal"]'), 'galian')
      await page.locator('#ukurHost .kn-kp', { hasText: '× faktor 1,3' }).waitFor()
    },
  },
  {
    name: 'field calculators: a quarry distance typed, then "Tambah quarry"',
    async setup(page) {
      await go(page, 'kal')
      await page.click('#kalHost [data-view="qry"]')
      await page.locator('#kalHost [data-p="qry.L.0.off"]').waitFor()
    },
    field: '#kalHost [data-p="qry.L.0.off"]',
    value: '2,125',
    click: '#kalHost [data-act="addq"]',
    async check(page) {
      await page.locator('#kalHost [data-p="qry.L.1.off"]').waitFor()
      const L = (await state(page, 'kal')).D.qry.L
      assert.equal(L.length, 2)
      assert.equal(L[0].off, 2.125)
    },
  },
  {
    name: 'road condition: the pavement width typed, then "Tambah segmen"',
    async setup(page) {
      await go(page, 'nil')
      await page.locator('#nilHost [data-p="lebar"]').waitFor()
    },
    field: '#nilHost [data-p="lebar"]',
    value: '7',
    click: '#nilHost [data-act="addseg"]',
    async check(page) {
      await page.locator('#nilHost [data-p="jl.0.iri"]').waitFor()
      const D = (await state(page, 'nil')).D
      assert.equal(D.lebar, 7)
      assert.equal(D.jl.length, 1)
    },
  },
  {
    name: 'documents: a number typed, then "Terbitkan"',
    async setup(page) {
      await page.click('#ntree .nitem[data-id="docs"]')
      await page.click('#docsHost .dc-item:has-text("BA serah terima lapangan")')
      await page.locator('#docsHost input[data-k="nomor"]').waitFor()
    },
    field: '#docsHost input[data-k="nomor"]',
    value: 'BA-STL/777/III/2026',
    click: '#docsHost [data-a="publish"]',
    async check(page) {
      await page.waitForFunction(() => window.__shell.docs._state.x.reg.length === 1)
      assert.equal((await state(page, 'docs')).x.reg[0].no, 'BA-STL/777/III/2026')
    },
  },
  {
    name: 'BIM: a line factor typed, then "Kirim ke RAB"',
    async setup(page) {
      await go(page, 'bim')
      await host.queueDialog(pierModel())
      await page.click('#bimHost .bim-empty-card button[data-a="import"]')
      await page.waitForFunction(() => window.__shell.bim.hasModel && !window.__shell.bim.busy)
      await page.locator('#bimHost tr.bim-row button[data-a="expand"]').first().click()
      await page.locator('#bimHost .bim-editor input[data-a="factor"]').first().waitFor()
    },
    field: '#bimHost .bim-editor input[data-a="factor"]',
    value: '2',
    click: '#bimHost .bim-bar button[data-a="send"]',
    async check(page) {
      await page.locator('.modal', { hasText: 'akan dikirim ke RAB' }).waitFor()
      const factors = await page.evaluate(() => Object.values(window.__shell.bim.state.maps).map(l => l[0].f))
      assert.deepEqual(factors, [2])
      await answerModal(page, 'Batal')
    },
  },
]

describe('a click right after typing', () => {
  for (const c of CASES)
    test(c.name, async () => {
      const page = await openFrame(browser, host)
      await project(page)
      const ctx = await c.setup(page)
      const field = page.locator(typeof c.field === 'function' ? c.field(ctx) : c.field).first()
      await field.fill(c.value)
      assert.equal(
        await field.evaluate(el => el === document.activeElement),
        true,
        'the field still has focus',
      )
      await click(page, page.locator(c.click).first())
      await c.check(page, ctx)
      assert.deepEqual(page.errors, [])
      await page.context().close()
    })
})

// The finance wages again: the figures follow the typed overtime however the
// field is left, and a press that ends off the button pays nothing.
describe('leaving a field without clicking a control', () => {
  const payButton = page => page.locator('#konHost button[data-a="pay"]')
  const LEAVE = [
    ['Tab', page => page.press('#konHost input[data-lj="t1"]', 'Tab')],
    ['Enter', page => page.press('#konHost input[data-lj="t1"]', 'Enter')],
    ['a click on empty space', page => page.locator('#konHost .kn-fh h2').click()],
    [
      'a press on the button released elsewhere',
      async page => {
        const b = await payButton(page).boundingBox()
        const h = await page.locator('#konHost .kn-fh h2').boundingBox()
        await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2)
        await page.mouse.down()
        await page.mouse.move(h.x + 5, h.y + 5, { steps: 4 })
        await page.mouse.up()
      },
    ],
  ]
  for (const [how, leave] of LEAVE)
    test(how, async () => {
      const page = await openFrame(browser, host)
      await project(page)
      await CASES[0].setup(page)
      await page.fill('#konHost input[data-lj="t1"]', '3')
      await leave(page)
      await payButton(page).filter({ hasText: 'Rp 210.000' }).waitFor()
      const week = (await state(page, 'kon')).L.abs[WEEK]
      assert.equal(week.lj.t1, 3)
      assert.equal(week.paid, undefined, 'nothing paid')
      assert.deepEqual(page.errors, [])
      await page.context().close()
    })
})

// A click into another field of the view right after typing: the field keeps
// the focus, so what the click began (choosing, typing) goes on in it.
describe('a click into another field right after typing', () => {
  test('a day chosen right after the overtime', async () => {
    const page = await openFrame(browser, host)
    await project(page)
    await CASES[0].setup(page)
    await page.fill('#konHost input[data-lj="t1"]', '3')
    const tuesday = page.locator('#konHost select.kn-day[data-day="1"]')
    await click(page, tuesday)
    assert.equal(await tuesday.evaluate(el => el === document.activeElement), true, 'the list has the focus')
    await page.keyboard.press('ArrowDown')
    await page.keyboard.press('Enter')
    // two days and three hours of overtime: 2 × 150.000 + 3 × 20.000
    await page.locator('#konHost button[data-a="pay"]', { hasText: 'Rp 360.000' }).waitFor()
    const week = (await state(page, 'kon')).L.abs[WEEK]
    assert.deepEqual([week.d.t1, week.lj.t1], [[1, 1, 0, 0, 0, 0, 0], 3])
    assert.deepEqual(page.errors, [])
    await page.context().close()
  })

  test("a worker's wage typed right after the name", async () => {
    const page = await openFrame(browser, host)
    await project(page)
    await CASES[0].setup(page)
    await page.fill('#konHost input[data-e="tk:n"]', 'Ani Lestari')
    await click(page, page.locator('#konHost input[data-e="tk:upah"]'))
    await page.keyboard.press('Control+A')
    await page.keyboard.type('200.000')
    await page.keyboard.press('Tab')
    await page.locator('#konHost button[data-a="pay"]', { hasText: 'Rp 200.000' }).waitFor()
    const [t] = (await state(page, 'kon')).L.tk
    assert.deepEqual([t.n, t.upah], ['Ani Lestari', 200000])
    assert.deepEqual(page.errors, [])
    await page.context().close()
  })
})
