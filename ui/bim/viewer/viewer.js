// The 3D view of a model: meshes as they stream in, orbit, pick, highlight,
// fade, part filter, revision colours, fit and snapshots. Setters change the
// view's state; `apply` shows it (also done before the next frame if forgotten).
// Drawing happens only on request, at most once per animation frame; while the
// user moves the camera a large model is drawn as boxes, whole once it stops.
import * as THREE from '../../vendor/three/three.module.js'
import { OrbitControls } from '../../vendor/three/OrbitControls.js'
import * as L from './look.js'
import {
  addItems,
  batchArrays,
  boxOf,
  clearStore,
  createStore,
  drawnCount,
  fitView,
  orderBatch,
  pickRay,
} from './batches.js'
import { FULL_WHILE_MOVING, SETTLE_MS, buildTree, chooseMoving, pixelScale, summarize } from './motion.js'
import { Proxies } from './proxies.js'
import { NO_GL, notice, probeGl } from './webgl.js'

const LOST_GL = 'Tampilan 3D terhenti (konteks WebGL hilang). BOQ dan fungsi lain tetap berjalan.'
const CLICK_PX = 4
// The orbit add-on's state while no pointer gesture runs: a wheel's turn ends in it.
const NO_GESTURE = -1
const SLOW_FRAME_MS = 16

const srgb = c => new THREE.Color().setRGB(c[0], c[1], c[2], THREE.SRGBColorSpace)

function fixedMaterials() {
  const both = THREE.DoubleSide
  return {
    [L.HIGH]: new THREE.MeshLambertMaterial({ color: L.HIGHLIGHT, side: both }),
    [L.SELECT]: new THREE.MeshLambertMaterial({
      color: L.SELECTION.color,
      emissive: L.SELECTION.emissive,
      side: both,
    }),
    [L.NEW]: new THREE.MeshLambertMaterial({ color: srgb(L.REVISION.new), side: both }),
    [L.CHG]: new THREE.MeshLambertMaterial({ color: srgb(L.REVISION.chg), side: both }),
    [L.FADED]: new THREE.MeshLambertMaterial({
      color: L.GHOST.color,
      transparent: true,
      opacity: L.GHOST.opacity,
      depthWrite: false,
      side: both,
    }),
  }
}

