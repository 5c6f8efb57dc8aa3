// The BIM import in Chromium against the loopback host: every sample model
// from the file dialog into the project file, read back with sqlite3, the
// stored bytes compared with the file; a zipped model; a reopened project.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { after, describe, test } from 'node:test'

import { chromium } from 'playwright-core'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { answerModal, estimatorReady, sql, watchToasts } from './lib/workspace.js'
import { sqlite3 } from './lib/sqlite.js'

const SAMPLES = '/work/shared/samples/ifc/'
const FILES = readdirSync(SAMPLES)
  .filter(f => f.endsWith('.ifc'))
  .sort()

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})
const tmp = mkdtempSync(join(tmpdir(), 'tj-bim-e2e-'))
after(() => rmSync(tmp, { recursive: true, force: true }))

async function newProject(page) {
  await page.waitForSelector('#start .card')
  await watchToasts(page)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(() => window.__shell.exec({ go: 'bim' }))
  await page.waitForSelector('#bimHost .bim-empty-card')
}

const toasts = page => page.evaluate(() => window.__toasts)

// Imports `path` through the toolbar and the file dialog; answers the new toast.
async function importPath(page, path) {
  const before = (await toasts(page)).length
  await host.queueDialog(path)
  const replacing = await page.evaluate(() => window.__shell.bim.hasModel)
  await page.click('#bimHost button[data-a="import"] >> nth=0')
  if (replacing) await answerModal(page, 'Ganti model')
  const name = path.split('/').pop()
  const handle = await page
    .waitForFunction(
      ([n, file]) => {
        const all = window.__toasts
        const alert = document.querySelector('.modal-back .modal-head')?.textContent
        if (alert)
          return 'alert: ' + alert + ' ' + document.querySelector('.modal-back .modal-body')?.textContent
        return all.slice(n).find(t => t.startsWith(file + ':')) || null
      },
      [before, name],
    )
    .catch(async e => {
      const info = await page.evaluate(() => ({
        toasts: window.__toasts,
        modal: document.querySelector('.modal-back')?.textContent || '',
        busy: window.__shell.bim.busy,
        log: localStorage.getItem('taksora-log'),
      }))
      throw new Error(path + ': ' + e.message + ' ' + JSON.stringify(info))
    })
  return handle.jsonValue()
}

const projectFile = page => page.evaluate(() => window.__shell.state.info.path)
const flush = page => page.evaluate(() => window.__shell.flushAll())

function blobTo(file, out) {
  sqlite3(file, `select writefile('${out}', data) from blobs where ns='bim' and key='ifc'`)
  return out
}

describe('importing models in the browser', () => {
  test('every sample reaches the project file whole', async () => {
    const page = await openFrame(browser, host)
    await newProject(page)
    for (const f of FILES) {
      const text = await importPath(page, SAMPLES + f)
      assert.match(
        text,
        new RegExp(`^${f.replace('.', '\\.')}: \\d+ elemen, \\d+ grup BOQ · kesehatan model`),
        f,
      )
      await flush(page)
      const file = await projectFile(page)
      const rows = sql(file, "select key, length(value) as n from kv where ns='bim' order by key")
      const keys = rows.map(r => r.key)
      for (const k of ['elements', 'model', 'sel', 'storeys']) assert.ok(keys.includes(k), f + ': ' + k)
      const model = JSON.parse(sql(file, "select value from kv where ns='bim' and key='model'")[0].value)
      assert.equal(model.file, f)
      const state = await page.evaluate(() => {
        const st = window.__shell.bim.state
        return { elements: st.elements.length, groups: st.groups.length }
      })
      assert.equal(
        JSON.parse(sql(file, "select value from kv where ns='bim' and key='elements'")[0].value).length,
        state.elements,
      )
      const out = blobTo(file, join(tmp, f))
      execFileSync('cmp', [out, SAMPLES + f])
      assert.equal(model.size, statSync(SAMPLES + f).size)
    }
    await page.screenshot({ path: artifactPath('bim-import-last.png') })
    assert.deepEqual(page.errors, [])
    await page.context().close()
  })

  test('a zipped model is stored unzipped; the same file twice shows no changes', async () => {
    const page = await openFrame(browser, host)
    await newProject(page)
    const src = SAMPLES + 'DrainageSystem-1-1.ifc'
    const zipped = join(tmp, 'saluran.ifczip')
    execFileSync('zip', ['-q', '-j', '-9', zipped, src])
    assert.match(execFileSync('unzip', ['-l', zipped], { encoding: 'utf8' }), /DrainageSystem-1-1\.ifc/)
    await importPath(page, zipped)
    await flush(page)
    const file = await projectFile(page)
    execFileSync('cmp', [blobTo(file, join(tmp, 'unzipped.ifc')), src])
    await importPath(page, zipped)
    await flush(page)
    const diff = JSON.parse(sql(file, "select value from kv where ns='bim' and key='diff'")[0].value)
    assert.equal(diff.none, true)
    assert.equal(await page.locator('#bimHost .bim-tab[data-tab="diff"]').count(), 0)
    assert.deepEqual(page.errors, [])
    await page.context().close()
  })

  test('a refused archive changes nothing and says why', async () => {
    const page = await openFrame(browser, host)
    await newProject(page)
    const txt = join(tmp, 'catatan.txt')
    execFileSync('sh', ['-c', `echo catatan > ${txt}`])
    const onlyTxt = join(tmp, 'kosong.ifczip')
    execFileSync('zip', ['-q', '-j', onlyTxt, txt])
    const text = await importPath(page, onlyTxt)
    assert.equal(text, 'alert: IFCZIP tidak bisa dibuka Tidak ada file .ifc di dalam arsip.')
    await answerModal(page, 'Tutup')
    await flush(page)
    const file = await projectFile(page)
    assert.deepEqual(sql(file, "select key from kv where ns='bim'"), [])
    assert.deepEqual(sql(file, "select key from blobs where ns='bim'"), [])
    await page.context().close()
  })

  test('without WebGL the import still works, with one notice, the 3D engine not loaded, and the BOQ stays usable', async () => {
    const noGl = await chromium.launch({
      executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
      headless: true,
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-webgl',
        '--disable-3d-apis',
        '--disable-software-rasterizer',
      ],
    })
    try {
      const page = await openFrame(noGl, host)
      const engine = []
      page.on('request', r => r.url().includes('/vendor/three/') && engine.push(r.url()))
      assert.equal(
        await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')),
        false,
        'WebGL is off',
      )
      await newProject(page)
      await importPath(page, SAMPLES + 'DrainageSystem-1-1.ifc')
      await importPath(page, SAMPLES + 'DrainageSystem-1-1.ifc')
      const notices = (await toasts(page)).filter(t => /WebGL/.test(t))
      assert.equal(notices.length, 1, JSON.stringify(notices))
      assert.equal(await page.locator('#bimHost .bim-canvas .viewer-note').textContent(), notices[0])
      assert.deepEqual(engine, [], 'a viewer that cannot draw loads no 3D engine')
      const row = page.locator('#bimHost tr.bim-row').first()
      await row.locator('button[data-a="expand"]').click()
      await page.locator('#bimHost .bim-editor').waitFor()
      await row.locator('td.c-kat').click()
      await page.waitForSelector('#bimHost tr.bim-row.active')
      assert.deepEqual(page.errors, [])
    } finally {
      await noGl.close()
    }
  })
})
