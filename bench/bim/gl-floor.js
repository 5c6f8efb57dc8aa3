// The GL driver's share of a drawn model, the floor of what the window holds with
// the 3D view: the model's meshes read by the application's reader worker, merged
// into batches as the viewer merges them, handed to bare three.js with the viewer's
// lights and materials, drawn once, and every page copy let go after the upload.
// Under software GL (llvmpipe) the driver keeps those buffers, and what it needs to
// draw them, in the web process. The text runs in the window's page as it is.

// In a page of the application (given `at`, a URL maker for the bundle): reads `bytes`
// and draws them on a canvas of w × h; → what it keeps alive, to hold it while measured.
export async function glFloor(at, bytes, w, h) {
  const THREE = await import(at('vendor/three/three.module.js'))
  const { readInWorker } = await import(at('bim/reader/worker-read.js'))
  const { addItems, createStore } = await import(at('bim/viewer/batches.js'))
  const L = await import(at('bim/viewer/look.js'))
  const pane = document.createElement('div')
  pane.style.cssText = `position:fixed;left:0;top:0;width:${w}px;height:${h}px;z-index:9`
  document.body.appendChild(pane)
  const renderer = new THREE.WebGLRenderer({ antialias: false, preserveDrawingBuffer: true })
  renderer.setSize(w, h)
  pane.appendChild(renderer.domElement)
  const scene = new THREE.Scene()
  scene.add(new THREE.HemisphereLight(L.LIGHTS.sky, L.LIGHTS.ground, L.LIGHTS.hemisphere))
  scene.add(new THREE.DirectionalLight(L.LIGHTS.sun, L.LIGHTS.sunIntensity))
  const camera = new THREE.PerspectiveCamera(L.CAMERA.fov, w / h, L.CAMERA.near, L.CAMERA.far)
  const materials = new Map()
  const box = new THREE.Box3()
  const store = createStore()
  const drop = function () {
    this.array = null
  }
  const read = readInWorker(bytes, {
    onMeshes: items => {
      for (const batch of addItems(store, items)) {
        const g = new THREE.BufferGeometry()
        const attribute = (a, n) => new THREE.BufferAttribute(a, n).onUpload(drop)
        g.setAttribute('position', attribute(batch.pos, 3))
        g.setAttribute('normal', attribute(batch.nor, 3))
        g.setIndex(attribute(batch.draw, 1))
        g.computeBoundingSphere()
        g.computeBoundingBox()
        box.union(g.boundingBox)
        const key = batch.colour.join()
        if (!materials.has(key))
          materials.set(
            key,
            new THREE.MeshLambertMaterial({ color: new THREE.Color(...batch.colour), side: 2 }),
          )
        scene.add(new THREE.Mesh(g, materials.get(key)))
        batch.pos = batch.nor = batch.draw = null
      }
    },
  })
  await read.done
  read.worker.terminate()
  store.batches.length = 0
  store.elements.clear()
  const c = box.getCenter(new THREE.Vector3())
  const r = Math.max(0.5, box.getSize(new THREE.Vector3()).length())
  camera.position.set(c.x + r, c.y + 0.75 * r, c.z + r)
  camera.near = r / 500
  camera.far = r * 50
  camera.updateProjectionMatrix()
  camera.lookAt(c)
  renderer.render(scene, camera)
  return { renderer, scene, camera }
}
