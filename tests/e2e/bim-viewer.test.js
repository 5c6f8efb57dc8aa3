// The 3D viewer drawing in Chromium (software GL): colours on screen, clicks
// against drags, snapshots that leave the view as it was, and a page without
// WebGL or with its context lost keeping everything but the picture.
import assert from 'node:assert/strict'
import { writeFileSync } from 'node:fs'
import { execFileSync } from 'node:child_process'
import { describe, test } from 'node:test'
import { chromium } from 'playwright-core'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { THREE_PRISMS, mountViewer, near, pixel, prisms, screenOf } from './lib/viewer-scene.js'
import { watchToasts } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const BACKGROUND = [0xee, 0xf2, 0xf7]
const run = (page, body) => page.evaluate(`(async () => { ${screenOf}; const v = window.__v; ${body} })()`)

async function viewerPage(b = browser) {
  const page = await openFrame(b, host)
  await page.evaluate(`(async () => { ${mountViewer()} })()`)
  await run(
    page,
    `v.add((${prisms})({ at: ${THREE_PRISMS} })); v.apply(); v.fit(); await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))`,
  )
  return page
}

async function shot(page, name) {
  const file = artifactPath(name)
  await page.screenshot({ path: file, clip: { x: 0, y: 0, width: 640, height: 400 } })
  return file
}

const frames = `await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))`

describe('the viewer in Chromium', () => {
  test('background, a highlighted element after fitting to it, and a faded one', async () => {
    const page = await viewerPage()
    const idle = await shot(page, 'viewer-chromium-start.png')
    assert.ok(near(pixel(idle, [4, 4]), BACKGROUND, 2), 'light background ' + pixel(idle, [4, 4]))
    const red = await run(page, `return screenOf(-3, 1, 0)`)
    const own = pixel(idle, red)
    assert.ok(own[0] > 120 && own[1] < 80 && own[2] < 80, 'own red colour ' + own)

    const mid = await run(
      page,
      `v.highlight([2]); v.apply(); v.fit([2]); ${frames}; return screenOf(0, 1, 0)`,
    )
    const high = pixel(await shot(page, 'viewer-chromium-highlight.png'), mid)
    // 0xF0A400 lit: orange, red well above green above blue
    assert.ok(high[0] > 180 && high[1] > 90 && high[1] < high[0] && high[2] < 60, 'highlight ' + high)

    const at = await run(
      page,
      `v.highlight([2], { isolate: true }); v.apply(); v.fit(); ${frames}; return [screenOf(-3, 1, 0), screenOf(0, 1, 0)]`,
    )
    const file = await shot(page, 'viewer-chromium-ghost.png')
    const ghost = pixel(file, at[0])
    assert.ok(near(ghost, BACKGROUND, 40) && !near(ghost, BACKGROUND, 0), 'faded element ' + ghost)
    assert.ok(pixel(file, at[1])[0] > 180, 'highlight stays solid')

    await run(page, `v.setTheme(true); ${frames}`)
    assert.ok(near(pixel(await shot(page, 'viewer-chromium-dark.png'), [4, 4]), [0x14, 0x1d, 0x2b], 2))
    assert.deepEqual(page.errors, [])
  })

  test('a click within 4 pixels picks, a 10-pixel drag orbits instead', async () => {
    const page = await viewerPage()
    const [x, y] = await run(page, `return screenOf(0, 1, 0)`)
    const press = async moved => {
      await page.mouse.move(x, y)
      await page.mouse.down()
      await page.mouse.move(x + moved, y, { steps: 2 })
      await page.mouse.up()
      return page.evaluate(() => window.__picks.splice(0))
    }
    assert.deepEqual(await press(3), [2])
    const cam = () => run(page, `return v.camera.position.toArray()`)
    const before = await cam()
    assert.deepEqual(await press(10), [])
    assert.notDeepEqual(await cam(), before, 'the drag orbited')
    // on the background: a click that hits nothing reports null
    await page.mouse.click(3, 3)
    assert.deepEqual(await page.evaluate(() => window.__picks.splice(0)), [null])
    assert.deepEqual(page.errors, [])
  })

  test('picking ignores faded elements and reaches a highlighted one behind them', async () => {
    const page = await openFrame(browser, host)
    await page.evaluate(`(async () => { ${mountViewer()} })()`)
    const r = await run(
      page,
      `v.add((${prisms})({ at: [[0, 0, 0, 0.8, 2, [0.8, 0.1, 0.1, 1]], [0, 0, -4, 0.8, 2, [0.1, 0.2, 0.8, 1]]] }))
       v.camera.position.set(0, 1, 10); v.controls.target.set(0, 1, 0); v.controls.update()
       const [x, y] = screenOf(0, 1, 0)
       const plain = v.pick(x, y)
       v.highlight([2], { isolate: true }); v.apply()
       const behind = v.pick(x, y)
       v.highlight([3], { isolate: true }); v.apply()
       const none = v.pick(x, y)
       return { plain, behind, none }`,
    )
    assert.deepEqual(r, { plain: 1, behind: 2, none: null })
  })

  test('a snapshot is a JPEG and leaves camera, target, selection and highlight as they were', async () => {
    const page = await viewerPage()
    const r = await run(
      page,
      `v.controls.target.set(0.5, 0.7, 0.2); v.camera.position.set(7, 5, 9); v.controls.update()
       v.select(1); v.highlight([3], { isolate: true }); v.apply()
       const state = () => ({ pos: v.camera.position.toArray(), target: v.controls.target.toArray(),
         near: v.camera.near, far: v.camera.far, picks: v.pick(...screenOf(-3, 1, 0)) })
       const before = state()
       const url = v.snapshot([2])
       return { before, after: state(), url }`,
    )
    assert.deepEqual(r.after, r.before)
    assert.match(r.url, /^data:image\/jpeg;base64,/)
    const file = artifactPath('viewer-chromium-snapshot.jpg')
    writeFileSync(file, Buffer.from(r.url.split(',')[1], 'base64'))
    assert.equal(
      execFileSync('identify', ['-format', '%m %w %h', file], { encoding: 'utf8' }),
      'JPEG 640 400',
    )
    // the snapshot showed group 2 alone in highlight colour at its centre
    const png = artifactPath('viewer-chromium-snapshot.png')
    execFileSync('convert', [file, png])
    const c = pixel(png, [320, 200])
    assert.ok(c[0] > 170 && c[2] < 90, 'snapshot centre ' + c)
  })

  test('a lost context costs only the picture, with one notice', async () => {
    const page = await viewerPage()
    const r = await run(
      page,
      `v.canvas.getContext('webgl2').getExtension('WEBGL_lose_context').loseContext()
       await new Promise(r => setTimeout(r, 0)); ${frames}
       v.highlight([1]); v.apply(); v.fit([1]); v.render()
       const url = v.snapshot([1])
       v.add((${prisms})({ at: [[6, 0, 0, 0.5, 1, [1, 1, 1, 1]]], first: 9 }))
       return { lost: window.__lost, url, count: v.count(), usable: v.usable,
         note: document.querySelector('#viewer-pane .viewer-note').textContent }`,
    )
    assert.equal(r.lost.length, 1)
    assert.match(r.lost[0], /Tampilan 3D terhenti/)
    assert.equal(r.url, '')
    assert.equal(r.count, 4)
    assert.equal(r.usable, false)
    assert.equal(r.note, r.lost[0])
  })
})

