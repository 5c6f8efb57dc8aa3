// The view "Model 3D & BOQ" in Chromium: the empty card, model text shown
// literally, the mapping editor's factor, category and rebar boxes, the AHSP
// picker, the properties pane and the jump from an estimate key.
import assert from 'node:assert/strict'
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { after, describe, test } from 'node:test'

import { bimRecords } from '../../bench/bim/records-gen.js'
import { g, project, slab, step } from '../node/lib/bim-ifc.js'
import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady, sql } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})
const tmp = mkdtempSync(join(tmpdir(), 'tj-bim-view-'))
after(() => rmSync(tmp, { recursive: true, force: true }))

const MARKUP = '<img src=x onerror=window.__hit=1>'

// A beam whose type text (ObjectType) carries markup.
function beam(n, name) {
  const s = slab(n, { x: 8, y: 1.2, depth: 1.5, name, cls: 'IFCBEAM', tail: '$,.BEAM.' })
  s[n] = s[n].replace(',$,$,#6,', ",$,'Pier head <u>A</u>',#6,")
  return s
}

// Two pier heads and a pile cap; names, types and materials carry markup.
function hostileModel(name = 'hostile.ifc', capDepth = 1.2) {
  const lines = {
    ...project([7]),
    7: 'IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)',
    8: `IFCBRIDGE(${g()},$,'Jembatan <b>Uji</b>',$,$,#6,$,$,$,$)`,
    9: `IFCRELAGGREGATES(${g()},$,$,$,#1,(#8))`,
    10: `IFCBRIDGEPART(${g()},$,'Pilar <i>P1</i>',$,$,#6,$,$,$,$,.PIER.)`,
    11: `IFCRELAGGREGATES(${g()},$,$,$,#8,(#10))`,
    12: `IFCMATERIAL('Beton ${MARKUP}',$,$)`,
    13: `IFCRELASSOCIATESMATERIAL(${g()},$,$,$,(#20,#30,#40),#12)`,
    ...beam(20, 'Pier head ' + MARKUP),
    ...beam(30, 'Pier head 2'),
    ...slab(40, {
      x: 4,
      y: 3,
      depth: capDepth,
      name: 'Pile cap P1',
      cls: 'IFCFOOTING',
      tail: '$,.PAD_FOOTING.',
    }),
    50: `IFCRELCONTAINEDINSPATIALSTRUCTURE(${g()},$,$,$,(#20,#30,#40),#10)`,
  }
  // fixed GlobalIds, so that two revisions can be compared
  let n = 0
  for (const k of Object.keys(lines))
    lines[k] = lines[k].replace(/'0{10,}\d+'/, () => `'${String(++n).padStart(22, '0')}'`)
  const file = join(tmp, name)
  writeFileSync(file, step('IFC4X3_ADD2', lines))
  return file
}

async function newProject(page) {
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(() => window.__shell.exec({ go: 'bim' }))
}

async function importFile(page, file) {
  await host.queueDialog(file)
  await page.click('#bimHost .bim-empty-card button[data-a="import"]')
  await page.waitForFunction(() => window.__shell.bim.hasModel && !window.__shell.bim.busy)
  await page.waitForSelector('#bimHost tr.bim-row')
}

const rowOf = (page, kat) => page.locator('#bimHost tr.bim-row', { hasText: kat })
const detail = page => page.locator('#bimHost .bim-editor')
const storedMaps = async page => {
  await page.evaluate(() => window.__shell.flushAll())
  const file = await page.evaluate(() => window.__shell.state.info.path)
  const row = sql(file, "select value from kv where ns='bim' and key='maps'")[0]
  return row ? JSON.parse(row.value) : {}
}

