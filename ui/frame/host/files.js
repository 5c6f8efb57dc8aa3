// Dialog filters and the byte conversion used by every download. No DOM and
// no imports, so node's test runner can load this file.

export const FILTER_PROYEK = [{ name: 'Proyek Taksora Jalantara', extensions: ['taksorajt'] }]

export const FILTER_IFC = [{ name: 'Model IFC', extensions: ['ifc', 'IFC', 'ifczip', 'IFCZIP'] }]

export const EXT_NAMES = {
  xlsx: 'Excel',
  xls: 'Excel',
  csv: 'CSV',
  pdf: 'PDF',
  html: 'Halaman HTML',
  htm: 'Halaman HTML',
  json: 'File proyek versi HTML (JSON)',
  txt: 'Teks',
  png: 'Gambar PNG',
  jpg: 'Gambar JPEG',
  dxf: 'Gambar DXF',
}

export function filtersFor(name) {
  const m = /\.([A-Za-z0-9]+)$/.exec(String(name ?? ''))
  if (!m) return []
  const ext = m[1]
  const label = Object.hasOwn(EXT_NAMES, ext.toLowerCase()) ? EXT_NAMES[ext.toLowerCase()] : ext.toUpperCase()
  return [{ name: label, extensions: [ext] }]
}

const tag = value => Object.prototype.toString.call(value)

// Always answers a fresh Uint8Array of this realm: data often comes from the
// estimator page's iframe, whose arrays are foreign objects here.
export async function toBytes(data) {
  if (typeof data === 'string') return new TextEncoder().encode(data)
  if (data != null && typeof data.arrayBuffer === 'function') {
    return new Uint8Array(new Uint8Array(await data.arrayBuffer()))
  }
  if (ArrayBuffer.isView(data)) {
    return new Uint8Array(new Uint8Array(data.buffer, data.byteOffset, data.byteLength))
  }
  if (tag(data) === '[object ArrayBuffer]') return new Uint8Array(new Uint8Array(data))
  return new TextEncoder().encode(data == null ? '' : String(data))
}
