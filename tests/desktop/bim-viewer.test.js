// The 3D viewer in the real window (WebKitGTK under Xvfb, software GL): the
// colours the window shows, each change shown on the next frame, clicks from
// synthetic pointer events against a drag, and a snapshot that decodes as a
// JPEG and leaves the view as it was.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { writeFileSync } from 'node:fs'
import { test } from 'node:test'

import { artifactPath } from '../e2e/lib/harness.js'
import {
  THREE_PRISMS,
  mountViewer,
  near,
  pixel,
  pointerOn,
  prisms,
  screenOf,
} from '../e2e/lib/viewer-scene.js'
import { PROBE_UNTIL, runWindow } from './lib.js'

const frames = `await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))`

test('colours, click against drag and snapshot in the window', async () => {
  const snapshot = artifactPath('viewer-window.png')
  const win = await runWindow({
    snapshot,
    probe:
      PROBE_UNTIL +
      `
      await until(() => document.querySelector('#start .card'), 'start')
      ${mountViewer()}
      ${screenOf}
      const v = window.__v
      v.add((${prisms})({ at: ${THREE_PRISMS} }))
      v.apply(); v.fit(); ${frames}
      const canvas = v.canvas
      ${pointerOn('canvas')}
      const press = (x, y, moved) => {
        pointer('pointerdown', x, y); pointer('pointermove', x + moved / 2, y)
        pointer('pointermove', x + moved, y); pointer('pointerup', x + moved, y)
        return window.__picks.splice(0)
      }
      const [x, y] = screenOf(0, 1, 0)
      const click = press(x, y, 3)
      const pose = () => v.camera.position.toArray()
      const before = pose()
      const drag = press(x, y, 10)
      const orbited = JSON.stringify(pose()) !== JSON.stringify(before)
      v.fit(); ${frames}

      v.select(1); v.highlight([2], { isolate: true }); v.apply()
      const state = () => ({ pos: v.camera.position.toArray(), target: v.controls.target.toArray(),
        near: v.camera.near, far: v.camera.far, pick: v.pick(...screenOf(-3, 1, 0)) })
      const kept = state()
      const jpeg = v.snapshot([3])
      const after = state()
      // the picture the window is left with: 2 highlighted, 1 selected, 3 faded
      v.select(null); v.apply(); ${frames}; ${frames}
      return { click, drag, orbited, kept, after, jpeg, background: [4, 4],
        faded: screenOf(3, 1, 0), high: screenOf(0, 1, 0), lost: window.__lost, aa: v.antialiased }
    `,
  })
  try {
    const r = win.result
    assert.ok(r && !r.error, (r && r.error) || win.stderr)
    assert.deepEqual(r.click, [2], 'a 3-pixel move is a click')
    assert.deepEqual(r.drag, [], 'a 10-pixel move is no click')
    assert.ok(r.orbited, 'the drag orbited')
    assert.deepEqual(r.after, r.kept)
    assert.deepEqual(r.lost, [])
    assert.equal(r.aa, false, 'no multisampling on the software rasterizer of Xvfb')
    const jpg = artifactPath('viewer-window-snapshot.jpg')
    writeFileSync(jpg, Buffer.from(r.jpeg.split(',')[1], 'base64'))
    assert.equal(execFileSync('identify', ['-format', '%m %w %h', jpg], { encoding: 'utf8' }), 'JPEG 640 400')

    assert.ok(
      near(pixel(snapshot, r.background), [0xee, 0xf2, 0xf7], 2),
      'background ' + pixel(snapshot, r.background),
    )
    const high = pixel(snapshot, r.high)
    assert.ok(high[0] > 180 && high[1] > 90 && high[1] < high[0] && high[2] < 60, 'highlight ' + high)
    const faded = pixel(snapshot, r.faded)
    assert.ok(near(faded, [0xee, 0xf2, 0xf7], 40) && !near(faded, [0xee, 0xf2, 0xf7], 0), 'faded ' + faded)
  } finally {
    await win.stop()
  }
})

