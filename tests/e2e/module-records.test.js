// Project files whose module records were written by another tool or crafted
// by hand, opened as an estimator opens a file: the earthwork, calculator and
// assessment views answer at once, show no NaN, Infinity or "[object", and
// nothing stored is lost.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { join } from 'node:path'
import { describe, test } from 'node:test'

import { openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady, settledStatus, sql, tks } from './lib/workspace.js'
import { sample } from '../../ui/shared/earthwork.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

// A project file at `name` holding `rows` ([ns, key, value]), made by the
// host's own commands and closed again; `then` may change it with SQL.
async function projectFile(name, rows, then = '') {
  const path = join(host.dir, name)
  const call = async (cmd, args) => {
    const r = await host.invoke(cmd, args)
    assert.equal(r.status, 200, cmd + ': ' + JSON.stringify(r.body))
  }
  await call('project_new')
  await call('project_put', { entries: rows })
  await call('project_save_as', { path })
  await call('project_close', { discard: false })
  if (then) execFileSync('sqlite3', [path, then])
  return path
}

// Opened through the start page's "Buka proyek…" and the file dialog.
async function opened(path) {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await host.queueDialog(path)
  await page.click('#start .card:has-text("Buka proyek")')
  await estimatorReady(page)
  return page
}

const go = (page, cmd) => page.evaluate(c => window.__shell.exec(c), cmd)

// Everything a view shows: its text, its fields' values, its markup and the
// properties pane.
const shownText = (page, id) =>
  page.evaluate(hostId => {
    const el = document.getElementById(hostId)
    const values = [...el.querySelectorAll('input, select, textarea')].map(f => f.value)
    return [el.innerText, ...values, el.innerHTML, document.getElementById('pbody').innerText].join('\n')
  }, id)

function clean(text, where) {
  for (const bad of ['NaN', 'Infinity', '[object'])
    assert.ok(
      !text.includes(bad),
      `${where} shows ${bad}: …${text.slice(text.indexOf(bad) - 80, text.indexOf(bad) + 40)}…`,
    )
}

const obj = { x: 1 }

