// An IFCZIP is a zip archive holding one .ifc file. Only stored and deflated
// entries are read; every offset and length taken from the archive is checked
// against its size, so a damaged or crafted archive is refused, never read
// past its end or inflated without bound, and the entry read must match its CRC-32.
import { crc32 } from '../../shared/crc32.js'

// The host's own read limit: nothing larger ever reaches the page as a file.
export const MAX_IFC_BYTES = 400 * 1024 * 1024

export const NO_DIRECTORY = 'Arsip ZIP rusak (direktori tidak ditemukan).'
export const NO_IFC_ENTRY = 'Tidak ada file .ifc di dalam arsip.'
export const BAD_METHOD = 'Metode kompresi ZIP tidak didukung.'
export const ZIP64 =
  'Arsip ZIP64 (lebih dari 4 GB atau 65.535 entri) tidak didukung. Simpan ulang sebagai ZIP biasa.'
export const ENCRYPTED = 'Arsip ZIP terkunci kata sandi tidak didukung. Buka kuncinya dulu.'
export const TOO_BIG = 'File IFC di dalam arsip lebih dari 400 MiB, batas yang bisa dibuka.'

const damaged = what => new Error('Arsip ZIP rusak (' + what + ').')

const EOCD = 0x06054b50
const CENTRAL = 0x02014b50
const LOCAL = 0x04034b50
const ZIP64_LOCATOR = 0x07064b50

export const isZip = b => b.length >= 2 && b[0] === 0x50 && b[1] === 0x4b

// Resource forks of macOS archivers carry the same name with "._" in front.
const isJunk = name => /(^|\/)__MACOSX\//.test(name) || /(^|\/)\._[^/]*$/.test(name)

function findEnd(b, dv) {
  for (let i = b.length - 22; i >= Math.max(0, b.length - 65557); i--) {
    if (dv.getUint32(i, true) === EOCD) return i
  }
  return -1
}

// Inflates raw deflate data, counting bytes as they come: more than `size`
// (the declared size, itself at most the cap) ends the read at once.
async function inflate(data, size) {
  const out = new Uint8Array(size)
  let at = 0
  const reader = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader()
  try {
    for (;;) {
      const { done, value } = await reader.read()
      if (done) break
      if (at + value.length > size) {
        reader.cancel().catch(() => {})
        throw damaged('isi lebih besar dari ukuran yang tercatat')
      }
      out.set(value, at)
      at += value.length
    }
  } catch (e) {
    if (e && /^Arsip ZIP rusak/.test(e.message)) throw e
    throw damaged('data terkompresi tidak bisa dibaca')
  }
  if (at !== size) throw damaged('isi lebih kecil dari ukuran yang tercatat')
  return out
}

// The entry's bytes when they match its recorded CRC-32.
function checked(data, crc) {
  if (crc32(data) !== crc) throw damaged('isi tidak cocok dengan CRC-32 yang tercatat')
  return data
}

// Bytes of the first .ifc entry of the archive.
export async function unzipIfc(bytes, opts) {
  return (await unzipIfcEntry(bytes, opts)).bytes
}

// The first .ifc entry of the archive: {bytes, name, count}, count the number of
// .ifc entries the archive holds (only the first is read); `max` is the largest
// entry taken.
export async function unzipIfcEntry(bytes, { max = MAX_IFC_BYTES } = {}) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes)
  const dv = new DataView(b.buffer, b.byteOffset, b.byteLength)
  const end = b.length >= 22 ? findEnd(b, dv) : -1
  if (end < 0) throw new Error(NO_DIRECTORY)
  if (end >= 20 && dv.getUint32(end - 20, true) === ZIP64_LOCATOR) throw new Error(ZIP64)
  const count = dv.getUint16(end + 10, true)
  const dirSize = dv.getUint32(end + 12, true)
  let p = dv.getUint32(end + 16, true)
  if (count === 0xffff || p === 0xffffffff || dirSize === 0xffffffff) throw new Error(ZIP64)
  if (p > end) throw damaged('letak direktori di luar arsip')
  const dec = new TextDecoder()
  let first = null
  let ifcs = 0
  for (let k = 0; k < count; k++) {
    // past the entry read, the directory is only counted: a fault there stops the count
    if (p + 46 > end) {
      if (first) break
      throw damaged('direktori terpotong')
    }
    if (dv.getUint32(p, true) !== CENTRAL) break
    const p0 = p
    const flags = dv.getUint16(p + 8, true)
    const method = dv.getUint16(p + 10, true)
    const csize = dv.getUint32(p + 20, true)
    const usize = dv.getUint32(p + 24, true)
    const nameLen = dv.getUint16(p + 28, true)
    const extra = dv.getUint16(p + 30, true)
    const note = dv.getUint16(p + 32, true)
    const local = dv.getUint32(p + 42, true)
    if (p + 46 + nameLen > end) {
      if (first) break
      throw damaged('nama entri di luar direktori')
    }
    const name = dec.decode(b.subarray(p + 46, p + 46 + nameLen))
    p += 46 + nameLen + extra + note
    if (!/\.ifc$/i.test(name) || isJunk(name)) continue
    if (ifcs++) continue
    if (csize === 0xffffffff || usize === 0xffffffff || local === 0xffffffff) throw new Error(ZIP64)
    if (flags & 1) throw new Error(ENCRYPTED)
    if (usize > max) throw new Error(TOO_BIG)
    if (local + 30 > b.length) throw damaged('letak entri di luar arsip')
    if (dv.getUint32(local, true) !== LOCAL) throw damaged('kepala entri tidak ditemukan')
    const start = local + 30 + dv.getUint16(local + 26, true) + dv.getUint16(local + 28, true)
    if (start + csize > b.length) throw damaged('data entri melewati akhir arsip')
    const data = b.subarray(start, start + csize)
    const crc = dv.getUint32(p0 + 16, true)
    if (method === 0) {
      if (csize !== usize) throw damaged('ukuran entri tidak cocok')
      first = { name, data: checked(data, crc).slice() }
    } else if (method === 8) first = { name, data, usize, crc }
    else throw new Error(BAD_METHOD)
  }
  if (!first) throw new Error(NO_IFC_ENTRY)
  const out =
    first.usize === undefined ? first.data : checked(await inflate(first.data, first.usize), first.crc)
  return { bytes: out, name: first.name, count: ifcs }
}
