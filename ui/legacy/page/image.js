// Pictures picked for the cover are scaled down and re-encoded as JPEG so the project
// stays small enough to store.

export const IMG_MAX_CHARS = 230000
const QUALITY = 0.85
const TRIES = 6
const STEP = 0.8

// `encode(w, h, quality)` → data URL of the picture drawn at w × h. Never enlarges; shrinks
// by 0.8 per try until the text is under the limit; the last try is kept even when longer.
export async function reduceImage(width, height, maxPx, encode) {
  let k = Math.min(1, maxPx / Math.max(width, height))
  let url = ''
  for (let i = 0; i < TRIES; i++) {
    const w = Math.max(1, Math.round(width * k))
    const h = Math.max(1, Math.round(height * k))
    url = await encode(w, h, QUALITY)
    if (url.length < IMG_MAX_CHARS) break
    k *= STEP
  }
  return url
}

export const IMG_BAD = 'File gambar tidak bisa dibaca. Gunakan JPG atau PNG.'

const readURL = file =>
  new Promise((resolve, reject) => {
    const fr = new FileReader()
    fr.onload = () => resolve(fr.result)
    fr.onerror = () => reject(fr.error)
    fr.readAsDataURL(file)
  })

const decode = src =>
  new Promise((resolve, reject) => {
    const img = new Image()
    img.onload = () => (img.naturalWidth ? resolve(img) : reject(new Error('kosong')))
    img.onerror = () => reject(new Error('bukan gambar'))
    img.src = src
  })

// The picked file scaled to at most maxPx a side, handed to `cb` as a JPEG data URL.
// A file that does not decode goes to `onBad` with the message; nothing else changes.
export async function imgFile(file, maxPx, cb, onBad = () => {}) {
  let img
  try {
    img = await decode(await readURL(file))
  } catch {
    onBad(IMG_BAD)
    return
  }
  const canvas = document.createElement('canvas')
  const ctx = canvas.getContext('2d')
  const url = await reduceImage(img.naturalWidth, img.naturalHeight, maxPx, (w, h, q) => {
    canvas.width = w
    canvas.height = h
    ctx.fillStyle = '#fff'
    ctx.fillRect(0, 0, w, h)
    ctx.drawImage(img, 0, 0, w, h)
    return canvas.toDataURL('image/jpeg', q)
  })
  cb(url)
}
