// Reads the entries of a zip archive (a workbook, a Word file): names in
// archive order and their uncompressed bytes. Stored and deflated entries only,
// which is all the exports write.
import { inflateRawSync } from 'node:zlib'

const EOCD = 0x06054b50
const CENTRAL = 0x02014b50
const LOCAL = 0x04034b50

export const isZip = bytes => bytes.length > 22 && bytes.readUInt32LE(0) === LOCAL

function endRecord(buf) {
  for (let i = buf.length - 22; i >= Math.max(0, buf.length - 22 - 65535); i--)
    if (buf.readUInt32LE(i) === EOCD) return i
  throw new Error('no end of central directory')
}

// → [{name, data}] in the order of the central directory.
export function unzip(bytes) {
  const buf = Buffer.from(bytes)
  const end = endRecord(buf)
  const count = buf.readUInt16LE(end + 10)
  let at = buf.readUInt32LE(end + 16)
  const out = []
  for (let n = 0; n < count; n++) {
    if (buf.readUInt32LE(at) !== CENTRAL) throw new Error('bad central directory entry')
    const method = buf.readUInt16LE(at + 10)
    const packedSize = buf.readUInt32LE(at + 20)
    const size = buf.readUInt32LE(at + 24)
    const nameLen = buf.readUInt16LE(at + 28)
    const extraLen = buf.readUInt16LE(at + 30)
    const commentLen = buf.readUInt16LE(at + 32)
    const local = buf.readUInt32LE(at + 42)
    const name = buf.toString('utf8', at + 46, at + 46 + nameLen)
    at += 46 + nameLen + extraLen + commentLen
    if (buf.readUInt32LE(local) !== LOCAL) throw new Error('bad local header: ' + name)
    const start = local + 30 + buf.readUInt16LE(local + 26) + buf.readUInt16LE(local + 28)
    const packed = buf.subarray(start, start + packedSize)
    let data
    if (method === 0) data = packed
    else if (method === 8) data = inflateRawSync(packed)
    else throw new Error(`entry ${name}: compression method ${method}`)
    if (data.length !== size) throw new Error(`entry ${name}: ${data.length} bytes, ${size} expected`)
    out.push({ name, data })
  }
  return out
}
