// The Word writer of the document centre: the page markup of a document → the bytes of a .docx.
// Drawings become PNG pictures through a canvas; everything else is in the modules below.

import { html, raw } from '../shared/text.js'
import { docxFromBody } from './docx-package.js'
import { paintSvg } from './svg-paint.js'

export { zip } from './zip.js'
export { crc32 } from '../shared/crc32.js'

const VAR_FILL = /^\s*fill\s*:\s*var\([^)]*\)\s*;?\s*$/i

function viewBox(svg) {
  const v = String(svg.getAttribute('viewBox') || '0 0 400 200')
    .trim()
    .split(/[\s,]+/)
    .map(Number)
  return v.length === 4 && v.every(Number.isFinite) && v[2] > 0 && v[3] > 0 ? v : [0, 0, 400, 200]
}

const loadImage = src =>
  new Promise((resolve, reject) => {
    const im = new Image()
    im.onload = () => resolve(im)
    im.onerror = () => reject(new Error('gambar tidak terbaca'))
    im.src = src
  })

function canvasOf(w, h) {
  const c = document.createElement('canvas')
  c.width = Math.max(1, Math.round(w * 2))
  c.height = Math.max(1, Math.round(h * 2))
  const g = c.getContext('2d')
  g.fillStyle = '#fff'
  g.fillRect(0, 0, c.width, c.height)
  return { c, g }
}

// PNG data URL of one drawing at twice its view-box size. Where drawing the SVG as an image
// taints the canvas (or fails to load), the drawing is painted from its own elements instead.
async function rasterise(svg) {
  const [x0, y0, w, h] = viewBox(svg)
  const copy = svg.cloneNode(true)
  for (const el of [copy, ...copy.querySelectorAll('[style]')])
    if (VAR_FILL.test(el.getAttribute('style') || '')) el.removeAttribute('style')
  if (!copy.getAttribute('xmlns')) copy.setAttribute('xmlns', 'http://www.w3.org/2000/svg')
  copy.setAttribute('width', String(w))
  copy.setAttribute('height', String(h))
  const text = new XMLSerializer().serializeToString(copy).replace(/var\(\s*--[^)]*\)/g, '#333')
  try {
    const im = await loadImage('data:image/svg+xml;charset=utf-8,' + encodeURIComponent(text))
    const { c, g } = canvasOf(w, h)
    g.drawImage(im, 0, 0, c.width, c.height)
    return c.toDataURL('image/png')
  } catch {
    const parsed = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement
    const { c, g } = canvasOf(w, h)
    g.setTransform(2, 0, 0, 2, -2 * x0, -2 * y0)
    paintSvg(g, parsed)
    return c.toDataURL('image/png')
  }
}

// markup: the page markup of the preview; resolves the package bytes.
export async function htmlToDocx(markup, { title = 'Dokumen' } = {}) {
  const page = html`<!doctype html><html><head><meta charset="utf-8"></head><body>${raw(markup)}</body></html>`
  const doc = new DOMParser().parseFromString(String(page), 'text/html')
  const sizes = new Map()
  for (const svg of Array.from(doc.body.querySelectorAll('svg'))) {
    if (svg.parentNode && svg.parentNode.closest && svg.parentNode.closest('svg')) continue
    try {
      const [, , w, h] = viewBox(svg)
      const png = await rasterise(svg)
      const img = doc.createElement('img')
      img.setAttribute('src', png)
      const dw = Math.min(w, 380)
      sizes.set(img, { w: dw, h: (dw * h) / w })
      svg.replaceWith(img)
    } catch {
      svg.remove()
    }
  }
  return docxFromBody(doc.body, { title, sizes })
}
