// The 3D viewer on generated models of 10,000 and 50,000 elements (0.8 M and
// 3.8 M triangles) in a 1280 × 470 pane, in Chromium and in the real window,
// both on software GL. Floor: a bare three.js page drawing the same triangles
// merged into one mesh per colour, antialiased as the viewer is, and the same
// page drawing nothing but its background (what a frame costs at all). Goals: while
// the user orbits (pointer drags on the canvas), ≥ 10 frames a second at 10k
// and ≥ 5 at 50k; the whole model drawn again ≤ 300 ms after the last move;
// a whole-model frame ≤ 1.5 × floor; pick ≤ 100 ms; apply after a highlight or
// fade change (until drawn) ≤ 100 ms; first frame after the last mesh batch ≤ 2 s.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/viewer-bench.js [window|chromium] [10000,50000]
//
// Measured here (Xvfb, llvmpipe, the machine shared by other builds), window: at load ~11, 10k
// moving 111 ms a frame (whole model 202 ms, floor 140 ms, empty frame 42 ms), whole again 443 ms
// after the last move; at load ~18, 50k moving 114 ms (whole model 663 ms, floor 2409 ms, empty
// frame 126 ms), whole again 728 ms. At load 50–70 every frame, an empty one too, takes 200–700 ms.
import { execFileSync } from 'node:child_process'
import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'
import { pointerOn, prisms } from '../tests/e2e/lib/viewer-scene.js'
import { runWindow, PROBE_UNTIL } from '../tests/desktop/lib.js'
import { goal } from './lib/goal.js'

const SIZES = (process.argv[3] || '10000,50000').split(',').map(Number)
const FRAMES = 12
const W = 1280
const H = 470
const MOVING_FPS = { 10000: 10, 50000: 5 }

