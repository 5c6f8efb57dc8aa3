// The Word writer in the browser: the page markup parsed by the engine, drawings rasterised on
// its canvas, the package read back by outside programs; and the painter used where a canvas
// drawn with an SVG image is tainted, against the engine's own drawing of the same curve.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { test, before, after } from 'node:test'
import { launchBrowser, openFrame, startHost } from './lib/harness.js'
import { FULL, NASTY } from '../node/fixtures/doc-pages.js'
import * as W from '../node/lib/word-check.js'

const execUnzip = (file, name) => execFileSync('unzip', ['-p', file, name], { encoding: 'utf8' })

let host, browser, page
before(async () => {
  host = await startHost()
  browser = await launchBrowser()
  page = await openFrame(browser, host)
  await page.waitForFunction(() => window.__shell)
})
after(async () => {
  await browser?.close()
  await host?.stop({ clean: true })
})

const CURVE = `
  const { helpers } = await import('/docs/format.js')
  const H = helpers(s => String(s))
  const D = { sub: 100, monL: 2, plan: { W: 4, wk: [10, 30, 40, 20] }, rows: [{ k: 'x', j: 100, w0: 1, w1: 4, mon: [20, 45] }] }
  const curve = H.curve(D, 4, 2)
`

test('htmlToDocx in the browser: pages, drawings and pictures as Writer and python-docx read them', async () => {
  const b64 = await page.evaluate(
    new Function(
      'pages',
      `return (async () => {${CURVE}
      const { htmlToDocx } = await import('/docs/docx.js')
      const markup = pages.replace('<div class="pg ls">', '<div class="pg ls">' + curve + '<svg viewBox="bad"><rect width="5" height="5" style="fill: var(--x)"/></svg>')
      const bytes = await htmlToDocx(markup, { title: 'Uji peramban' })
      let bin = ''
      for (let i = 0; i < bytes.length; i += 8192) bin += String.fromCharCode(...bytes.subarray(i, i + 8192))
      return btoa(bin)
    })()`,
    ),
    FULL,
  )
  const file = W.writeTemp(Buffer.from(b64, 'base64'))
  assert.match(W.unzipTest(file), /No errors detected/)
  W.xmllintAll(file)
  const names = W.entryNames(file)
  // Logo, the large picture, the curve, the drawing with a broken view box (default size), two photos.
  assert.equal(names.filter(n => n.startsWith('word/media/')).length, 6)
  const d = W.pyDocx(file)
  assert.equal(d.title, 'Uji peramban')
  assert.deepEqual(
    d.sections.map(s => s.orientation),
    [0, 1],
  )
  const doc = execUnzip(file, 'word/document.xml')
  // The curve is shown at 380 × 190 px, the default drawing at 380 × 190 (400 × 200 limited to 380).
  assert.match(doc, new RegExp(`<wp:extent cx="${380 * 9525}" cy="${190 * 9525}"/>`))
  const pdf = W.toPdf(file)
  assert.deepEqual(W.pdfPages(pdf)[0], [595, 842])
  assert.deepEqual(W.pdfPages(pdf).at(-1), [842, 595])
  assert.match(W.pdfText(pdf), /Lampiran mendatar/)
})

test('forbidden characters pasted into the page still give a file every reader opens', async () => {
  const b64 = await page.evaluate(async markup => {
    const { htmlToDocx } = await import('/docs/docx.js')
    const bytes = await htmlToDocx(markup, { title: 'A\u0001B\uD800' })
    let bin = ''
    for (let i = 0; i < bytes.length; i += 8192) bin += String.fromCharCode(...bytes.subarray(i, i + 8192))
    return btoa(bin)
  }, NASTY)
  const file = W.writeTemp(Buffer.from(b64, 'base64'))
  W.xmllintAll(file)
  const d = W.pyDocx(file)
  assert.equal(d.title, 'AB')
  assert.match(d.paragraphs[1], /AwalAkhir 😀/)
  assert.match(W.pdfText(W.toPdf(file)), /AwalAkhir/)
})

test('the fallback painter draws the curve as the engine draws it', async () => {
  const r = await page.evaluate(
    new Function(`return (async () => {${CURVE}
    const { paintSvg } = await import('/docs/svg-paint.js')
    const host = document.createElement('div')
    host.innerHTML = curve
    const svg = host.querySelector('svg')
    const text = new XMLSerializer().serializeToString(svg)
    const img = new Image()
    await new Promise((ok, bad) => { img.onload = ok; img.onerror = bad; img.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(text) })
    const draw = paint => {
      const c = document.createElement('canvas')
      c.width = 760
      c.height = 380
      const g = c.getContext('2d')
      g.fillStyle = '#fff'
      g.fillRect(0, 0, 760, 380)
      paint(g)
      return g.getImageData(0, 0, 760, 380).data
    }
    const a = draw(g => g.drawImage(img, 0, 0, 760, 380))
    const b = draw(g => { g.setTransform(2, 0, 0, 2, 0, 0); paintSvg(g, svg) })
    // Ink per 19 × 19 cell: the two drawings must put their lines in the same places.
    const cells = (d) => {
      const out = new Float64Array(40 * 20)
      for (let y = 0; y < 380; y++) for (let x = 0; x < 760; x++) {
        const i = (y * 760 + x) * 4
        out[Math.floor(y / 19) * 40 + Math.floor(x / 19)] += 765 - d[i] - d[i + 1] - d[i + 2]
      }
      return out
    }
    const ca = cells(a), cb = cells(b)
    let inkA = 0, inkB = 0, both = 0, either = 0
    for (let i = 0; i < ca.length; i++) {
      const x = ca[i] > 2000, y = cb[i] > 2000
      inkA += x; inkB += y; both += x && y; either += x || y
    }
    return { inkA, inkB, overlap: both / either }
  })()`),
  )
  assert.ok(r.inkA > 50 && r.inkB > 50, JSON.stringify(r))
  assert.ok(r.overlap > 0.8, JSON.stringify(r))
})