describe('a page without WebGL', () => {
  test('the viewer answers every call and says once that the picture is unavailable', async () => {
    const plain = await chromium.launch({
      executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--disable-webgl', '--disable-3d-apis', '--no-first-run'],
    })
    try {
      const page = await openFrame(plain, host)
      await page.waitForSelector('#start .card')
      const r = await page.evaluate(`(async () => { ${mountViewer()}; const v = window.__v
        v.add((${prisms})({ count: 30 })); v.setStoreys({ 1: 'a' }); v.filterStorey('a')
        v.highlight([1, 2], { isolate: true }); v.paint({ 3: 'new' }); v.select(1); v.apply(); v.fit([1]); v.resize(); v.render()
        await new Promise(r => setTimeout(r, 0))
        return { count: v.count(), url: v.snapshot([1]), lost: window.__lost, start: !!document.querySelector('#start .card') } })()`)
      assert.equal(r.count, 30)
      assert.equal(r.url, '')
      assert.equal(r.lost.length, 1)
      assert.match(r.lost[0], /WebGL tidak aktif/)
      assert.ok(r.start, 'the start page is still there')
      assert.deepEqual(page.errors, [])
    } finally {
      await plain.close()
    }
  })

  test('the sample model still imports and its BOQ shows, with one notice', async () => {
    const plain = await chromium.launch({
      executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--disable-webgl', '--disable-3d-apis', '--no-first-run'],
    })
    try {
      const page = await openFrame(plain, host)
      await page.waitForSelector('#start .card')
      await watchToasts(page)
      await page.click('#start .card:has-text("Proyek kosong")')
      await page.waitForFunction(() => window.__shell.state.legacy?.TKS && !window.__shell.state.busy)
      await page.evaluate(() => window.__shell.exec({ go: 'bim' }))
      await page.click('#bimHost button[data-a="sample"]')
      await page.waitForFunction(() => window.__toasts.some(t => t.startsWith('Jalan-Jembatan-Contoh.ifc:')))
      const rows = await page.locator('#bimHost table.bim-boq tbody tr').count()
      assert.ok(rows > 40, 'BOQ rows: ' + rows)
      const notices = await page.evaluate(() => window.__toasts.filter(t => /WebGL/.test(t)))
      assert.equal(notices.length, 1, JSON.stringify(notices))
      assert.deepEqual(page.errors, [])
    } finally {
      await plain.close()
    }
  })
})