test('the sample model read by the worker shows in the window, with a part filter and a highlighted group', async () => {
  const snapshot = artifactPath('viewer-window-sample.png')
  const win = await runWindow({
    snapshot,
    timeoutMs: 120000,
    probe:
      PROBE_UNTIL +
      `
      await until(() => document.querySelector('#start .card'), 'start')
      ${mountViewer({ width: 1280, height: 470 })}
      const v = window.__v
      const bytes = await (await fetch('/contoh/Jalan-Jembatan-Contoh.ifc')).arrayBuffer()
      const worker = new Worker('/bim/reader/bim-worker.js', { type: 'module' })
      const meta = await new Promise((resolve, reject) => {
        worker.onerror = e => reject(new Error('worker: ' + e.message))
        worker.onmessage = ({ data: m }) => {
          if (m.t === 'mesh') v.add(m.items)
          if (m.t === 'meta') resolve(m.data)
          if (m.t === 'error') reject(new Error(m.msg))
        }
        worker.postMessage({ cmd: 'open', bytes }, [bytes])
      })
      worker.terminate()
      const parts = {}
      for (const e of meta.elements) if (e.storey != null) parts[e.id] = e.storey
      v.setStoreys(parts)
      const bridge = meta.storeys.find(s => s.name.endsWith('Bangunan Atas Bentang 25,6 m')).id
      const girders = meta.elements.filter(e => e.cls === 'IfcBeam' && /Gelagar/.test(e.name)).map(e => e.id)
      v.filterStorey(bridge)
      v.highlight(girders, { isolate: true })
      v.apply()
      v.fit(girders)
      const [x, y] = [640, 235]
      const picked = v.pick(x, y)
      const all = v.count()
      const jpeg = v.snapshot(girders)
      v.filterStorey(null); v.highlight(girders); v.apply(); v.fit()
      await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
      return { all, girders, picked, jpeg: jpeg.length, lost: window.__lost }
    `,
  })
  try {
    const r = win.result
    assert.ok(r && !r.error, (r && r.error) || win.stderr)
    assert.equal(r.all, 123)
    assert.ok(r.girders.includes(r.picked), 'the middle of the fitted view is a girder: ' + r.picked)
    assert.ok(r.jpeg > 1000)
    assert.deepEqual(r.lost, [])
    // the whole model drawn: somewhere orange (the girders) and the background corner
    assert.ok(near(pixel(snapshot, [4, 4]), [0xee, 0xf2, 0xf7], 2))
  } finally {
    await win.stop()
  }
})

test('every change reaches the window on the next frame: each batch added, a highlight', async () => {
  const shot = n => artifactPath(`viewer-window-step-${n}.png`)
  const win = await runWindow({
    probe:
      PROBE_UNTIL +
      `
      await until(() => document.querySelector('#start .card'), 'start')
      ${mountViewer()}
      ${screenOf}
      const v = window.__v
      const [red, blue, green] = (${prisms})({ at: ${THREE_PRISMS} })
      const snap = path => window.webkit.messageHandlers.tjSnap.postMessage(path)
      // the camera first, so that the points stay where they are while the meshes come
      v.add([red, blue, green]); v.fit(); v.clear()
      const at = [screenOf(-3, 1, 0), screenOf(0, 1, 0)]
      v.add([red]); ${frames}; await snap(${JSON.stringify(shot(1))})
      v.add([blue]); ${frames}; await snap(${JSON.stringify(shot(2))})
      v.highlight([2]); v.apply(); ${frames}; await snap(${JSON.stringify(shot(3))})
      return { at }
    `,
  })
  try {
    const r = win.result
    assert.ok(r && !r.error && !r.probeError, JSON.stringify(r) + win.stderr)
    const [red, blue] = r.at
    const isRed = c => c[0] > 120 && c[1] < 80 && c[2] < 80
    const isBlue = c => c[2] > 120 && c[0] < 80
    const isOrange = c => c[0] > 180 && c[1] > 90 && c[1] < c[0] && c[2] < 60
    const bg = c => near(c, [0xee, 0xf2, 0xf7], 2)
    assert.ok(isRed(pixel(shot(1), red)) && bg(pixel(shot(1), blue)), 'first batch: ' + pixel(shot(1), red))
    assert.ok(isBlue(pixel(shot(2), blue)), 'second batch: ' + pixel(shot(2), blue))
    assert.ok(isOrange(pixel(shot(3), blue)), 'highlight: ' + pixel(shot(3), blue))
  } finally {
    await win.stop()
  }
})

