// The boxes of a moving frame on the GPU: one instanced unit box per material
// slot, refilled each moving frame from the choice of motion.js.
import * as THREE from '../../vendor/three/three.module.js'

export function Proxies(scene) {
  const unit = new THREE.BoxGeometry(1, 1, 1)
  const group = new THREE.Group()
  group.visible = false
  group.matrixAutoUpdate = false
  group.matrixWorldAutoUpdate = false
  scene.add(group)
  const meshes = [] // slot -> InstancedMesh

  function meshFor(slot, material, need) {
    let mesh = meshes[slot]
    if (mesh && mesh.instanceMatrix.count >= need) return mesh
    if (mesh) (group.remove(mesh), mesh.dispose())
    mesh = new THREE.InstancedMesh(unit, material, Math.max(64, need * 2))
    mesh.instanceMatrix.setUsage(THREE.DynamicDrawUsage)
    // its instances change every frame: the choice already left out what is off screen
    mesh.frustumCulled = false
    mesh.matrixAutoUpdate = false
    mesh.matrixWorldAutoUpdate = false
    meshes[slot] = mesh
    group.add(mesh)
    return mesh
  }

  // choice: {count, boxes, slots}; materialOf(slot) -> the slot's material
  function show(choice, materialOf) {
    const per = []
    for (let k = 0; k < choice.count; k++) per[choice.slots[k]] = (per[choice.slots[k]] || 0) + 1
    const filled = []
    for (const mesh of meshes) if (mesh) mesh.count = 0
    for (let k = 0; k < choice.count; k++) {
      const slot = choice.slots[k]
      const mesh = meshFor(slot, materialOf(slot), per[slot])
      const at = filled[slot] || 0
      filled[slot] = at + 1
      const b = choice.boxes.subarray(6 * k, 6 * k + 6)
      const big = Math.max(b[3] - b[0], b[4] - b[1], b[5] - b[2])
      // a flat element keeps a sliver of thickness, so that its normals stay whole
      const side = j => Math.max(b[j + 3] - b[j], big * 1e-3, 1e-6)
      const m = mesh.instanceMatrix.array
      m.fill(0, 16 * at, 16 * at + 16)
      m[16 * at] = side(0)
      m[16 * at + 5] = side(1)
      m[16 * at + 10] = side(2)
      m[16 * at + 12] = (b[0] + b[3]) / 2
      m[16 * at + 13] = (b[1] + b[4]) / 2
      m[16 * at + 14] = (b[2] + b[5]) / 2
      m[16 * at + 15] = 1
    }
    for (const [slot, mesh] of meshes.entries()) {
      if (!mesh) continue
      mesh.count = filled[slot] || 0
      mesh.visible = mesh.count > 0
      mesh.instanceMatrix.clearUpdateRanges()
      mesh.instanceMatrix.addUpdateRange(0, 16 * mesh.count)
      mesh.instanceMatrix.needsUpdate = true
    }
  }

  return {
    group,
    show,
    clear() {
      for (const mesh of meshes) if (mesh) (group.remove(mesh), mesh.dispose())
      meshes.length = 0
    },
  }
}
