// Embedded pictures of the Word package: only base64 data URLs of PNG or JPEG are kept; their
// size comes from the drawing that made them or from the image header. No DOM.

const DATA_URL = /^data:image\/(png|jpe?g)(?:;[^;,]*)*;base64,/i

export function base64Bytes(s) {
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(s.replace(/\s+/g, ''))
  const bin = atob(s.replace(/\s+/g, ''))
  const out = new Uint8Array(bin.length)
  for (let i = 0; i < bin.length; i++) out[i] = bin.charCodeAt(i)
  return out
}

const isPng = b => b.length > 24 && b[0] === 0x89 && b[1] === 0x50 && b[2] === 0x4e && b[3] === 0x47
const isJpeg = b => b.length > 4 && b[0] === 0xff && b[1] === 0xd8

// Natural size in pixels from the header, or null.
export function headerSize(b) {
  if (isPng(b)) {
    const w = ((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]) >>> 0
    const h = ((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]) >>> 0
    return w && h ? { w, h } : null
  }
  if (isJpeg(b)) {
    let p = 2
    while (p + 9 < b.length) {
      if (b[p] !== 0xff) return null
      const m = b[p + 1]
      if (m === 0xff) {
        p++
        continue
      }
      const len = (b[p + 2] << 8) | b[p + 3]
      // Start-of-frame markers carry the size; C4, C8 and CC are not frames.
      if (m >= 0xc0 && m <= 0xcf && m !== 0xc4 && m !== 0xc8 && m !== 0xcc) {
        const h = (b[p + 5] << 8) | b[p + 6]
        const w = (b[p + 7] << 8) | b[p + 8]
        return w && h ? { w, h } : null
      }
      p += 2 + len
    }
  }
  return null
}

// {ext, bytes, w, h} of an `img` element, or null when it is to be dropped. `sizes` maps an
// element to the display size its drawing was given.
export function pictureOf(el, sizes) {
  const src = String(el.getAttribute('src') || '')
  const m = DATA_URL.exec(src)
  if (!m) return null
  let bytes
  try {
    bytes = base64Bytes(src.slice(m[0].length))
  } catch {
    return null
  }
  const ext = m[1].toLowerCase() === 'png' ? 'png' : 'jpeg'
  // Bytes that are not what the URL claims would show as a broken picture.
  if (ext === 'png' ? !isPng(bytes) : !isJpeg(bytes)) return null
  const size = sizes?.get(el) || headerSize(bytes) || { w: 200, h: 100 }
  return { ext, bytes, w: size.w, h: size.h }
}