describe('crafted module records', () => {
  test('a value stored as a BLOB opens at once as its text, and the next edit stores it as text', async () => {
    const survey = sample()
    const path = await projectFile(
      'blob.taksorajt',
      [
        ['ukur', 'd', JSON.stringify({ txt: survey, f: 1.2 })],
        ['legacy.ls', 'rab-jt-plist', '[]'],
      ],
      "UPDATE kv SET value = CAST(value AS BLOB) WHERE ns = 'ukur'",
    )
    assert.deepEqual(sql(path, "SELECT typeof(value) AS t FROM kv WHERE ns = 'ukur'"), [{ t: 'blob' }])
    const page = await opened(path)
    await go(page, { go: 'ukur' })
    await page.waitForSelector('#ukurHost .kn-kps')
    assert.equal(await page.evaluate(() => window.__shell.ukur._state.U.txt), survey)
    assert.equal(await page.evaluate(() => window.__shell.ukur._state.U.f), 1.2)

    await page.fill('#ukurHost [data-set="f"]', '1,25')
    await page.press('#ukurHost [data-set="f"]', 'Enter')
    await settledStatus(page)
    const [row] = sql(path, "SELECT typeof(value) AS t, value FROM kv WHERE ns = 'ukur'")
    assert.equal(row.t, 'text')
    const doc = JSON.parse(row.value)
    assert.deepEqual([doc.txt, doc.f], [survey, 1.25])
    assert.deepEqual(page.errors, [])
  })

  test('records with objects, texts and values beyond a survey show no NaN, Infinity or object text', async () => {
    const survey = [
      sample(),
      '1e308;-5;101;100',
      '1e308;5;101;100',
      '-1e308;-5;101;100',
      '-1e308;5;101;100',
      '0+400;-5;1e308;100',
      '0+400;5;-1e308;100',
      '0+425;1e999;100;100',
    ].join('\n')
    const path = await projectFile('rakitan.taksorajt', [
      ['ukur', 'd', JSON.stringify({ txt: survey, f: '1,2', gal: obj, tim: [1], bag: obj })],
      [
        'kal',
        'd',
        JSON.stringify({
          fh: obj,
          qry: { a: '0+000', b: obj, L: [{ n: obj, mat: [1, 2], s: 'abc', off: obj }, 'x'] },
          tl: { a: 1e308, b: -1e308, r: { x: 'y' } },
        }),
      ],
      [
        'nil',
        'd',
        JSON.stringify({
          jl: [
            { a: obj, b: '1e308', iri: obj, w: [] },
            { a: 0, b: 1e308, iri: 5 },
            { a: -1e308, b: 1e308, iri: 3 },
          ],
          lot: [
            { nm: obj, jenis: obj, tr: obj, ta: '35', kp: obj, kl: obj, v: 1e308, h: 1e308, rab: obj },
            { nm: 'Lot 2', jenis: 'beton', tr: 40, ta: 40, kp: 95, kl: 0.25, v: 10, h: 1000 },
          ],
          iriB: 'x',
          bj: obj,
          lebar: [],
        }),
      ],
    ])
    const page = await opened(path)

    await go(page, { go: 'ukur' })
    await page.waitForSelector('#ukurHost .kn-kps')
    assert.match(
      await page.innerText('#ukurHost .uk-data summary'),
      /3 STA dilewati: nilainya di luar ±1\.000\.000\.000 dan tidak bisa dihitung/,
    )
    assert.match(await page.innerText('#ukurHost .uk-data summary'), /1 baris tidak terbaca \(baris 151\)/)
    // Each station drawn, one after the other.
    const stations = await page.locator('#ukurHost [data-sel] option').count()
    for (let i = 0; i < stations; i++) {
      await page.selectOption('#ukurHost [data-sel]', String(i))
      clean(await shownText(page, 'ukurHost'), 'earthwork, station ' + i)
    }

    // Scheduled rows, so the time–location chart draws over the stored stations.
    await tks(page, T =>
      T.addRab([
        { ifk: 'r::1', a: '3.1.(1)', v: 100, u: 'Galian', bag: 'Tanah' },
        { ifk: 'r::2', a: '3.2.(1d)', v: 100, u: 'Timbunan', bag: 'Tanah' },
      ]),
    )
    for (const view of ['haul', 'qry', 'tl']) {
      await go(page, { act: 'kal:' + view })
      await page.waitForSelector(`#kalHost .kn-i.on[data-view="${view}"]`)
      clean(await shownText(page, 'kalHost'), 'calculator ' + view)
    }
    assert.equal(await page.locator('#kalHost svg line[stroke-width="3"]').count(), 2)
    // A station typed beyond what a survey holds is not stored.
    await page.fill('#kalHost [data-p="tl.b"]', '1e308')
    await page.press('#kalHost [data-p="tl.b"]', 'Enter')
    await page.waitForFunction(() => document.querySelector('#kalHost [data-p="tl.b"]').value === '0+000')
    assert.equal(await page.evaluate(() => window.__shell.kal._state.D.tl.b), 0)
    clean(await shownText(page, 'kalHost'), 'calculator tl after a station of 1e308')

    for (const view of ['jalan', 'mutu']) {
      await go(page, { act: 'nil:' + view })
      await page.waitForSelector(`#nilHost .kn-i.on[data-view="${view}"]`)
      clean(await shownText(page, 'nilHost'), 'assessment ' + view)
    }
    // The layer chooser of the lot whose layer was an object.
    await page.click('#nilHost [data-jenis="0"]')
    clean(await shownText(page, 'nilHost'), 'assessment with its layer chooser')
    assert.equal(await page.locator('#nilHost .nl-jn').first().innerText(), '–')
    assert.deepEqual(page.errors, [])
  })
})
