// An IFCZIP is a zip archive holding one .ifc file: its bytes are taken out
// before the engine sees them. Plain IFC bytes pass through unchanged.

export const NO_IFC_IN_ZIP = 'File IFCZIP tidak berisi file .ifc.'

const isZip = b => b.length >= 4 && b[0] === 0x50 && b[1] === 0x4b && b[2] === 0x03 && b[3] === 0x04

async function inflate(data) {
  const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw'))
  return new Uint8Array(await new Response(stream).arrayBuffer())
}

// The first .ifc entry named in the central directory.
export async function ifcBytes(bytes) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes)
  if (!isZip(b)) return b
  const dv = new DataView(b.buffer, b.byteOffset, b.byteLength)
  let end = -1
  for (let i = b.length - 22; i >= Math.max(0, b.length - 65557); i--) {
    if (dv.getUint32(i, true) === 0x06054b50) {
      end = i
      break
    }
  }
  if (end < 0) throw new Error(NO_IFC_IN_ZIP)
  const count = dv.getUint16(end + 10, true)
  let p = dv.getUint32(end + 16, true)
  const dec = new TextDecoder()
  for (let k = 0; k < count && p + 46 <= b.length; k++) {
    if (dv.getUint32(p, true) !== 0x02014b50) break
    const method = dv.getUint16(p + 10, true)
    const size = dv.getUint32(p + 20, true)
    const nameLen = dv.getUint16(p + 28, true)
    const extra = dv.getUint16(p + 30, true)
    const note = dv.getUint16(p + 32, true)
    const local = dv.getUint32(p + 42, true)
    const name = dec.decode(b.subarray(p + 46, p + 46 + nameLen))
    p += 46 + nameLen + extra + note
    if (!/\.ifc$/i.test(name) || local + 30 > b.length) continue
    const start = local + 30 + dv.getUint16(local + 26, true) + dv.getUint16(local + 28, true)
    const data = b.subarray(start, start + size)
    if (method === 0) return data.slice()
    if (method === 8) return inflate(data)
  }
  throw new Error(NO_IFC_IN_ZIP)
}
