// A stored (uncompressed) ZIP archive for the Word package: local headers, central
// directory and end record, names in UTF-8, no ZIP64. No DOM.

import { crc32 } from '../shared/crc32.js'

const enc = new TextEncoder()
const bytesOf = d => (typeof d === 'string' ? enc.encode(d) : d instanceof Uint8Array ? d : new Uint8Array(d))

const LOCAL = 30
const CENTRAL = 46
const END = 22
const FLAGS = 0x0800
const DOS_DATE = 0x21

// entries: [{name, data: text or bytes}] → the bytes of the archive, entries in the given order.
export function zip(entries) {
  if (entries.length > 0xffff) throw new Error('Arsip melebihi 65535 berkas')
  const items = entries.map(e => {
    const name = enc.encode(e.name)
    const data = bytesOf(e.data)
    return { name, data, crc: crc32(data) }
  })
  let size = END
  for (const it of items) size += LOCAL + CENTRAL + 2 * it.name.length + it.data.length
  if (size > 0xffffffff) throw new Error('Arsip melebihi 4 GiB')
  // One buffer sized up front; every part is copied into it once.
  const out = new Uint8Array(size)
  const dv = new DataView(out.buffer)
  let p = 0
  const u16 = v => {
    dv.setUint16(p, v, true)
    p += 2
  }
  const u32 = v => {
    dv.setUint32(p, v >>> 0, true)
    p += 4
  }
  const put = b => {
    out.set(b, p)
    p += b.length
  }
  // Version needed, flags, method (stored), time, date, CRC, sizes, name and extra lengths:
  // the same in the local header and in the directory entry.
  const common = it => {
    u16(20)
    u16(FLAGS)
    u16(0)
    u16(0)
    u16(DOS_DATE)
    u32(it.crc)
    u32(it.data.length)
    u32(it.data.length)
    u16(it.name.length)
    u16(0)
  }
  for (const it of items) {
    it.at = p
    u32(0x04034b50)
    common(it)
    put(it.name)
    put(it.data)
  }
  const dirAt = p
  for (const it of items) {
    u32(0x02014b50)
    u16(20)
    common(it)
    u16(0)
    u16(0)
    u16(0)
    u32(0)
    u32(it.at)
    put(it.name)
  }
  const dirSize = p - dirAt
  u32(0x06054b50)
  u16(0)
  u16(0)
  u16(items.length)
  u16(items.length)
  u32(dirSize)
  u32(dirAt)
  u16(0)
  return out
}
