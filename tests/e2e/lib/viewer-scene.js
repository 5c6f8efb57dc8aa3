// Scenes for the 3D viewer in a real page (Chromium or the window): a mesh
// generator evaluated inside the page and the script that mounts a viewer.
import { execFileSync } from 'node:child_process'

// Upright n-sided prisms on a grid, one element each, in the reader's mesh
// form; `at` places them explicitly as [[x, y, z, radius, height, colour]].
// Self-contained: its source is sent into the page as text.
export function prisms({ count = 0, sides = 20, first = 1, colours, at, perBatch = 0 } = {}) {
  const palette = colours || [
    [0.35, 0.35, 0.38, 1],
    [0.55, 0.5, 0.42, 1],
    [0.7, 0.68, 0.62, 1],
    [0.62, 0.64, 0.66, 1],
    [0.8, 0.2, 0.2, 1],
  ]
  const list = at || []
  if (!at) {
    const across = Math.ceil(Math.sqrt(count * 1.6))
    for (let k = 0; k < count; k++) {
      const x = (k % across) * 2
      const z = Math.floor(k / across) * 2
      list.push([x, 0, z, 0.6, 1 + (k % 3), palette[k % palette.length]])
    }
  }
  const batches = [[]]
  list.forEach(([cx, cy, cz, r, h, c], k) => {
    const nv = sides * 4 + sides * 2
    const pos = new Float32Array(nv * 3)
    const nor = new Float32Array(nv * 3)
    const idx = []
    let v = 0
    const put = (x, y, z, nx, ny, nz) => {
      pos.set([x, y, z], v * 3)
      nor.set([nx, ny, nz], v * 3)
      return v++
    }
    for (let s = 0; s < sides; s++) {
      const a0 = (s / sides) * Math.PI * 2
      const a1 = ((s + 1) / sides) * Math.PI * 2
      const am = (a0 + a1) / 2
      const [nx, nz] = [Math.cos(am), Math.sin(am)]
      const p = [a0, a1].flatMap(a => [
        put(cx + r * Math.cos(a), cy, cz + r * Math.sin(a), nx, 0, nz),
        put(cx + r * Math.cos(a), cy + h, cz + r * Math.sin(a), nx, 0, nz),
      ])
      idx.push(p[0], p[1], p[3], p[0], p[3], p[2])
    }
    for (const [y, ny] of [
      [cy, -1],
      [cy + h, 1],
    ]) {
      const ring = []
      for (let s = 0; s < sides; s++) {
        const a = (s / sides) * Math.PI * 2
        ring.push(put(cx + r * Math.cos(a), y, cz + r * Math.sin(a), 0, ny, 0))
      }
      // counter-clockwise seen from outside
      for (let s = 1; s + 1 < sides; s++)
        if (ny > 0) idx.push(ring[0], ring[s + 1], ring[s])
        else idx.push(ring[0], ring[s], ring[s + 1])
    }
    const item = { id: first + k, pieces: [{ pos, nor, idx: new Uint32Array(idx), c: c }] }
    if (perBatch && batches[batches.length - 1].length >= perBatch) batches.push([])
    batches[batches.length - 1].push(item)
  })
  return perBatch ? batches : batches[0]
}

// Page script: mounts a viewer in a fixed pane at the page's top left and
// leaves it as window.__v, its picks in window.__picks, its notices in
// window.__lost.
export const mountViewer = ({ width = 640, height = 400 } = {}) => `
  const pane = document.createElement('div')
  pane.id = 'viewer-pane'
  pane.style.cssText = 'position:fixed;left:0;top:0;width:${width}px;height:${height}px;z-index:99999'
  document.body.appendChild(pane)
  const { Viewer } = await import('/bim/viewer/viewer.js')
  window.__picks = []
  window.__lost = []
  window.__v = Viewer(pane, { onPick: id => window.__picks.push(id), onLost: t => window.__lost.push(t) })
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
`

// Page script: \`pointer(type, x, y)\` sends the left mouse button's pointer event
// to the canvas \`canvas\` names, as the orbit add-on receives a user's. Synthetic
// pointers are not active pointers: the add-on's capture would refuse them.
export const pointerOn = canvas => `
  ${canvas}.setPointerCapture = () => {}
  ${canvas}.releasePointerCapture = () => {}
  const pointer = (type, x, y) => ${canvas}.dispatchEvent(new PointerEvent(type, { bubbles: true,
    cancelable: true, composed: true, pointerId: 1, pointerType: 'mouse', isPrimary: true, button: 0,
    buttons: type === 'pointerup' ? 0 : 1, clientX: x, clientY: y }))
`

// Three prisms side by side: red (1), blue (2) and green (3), and a script
// that answers where each one's middle lands on the screen.
export const THREE_PRISMS = `[
  [-3, 0, 0, 0.8, 2, [0.8, 0.1, 0.1, 1]],
  [0, 0, 0, 0.8, 2, [0.1, 0.2, 0.8, 1]],
  [3, 0, 0, 0.8, 2, [0.1, 0.7, 0.1, 1]],
]`

export const screenOf = `
  const screenOf = (x, y, z) => {
    const cam = window.__v.camera
    cam.updateMatrixWorld()
    const p = cam.position.clone().set(x, y, z).project(cam)
    const r = window.__v.canvas.getBoundingClientRect()
    return [Math.round(r.left + ((p.x + 1) / 2) * r.width), Math.round(r.top + ((1 - p.y) / 2) * r.height)]
  }
`

// The colour of one pixel of a PNG file, as [r, g, b] (ImageMagick).
export function pixel(file, [x, y]) {
  const out = execFileSync(
    'convert',
    [
      file,
      '-format',
      `%[fx:int(255*p{${x},${y}}.r)],%[fx:int(255*p{${x},${y}}.g)],%[fx:int(255*p{${x},${y}}.b)]`,
      'info:',
    ],
    {
      encoding: 'utf8',
    },
  )
  return out.trim().split(',').map(Number)
}

export const near = (a, b, tol) => a.every((v, k) => Math.abs(v - b[k]) <= tol)
