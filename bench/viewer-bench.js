// The 3D viewer on a generated model of 50,000 elements (3.8 M triangles) in
// a 1280 × 470 pane, in Chromium and in the real window, both on software GL.
// Floor: a bare three.js page drawing the same triangles merged into one mesh
// per colour. Goals: orbit frame ≤ 1.5 × floor and ≥ 5 frames a second; pick
// ≤ 100 ms; apply after a highlight or fade change (until drawn) ≤ 100 ms;
// first frame after the last mesh batch ≤ 2 s.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/viewer-bench.js
import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'
import { prisms } from '../tests/e2e/lib/viewer-scene.js'
import { runWindow, PROBE_UNTIL } from '../tests/desktop/lib.js'

const ELEMENTS = 50000
const FRAMES = 12
const W = 1280
const H = 470

// Page script shared by both engines; answers the figures in milliseconds.
const script = `
  const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
  const frame = () => new Promise(r => requestAnimationFrame(r))
  const batches = (${prisms})({ count: ${ELEMENTS}, perBatch: 2000 })
  const pane = document.createElement('div')
  pane.style.cssText = 'position:fixed;left:0;top:0;width:${W}px;height:${H}px;z-index:99999'
  document.body.appendChild(pane)
  const THREE = await import('/vendor/three/three.module.js')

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

  // the floor: the same triangles, one merged mesh per colour (also without
  // antialiasing, to see what it costs on this GL)
  const floors = []
  for (const antialias of [true, false]) {
    const renderer = new THREE.WebGLRenderer({ antialias })
    renderer.setPixelRatio(Math.min(2, devicePixelRatio || 1))
    renderer.setSize(${W}, ${H})
    pane.appendChild(renderer.domElement)
    const scene = new THREE.Scene()
    scene.background = new THREE.Color(0xeef2f7)
    scene.add(new THREE.HemisphereLight(0xffffff, 0x8a8f99, 2.2))
    const sun = new THREE.DirectionalLight(0xffffff, 1.4)
    sun.position.set(30, 50, 20)
    scene.add(sun)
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
      let v = 0, i = 0
      for (const p of list) {
        pos.set(p.pos, v * 3); nor.set(p.nor, v * 3)
        for (let k = 0; k < p.idx.length; k++) idx[i + k] = p.idx[k] + v
        v += p.pos.length / 3; i += p.idx.length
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
    const camera = new THREE.PerspectiveCamera(45, ${W} / ${H}, 0.05, 5000)
    const target = box.getCenter(new THREE.Vector3())
    const r = Math.max(...box.getSize(new THREE.Vector3()).toArray())
    camera.position.copy(target).add(new THREE.Vector3(1, 0.75, 1).normalize().multiplyScalar(r * 1.6))
    camera.lookAt(target)
    let next = 0
    const turn = k => (orbitAround(camera, target, k), (next = k))
    const draw = () => renderer.render(scene, camera)
    const times = []
    for (let k = 0; k < ${FRAMES}; k++) {
      const t0 = performance.now()
      turn(k)
      draw()
      await frame()
      finish(renderer.domElement)
      times.push(performance.now() - t0)
    }
    floors.push(median(times.slice(2)))
    renderer.dispose()
    renderer.forceContextLoss()
    renderer.domElement.remove()
    scene.traverse(o => o.geometry && o.geometry.dispose())
  }

  const { Viewer } = await import('/bim/viewer/viewer.js')
  const v = Viewer(pane, { onPick: () => {} })
  v.resize()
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

  const picks = []
  const rect = v.canvas.getBoundingClientRect()
  for (let k = 0; k < 9; k++) {
    const t = performance.now()
    v.pick(rect.left + rect.width * (0.3 + 0.05 * k), rect.top + rect.height * (0.4 + 0.02 * k))
    picks.push(performance.now() - t)
  }

  const group = Array.from({ length: 300 }, (_, k) => 1 + k * 97)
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
  const ghostOrbit = await orbitTimes(k => (orbitAround(v.camera, target, k), v.controls.update()), v.canvas)
  const [floor, floorPlain] = floors
  return { floor, floorPlain, orbit, ghostOrbit, first, pick: median(picks), apply: median(applies), applyDrawn: median(drawn),
    calls, aa: v.antialiased, count: v.count(), triangles: batches.flat().reduce((s, it) => s + it.pieces[0].idx.length / 3, 0) }
`

function show(where, r) {
  const row = (name, value, goal) => console.log(`  ${name.padEnd(34)} ${value.padStart(10)}   ${goal}`)
  console.log(
    `${where}: ${r.count} elements, ${(r.triangles / 1e6).toFixed(2)} M triangles, ${r.calls} draw calls, viewer antialiased: ${r.aa}`,
  )
  row('floor (bare page) frame', r.floor.toFixed(0) + ' ms', '')
  row('floor without antialiasing', r.floorPlain.toFixed(0) + ' ms', '')
  row(
    'orbit frame',
    r.orbit.toFixed(0) + ' ms',
    `goal ≤ ${(1.5 * r.floor).toFixed(0)} ms (1.5 × floor) and ≤ 200 ms; ${(r.orbit / r.floor).toFixed(2)} × floor, ${(1000 / r.orbit).toFixed(1)} fps`,
  )
  row(
    'orbit frame, one group, rest faded',
    r.ghostOrbit.toFixed(0) + ' ms',
    `${(1000 / r.ghostOrbit).toFixed(1)} fps`,
  )
  row('pick', r.pick.toFixed(1) + ' ms', 'goal ≤ 100 ms')
  row('apply (state only)', r.apply.toFixed(1) + ' ms', '')
  row('apply until drawn', r.applyDrawn.toFixed(0) + ' ms', 'goal ≤ 100 ms')
  row('first frame after last batch', r.first.toFixed(0) + ' ms', 'goal ≤ 2000 ms')
}

const where = process.argv[2] || 'both'
if (where !== 'window') {
  const host = await startHost()
  const browser = await launchBrowser()
  try {
    const page = await openFrame(browser, host)
    await page.setViewportSize({ width: 1440, height: 900 })
    show('Chromium', await page.evaluate(`(async () => { ${script} })()`))
  } finally {
    await browser.close()
    await host.stop({ clean: true })
  }
}
if (where !== 'chromium') {
  const win = await runWindow({
    timeoutMs: 600000,
    probe: PROBE_UNTIL + `await until(() => document.querySelector('#start .card'), 'start');` + script,
  })
  await win.stop()
  if (!win.result || win.result.error) console.log('window:', win.result?.error || win.stderr.slice(-2000))
  else show('WebKitGTK window', win.result)
}
