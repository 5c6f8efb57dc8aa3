// An IFCZIP is a zip archive holding one .ifc file: its bytes are taken out
// before the engine sees them. Plain IFC bytes pass through unchanged.
import { NO_IFC_ENTRY, unzipIfc } from './ifczip.js'

export const NO_IFC_IN_ZIP = NO_IFC_ENTRY

const isZip = b => b.length >= 4 && b[0] === 0x50 && b[1] === 0x4b && b[2] === 0x03 && b[3] === 0x04

export async function ifcBytes(bytes) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes)
  return isZip(b) ? unzipIfc(b) : b
}