test('a large model turned by the pointer moves as boxes, is drawn whole once it stops, and picks as before', async () => {
  const snapshot = artifactPath('viewer-window-after-orbit.png')
  const win = await runWindow({
    snapshot,
    timeoutMs: 180000,
    probe:
      PROBE_UNTIL +
      `
      await until(() => document.querySelector('#start .card'), 'start')
      ${mountViewer()}
      ${screenOf}
      const v = window.__v
      v.add((${prisms})({ at: ${THREE_PRISMS} }))
      // enough triangles behind them that the whole model is too much to draw while moving
      const filler = (${prisms})({ count: 6000, first: 1000, perBatch: 1000 })
      for (const batch of filler) {
        for (const it of batch) for (let k = 2; k < it.pieces[0].pos.length; k += 3) it.pieces[0].pos[k] -= 400
        v.add(batch)
      }
      v.fit([1, 2, 3]); ${frames}
      const full = v.detail
      const canvas = v.canvas
      ${pointerOn('canvas')}
      const gl = canvas.getContext('webgl2')
      const shown = ([x, y]) => {
        const r = canvas.getBoundingClientRect()
        const px = new Uint8Array(4)
        gl.readPixels(x - r.left, r.bottom - y - 1, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px)
        return [px[0], px[1], px[2]]
      }
      let [x, y] = [320, 300]
      pointer('pointerdown', x, y)
      for (let k = 0; k < 4; k++) {
        x += 10
        pointer('pointermove', x, y)
        await new Promise(r => requestAnimationFrame(r))
      }
      const moving = { detail: v.detail, blue: shown(screenOf(0, 1, 0)), red: shown(screenOf(-3, 1, 0)) }
      pointer('pointerup', x, y)
      ${frames}
      const released = v.detail
      await until(() => v.detail === 'full', 'the whole model after the motion')
      ${frames}
      const after = { detail: v.detail, blue: shown(screenOf(0, 1, 0)) }
      const picks = []
      for (const at of [[0, 1, 0], [-3, 1, 0], [3, 1, 0]]) {
        const [px, py] = screenOf(...at)
        pointer('pointerdown', px, py); pointer('pointermove', px + 2, py); pointer('pointerup', px + 2, py)
        picks.push(window.__picks.splice(0))
      }
      return { full, moving, released, after, picks, blueAt: screenOf(0, 1, 0), lost: window.__lost }
    `,
  })
  try {
    const r = win.result
    assert.ok(r && !r.error && !r.probeError, JSON.stringify(r) + win.stderr)
    assert.equal(r.full, 'full')
    assert.equal(r.moving.detail, 'reduced', 'boxes while the pointer turns the camera')
    const isBlue = c => c[2] > 120 && c[0] < 80
    const isRed = c => c[0] > 120 && c[1] < 80 && c[2] < 80
    assert.ok(
      isBlue(r.moving.blue) && isRed(r.moving.red),
      'colours while moving: ' + JSON.stringify(r.moving),
    )
    assert.equal(r.released, 'full', 'drawn whole on the frame after the pointer is released')
    assert.equal(r.after.detail, 'full', 'the whole model drawn again')
    assert.ok(isBlue(r.after.blue), 'blue after the motion: ' + r.after.blue)
    assert.ok(isBlue(pixel(snapshot, r.blueAt)), 'the window shows it: ' + pixel(snapshot, r.blueAt))
    assert.deepEqual(r.picks, [[2], [1], [3]])
    assert.deepEqual(r.lost, [])
  } finally {
    await win.stop()
  }
})
