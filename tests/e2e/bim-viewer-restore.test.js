// The viewer lets the page's copies of the positions and normals go once the GPU
// has them: the picture stays lit as before, picking reads the positions back, and
// a lost and restored context asks for the meshes again instead of drawing from
// arrays that are gone.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { WAIT_MS, artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { THREE_PRISMS, mountViewer, pixel, prisms, screenOf } from './lib/viewer-scene.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const frames = `await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))`
const run = (page, body) => page.evaluate(`(async () => { ${screenOf}; const v = window.__v; ${body} })()`)

test('positions and normals leave the page as they are added; picking reads them back; a restored context draws the meshes again, lit', async () => {
  const page = await openFrame(browser, host)
  // the shared mount, with a record of the restore calls
  await page.evaluate(
    `(async () => { ${mountViewer().replace('onLost: t => window.__lost.push(t) }', 'onLost: t => window.__lost.push(t), onRestored: () => window.__restored.push(1) }')}; window.__restored = [] })()`,
  )
  const add = `v.add((${prisms})({ at: ${THREE_PRISMS} })); v.apply(); v.fit(); ${frames}`
  const red = await run(page, `${add}; return screenOf(-3, 1, 0)`)
  // positions and normals (4 bytes a float each) left the page as they were added; the indices stay
  const held = await run(
    page,
    `const floats = (${prisms})({ at: ${THREE_PRISMS} }).flatMap(i => i.pieces).reduce((s, p) => s + p.pos.length, 0)
     return { ...v.meshBytes, floats }`,
  )
  assert.ok(held.page > 0)
  assert.equal(held.gpu - held.page, held.floats * 8)
  assert.equal(await run(page, `return v.pick(...screenOf(-3, 1, 0))`), 1)
  const shot = async name => {
    const file = artifactPath(name)
    await page.screenshot({ path: file, clip: { x: 0, y: 0, width: 640, height: 400 } })
    return pixel(file, red)
  }
  const before = await shot('viewer-restore-before.png')
  assert.ok(before[0] > 120 && before[1] < 80 && before[2] < 80, 'own red colour, lit ' + before)
  const r = await run(
    page,
    `const ext = v.canvas.getContext('webgl2').getExtension('WEBGL_lose_context')
     ext.loseContext()
     await new Promise(r => setTimeout(r, 50))
     ext.restoreContext()
     for (const end = Date.now() + ${WAIT_MS}; !window.__restored.length && Date.now() < end; ) await new Promise(r => setTimeout(r, 20))
     const cleared = v.count()
     ${add}
     return { restored: window.__restored.length, cleared, count: v.count(), usable: v.usable }`,
  )
  // asked once, which only happens when the normals had been handed to the lost context
  assert.deepEqual(r, { restored: 1, cleared: 0, count: 3, usable: true })
  assert.deepEqual(await shot('viewer-restore-after.png'), before)
  assert.deepEqual(page.errors, [])
})
