// How large a workbook becomes once unpacked, as its archive's directory states it: read
// before the spreadsheet library inflates anything, so that a few kilobytes that unpack to
// gigabytes are refused without being opened.

const EOCD = 0x06054b50
const CENTRAL = 0x02014b50

// The unpacked size of all entries; -1 when there is no readable directory, Infinity for
// a ZIP64 size (no table file here needs one).
export function unpackedSize(b) {
  const dv = new DataView(b.buffer, b.byteOffset, b.byteLength)
  let end = -1
  for (let i = b.length - 22; i >= Math.max(0, b.length - 65557) && end < 0; i--)
    if (dv.getUint32(i, true) === EOCD) end = i
  if (end < 0) return -1
  const count = dv.getUint16(end + 10, true)
  let p = dv.getUint32(end + 16, true)
  let total = 0
  for (let k = 0; k < count; k++) {
    if (p + 46 > end || dv.getUint32(p, true) !== CENTRAL) return -1
    const size = dv.getUint32(p + 24, true)
    if (size === 0xffffffff) return Infinity
    total += size
    p += 46 + dv.getUint16(p + 28, true) + dv.getUint16(p + 30, true) + dv.getUint16(p + 32, true)
  }
  return total
}