// Page script shared by both engines, for one model size; answers the figures in milliseconds.
const script = count => `
  const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
  const frame = () => new Promise(r => requestAnimationFrame(r))
  const batches = (${prisms})({ count: ${count}, perBatch: 2000 })
  const pane = document.createElement('div')
  pane.style.cssText = 'position:fixed;left:0;top:0;width:${W}px;height:${H}px;z-index:99999'
  document.body.appendChild(pane)
  const THREE = await import('/vendor/three/three.module.js')
  const { Viewer } = await import('/bim/viewer/viewer.js')
  const v = Viewer(pane, { onPick: () => {} })
  v.resize()
  // like for like: the floor multisamples exactly when the viewer does
  const aa = v.antialiased

  // drawn means finished: one pixel read waits for the GPU
  const finish = canvas => {
    const gl = canvas.getContext('webgl2')
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4))
  }
  const orbitTimes = async (turn, canvas) => {
    const times = []
    for (let k = 0; k < ${FRAMES}; k++) {
      const t0 = performance.now()
      turn(k)
      await frame()
      finish(canvas)
      times.push(performance.now() - t0)
    }
    return median(times.slice(2))
  }
  const orbitAround = (camera, target, k) => {
    const a = 0.6 + k * 0.15
    const d = camera.position.distanceTo(target)
    camera.position.set(target.x + d * Math.cos(a) * 0.7, target.y + d * 0.6, target.z + d * Math.sin(a) * 0.7)
    camera.lookAt(target)
  }

  // the floor: the same triangles, one merged mesh per colour
  const renderer = new THREE.WebGLRenderer({ antialias: aa })
  renderer.setPixelRatio(Math.min(2, devicePixelRatio || 1))
  renderer.setSize(${W}, ${H})
  renderer.domElement.style.cssText = 'position:absolute;left:0;top:0'
  pane.appendChild(renderer.domElement)
  const scene = new THREE.Scene()
  scene.background = new THREE.Color(0xeef2f7)
  scene.add(new THREE.HemisphereLight(0xffffff, 0x8a8f99, 2.2))
  const sun = new THREE.DirectionalLight(0xffffff, 1.4)
  sun.position.set(30, 50, 20)
  scene.add(sun)
  const camera = new THREE.PerspectiveCamera(45, ${W} / ${H}, 0.05, 5000)
  // what a frame costs this engine with nothing in it: the background, presented
  const emptyTimes = []
  for (let k = 0; k < ${FRAMES}; k++) {
    const t0 = performance.now()
    camera.position.set(k, 0, 10)
    renderer.render(scene, camera)
    await frame()
    finish(renderer.domElement)
    emptyTimes.push(performance.now() - t0)
  }
  const empty = median(emptyTimes.slice(2))
  const byColour = new Map()
  for (const b of batches) for (const it of b) for (const p of it.pieces) {
    const k = p.c.join()
    if (!byColour.has(k)) byColour.set(k, { c: p.c, list: [] })
    byColour.get(k).list.push(p)
  }
  const box = new THREE.Box3()
  for (const { c, list } of byColour.values()) {
    let nv = 0, ni = 0
    for (const p of list) (nv += p.pos.length / 3), (ni += p.idx.length)
    const pos = new Float32Array(nv * 3), nor = new Float32Array(nv * 3), idx = new Uint32Array(ni)
    let at = 0, i = 0
    for (const p of list) {
      pos.set(p.pos, at * 3); nor.set(p.nor, at * 3)
      for (let k = 0; k < p.idx.length; k++) idx[i + k] = p.idx[k] + at
      at += p.pos.length / 3; i += p.idx.length
    }
    const g = new THREE.BufferGeometry()
    g.setAttribute('position', new THREE.BufferAttribute(pos, 3))
    g.setAttribute('normal', new THREE.BufferAttribute(nor, 3))
    g.setIndex(new THREE.BufferAttribute(idx, 1))
    g.computeBoundingBox()
    box.union(g.boundingBox)
    const m = new THREE.MeshLambertMaterial({ side: THREE.DoubleSide })
    m.color.setRGB(c[0], c[1], c[2], THREE.SRGBColorSpace)
    scene.add(new THREE.Mesh(g, m))
  }
  const centre = box.getCenter(new THREE.Vector3())
  const r = Math.max(...box.getSize(new THREE.Vector3()).toArray())
  camera.position.copy(centre).add(new THREE.Vector3(1, 0.75, 1).normalize().multiplyScalar(r * 1.6))
  camera.lookAt(centre)
  const floorTimes = []
  for (let k = 0; k < ${FRAMES}; k++) {
    const t0 = performance.now()
    orbitAround(camera, centre, k)
    renderer.render(scene, camera)
    await frame()
    finish(renderer.domElement)
    floorTimes.push(performance.now() - t0)
  }
  const floor = median(floorTimes.slice(2))
  renderer.dispose()
  renderer.forceContextLoss()
  renderer.domElement.remove()
  scene.traverse(o => o.geometry && o.geometry.dispose())

  for (const b of batches.slice(0, -1)) v.add(b)
  await frame()
  finish(v.canvas)
  const t0 = performance.now()
  v.add(batches[batches.length - 1])
  v.fit()
  await frame()
  finish(v.canvas)
  const first = performance.now() - t0

  const target = v.controls.target
  const orbit = await orbitTimes(k => (orbitAround(v.camera, target, k), v.controls.update()), v.canvas)
  const calls = v.drawCalls

  // the user's orbit: a drag on the canvas, one pointer move a frame, as the
  // pointer events reach the orbit add-on
  const canvas = v.canvas
  ${pointerOn('canvas')}
  const rect = canvas.getBoundingClientRect()
  const drag = async () => {
    let x = rect.left + rect.width / 2
    const y = rect.top + rect.height / 2
    pointer('pointerdown', x, y)
    const times = []
    const looks = new Set()
    let last = 0
    for (let k = 0; k < ${FRAMES}; k++) {
      const t = performance.now()
      x += 6
      last = t
      pointer('pointermove', x, y)
      await frame()
      finish(canvas)
      looks.add(v.detail)
      times.push(performance.now() - t)
    }
    // the motion stops; the button comes up a moment later, as a hand lifts it
    await new Promise(r => setTimeout(r, 30))
    pointer('pointerup', x, y)
    for (;;) {
      await frame()
      finish(canvas)
      if (v.detail === 'full') break
    }
    return { frame: median(times.slice(2)), settled: performance.now() - last, looks: [...looks] }
  }
  const drags = []
  for (let k = 0; k < 3; k++) drags.push(await drag())
  const moving = median(drags.map(d => d.frame))
  const settled = median(drags.map(d => d.settled))

  const picks = []
  for (let k = 0; k < 9; k++) {
    const t = performance.now()
    v.pick(rect.left + rect.width * (0.3 + 0.05 * k), rect.top + rect.height * (0.4 + 0.02 * k))
    picks.push(performance.now() - t)
  }

  const group = Array.from({ length: 300 }, (_, k) => 1 + k * 97).filter(id => id <= ${count})
  const applies = []
  const drawn = []
  for (const [ids, iso] of [[group, false], [group, true], [group.slice(0, 50), true], [[], false], [group, true]]) {
    const t = performance.now()
    v.highlight(ids, { isolate: iso })
    v.apply()
    applies.push(performance.now() - t)
    await frame()
    finish(v.canvas)
    drawn.push(performance.now() - t)
  }
  v.highlight(group, { isolate: true }); v.apply()
  const ghosts = []
  for (let k = 0; k < 3; k++) ghosts.push(await drag())
  const ghostMoving = median(ghosts.map(d => d.frame))
  const triangles = batches.flat().reduce((s, it) => s + it.pieces[0].idx.length / 3, 0)
  const result = { count: v.count(), floor, empty, orbit, moving, settled, ghostMoving, first, pick: median(picks),
    apply: median(applies), applyDrawn: median(drawn), calls, aa, looks: drags[0].looks, triangles }
  v.clear()
  pane.remove()
  return result
`