describe('the BIM view', () => {
  test('empty card, model text shown literally, editor, picker and properties', async () => {
    const page = await openFrame(browser, host)
    await page.setViewportSize({ width: 1366, height: 768 })
    await newProject(page)
    const card = page.locator('#bimHost .bim-empty-card')
    await card.waitFor()
    assert.equal(await card.locator('li').count(), 4)
    assert.deepEqual(await card.locator('button').allTextContents(), [
      'Impor IFC…',
      'Coba dengan model contoh',
      'Panduan ekspor IFC',
    ])
    await page.screenshot({ path: artifactPath('bim-empty-1366.png') })

    await importFile(page, hostileModel())
    const pier = rowOf(page, 'Balok kepala pilar')
    assert.match(await pier.textContent(), /Pier head <u>A<\/u>/)
    assert.match(await pier.textContent(), /Beton <img src=x onerror=window.__hit=1>/)
    assert.match(
      await page.locator('#bimHost .bim-field select').textContent(),
      /Jembatan <b>Uji<\/b> · Pilar <i>P1<\/i>|Pilar <i>P1<\/i>/,
    )
    assert.equal(await page.locator('#bimHost img, #bimHost u, #bimHost i:not(.ic)').count(), 0)

    // the group in the properties pane, then the editor
    await pier.locator('td.c-kat').click()
    await page.waitForFunction(() => document.querySelector('#props')?.textContent.includes('Grup BOQ'))
    assert.match(await page.locator('#props').textContent(), /Pier head <u>A<\/u>/)
    await pier.locator('button[data-a="expand"]').click()
    await detail(page).waitFor()
    const factor = detail(page).locator('input[data-a="factor"]').nth(1)
    await factor.fill('2.315')
    await factor.press('Enter')
    await page.waitForFunction(
      () => document.querySelectorAll('#bimHost .bim-editor input[data-a="factor"]')[1]?.value === '2315',
    )
    let maps = await storedMaps(page)
    const key = Object.keys(maps)[0]
    assert.deepEqual(
      maps[key].map(l => [l.id, l.f]),
      [
        ['d0', 1],
        ['d1', 2315],
      ],
    )
    const again = detail(page).locator('input[data-a="factor"]').nth(1)
    await again.fill('2,315')
    await again.press('Enter')
    await page.waitForFunction(
      () => document.querySelectorAll('#bimHost .bim-editor input[data-a="factor"]')[1]?.value === '2,315',
    )
    const bad = detail(page).locator('input[data-a="factor"]').nth(1)
    await bad.fill('-3')
    await bad.press('Enter')
    await page.waitForFunction(() =>
      document
        .querySelectorAll('#bimHost .bim-editor input[data-a="factor"]')[1]
        ?.classList.contains('invalid'),
    )
    maps = await storedMaps(page)
    assert.equal(maps[key][1].f, 2.315)

    // detailed rebar replaces the ratio line in place
    await detail(page).locator('input[data-a="rbMode"][value="detail"]').check()
    await page.waitForFunction(() =>
      document.querySelector('#bimHost .bim-rb-sum')?.textContent.includes('kg'),
    )
    assert.match(
      await detail(page).locator('.bim-rb-sum').textContent(),
      /^[\d.]+,\d kg \(pokok [\d.]+,\d \+ sengkang [\d.]+,\d\) · setara \d+ kg\/m³$/,
    )
    maps = await storedMaps(page)
    assert.deepEqual(
      maps[key].map(l => l.id),
      ['d0', 'rbm', 'rbs'],
    )

    // the picker: typed search, Enter takes the first row
    await detail(page).locator('button[data-a="add"]').click()
    const picker = page.locator('.bim-picker')
    await picker.waitFor()
    assert.equal(await picker.locator('.modal-head').textContent(), 'Pilih AHSP')
    const q = picker.locator('.bim-pick-q')
    assert.equal(await q.inputValue(), 'Balok kepala pilar')
    await q.fill('zzzz tidak ada')
    await picker.locator('.bim-pick-list p').waitFor()
    assert.match(await picker.locator('.bim-pick-list').textContent(), /^Tidak ada hasil\./)
    await q.fill('7.1.')
    await picker.locator('.bim-pick-row').first().waitFor()
    const first = (await picker.locator('.bim-pick-row b').first().textContent()).trim()
    await q.press('Enter')
    await picker.waitFor({ state: 'detached' })
    maps = await storedMaps(page)
    assert.equal(maps[key].at(-1).a, first)
    assert.match(maps[key].at(-1).id, /^u[0-9a-z]+$/)

    // ignoring the type strikes the row through
    await detail(page).locator('select[data-a="kat"]').selectOption('Diabaikan')
    await page.waitForSelector('#bimHost tr.bim-row.ignored')
    assert.equal(await page.evaluate(() => window.__hit), undefined)
    await page.screenshot({ path: artifactPath('bim-view-1366.png') })
    await page.setViewportSize({ width: 1920, height: 1080 })
    await page.screenshot({ path: artifactPath('bim-view-1920.png') })

    // an estimate key of a group that is not in the model
    const before = await page.locator('#toasts .toast.err').count()
    await page.evaluate(() => window.__shell.bim.focusIfk('X | Y | Z::d0'))
    await page.waitForFunction(n => [...document.querySelectorAll('#toasts .toast.err')].length > n, before)
    assert.match(
      await page.locator('#toasts .toast.err').last().textContent(),
      /^Grup asal baris ini tidak ada di model saat ini/,
    )
    assert.deepEqual(page.errors, [])
    await page.context().close()
  })

  test('the sample model from the empty card: what it holds, its health, and the question before replacing it', async () => {
    const page = await openFrame(browser, host)
    await newProject(page)
    await page.click('#bimHost .bim-empty-card button[data-a="sample"]')
    await page.waitForFunction(() => window.__shell.bim.hasModel && !window.__shell.bim.busy)
    const seen = await page.evaluate(() => {
      const st = window.__shell.bim.state
      const count = re => st.elements.filter(e => !e.skip && re.test(e.kat)).length
      return {
        modals: document.querySelectorAll('.modal-back').length,
        girders: count(/^(Gelagar|Diafragma)/),
        piles: count(/^Tiang bor/),
        courses: st.elements.filter(e => e.cls === 'IfcCourse').length,
        axis: st.model.align && st.model.align.len,
        derived: st.derived.map(e => e.kat).sort(),
        file: st.model.file,
      }
    })
    assert.equal(seen.modals, 0, 'no dialog for the sample')
    assert.equal(seen.file, 'Jalan-Jembatan-Contoh.ifc')
    assert.equal(seen.girders, 17)
    assert.equal(seen.piles, 12)
    assert.equal(seen.courses, 23)
    assert.ok(Math.abs(seen.axis - 240) < 0.01, String(seen.axis))
    assert.ok(
      seen.derived.includes('Penyiapan badan jalan (turunan)') &&
        seen.derived.includes('Galian struktur (turunan)'),
      seen.derived.join(),
    )
    await page.click('#bimHost .bim-tab[data-tab="val"]')
    assert.match(await page.locator('#bimHost .bim-health').textContent(), /^Kesehatan model: baik/)
    await page.setViewportSize({ width: 1366, height: 768 })
    await page.click('#bimHost .bim-tab[data-tab="boq"]')
    await page.locator('#bimHost tr.bim-row').nth(3).locator('td.c-kat').click()
    await page.screenshot({ path: artifactPath('bim-sample-1366.png') })
    // at 1366 × 768 the counts of the model line stay in view, and so do six BOQ rows
    const seenAt1366 = await page.evaluate(() => {
      const box = el => el.getBoundingClientRect()
      const counts = document.querySelector('#bimHost .bim-counts')
      const area = box(document.querySelector('#bimHost .bim-area'))
      const head = box(document.querySelector('#bimHost .bim-area thead')).bottom
      return {
        counts: counts.textContent,
        inLine: box(counts).right <= box(document.querySelector('#bimHost .bim-model')).right + 0.5,
        rows: [...document.querySelectorAll('#bimHost tr.bim-row')].filter(
          r => box(r).top >= head - 0.5 && box(r).bottom <= area.bottom + 0.5,
        ).length,
      }
    })
    assert.equal(seenAt1366.counts, ' · 123 elemen · 64 grup · trase 240 m')
    assert.ok(seenAt1366.inLine, 'the counts in view')
    assert.ok(seenAt1366.rows >= 6, 'BOQ rows in view: ' + seenAt1366.rows)

    await page.evaluate(() => void window.__shell.bim.importIfc({ sample: true }))
    await page.locator('.modal-head', { hasText: 'Ganti model IFC?' }).waitFor()
    await page.locator('.modal-foot button', { hasText: 'Batal' }).click()
    assert.equal(await page.evaluate(() => window.__shell.bim.state.model.file), 'Jalan-Jembatan-Contoh.ifc')
    assert.deepEqual(page.errors, [])
    await page.context().close()
  })

  test('without a model the BIM commands of the ribbon look disabled and say why; with one they act', async () => {
    const page = await openFrame(browser, host)
    await newProject(page)
    await page.click('#rtabs [data-tab="bim"]')
    const NO_MODEL = 'Belum ada model IFC — impor model dulu.'
    const NEED = [
      'Kirim ke RAB',
      'Ekspor BOQ (CSV)',
      'Back-up volume (cetak)',
      'Daftar potong besi',
      'Back-up kuantitas per STA',
      'Laporan validasi',
      'Pandangan awal 3D',
    ]
    const buttons = () =>
      page.evaluate(() =>
        Object.fromEntries(
          [...document.querySelectorAll('#ribbon [data-c]')].map(b => [
            b.textContent.trim(),
            { idle: b.classList.contains('idle'), title: b.title, disabled: b.disabled },
          ]),
        ),
      )
    const empty = await buttons()
    for (const label of NEED)
      assert.deepEqual(empty[label], { idle: true, title: NO_MODEL, disabled: false }, label)
    for (const label of ['Impor IFC', 'Model 3D & BOQ']) assert.equal(empty[label].idle, false, label)
    const toasts = () => page.locator('#toasts').innerText()
    for (const label of ['Kirim ke RAB', 'Laporan validasi', 'Pandangan awal 3D', 'Ekspor BOQ (CSV)']) {
      // it reads as disabled (aria-disabled), yet a click answers
      await page.locator('#ribbon [data-c]', { hasText: label }).click({ force: true })
      await page.waitForFunction(t => document.getElementById('toasts').textContent.includes(t), NO_MODEL)
      await page.evaluate(() => (document.getElementById('toasts').innerHTML = ''))
    }
    assert.equal(await page.locator('.modal-back').count(), 0)
    assert.equal(await page.evaluate(() => window.__shell.state.view), 'bim')
    await page.screenshot({ path: artifactPath('bim-ribbon-no-model.png') })

    await page.click('#bimHost .bim-empty-card button[data-a="sample"]')
    await page.waitForFunction(() => window.__shell.bim.hasModel && !window.__shell.bim.busy)
    const loaded = await buttons()
    for (const label of NEED)
      assert.deepEqual(loaded[label], { idle: false, title: label, disabled: false }, label)
    await page.locator('#ribbon [data-c]', { hasText: 'Laporan validasi' }).click()
    await page.locator('#bimHost .bim-tab.on[data-tab="val"]').waitFor()
    assert.doesNotMatch(await toasts(), /Belum ada model/)
    assert.deepEqual(page.errors, [])
    await page.context().close()
  })

  test('a revision lists its changes; a changed row picks its element; an estimate key shows its group', async () => {
    const page = await openFrame(browser, host)
    await newProject(page)
    await importFile(page, hostileModel('rev1.ifc', 1.2))
    await host.queueDialog(hostileModel('rev2.ifc', 1.5))
    await page.click('#bimHost button[data-a="import"] >> nth=0')
    await page.locator('.modal-foot button', { hasText: 'Ganti model' }).click()
    await page.waitForSelector('#bimHost .bim-tab[data-tab="diff"]')
    assert.equal(await page.locator('#bimHost input[data-a="paint"]').isChecked(), true)
    await page.click('#bimHost .bim-tab[data-tab="diff"]')
    assert.match(await page.locator('#bimHost .bim-chg-head').textContent(), /0 baru · 1 berubah · 0 hilang/)
    await page.locator('#bimHost tr[data-el] td').first().click()
    await page.waitForFunction(() =>
      document.querySelector('#props')?.textContent.includes('Elemen terpilih'),
    )
    assert.match(await page.locator('#props').textContent(), /Pile cap P1/)

    const key = await page.evaluate(
      () => window.__shell.bim.state.groups.find(g => g.kat.startsWith('Pile cap')).key,
    )
    await page.evaluate(k => window.__shell.bim.focusIfk(k + '::d0'), key)
    await page.waitForFunction(
      k => window.__shell.bim.state.active === k && window.__shell.bim.state.tab === 'boq',
      key,
    )
    await page.waitForSelector('#bimHost tr.bim-row.active + tr.bim-detail')
    assert.deepEqual(page.errors, [])
    await page.context().close()
  })

  test('a table of 500 groups draws the rows in view, and the rows scrolled to', async () => {
    const page = await openFrame(browser, host)
    await newProject(page)
    const recs = bimRecords(5000, 500)
    await page.evaluate(recs => {
      const rows = ['model', 'storeys', 'elements'].map(key => ({
        ns: 'bim',
        key,
        value: JSON.stringify(recs[key]),
      }))
      window.__shell.bim.load(rows)
      window.__shell.bim.show()
    }, recs)
    const keys = await page.evaluate(() => window.__shell.bim.state.groups.map(g => g.key))
    assert.ok(keys.length >= 500)
    const drawn = () =>
      page.evaluate(() => [...document.querySelectorAll('#bimHost tr.bim-row')].map(r => r.dataset.g))
    const first = await drawn()
    assert.ok(first.length < 200 && first[0] === keys[0], String(first.length))
    assert.match(
      await page.locator('#bimHost .bim-tab[data-tab="boq"]').textContent(),
      new RegExp(`BOQ \\(${keys.length} grup\\)`),
    )
    await page.evaluate(() => {
      const area = document.querySelector('#bimHost .bim-area')
      area.scrollTop = area.scrollHeight
    })
    await page.waitForFunction(
      last => [...document.querySelectorAll('#bimHost tr.bim-row')].some(r => r.dataset.g === last),
      keys.at(-1),
    )
    // an estimate key of a group far from the drawn rows brings its row into view
    const mid = keys[260]
    await page.evaluate(k => window.__shell.bim.focusIfk(k + '::d0'), mid)
    await page.waitForSelector('#bimHost tr.bim-row.active')
    assert.equal(await page.locator('#bimHost tr.bim-row.active').getAttribute('data-g'), mid)
    // ticking all ticks every shown group, drawn or not
    await page.locator('#bimHost input[data-a="all"]').uncheck()
    const ticked = await page.evaluate(
      () => Object.values(window.__shell.bim.state.sel).filter(v => v === false).length,
    )
    assert.equal(ticked, keys.length)
    assert.deepEqual(page.errors, [])
    await page.context().close()
  })
})
