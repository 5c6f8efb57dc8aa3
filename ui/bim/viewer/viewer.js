// The 3D view of a model: meshes as they stream in, orbit, pick, highlight,
// fade, part filter, revision colours, fit and snapshots. Setters change the
// view's state; `apply` shows it (also done before the next frame if forgotten).
// Drawing happens only on request, at most once per animation frame.
import * as THREE from '../../vendor/three/three.module.js'
import { OrbitControls } from '../../vendor/three/OrbitControls.js'
import * as L from './look.js'
import {
  addItems,
  boxOf,
  clearStore,
  createStore,
  drawnCount,
  fitView,
  orderBatch,
  pickRay,
} from './batches.js'

const NO_GL =
  'Tampilan 3D tidak tersedia di komputer ini (WebGL tidak aktif). BOQ dan fungsi lain tetap berjalan.'
const LOST_GL = 'Tampilan 3D terhenti (konteks WebGL hilang). BOQ dan fungsi lain tetap berjalan.'
const CLICK_PX = 4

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

// Software GL (llvmpipe, SwiftShader…) spends most of a frame on multisampling:
// measured at about 2.7 × the frame time of the same scene without it.
const SOFTWARE_GL = /llvmpipe|softpipe|lavapipe|swiftshader|software|mesa offscreen/i
function softwareGl() {
  // the window's host knows; WebKit masks the renderer's name
  if (globalThis.__TJ_SOFTWARE_GL__ === true) return true
  try {
    const gl =
      document.createElement('canvas').getContext('webgl2') ||
      document.createElement('canvas').getContext('webgl')
    if (!gl) return false
    const ext = gl.getExtension('WEBGL_debug_renderer_info')
    const name = String(gl.getParameter(ext ? ext.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '')
    gl.getExtension('WEBGL_lose_context')?.loseContext()
    return SOFTWARE_GL.test(name)
  } catch {
    return false
  }
}

// The placeholder shown where the picture would be.
function notice(host, text) {
  let el = host.querySelector(':scope > .viewer-note')
  if (!el) {
    el = document.createElement('div')
    el.className = 'viewer-note'
    el.style.cssText =
      'position:absolute;inset:0;display:flex;align-items:center;justify-content:center;' +
      'padding:16px;text-align:center;color:#5b6778;font-size:13px;pointer-events:none'
    if (getComputedStyle(host).position === 'static') host.style.position = 'relative'
    host.appendChild(el)
  }
  el.textContent = text
  el.hidden = !text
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
      antialias: !softwareGl(),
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

  const controls = new OrbitControls(camera, canvas)
  controls.enableDamping = false
  controls.addEventListener('change', () => render())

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

  function meshOf(batch) {
    const g = new THREE.BufferGeometry()
    g.setAttribute('position', new THREE.BufferAttribute(batch.pos, 3))
    // The GPU keeps the normals, so the page lets its copy go once they are uploaded;
    // a restored context draws the meshes again from the model (onRestored).
    const normal = new THREE.BufferAttribute(batch.nor, 3)
    normal.onUpload(() => {
      normal.array = null
      batch.nor = null
      handedOver = true
    })
    g.setAttribute('normal', normal)
    const index = new THREE.BufferAttribute(batch.draw, 1)
    index.setUsage(THREE.DynamicDrawUsage)
    g.setIndex(index)
    g.computeBoundingSphere()
    g.computeBoundingBox()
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
    const look = lookOf()
    for (const batch of store.batches) if (orderBatch(batch, look)) show(batch)
    render()
  }

  function render() {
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
    if (gl) renderer.render(scene, camera)
  }

  const changed = () => ((dirty = true), render())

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
      for (const b of store.batches) {
        root.remove(b.mesh)
        b.mesh.geometry.dispose()
      }
      clearStore(store)
      partOf = new Map()
      part = null
      hidden = null
      high = new Set()
      selected = null
      render()
    },
    add(items) {
      const made = addItems(store, items || [])
      if (part != null) hidden = L.hiddenFor(store.elements.keys(), id => partOf.get(id), part)
      const look = lookOf()
      for (const batch of made) {
        const mesh = meshOf(batch)
        orderBatch(batch, look)
        show(batch)
        root.add(mesh)
      }
      render()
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
    get antialiased() {
      return !!renderer && renderer.getContext().getContextAttributes()?.antialias === true
    },
  }
  viewer.setTheme(false)
  resize()
  return viewer
}