function show(where, size, r, load) {
  console.log(
    `${where}, ${r.count} elements, ${(r.triangles / 1e6).toFixed(2)} M triangles, ${r.calls} draw calls, ` +
      `antialiased: ${r.aa}, drawn while moving: ${r.looks.join('/')}, load ${load}`,
  )
  const fps = ms => 1000 / ms
  const note =
    `${r.moving.toFixed(0)} ms a frame; whole model ${r.orbit.toFixed(0)} ms, floor ${r.floor.toFixed(0)} ms ` +
    `= ${fps(r.floor).toFixed(1)} fps; an empty frame ${r.empty.toFixed(0)} ms = ${fps(r.empty).toFixed(1)} fps`
  goal(`orbit while moving, ${size / 1000}k`, fps(r.moving), 'fps', { min: MOVING_FPS[size] ?? 5, note })
  goal(`  one group, rest faded`, fps(r.ghostMoving), 'fps', { min: MOVING_FPS[size] ?? 5 })
  goal(`whole model after the motion stops, ${size / 1000}k`, r.settled, 'ms', { max: 300 })
  goal(`whole-model frame, ${size / 1000}k`, r.orbit, 'ms', {
    max: 1.5 * r.floor,
    note: `${(r.orbit / r.floor).toFixed(2)} × floor ${r.floor.toFixed(0)} ms`,
  })
  goal(`pick, ${size / 1000}k`, r.pick, 'ms', { max: 100 })
  goal(`apply until drawn, ${size / 1000}k`, r.applyDrawn, 'ms', {
    max: 100,
    note: `state only ${r.apply.toFixed(1)} ms`,
  })
  goal(`first frame after last batch, ${size / 1000}k`, r.first, 'ms', { max: 2000 })
}

const load = () =>
  execFileSync('uptime', { encoding: 'utf8' })
    .trim()
    .replace(/.*load average: /, '')
const where = process.argv[2] || 'both'
if (where !== 'window') {
  const host = await startHost()
  const browser = await launchBrowser()
  try {
    const page = await openFrame(browser, host)
    await page.setViewportSize({ width: 1440, height: 900 })
    for (const size of SIZES)
      show('Chromium', size, await page.evaluate(`(async () => { ${script(size)} })()`), load())
  } finally {
    await browser.close()
    await host.stop({ clean: true })
  }
}
if (where !== 'chromium') {
  for (const size of SIZES) {
    const win = await runWindow({
      timeoutMs: 600000,
      probe:
        PROBE_UNTIL + `await until(() => document.querySelector('#start .card'), 'start');` + script(size),
    })
    await win.stop()
    if (!win.result || win.result.error) console.log('window:', win.result?.error || win.stderr.slice(-2000))
    else show('WebKitGTK window', size, win.result, load())
  }
}