// host: the pane element; onPick(id|null) after a click; onLost(text) once when
// the picture is unavailable (no WebGL, or its context lost); onRestored() when a
// restored context needs the meshes added again.
export function Viewer(host, { onPick = () => {}, onLost = () => {}, onRestored = () => {} } = {}) {
  const store = createStore()
  const cache = new Map() // material key -> shared material
  const fixed = fixedMaterials()
  let partOf = new Map()
  let part = null
  let hidden = null
  let high = new Set()
  let selected = null
  let isolate = false
  let paint = null
  let frame = 0
  let dirty = false
  let told = false
  let handedOver = false
  let gl = true

  const tell = text => {
    notice(host, text)
    if (!told) ((told = true), queueMicrotask(() => onLost(text)))
  }

  let renderer = null
  try {
    // The drawing buffer is kept for snapshots, and because a web view that paints
    // without a compositor (WebKitGTK under software GL) otherwise shows the frame
    // before the last one: the model after an import, a highlight, stayed unseen.
    renderer = new THREE.WebGLRenderer({
      antialias: !probeGl().software,
      powerPreference: 'high-performance',
      preserveDrawingBuffer: true,
    })
    renderer.setPixelRatio(Math.min(2, window.devicePixelRatio || 1))
  } catch {
    gl = false
  }
  const canvas = renderer ? renderer.domElement : document.createElement('canvas')
  canvas.style.display = 'block'
  canvas.style.touchAction = 'none'
  host.appendChild(canvas)
  if (!gl) tell(NO_GL)

  const scene = new THREE.Scene()
  const camera = new THREE.PerspectiveCamera(L.CAMERA.fov, 1, L.CAMERA.near, L.CAMERA.far)
  camera.position.set(...L.CAMERA.position)
  scene.add(new THREE.HemisphereLight(L.LIGHTS.sky, L.LIGHTS.ground, L.LIGHTS.hemisphere))
  const sun = new THREE.DirectionalLight(L.LIGHTS.sun, L.LIGHTS.sunIntensity)
  sun.position.set(...L.LIGHTS.sunFrom)
  scene.add(sun)
  const root = new THREE.Group()
  root.matrixAutoUpdate = false
  scene.add(root)
  for (const o of [sun, ...scene.children]) o.updateMatrixWorld(true)
  scene.matrixAutoUpdate = false
  scene.matrixWorldAutoUpdate = false

  const proxies = Proxies(scene)
  let triangles = 0
  let detail = 'full'
  // moving: the user turned the camera, and no frame since stood still for SETTLE_MS
  let interacting = false
  let moving = false
  let settle = 0
  // the wait starts when a moving frame is drawn: a slow frame is no pause of the hand
  const moved = () => {
    moving = true
    clearTimeout(settle)
    settle = 0
  }
  // the motion over: the whole model on the next frame
  const settleNow = () => {
    clearTimeout(settle)
    settle = 0
    moving = false
    render()
  }
  const settleLater = () => {
    clearTimeout(settle)
    settle = setTimeout(settleNow, SETTLE_MS)
  }

  const controls = new OrbitControls(camera, canvas)
  controls.enableDamping = false
  controls.addEventListener('start', () => (interacting = true))
  // A released pointer ends the motion at once (the camera does not coast); a wheel's turn
  // waits, for the next turn may follow.
  controls.addEventListener('end', () => {
    interacting = false
    if (controls.state !== NO_GESTURE && moving) settleNow()
  })
  // a camera the code moves (fit, snapshot) is drawn whole at once
  controls.addEventListener('change', () => (interacting && moved(), render()))

  canvas.addEventListener('webglcontextlost', () => {
    gl = false
    if (frame) (cancelAnimationFrame(frame), (frame = 0))
    tell(LOST_GL)
  })
  canvas.addEventListener('webglcontextrestored', () => {
    gl = true
    notice(host, '')
    // the lost context held the only normals: the meshes come again
    if (handedOver) {
      handedOver = false
      viewer.clear()
      queueMicrotask(onRestored)
    }
    render()
  })

  const view = () => ({ hidden, high, selected, isolate, paint })
  const lookOf = () => {
    const v = view()
    return id => L.appearance(id, v)
  }

  function material(c) {
    const key = L.materialKey(c)
    let m = cache.get(key)
    if (!m) {
      const a = c[3] ?? 1
      m = new THREE.MeshLambertMaterial({ color: srgb(c), side: THREE.DoubleSide })
      if (a < L.OPAQUE_FROM) Object.assign(m, { transparent: true, opacity: a, depthWrite: false })
      cache.set(key, m)
    }
    return m
  }

  // The positions and normals go to the GPU as the batch comes, from the pieces'
  // own arrays, and the page keeps no copy: picking reads the positions back for
  // the few elements it tests, and a restored context draws the meshes again from
  // the model (onRestored). While the context is lost the batch keeps its arrays,
  // to draw once it is back.
  const uploads = () => gl && !!renderer && !renderer.getContext().isContextLost()
  function handOver(batch, g) {
    if (!uploads()) {
      const { pos, nor } = batchArrays(batch)
      Object.assign(batch, { pos, nor, sources: null })
      g.setAttribute('position', new THREE.BufferAttribute(pos, 3))
      g.setAttribute('normal', new THREE.BufferAttribute(nor, 3))
      return
    }
    const ctx = renderer.getContext()
    const sources = batch.sources || [{ pos: batch.pos, nor: batch.nor, at: 0 }]
    const upload = key => {
      const buffer = ctx.createBuffer()
      ctx.bindBuffer(ctx.ARRAY_BUFFER, buffer)
      // zeros where a piece brings no normals
      ctx.bufferData(ctx.ARRAY_BUFFER, batch.vertices * 12, ctx.STATIC_DRAW)
      for (const s of sources) if (s[key]) ctx.bufferSubData(ctx.ARRAY_BUFFER, s.at * 12, s[key])
      ctx.bindBuffer(ctx.ARRAY_BUFFER, null)
      return new THREE.GLBufferAttribute(buffer, ctx.FLOAT, 3, 4, batch.vertices)
    }
    const position = upload('pos')
    g.setAttribute('position', position)
    g.setAttribute('normal', upload('nor'))
    Object.assign(batch, { pos: null, nor: null, sources: null, handed: batch.vertices * 24 })
    batch.readPos = (first, count) => {
      const out = new Float32Array(count * 3)
      ctx.bindBuffer(ctx.ARRAY_BUFFER, position.buffer)
      ctx.getBufferSubData(ctx.ARRAY_BUFFER, first * 12, out)
      ctx.bindBuffer(ctx.ARRAY_BUFFER, null)
      return out
    }
    handedOver = true
  }

  // The box and sphere three would compute from the batch's positions, read from
  // its pieces (the GPU's copy is not read back for them).
  function bounds(batch, g) {
    const box = new THREE.Box3()
    const v = new THREE.Vector3()
    const sources = batch.sources || [{ pos: batch.pos }]
    const each = fn => {
      for (const { pos } of sources)
        for (let k = 0; k < pos.length; k += 3) fn(v.set(pos[k], pos[k + 1], pos[k + 2]))
    }
    each(p => box.expandByPoint(p))
    const centre = box.getCenter(new THREE.Vector3())
    let far = 0
    each(p => (far = Math.max(far, centre.distanceToSquared(p))))
    g.boundingBox = box
    g.boundingSphere = new THREE.Sphere(centre, Math.sqrt(far))
  }

  function meshOf(batch) {
    const g = new THREE.BufferGeometry()
    bounds(batch, g)
    handOver(batch, g)
    const index = new THREE.BufferAttribute(batch.draw, 1)
    index.setUsage(THREE.DynamicDrawUsage)
    g.setIndex(index)
    const own = material(batch.colour)
    const mesh = new THREE.Mesh(g, [
      own,
      fixed[L.HIGH],
      fixed[L.SELECT],
      fixed[L.NEW],
      fixed[L.CHG],
      fixed[L.FADED],
    ])
    mesh.matrixAutoUpdate = false
    mesh.matrixWorldAutoUpdate = false
    batch.mesh = mesh
    return mesh
  }

  function show(batch) {
    const g = batch.mesh.geometry
    g.clearGroups()
    for (const { start, count, look } of batch.groups) g.addGroup(start, count, look)
    batch.mesh.visible = batch.groups.length > 0
    g.index.needsUpdate = true
  }

  function apply() {
    dirty = false
    slots = null
    const look = lookOf()
    for (const batch of store.batches) if (orderBatch(batch, look)) show(batch)
    render()
  }

  // While meshes stream in and frames are slow (longer than a display refresh), a
  // frame is drawn at most so often that drawing takes about a quarter of the time:
  // under software GL a frame of a large model takes a second or more, and one after
  // every batch held the read up (the 100 MB road model took twice as long) and left
  // the driver holding more memory afterwards. Frames of 16 to 30 ms after every
  // batch still held the first import of a 22 MB model up by some tenths of a
  // second. A frame that compiled a program says nothing of the next.
  let frameMs = 0
  let streamed = 0
  function renderStreamed() {
    if (streamed || frame) return
    const wait = 3 * frameMs
    if (frameMs < SLOW_FRAME_MS) return render()
    streamed = setTimeout(() => {
      streamed = 0
      render()
    }, wait)
  }

  function render() {
    if (streamed) (clearTimeout(streamed), (streamed = 0))
    if (frame || !gl) return
    frame = requestAnimationFrame(() => {
      frame = 0
      draw()
    })
  }

  function draw() {
    if (dirty) {
      const look = lookOf()
      dirty = false
      for (const batch of store.batches) if (orderBatch(batch, look)) show(batch)
    }
    const reduced = moving && triangles > FULL_WHILE_MOVING
    if (reduced) proxies.show(movingChoice(), slot => slotMaterials[slot])
    root.visible = !reduced
    proxies.group.visible = reduced
    detail = reduced ? 'reduced' : 'full'
    const t = performance.now()
    const programs = renderer?.info.programs?.length
    if (gl) renderer.render(scene, camera)
    if (renderer?.info.programs?.length === programs) frameMs = performance.now() - t
    if (moving) settleLater()
  }

  // Material slots of the moving boxes: the fixed looks, then one per own colour.
  const FIXED_SLOTS = [L.HIGH, L.SELECT, L.NEW, L.CHG, L.FADED]
  const slotMaterials = FIXED_SLOTS.map(look => fixed[look])
  const ownSlots = new Map() // material key -> slot
  let slots = null // element row -> its slot now, -1 when not drawn; null when stale
  function slotsNow() {
    const els = store.elements
    const n = els.ids.length
    if (slots && slots.length === n) return slots
    const v = view()
    slots = new Int32Array(n)
    for (let r = 0; r < n; r++) {
      const look = els.head[r] < 0 ? L.HIDDEN : L.appearance(els.ids[r], v)
      if (look === L.HIDDEN) slots[r] = -1
      else if (look !== L.OWN) slots[r] = FIXED_SLOTS.indexOf(look)
      else {
        // an element shows as its first piece's colour
        const batch = store.batches[els.rb[els.head[r]]]
        let slot = ownSlots.get(batch.key)
        if (slot === undefined) {
          slot = slotMaterials.push(batch.mesh.material[0]) - 1
          ownSlots.set(batch.key, slot)
        }
        slots[r] = slot
      }
    }
    return slots
  }
  let tree = null
  let summary = null // of the tree under `slots`
  let treeSoon = 0
  const treeNow = () => {
    const els = store.elements
    if (!tree || tree.n !== els.ids.length) ((tree = buildTree(els.box, els.ids.length)), (summary = null))
    return tree
  }
  function movingChoice() {
    const els = store.elements
    const n = els.ids.length
    treeNow()
    const now = slotsNow()
    if (!summary || summary.slots !== now) {
      const faded = FIXED_SLOTS.indexOf(L.FADED)
      const kind = new Uint8Array(n)
      for (let r = 0; r < n; r++) {
        const slot = now[r]
        kind[r] = slot < 0 ? 3 : slot < faded ? 2 : slot === faded || slotMaterials[slot].transparent ? 1 : 0
      }
      summary = { ...summarize(tree, els.box, now, kind), slots: now }
    }
    camera.updateMatrixWorld()
    const frustum = new THREE.Frustum().setFromProjectionMatrix(
      new THREE.Matrix4().multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse),
    )
    const planes = frustum.planes.map(p => [p.normal.x, p.normal.y, p.normal.z, p.constant])
    const height = canvas.clientHeight || host.clientHeight || 1
    const cam = { eye: camera.position.toArray(), planes, scale: pixelScale(height, camera.fov) }
    return chooseMoving(tree, summary, els.box, now, cam)
  }

  const changed = () => ((dirty = true), (slots = null), render())

  function fit(ids) {
    const v = view()
    const box = boxOf(store, ids, id => L.appearance(id, v) !== L.HIDDEN)
    if (!box) return
    const f = fitView(box)
    camera.position.set(...f.position)
    camera.near = f.near
    camera.far = f.far
    camera.updateProjectionMatrix()
    controls.target.set(...f.target)
    controls.update()
    render()
  }

  function pick(x, y) {
    if (dirty) apply()
    const r = canvas.getBoundingClientRect()
    if (!r.width || !r.height) return null
    const ndc = new THREE.Vector2(((x - r.left) / r.width) * 2 - 1, -((y - r.top) / r.height) * 2 + 1)
    const ray = new THREE.Raycaster()
    camera.updateMatrixWorld()
    ray.setFromCamera(ndc, camera)
    const { origin: o, direction: d } = ray.ray
    const v = view()
    return pickRay(store, [o.x, o.y, o.z], [d.x, d.y, d.z], id => L.pickable(L.appearance(id, v)))
  }

  function snapshot(ids = []) {
    const was = {
      high,
      isolate,
      selected,
      pos: camera.position.clone(),
      turn: camera.quaternion.clone(),
      target: controls.target.clone(),
      near: camera.near,
      far: camera.far,
    }
    selected = null
    high = new Set(ids)
    isolate = ids.length > 0
    apply()
    fit(ids)
    if (frame) (cancelAnimationFrame(frame), (frame = 0))
    let url = ''
    if (gl) {
      try {
        root.visible = true
        proxies.group.visible = false
        renderer.render(scene, camera)
        url = canvas.toDataURL('image/jpeg', 0.8)
        if (!url.startsWith('data:image/jpeg')) url = ''
      } catch {
        url = ''
      }
    }
    high = was.high
    isolate = was.isolate
    selected = was.selected
    camera.position.copy(was.pos)
    camera.near = was.near
    camera.far = was.far
    camera.updateProjectionMatrix()
    controls.target.copy(was.target)
    controls.update()
    // the controls' update rounds through spherical angles: put the exact pose back
    camera.position.copy(was.pos)
    camera.quaternion.copy(was.turn)
    camera.updateMatrixWorld()
    apply()
    if (frame) (cancelAnimationFrame(frame), (frame = 0))
    draw()
    return url
  }

  function resize() {
    const w = host.clientWidth
    const h = host.clientHeight
    if (!w || !h) return
    if (renderer) renderer.setSize(w, h, true)
    else Object.assign(canvas.style, { width: w + 'px', height: h + 'px' })
    camera.aspect = w / h
    camera.updateProjectionMatrix()
    render()
  }

  // A press and release close together is a click; farther apart, an orbit.
  let down = null
  canvas.addEventListener('pointerdown', e => {
    if (e.button === 0) down = [e.clientX, e.clientY]
  })
  canvas.addEventListener('pointerup', e => {
    if (!down || e.button !== 0) return
    const moved = Math.hypot(e.clientX - down[0], e.clientY - down[1])
    down = null
    if (moved <= CLICK_PX) onPick(pick(e.clientX, e.clientY))
  })
  canvas.addEventListener('dblclick', () => {
    if (selected != null) fit([selected])
  })

  const watch = typeof ResizeObserver === 'function' ? new ResizeObserver(() => resize()) : null
  if (watch) watch.observe(host)

  const viewer = {
    setTheme(dark) {
      scene.background = new THREE.Color(dark ? L.BACKGROUND.dark : L.BACKGROUND.light)
      render()
    },
    material,
    clear() {
      const ctx = renderer?.getContext()
      for (const b of store.batches) {
        root.remove(b.mesh)
        const g = b.mesh.geometry
        // the buffers handed over, also those of a batch never drawn
        for (const a of Object.values(g.attributes)) if (a.isGLBufferAttribute) ctx?.deleteBuffer(a.buffer)
        g.dispose()
      }
      clearStore(store)
      proxies.clear()
      ownSlots.clear()
      slotMaterials.length = FIXED_SLOTS.length
      slots = null
      tree = null
      clearTimeout(treeSoon)
      clearTimeout(streamed)
      streamed = 0
      triangles = 0
      partOf = new Map()
      part = null
      hidden = null
      high = new Set()
      selected = null
      render()
    },
    add(items) {
      const made = addItems(store, items || [], { copy: !uploads() })
      slots = null
      if (part != null) hidden = L.hiddenFor(store.elements.keys(), id => partOf.get(id), part)
      const look = lookOf()
      for (const batch of made) {
        triangles += batch.draw.length / 3
        const mesh = meshOf(batch)
        orderBatch(batch, look)
        show(batch)
        root.add(mesh)
      }
      // the tree is built once the meshes stop coming, not on the first turn
      clearTimeout(treeSoon)
      if (triangles > FULL_WHILE_MOVING) treeSoon = setTimeout(treeNow, 300)
      renderStreamed()
    },
    count() {
      return drawnCount(store)
    },
    setStoreys(map) {
      partOf = map instanceof Map ? map : new Map(Object.entries(map || {}).map(([k, v]) => [+k, v]))
    },
    filterStorey(chosen) {
      part = chosen ?? null
      hidden = L.hiddenFor(store.elements.keys(), id => partOf.get(id), part)
      changed()
    },
    highlight(ids, { isolate: iso = false } = {}) {
      high = new Set(ids || [])
      isolate = !!iso
      changed()
    },
    paint(colours) {
      paint = colours || null
      changed()
    },
    select(id) {
      selected = id ?? null
      changed()
    },
    apply,
    pick,
    fit,
    snapshot,
    resize,
    render,
    // Read-only views for the module and tests.
    get camera() {
      return camera
    },
    get controls() {
      return controls
    },
    get canvas() {
      return canvas
    },
    get drawCalls() {
      return renderer ? renderer.info.render.calls : 0
    },
    get usable() {
      return gl
    },
    // 'reduced' when the last frame showed the moving boxes, else 'full'
    get detail() {
      return detail
    },
    // bytes of mesh arrays: those the page keeps, and those handed to the GPU
    get meshBytes() {
      let page = 0
      let gpu = 0
      for (const b of store.batches) {
        page += (b.pos?.byteLength || 0) + (b.nor?.byteLength || 0) + b.draw.byteLength
        gpu += (b.handed || 0) + (gl ? b.draw.byteLength : 0)
      }
      return { page, gpu }
    },
    get antialiased() {
      return !!renderer && renderer.getContext().getContextAttributes()?.antialias === true
    },
  }
  viewer.setTheme(false)
  resize()
  return viewer
}
